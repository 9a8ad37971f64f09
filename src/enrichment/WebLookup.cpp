/*
 * Builds web lookup addresses. It percent-escapes a word in the byte form a site expects, chosen
 * by language id, charset string and caption, then splices the result into an address template. It
 * also builds image-search addresses and reads and parses "name address" favourites. The escape
 * helpers share one rule: unreserved ASCII passes through, other ASCII is escaped in upper-case
 * hex, and non-ASCII bytes use the hex digits the caller picks. WordLookupAddress is the entry
 * point: it calls LookupSearchText, then LookupAddress. An "iso-8859-" charset overrides the
 * encoding chosen by language.
 */
#include "enrichment/WebLookup.h"

#include "common/Gbk.h"
#include "common/TextHelpers.h"
#include "settings/IniFile.h"

#include <QStringEncoder>

namespace {

// Digit tables indexed by a 4-bit value; the upper-case and lower-case tables are selected per
// call.
const char kUpperHex[] = "0123456789ABCDEF";
const char kLowerHex[] = "0123456789abcdef";

// Language ids that LookupSearchText compares against languageId.
constexpr int kRussian = 0;
constexpr int kJapanese = 7;
constexpr int kKorean = 11;
constexpr int kArabic = 12;

void appendEscaped(QString& out, uchar byte, const char* hex) {
    // A byte is split into its high and low nibble: 0x2F gives "%2F" from hex[2] and hex[15].
    out += QLatin1Char('%');
    out += QLatin1Char(hex[byte >> 4]);
    out += QLatin1Char(hex[byte & 0x0f]);
}

bool isUnreserved(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
           c == u'-' || c == u'.' || c == u'_' || c == u'~';
}

// An ASCII character of a word: unreserved ones as they are, the others
// escaped, so that none can end the query or start another key.
void appendAscii(QString& out, char16_t c) {
    // For example, '&' becomes "%26" and a space becomes "%20", while letters, digits and "-._~"
    // stay literal.
    if (isUnreserved(c))
        out += QChar(c);
    else
        appendEscaped(out, static_cast<uchar>(c), kUpperHex);
}

// Every byte escaped in upper case.
QString escapeAllBytes(const QByteArray& bytes) {
    QString out;
    // Reserves three characters per byte, the most each byte can produce.
    out.reserve(bytes.size() * 3);
    for (const char b : bytes)
        appendEscaped(out, static_cast<uchar>(b), kUpperHex);
    return out;
}

// Bytes of an 8-bit or UTF-8 form: ASCII by the word rule, the others
// escaped with the given digits.
QString escapeBytes(const QByteArray& bytes, const char* hex) {
    QString out;
    out.reserve(bytes.size() * 3);
    for (const char b : bytes) {
        const auto byte = static_cast<uchar>(b);
        if (byte < 0x80)
            appendAscii(out, byte);
        else
            appendEscaped(out, byte, hex);
    }
    return out;
}

// One helper applied per character, ASCII by the word rule.
template <typename F> QString perCharacter(const QString& word, F nonAscii) {
    QString out;
    out.reserve(word.size() * 6);
    for (const QChar c : word) {
        if (c.unicode() < 0x80)
            appendAscii(out, c.unicode());
        else
            out += nonAscii(c);
    }
    return out;
}

// The word in an 8-bit code page by its encoder; a character the page
// cannot hold becomes "?". bad gets the first such code point (0: none).
QByteArray encode8Bit(const QString& word, const char* codec, char32_t* bad) {
    QByteArray out;
    if (bad)
        *bad = 0;
    // Encodes one code point at a time with a fresh stateless encoder, so a failure is tied to a
    // single character. For example, "a€" in ISO-8859-1 gives "a?" with bad set to U+20AC.
    for (const char32_t cp : word.toUcs4()) {
        const QString one = QString::fromUcs4(&cp, 1);
        QStringEncoder encoder(codec, QStringConverter::Flag::Stateless);
        const QByteArray bytes = encoder.encode(one);
        // A lone "?" for a code point other than '?' also counts as unencodable, which catches
        // encoders that substitute instead of reporting an error.
        if (encoder.hasError() || bytes.isEmpty() || (bytes == "?" && cp != U'?')) {
            if (bad && !*bad)
                *bad = cp;
            out += '?';
        } else {
            out += bytes;
        }
    }
    return out;
}

// Each character as its GBK bytes; one GBK cannot hold is "?" ("%3F").
QString gbkBytesEscaped(const QString& word) {
    QByteArray bytes;
    for (const char32_t cp : word.toUcs4()) {
        const QString one = QString::fromUcs4(&cp, 1);
        bytes += gbk::canEncode(one) ? gbk::encode(one) : QByteArray("?");
    }
    return escapeBytes(bytes, kUpperHex);
}

} // namespace

qsizetype AddressStart(const QString& text) {
    const qsizetype http = text.indexOf(QLatin1String("http://"), 0, Qt::CaseInsensitive);
    const qsizetype https = text.indexOf(QLatin1String("https://"), 0, Qt::CaseInsensitive);
    if (http < 0)
        return https;
    if (https < 0)
        return http;
    return std::min(http, https);
}

Favourite ParseFavourite(const QString& key, const QString& value) {
    Q_UNUSED(key);
    const qsizetype start = AddressStart(value);
    // Without an address, the whole trimmed value is the name and the address is empty.
    if (start < 0)
        return {TrimBlanks(value), {}};
    return {TrimBlanks(value.left(start)), TrimBlanks(value.mid(start))};
}

