#include "store/TextCollation.h"

#include <unicode/ucol.h>

#include <array>

namespace {
// Index = LanguageId of the language table.
constexpr std::array<const char*, 32> kLocales = {
    "ru", "en", "es", "it", "pt", "fr", "de", "ja", "nl", "sv", "cs", "ko", "ar", "el", "uk", "be",
    "bg", "he", "da", "fi", "tr", "sq", "pl", "bs", "hr", "hu", "fa", "vi", "th", "id", "ms", "hi"};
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

} // namespace

const char* TextCollation::localeFor(int languageId) {
    if (languageId < 0 || languageId >= int(kLocales.size()))
        return "root";
    return kLocales[size_t(languageId)];
}

TextCollation::TextCollation(int languageId) : m_languageId(languageId) {
    // Secondary strength: letters and accents count, case does not.
    m_collator = openCollator(localeFor(languageId), UCOL_SECONDARY);
    m_primary = openCollator(localeFor(languageId), UCOL_PRIMARY);
}

TextCollation::~TextCollation() {
    if (m_collator)
        ucol_close(m_collator);
    if (m_primary)
        ucol_close(m_primary);
}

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

QByteArray TextCollation::sortKey(const QString& text) const {
    const auto* src = reinterpret_cast<const UChar*>(text.utf16());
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
    return QStringLiteral("%1/%2").arg(QLatin1String(localeFor(m_languageId)), QLatin1String(text));
}
