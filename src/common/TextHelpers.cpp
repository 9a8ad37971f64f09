/*
 * Free functions for the program's text work: items of comma lists, trimming, three web-search
 * escapes, LRC time tags, and reading the start of word list files. None keeps state. The two file
 * readers open the file themselves and return an empty optional when it cannot be opened. The
 * escapes share appendByte and the two hexadecimal digit tables below.
 */
#include "common/TextHelpers.h"

#include "common/Gbk.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringList>

// Removing the parentheses before splitting lets "(134,a,9)" give "134", "a" and "9" for n = 1 to
// 3, while n = 4 or 0 gives the empty text.
QString ValueItem(const QString& text, int n) {
    QString plain = text;
    plain.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    const QStringList items = plain.split(QLatin1Char(','));
    if (n < 1 || n > items.size())
        return {};
    return items.at(n - 1);
}

int ValueItemCount(const QString& text) {
    return static_cast<int>(text.count(QLatin1Char(','))) + 1;
}

QString TrimBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Every code unit up to U+0020 counts, so tabs, CR, LF and NUL are trimmed along with spaces;
    // for an all-blank text begin reaches end and the result is empty.
    while (begin < end && text.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

namespace {

const char* const lowerHex = "0123456789abcdef";
const char* const upperHex = "0123456789ABCDEF";

// The high nibble picks the first digit and the low nibble the second: byte 0xB0 with lowerHex
// gives "%b0".
void appendByte(QString& out, unsigned char byte, const char* digits) {
    out += QLatin1Char('%');
    out += QLatin1Char(digits[byte >> 4]);
    out += QLatin1Char(digits[byte & 0x0f]);
}

} // namespace

QString EscapePercentU(const QString& text) {
    QString out;
    out.reserve(text.size() * 2);
    for (const QChar c : text) {
        if (gbk::isSingleByte(c)) {
            out += c;
            continue;
        }
        const char16_t code = c.unicode();
        out += QLatin1String("%u");
        // Shifts of 12, 8, 4 and 0 give the four digits from the highest: code 0x4E2D becomes
        // "%u4e2d".
        for (int shift = 12; shift >= 0; shift -= 4)
            out += QLatin1Char(lowerHex[(code >> shift) & 0x0f]);
    }
    return out;
}

QByteArray EscapePercentBytes(const QByteArray& bytes) {
    QByteArray out;
    if (bytes.isEmpty())
        return out;
    out.reserve(bytes.size() * 3);
    // Stopping at i + 1 < size skips only the final byte: the bytes "ABx" give "%41%42".
    for (qsizetype i = 0; i + 1 < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes.at(i));
        out += '%';
        out += upperHex[byte >> 4];
        out += upperHex[byte & 0x0f];
    }
    return out;
}

QString EscapePercentGbk(const QString& text) {
    QString out;
    out.reserve(text.size() * 3);
    for (const QChar c : text) {
        if (gbk::isSingleByte(c)) {
            out += c;
            continue;
        }
        const QString one(c);
        if (!gbk::canEncode(one)) {
            // The Windows code page conversion writes its default character.
            appendByte(out, '?', lowerHex);
            continue;
        }
        for (const char byte : gbk::encode(one))
            appendByte(out, static_cast<unsigned char>(byte), lowerHex);
    }
    return out;
}

QString LrcTimeTag(qint64 ms) {
    if (ms < 0)
        ms = 0;
    // Hours are not part of the tag, so only the time within the hour counts.
    const qint64 inHour = ms % (60 * 60 * 1000);
    // With 3,723,456 ms, inHour is 123,456, so minutes is 2, seconds 3 and hundredths 45, giving
    // "[02:03.45]"; minutes within an hour stay below 60, so two digits always suffice.
    const qint64 minutes = inHour / 60000;
    const qint64 seconds = inHour / 1000 % 60;
    const qint64 hundredths = inHour % 1000 / 10;
    return QStringLiteral("[%1:%2.%3]")
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(seconds, 2, 10, QLatin1Char('0'))
        .arg(hundredths, 2, 10, QLatin1Char('0'));
}

