/*
 * Turns a word list file's bytes into text and the text into lines. DecodeWordListBytes picks the
 * encoding from the byte order mark. When the encoding is Auto and the file has no mark, it looks
 * for NUL bytes and where the line breaks stand, or checks whether the bytes are UTF-8 with
 * non-ASCII characters. It then drops only the mark that belongs to the chosen encoding and
 * decodes, with GBK for everything else. ReadWordListFile feeds a whole file through it, and
 * SplitWordListLines cuts the result at CR LF, LF or CR.
 */
#include "maintenance/WordListFile.h"

#include "common/Gbk.h"
#include "common/TextBytes.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

QString decodeWith(QStringConverter::Encoding encoding, QByteArrayView bytes) {
    // A stateless decoder keeps nothing between calls, so each view is decoded entirely on its
    // own.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

// The byte order of an unmarked file with NUL bytes, by where its line
// breaks' zero byte stands.
std::optional<WordListEncoding> utf16ByLineBreaks(QByteArrayView bytes) {
    // Only even offsets are looked at, so the first aligned break decides: for the bytes 61 00 0A
    // 00 the pair at offset 2 is 0A 00, which means little-endian. An odd trailing byte is never
    // read.
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        if (bytes[i] == '\n' && bytes[i + 1] == '\0')
            return WordListEncoding::Utf16LE;
        if (bytes[i] == '\0' && bytes[i + 1] == '\n')
            return WordListEncoding::Utf16BE;
    }
    // This is reached by NUL bytes with no aligned break, for example a single UTF-16 line with no
    // final newline; the caller then treats the bytes as no text.
    return std::nullopt;
}

} // namespace

std::optional<QString> DecodeWordListBytes(const QByteArray& bytes, WordListEncoding encoding) {
    const ByteOrderMark mark = ByteOrderMarkOf(bytes);
    if (encoding == WordListEncoding::Auto) {
        switch (mark) {
        case ByteOrderMark::Utf8:
            encoding = WordListEncoding::Utf8;
            break;
        case ByteOrderMark::Utf16LE:
            encoding = WordListEncoding::Utf16LE;
            break;
        case ByteOrderMark::Utf16BE:
            encoding = WordListEncoding::Utf16BE;
            break;
        case ByteOrderMark::None:
            if (bytes.contains('\0')) {
                const auto utf16 = utf16ByLineBreaks(bytes);
                if (!utf16)
                    return std::nullopt;
                encoding = *utf16;
            } else {
                // Pure ASCII reads the same either way.
                encoding =
                    IsUtf8WithNonAscii(bytes) ? WordListEncoding::Utf8 : WordListEncoding::Gbk;
            }
            break;
        }
    }
    QByteArrayView body(bytes);
    // A mark is stripped only when it matches the encoding being used. A UTF-16LE mark on bytes
    // decoded with a chosen Utf8 stays in the text.
    const auto dropMark = [&](ByteOrderMark own) {
        if (mark == own)
            body = body.sliced(ByteOrderMarkLength(own));
    };
    switch (encoding) {
    case WordListEncoding::Utf8:
        dropMark(ByteOrderMark::Utf8);
        return decodeWith(QStringConverter::Utf8, body);
    case WordListEncoding::Utf16LE:
        dropMark(ByteOrderMark::Utf16LE);
        return decodeWith(QStringConverter::Utf16LE, body);
    case WordListEncoding::Utf16BE:
        dropMark(ByteOrderMark::Utf16BE);
        return decodeWith(QStringConverter::Utf16BE, body);
    case WordListEncoding::Gbk:
    case WordListEncoding::Auto:
        break;
    }
    // The GBK path takes the remaining bytes as they are, including any mark that was not dropped.
    return gbk::decode(body.toByteArray());
}

std::optional<QString> ReadWordListFile(const QString& path, WordListEncoding encoding) {
    QFile file(path);
    // The isFile check turns away directories and missing paths before any open is tried.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return DecodeWordListBytes(file.readAll(), encoding);
}

QStringList SplitWordListLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            continue;
        lines.append(text.mid(start, i - start));
        // A CR directly followed by LF is one break, so the LF is skipped. For "a\r\n\r\nb" this
        // gives "a", "" and "b".
        if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    // Text after the last break becomes the final line. So "a\n" gives just "a", and an empty text
    // gives an empty list.
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

QString WordListFileRefusal(const QString& path) {
    return QStringLiteral(" 文件无法读取或不是文本文件！") + QLatin1Char('\n') + path;
}
