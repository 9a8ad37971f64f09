/*
 * Turns the bytes of a word list file into lines and a field format. DetectFileEncoding picks the
 * encoding from a byte-order mark, from where zero bytes sit next to line feeds, or from a UTF-8
 * check with GBK as the fallback. DecodeText decodes, SplitTextLines splits at any line break,
 * DetectTextFormat picks the delimiter from the first lines, and ParseTextEntry cuts a line into
 * word and meaning. ParseTextFile chains these steps, and ReadTextFile adds reading the file and
 * an error text.
 */
#include "common/TextFile.h"

#include "common/Gbk.h"
#include "common/TextBytes.h"

#include <QFile>
#include <QStringDecoder>

#include <cstring>

QString CharacterSetName(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf16LE:
        return QStringLiteral("Unicode");
    case TextEncoding::Utf16BE:
        return QStringLiteral("UnicodeBigEndian");
    case TextEncoding::Utf8:
        return QStringLiteral("Utf8");
    case TextEncoding::Gbk:
        break;
    }
    // GBK is reported under the name "ANSI".
    return QStringLiteral("ANSI");
}

// For little-endian every line feed must sit at an even offset followed by a zero byte; for
// big-endian, at an odd offset after a zero byte. Example: "a\0\n\0" gives Utf16LE and "\0a\0\n"
// gives Utf16BE. No line feed, or line feeds that fit neither order, give nullopt.
std::optional<TextEncoding> Utf16ByteOrderByLineBreaks(QByteArrayView bytes) {
    const char* data = bytes.data();
    const qsizetype size = bytes.size();
    bool little = true;
    bool big = true;
    bool any = false;
    for (const char* p = data; p < data + size;) {
        const void* hit = std::memchr(p, '\n', size_t(data + size - p));
        if (!hit)
            break;
        const char* at = static_cast<const char*>(hit);
        const qsizetype i = at - data;
        any = true;
        if (i % 2 != 0 || i + 1 >= size || data[i + 1] != '\0')
            little = false;
        // For an odd i, i is at least 1, so data[i - 1] lies inside the bytes.
        if (i % 2 != 1 || data[i - 1] != '\0')
            big = false;
        if (!little && !big)
            return std::nullopt;
        p = at + 1;
    }
    if (!any)
        return std::nullopt;
    return little ? TextEncoding::Utf16LE : TextEncoding::Utf16BE;
}

std::optional<DetectedEncoding> DetectFileEncoding(QByteArrayView bytes) {
    const ByteOrderMark mark = ByteOrderMarkOf(bytes);
    const qsizetype markLength = ByteOrderMarkLength(mark);
    switch (mark) {
    case ByteOrderMark::Utf8:
        return DetectedEncoding{TextEncoding::Utf8, markLength};
    case ByteOrderMark::Utf16LE:
        return DetectedEncoding{TextEncoding::Utf16LE, markLength};
    case ByteOrderMark::Utf16BE:
        return DetectedEncoding{TextEncoding::Utf16BE, markLength};
    case ByteOrderMark::None:
        break;
    }
    // Without a mark, a zero byte is accepted only as UTF-16 recognised by its line feeds;
    // otherwise no encoding is returned.
    if (std::memchr(bytes.data(), '\0', size_t(bytes.size()))) {
        if (const auto order = Utf16ByteOrderByLineBreaks(bytes))
            return DetectedEncoding{*order, 0};
        return std::nullopt;
    }
    // Well-formed UTF-8 with non-ASCII becomes Utf8. Everything else becomes Gbk, including pure
    // ASCII, which decodes the same either way.
    return DetectedEncoding{IsUtf8WithNonAscii(bytes) ? TextEncoding::Utf8 : TextEncoding::Gbk, 0};
}

QString DecodeText(QByteArrayView bytes, TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf16LE: {
        QStringDecoder decoder(QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless);
        return decoder.decode(bytes);
    }
    case TextEncoding::Utf16BE: {
        QStringDecoder decoder(QStringDecoder::Utf16BE, QStringDecoder::Flag::Stateless);
        return decoder.decode(bytes);
    }
    case TextEncoding::Utf8:
        return QString::fromUtf8(bytes);
    case TextEncoding::Gbk:
        break;
    }
    return gbk::decode(bytes.toByteArray());
}

