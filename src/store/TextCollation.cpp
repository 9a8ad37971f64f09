/*
 * Gives the studied language's text order through two ICU collators opened for one locale:
 * secondary strength for compare, startsWith, sortKey and identity, and primary strength for
 * comparePrimary. Wildcard matching works on a separate path: text and pattern are case-folded
 * into code points and compared by globMatch, and foldPattern plus matchesFolded let one folded
 * pattern serve many rows. rangePrefix builds, once per object under call_once, the set of
 * beginnings of the collator's multi-letter groups, and uses it to shorten a prefix for range
 * lookups. Turkish (language 20) has its own folding and lower-casing rules.
 */
#include "store/TextCollation.h"

#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/uset.h>
#include <unicode/ustring.h>

#include <array>
#include <vector>

namespace {
// Index = LanguageId of the language table.
constexpr std::array<const char*, 32> kLocales = {
    "ru", "en", "es", "it", "pt", "fr", "de", "ja", "nl", "sv", "cs", "ko", "ar", "el", "uk", "be",
    "bg", "he", "da", "fi", "tr", "sq", "pl", "bs", "hr", "hu", "fa", "vi", "th", "id", "ms", "hi"};
// An unknown or failing locale falls back to the root collation, so every language id gets a
// collator.
UCollator* openCollator(const char* locale, UCollationStrength strength) {
    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = ucol_open(locale, &status);
    if (U_FAILURE(status)) {
        status = U_ZERO_ERROR;
        collator = ucol_open("root", &status);
    }
    ucol_setStrength(collator, strength);
    return collator;
}

// The index of "tr" in kLocales.
constexpr int kTurkish = 20;

// True for nonspacing, spacing combining and enclosing marks. rangePrefix uses it to skip group
// beginnings whose remaining part is an accent.
bool isMark(char32_t c) {
    switch (u_charType(UChar32(c))) {
    case U_NON_SPACING_MARK:
    case U_COMBINING_SPACING_MARK:
    case U_ENCLOSING_MARK:
        return true;
    default:
        return false;
    }
}

// Reads one code point at i and moves past it (a lone surrogate stands for
// itself).
char32_t nextCodePoint(const char16_t* text, int length, int& i) {
    // A surrogate pair advances i by 2 and yields one code point. A high surrogate at the end of
    // the text, or one not followed by a low surrogate, advances i by 1 and is returned as is.
    const char16_t c = text[i++];
    if (QChar::isHighSurrogate(c) && i < length && QChar::isLowSurrogate(text[i]))
        return QChar::surrogateToUcs4(c, text[i++]);
    return c;
}

// "*" any run, "?" one code point, everything else itself. Greedy with a
// return to the last star: linear for the patterns people type.
bool globMatch(const char32_t* text, size_t textLength, const char32_t* pattern,
               size_t patternLength) {
    size_t t = 0;
    size_t p = 0;
    size_t star = std::u32string::npos;
    size_t resume = 0;
    // Trace "a*c" against "abbc": "a" matches; "*" sets star=1 and resume=1; "c" fails against "b"
    // twice, each time restarting after the star with resume moved on by one; "c" then matches the
    // last letter. The loop ends with p=3, which equals the pattern length.
    while (t < textLength) {
        if (p < patternLength && pattern[p] == U'*') {
            star = p++;
            resume = t;
        } else if (p < patternLength && (pattern[p] == U'?' || pattern[p] == text[t])) {
            ++p;
            ++t;
        } else if (star != std::u32string::npos) {
            p = star + 1;
            t = ++resume;
        } else {
            return false;
        }
    }
    // Trailing stars match the empty rest, so "ab*" matches "ab". An empty pattern matches only
    // empty text.
    while (p < patternLength && pattern[p] == U'*')
        ++p;
    return p == patternLength;
}

} // namespace

const char* TextCollation::localeFor(int languageId) {
    // Negative ids and ids of 32 or more get "root".
    if (languageId < 0 || languageId >= int(kLocales.size()))
        return "root";
    return kLocales[size_t(languageId)];
}

TextCollation::TextCollation(int languageId) : m_languageId(languageId) {
    // Secondary strength: letters and accents count, case does not.
    m_collator = openCollator(localeFor(languageId), UCOL_SECONDARY);
    m_primary = openCollator(localeFor(languageId), UCOL_PRIMARY);
    // Turkish has its own pair of i letters: "I" goes with "ı", "İ" with "i".
    if (languageId == kTurkish)
        m_foldOptions = U_FOLD_CASE_EXCLUDE_SPECIAL_I;
}