QString TextFileEncodingName(TextFileEncoding encoding) {
    switch (encoding) {
    case tfUnicode:
        return QStringLiteral("tfUnicode");
    case tfUnicodeBigEndian:
        return QStringLiteral("tfUnicodeBigEndian");
    case tfUtf8:
        return QStringLiteral("tfUtf8");
    case tfANSI:
        // tfANSI breaks out so that it, and any value outside the enumerators, reaches the single
        // return after the switch.
        break;
    }
    return QStringLiteral("tfANSI");
}

std::optional<TextFileEncoding> DetectTextEncoding(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // On a short file read(2) returns fewer bytes, so an empty or one-byte file matches no mark
    // and is ANSI.
    const QByteArray head = file.read(2);
    if (head == QByteArrayLiteral("\xFF\xFE"))
        return tfUnicode;
    if (head == QByteArrayLiteral("\xFE\xFF"))
        return tfUnicodeBigEndian;
    if (head == QByteArrayLiteral("\xEF\xBB"))
        return tfUtf8;
    return tfANSI;
}

std::optional<QString> JoinFirstLines(const QString& fileName) {
    constexpr int wantedLines = 8;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;

    // peek leaves the bytes unread, so each branch skips exactly its own mark and a GBK file is
    // decoded from byte 0; unlike DetectTextEncoding, the UTF-8 test compares all three bytes.
    const QByteArray head = file.peek(3);
    QStringDecoder decoder;
    if (head.startsWith("\xFF\xFE")) {
        file.skip(2);
        decoder = QStringDecoder(QStringDecoder::Utf16LE, QStringDecoder::Flag::ConvertInitialBom);
    } else if (head.startsWith("\xFE\xFF")) {
        file.skip(2);
        decoder = QStringDecoder(QStringDecoder::Utf16BE, QStringDecoder::Flag::ConvertInitialBom);
    } else if (head == QByteArrayLiteral("\xEF\xBB\xBF")) {
        file.skip(3);
        decoder = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    } else {
        decoder = QStringDecoder("GBK");
    }

    // Word list files can be large; only the head is needed. Twice as many
    // break characters as lines is enough even when every line ends in CR LF.
    QString text;
    qsizetype breaks = 0;
    // The decoder keeps its state between reads, so a character split across two chunks still
    // decodes whole; a file with fewer breaks simply ends the loop at its end.
    while (breaks < 2 * wantedLines && !file.atEnd()) {
        const QString part = decoder.decode(file.read(64 * 1024));
        breaks += part.count(QLatin1Char('\r')) + part.count(QLatin1Char('\n'));
        text += part;
    }

    QString joined;
    int lines = 0;
    qsizetype start = 0;
    qsizetype i = 0;
    // Each pass copies one line without its break. After a break at the very end, start equals the
    // size, so no empty line is added: "a\r\nb\nc" gives "abc".
    while (lines < wantedLines && start < text.size()) {
        i = start;
        while (i < text.size() && text.at(i) != QLatin1Char('\r') &&
               text.at(i) != QLatin1Char('\n'))
            ++i;
        joined += QStringView(text).mid(start, i - start);
        ++lines;
        if (i < text.size() && text.at(i) == QLatin1Char('\r') && i + 1 < text.size() &&
            text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    return joined;
}

QString GetAppVersion() {
    return QStringLiteral("%1.%2.%3.%4")
        .arg(QUORVEL_VERSION_MAJOR)
        .arg(QUORVEL_VERSION_MINOR)
        .arg(QUORVEL_VERSION_PATCH)
        .arg(QUORVEL_VERSION_TWEAK);
}

void TrimWorkingSet() {
    // The system manages the memory of an idle process well enough on its own.
}

QString SubstringInList(const QString& word) {
    QString plain = word;
    plain.remove(QLatin1Char('\''));
    const qsizetype n = plain.size();
    QString list;
    // Substrings come in order of start, then length: "abc" gives 'ab','bc', and a two-character
    // word gives nothing because its only candidate is the whole word.
    for (qsizetype start = 0; start < n; ++start) {
        for (qsizetype length = 2; start + length <= n; ++length) {
            if (start == 0 && length == n)
                continue;
            if (!list.isEmpty())
                list += QLatin1Char(',');
            list += QLatin1Char('\'');
            list += QStringView(plain).mid(start, length);
            list += QLatin1Char('\'');
        }
    }
    return list;
}
