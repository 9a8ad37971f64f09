#pragma once

#include <QByteArray>
#include <QString>

struct UCollator;

// Text order of the studied language: case-insensitive and language-aware, the
// way the word database compares Word, PhoneticSymbol and Lesson.
class TextCollation {
public:
    explicit TextCollation(int languageId);
    ~TextCollation();
    TextCollation(const TextCollation&) = delete;
    TextCollation& operator=(const TextCollation&) = delete;

    int languageId() const { return m_languageId; }
    // <0, 0, >0 like strcmp.
    int compare(const char16_t* a, int lengthA, const char16_t* b, int lengthB) const;
    int compare(const QString& a, const QString& b) const;
    // The same order with only the base letters counting: "е" and "ё", "か"
    // and "が", "c" and "ć" compare equal.
    int comparePrimary(const char16_t* a, int lengthA, const char16_t* b, int lengthB) const;
    int comparePrimary(const QString& a, const QString& b) const;
    // Whether text begins with prefix in this order (its first prefix-length
    // characters compare equal to prefix).
    bool startsWith(const char16_t* text, int textLength, const char16_t* prefix,
                    int prefixLength) const;
    bool startsWith(const QString& text, const QString& prefix) const;
    // A byte string whose binary order is the collation order.
    QByteArray sortKey(const QString& text) const;
    // Identifies the rules in use (locale and ICU collator version); when it
    // changes, indexes built with the old order must be rebuilt.
    QString identity() const;

    // The ICU locale of a language of the language table ("ru", "en", ...).
    static const char* localeFor(int languageId);

private:
    int m_languageId;
    UCollator* m_collator = nullptr;
    UCollator* m_primary = nullptr;
};