TextCollation::~TextCollation() {
    if (m_collator)
        ucol_close(m_collator);
    if (m_primary)
        ucol_close(m_primary);
}

// Lengths are explicit, so the buffers need not be null-terminated and may be pieces of longer
// strings.
int TextCollation::compare(const char16_t* a, int lengthA, const char16_t* b, int lengthB) const {
    return int(ucol_strcoll(m_collator, reinterpret_cast<const UChar*>(a), lengthA,
                            reinterpret_cast<const UChar*>(b), lengthB));
}

int TextCollation::compare(const QString& a, const QString& b) const {
    return compare(reinterpret_cast<const char16_t*>(a.utf16()), int(a.size()),
                   reinterpret_cast<const char16_t*>(b.utf16()), int(b.size()));
}

int TextCollation::comparePrimary(const char16_t* a, int lengthA, const char16_t* b,
                                  int lengthB) const {
    return int(ucol_strcoll(m_primary, reinterpret_cast<const UChar*>(a), lengthA,
                            reinterpret_cast<const UChar*>(b), lengthB));
}

int TextCollation::comparePrimary(const QString& a, const QString& b) const {
    return comparePrimary(reinterpret_cast<const char16_t*>(a.utf16()), int(a.size()),
                          reinterpret_cast<const char16_t*>(b.utf16()), int(b.size()));
}

bool TextCollation::startsWith(const char16_t* text, int textLength, const char16_t* prefix,
                               int prefixLength) const {
    // An empty prefix matches any text. Otherwise the first prefixLength UTF-16 units of text are
    // compared at secondary strength, so "Apple" starts with "ap".
    if (prefixLength == 0)
        return true;
    if (textLength < prefixLength)
        return false;
    return compare(text, prefixLength, prefix, prefixLength) == 0;
}

bool TextCollation::startsWith(const QString& text, const QString& prefix) const {
    return startsWith(reinterpret_cast<const char16_t*>(text.utf16()), int(text.size()),
                      reinterpret_cast<const char16_t*>(prefix.utf16()), int(prefix.size()));
}