// \n, \r and \r\n each end one line. "a\r\nb\rc\n" gives a, b, c, and a final break adds no empty
// line; "a\n\nb" gives a, an empty line, b. Empty text gives no lines.
QStringList SplitTextLines(QStringView text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            continue;
        lines.append(text.mid(start, i - start).toString());
        if (c == QLatin1Char('\r') && i + 1 < size && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(text.mid(start).toString());
    return lines;
}

QString TextFormatName(TextFormat format) {
    switch (format) {
    case TextFormat::Pipe:
        return QStringLiteral("Delimited(|)");
    case TextFormat::Tab:
        return QStringLiteral("TabDelimited");
    case TextFormat::Csv:
        return QStringLiteral("CSVDelimited");
    case TextFormat::FixedLength:
        break;
    }
    return QStringLiteral("FixedLength");
}

// A pipe wins over a tab, which wins over a comma; a sample holding both a tab and a comma is Tab.
TextFormat DetectTextFormat(QStringView sample) {
    if (sample.contains(QLatin1Char('|')))
        return TextFormat::Pipe;
    if (sample.contains(QLatin1Char('\t')))
        return TextFormat::Tab;
    if (sample.contains(QLatin1Char(',')))
        return TextFormat::Csv;
    return TextFormat::FixedLength;
}

// The first eight lines are joined without a separator into one sample.
TextFormat DetectTextFormat(const QStringList& lines) {
    QString sample;
    for (qsizetype i = 0; i < lines.size() && i < 8; ++i)
        sample += lines.at(i);
    return DetectTextFormat(QStringView(sample));
}

namespace {

// The text is trimmed and then truncated to width code units. If the cut would leave a high
// surrogate at the end, one unit fewer is kept.
QString cut(QString text, int width) {
    text = text.trimmed();
    if (text.size() > width) {
        // Half a character would be no text at all.
        const bool splitsPair = text.at(width - 1).isHighSurrogate();
        text.truncate(splitsPair ? width - 1 : width);
        text = text.trimmed();
    }
    return text;
}

QChar delimiterOf(TextFormat format) {
    switch (format) {
    case TextFormat::Pipe:
        return QLatin1Char('|');
    case TextFormat::Tab:
        return QLatin1Char('\t');
    case TextFormat::Csv:
        return QLatin1Char(',');
    case TextFormat::FixedLength:
        break;
    }
    return QChar();
}

// One field from at, up to the delimiter (at then points past it, or at the
// end). A CSV field that starts with a double quote (after blanks) runs to
// its closing quote; "" inside stands for one quote.
QString takeField(QStringView line, qsizetype& at, QChar delimiter, bool quoted) {
    const qsizetype size = line.size();
    if (quoted) {
        qsizetype i = at;
        while (i < size && line.at(i) == QLatin1Char(' '))
            ++i;
        // Only a field whose first non-blank character is a double quote is read as quoted.
        // Example: ` "a ""b""",x` gives the field a "b" and leaves at just past the comma. An
        // unclosed quote runs to the end of the line.
        if (i < size && line.at(i) == QLatin1Char('"')) {
            QString field;
            ++i;
            while (i < size) {
                if (line.at(i) == QLatin1Char('"')) {
                    if (i + 1 < size && line.at(i + 1) == QLatin1Char('"')) {
                        field += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line.at(i++);
            }
            // Anything between the closing quote and the delimiter is dropped.
            const qsizetype end = line.indexOf(delimiter, i);
            at = end < 0 ? size : end + 1;
            return field;
        }
    }
    // An unquoted field keeps its leading blanks; cut trims them later.
    const qsizetype end = line.indexOf(delimiter, at);
    const QString field = line.mid(at, (end < 0 ? size : end) - at).toString();
    at = end < 0 ? size : end + 1;
    return field;
}

} // namespace

TextEntry ParseTextEntry(QStringView line, TextFormat format) {
    // In fixed length format the whole line, trimmed and cut, is the word, and the meaning is
    // empty.
    if (format == TextFormat::FixedLength)
        return {cut(line.toString(), kTextWordWidth), QString()};
    const QChar delimiter = delimiterOf(format);
    const bool quoted = format == TextFormat::Csv;
    qsizetype at = 0;
    TextEntry entry;
    // Only a line containing the delimiter gets a meaning, from its second field; any later fields
    // are ignored. A line ending in the delimiter gets an empty meaning.
    const bool hasDelimiter = line.contains(delimiter);
    entry.word = cut(takeField(line, at, delimiter, quoted), kTextWordWidth);
    if (hasDelimiter && at <= line.size())
        entry.meaning = cut(takeField(line, at, delimiter, quoted), kTextMeaningWidth);
    return entry;
}

std::optional<TextFileContents> ParseTextFile(QByteArrayView bytes) {
    const std::optional<DetectedEncoding> detected = DetectFileEncoding(bytes);
    if (!detected)
        return std::nullopt;
    TextFileContents contents;
    contents.encoding = detected->encoding;
    // The mark's bytes are skipped before decoding.
    contents.lines =
        SplitTextLines(DecodeText(bytes.sliced(detected->markLength), detected->encoding));
    contents.format = DetectTextFormat(contents.lines);
    return contents;
}

TextFileRead ReadTextFile(const QString& path) {
    TextFileRead read;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        read.error = file.errorString();
        return read;
    }
    const QByteArray bytes = file.readAll();
    // A read error after a successful open also ends the read with the file's error text.
    if (file.error() != QFileDevice::NoError) {
        read.error = file.errorString();
        return read;
    }
    read.file = ParseTextFile(bytes);
    // ParseTextFile gives nullopt only for bytes with a zero byte that fit no UTF-16 line-feed
    // pattern.
    if (!read.file)
        read.error = QStringLiteral("not a text file");
    return read;
}