QList<Favourite> ReadFavourites(const IniFile& ini) {
    QList<Favourite> favourites;
    for (const IniFile::Entry& e : ini.readSection(QLatin1String(kFavouritesSection))) {
        // Entries after the first kMaxFavourites are ignored.
        if (favourites.size() >= kMaxFavourites)
            break;
        favourites << ParseFavourite(e.key, e.value);
    }
    return favourites;
}

FavouriteInput ParseFavouriteInput(const QString& text) {
    const QString trimmed = TrimBlanks(text);
    const qsizetype start = AddressStart(trimmed);
    // Rejects both a text with no address and one whose address starts at position 0, which leaves
    // no room for a name.
    if (start < 1)
        return {};
    FavouriteInput input;
    input.name = TrimBlanks(trimmed.left(start));
    input.address = trimmed.mid(start);
    // A name of blanks only cannot be a settings key.
    input.valid = !input.name.isEmpty();
    return input;
}

QString FavouriteValue(const Favourite& favourite) {
    return favourite.name + QStringLiteral("  ") + favourite.address;
}

QString LookupSearchText(int languageId, const QString& cs, const QString& caption,
                         const QString& word, QString* error) {
    if (error)
        error->clear();
    // Only this exact lower-case spelling selects UTF-8.
    const bool utf8 = cs == QLatin1String("utf-8");
    QString k;
    const auto utf8Escaped = [&] { return escapeAllBytes(word.toUtf8()); };
    // The Japanese branch that checks the caption comes before the general Japanese branch, so it
    // wins when either mark is present.
    if (languageId == kRussian) {
        if (cs == QLatin1String("windows-1251"))
            k = escapeAllBytes(encode8Bit(word, "windows-1251", nullptr));
        else if (utf8)
            k = utf8Escaped();
        else
            k = perCharacter(word, [](QChar c) { return EscapePercentGbk(QString(c)); });
    } else if (languageId == kJapanese && (caption.contains(QStringLiteral("小D")) ||
                                           caption.contains(QStringLiteral("沪江")))) {
        k = perCharacter(word, [](QChar c) { return EscapePercentU(QString(c)); });
    } else if (languageId == kJapanese || languageId == kKorean || languageId == kArabic) {
        k = utf8 ? utf8Escaped() : gbkBytesEscaped(word);
    } else {
        // Non-ASCII bytes use lower-case hex here ("é" gives "%c3%a9"), while escaped ASCII stays
        // upper case (a space gives "%20").
        k = utf8 ? escapeBytes(word.toUtf8(), kLowerHex) : gbkBytesEscaped(word);
    }

    // The digits after "iso-8859-" name the codec, so "iso-8859-5" gives "ISO-8859-5". When the
    // encoder exists, its bytes replace k from above. An unencodable character gives an empty
    // result and an error naming the code point in decimal.
    const qsizetype iso = cs.indexOf(QLatin1String("iso-8859-"));
    if (iso >= 0) {
        QString part;
        for (qsizetype i = iso + 9; i < cs.size() && cs.at(i).isDigit(); ++i)
            part += cs.at(i);
        const QByteArray codec = "ISO-8859-" + part.toLatin1();
        if (!part.isEmpty() && QStringEncoder(codec.constData()).isValid()) {
            char32_t bad = 0;
            const QByteArray bytes = encode8Bit(word, codec.constData(), &bad);
            if (bad) {
                if (error)
                    *error = QStringLiteral("Invalid ISO-8859-%1 sequence of Unicode code point %2")
                                 .arg(part)
                                 .arg(static_cast<uint>(bad));
                return {};
            }
            k = escapeAllBytes(bytes);
        }
    }
    return k;
}

QString LookupAddress(const QString& t, const QString& k) {
    if (t.endsWith(QLatin1Char('=')))
        return t + k;
    const qsizetype star = t.indexOf(QLatin1Char('*'));
    if (star >= 10) {
        QString address = t;
        return address.replace(star, 1, k);
    }
    return t;
}

QString WordLookupAddress(const QString& t, int languageId, const QString& cs,
                          const QString& caption, const QString& word, QString* error) {
    if (error)
        error->clear();
    if (word.isEmpty())
        return QStringLiteral("about:blank");
    const QString k = LookupSearchText(languageId, cs, caption, word, error);
    // Without an error pointer, an encoding failure goes on with an empty k spliced into the
    // template.
    if (error && !error->isEmpty())
        return {};
    return LookupAddress(t, k);
}

namespace {
QString imageSearch(QString address, const QString& text) {
    // Every '*' is replaced by the UTF-8 bytes, escaped with upper-case hex.
    return address.replace(QLatin1Char('*'), escapeBytes(text.toUtf8(), kUpperHex));
}
} // namespace

QString GoogleImageSearchAddress(const QString& text) {
    return imageSearch(QStringLiteral("https://www.google.com/images?q=*"), text);
}

QString BingImageSearchAddress(const QString& text) {
    return imageSearch(QStringLiteral("https://www.bing.com/images/search?q=*"), text);
}

bool IsPlainFileName(const QString& name) {
    // Rejects ".." anywhere, not only as the whole name, so "a..b" fails; control characters, '/',
    // '\\' and ':' fail too.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(QLatin1String("..")))
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c == QLatin1Char('/') || c == QLatin1Char('\\') ||
            c == QLatin1Char(':'))
            return false;
    }
    return true;
}