QString TextCollation::toLower(const QString& text) const {
    // Only Turkish goes through ICU with the "tr" locale. Every other language uses Qt's Unicode
    // lower-casing.
    if (m_languageId != kTurkish)
        return text.toLower();
    const auto* src = reinterpret_cast<const UChar*>(text.utf16());
    // The 8 spare units usually make the first call fit. On overflow the buffer grows to the
    // reported length and the call is repeated, and any other failure falls back to Qt. The final
    // resize trims the unused units.
    QString lower(text.size() + 8, Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    int needed = u_strToLower(reinterpret_cast<UChar*>(lower.data()), int(lower.size()), src,
                              int(text.size()), "tr", &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        lower.resize(needed);
        status = U_ZERO_ERROR;
        needed = u_strToLower(reinterpret_cast<UChar*>(lower.data()), int(lower.size()), src,
                              int(text.size()), "tr", &status);
    }
    if (U_FAILURE(status))
        return text.toLower();
    lower.resize(needed);
    return lower;
}

char32_t TextCollation::fold(char32_t c) const {
    return char32_t(u_foldCase(UChar32(c), m_foldOptions));
}

void TextCollation::foldInto(std::u32string& out, const char16_t* text, int length) const {
    out.clear();
    for (int i = 0; i < length;)
        out.push_back(fold(nextCodePoint(text, length, i)));
}

std::u32string TextCollation::foldPattern(const char16_t* pattern, int patternLength) const {
    std::u32string folded;
    foldInto(folded, pattern, patternLength);
    return folded;
}

bool TextCollation::matchesFolded(const char16_t* text, int textLength,
                                  const std::u32string& pattern) const {
    // One buffer per thread: the function runs once for every row searched.
    thread_local std::u32string folded;
    // foldInto clears the buffer first, so earlier rows leave nothing behind.
    foldInto(folded, text, textLength);
    return globMatch(folded.data(), folded.size(), pattern.data(), pattern.size());
}

bool TextCollation::matches(const char16_t* text, int textLength, const char16_t* pattern,
                            int patternLength) const {
    // Folds the pattern on every call. For many rows, fold it once with foldPattern and call
    // matchesFolded.
    return matchesFolded(text, textLength, foldPattern(pattern, patternLength));
}

bool TextCollation::matches(const QString& text, const QString& pattern) const {
    return matches(reinterpret_cast<const char16_t*>(text.utf16()), int(text.size()),
                   reinterpret_cast<const char16_t*>(pattern.utf16()), int(pattern.size()));
}

QString TextCollation::rangePrefix(const QString& prefix) const {
    // A word sorts by its letters, and a letter group such as Czech "ch" or
    // Danish "aa" sorts apart from its first letter: a word that goes on
    // with the rest of a group the prefix ends in can lie outside the
    // prefix's range. The range then starts before that group. Groups whose
    // rest is an accent are left out: they only concern words written with
    // separate accents, which typed and imported words are not.
    std::call_once(m_groupsMade, [this] {
        UErrorCode status = U_ZERO_ERROR;
        USet* groups = uset_openEmpty();
        // Collects the collator's contractions, the letter sequences it sorts as one unit. Only
        // string items are used; items that are code point ranges report length 0 and are skipped.
        ucol_getContractionsAndExpansions(m_collator, groups, nullptr, false, &status);
        std::vector<UChar> item(64);
        for (int i = 0; U_SUCCESS(status) && i < uset_getItemCount(groups); ++i) {
            UChar32 start = 0;
            UChar32 end = 0;
            int length =
                uset_getItem(groups, i, &start, &end, item.data(), int(item.size()), &status);
            if (status == U_BUFFER_OVERFLOW_ERROR) {
                status = U_ZERO_ERROR;
                // The 64-unit buffer grows to the length ICU reports for a longer group, and that
                // item is read again.
                item.resize(size_t(length));
                length =
                    uset_getItem(groups, i, &start, &end, item.data(), int(item.size()), &status);
            }
            if (U_FAILURE(status) || length <= 0)
                continue;
            std::u32string group;
            foldInto(group, reinterpret_cast<const char16_t*>(item.data()), length);
            // n runs from 1 to size-1, so only proper beginnings are stored, and a one-code-point
            // item adds nothing. A beginning is kept only when the next code point is not a mark.
            for (size_t n = 1; n < group.size(); ++n) {
                if (!isMark(group[n]))
                    m_groupBeginnings.insert(group.substr(0, n));
            }
        }
        uset_close(groups);
    });
    const auto* chars = reinterpret_cast<const char16_t*>(prefix.utf16());
    const int length = int(prefix.size());
    std::u32string tail;
    // Tests each tail of the prefix, from the whole prefix down to its last code point. With Czech
    // "ch" stored as the beginning "c", the prefix "moc" tests "moc", "oc" and then "c", which is
    // found, so the result is "mo".
    for (int i = 0; i < length;) {
        foldInto(tail, chars + i, length - i);
        if (m_groupBeginnings.contains(tail))
            return prefix.left(i);
        nextCodePoint(chars, length, i);
    }
    return prefix;
}

QByteArray TextCollation::sortKey(const QString& text) const {
    const auto* src = reinterpret_cast<const UChar*>(text.utf16());
    // The first try allows 4 bytes per UTF-16 unit plus 16. If ICU reports that more is needed,
    // the key is computed again into a buffer of exactly that size.
    QByteArray key(int(text.size()) * 4 + 16, Qt::Uninitialized);
    int needed = ucol_getSortKey(m_collator, src, int(text.size()),
                                 reinterpret_cast<uint8_t*>(key.data()), int(key.size()));
    if (needed > key.size()) {
        key.resize(needed);
        needed = ucol_getSortKey(m_collator, src, int(text.size()),
                                 reinterpret_cast<uint8_t*>(key.data()), int(key.size()));
    }
    // The key ends with a zero byte that is not part of the order.
    key.resize(needed > 0 ? needed - 1 : 0);
    return key;
}

QString TextCollation::identity() const {
    UVersionInfo version;
    ucol_getVersion(m_collator, version);
    char text[U_MAX_VERSION_STRING_LENGTH];
    u_versionToString(version, text);
    // Gives "locale/version", for example "de/" followed by the collator's version string. The
    // slash means the result is never empty.
    return QStringLiteral("%1/%2").arg(QLatin1String(localeFor(m_languageId)), QLatin1String(text));
}
