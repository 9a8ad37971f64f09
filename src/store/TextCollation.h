#pragma once

#include <QByteArray>
#include <QString>

#include <mutex>
#include <string>
#include <unordered_set>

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
    // The text in lower case as the language writes it (Turkish "I" becomes
    // "ı" and "İ" becomes "i"; elsewhere as Unicode lower-cases).
    QString toLower(const QString& text) const;
    // Whether text matches pattern, in which "*" stands for any run of
    // characters and "?" for exactly one; every other character stands for
    // itself, letters without regard to case, folded as the language folds
    // them. Characters are code points.
    bool matches(const char16_t* text, int textLength, const char16_t* pattern,
                 int patternLength) const;
    bool matches(const QString& text, const QString& pattern) const;
    // A pattern folded once for matching many texts.
    std::u32string foldPattern(const char16_t* pattern, int patternLength) const;
    bool matchesFolded(const char16_t* text, int textLength, const std::u32string& pattern) const;
    // The longest beginning of prefix under which every text that begins
    // with prefix (as matches() reads "prefix*") sorts: such texts lie at or
    // after it and before it followed by U+FFFF. Usually prefix itself; it
    // is shorter where the prefix ends in a letter that the language reads
    // together with the next one ("c" of Czech "ch" sorts after "h").
    QString rangePrefix(const QString& prefix) const;
    // A byte string whose binary order is the collation order.
    QByteArray sortKey(const QString& text) const;
    // Identifies the rules in use (locale and ICU collator version); when it
    // changes, indexes built with the old order must be rebuilt.
    QString identity() const;

    // The ICU locale of a language of the language table ("ru", "en", ...).
    static const char* localeFor(int languageId);

private:
    char32_t fold(char32_t c) const;
    void foldInto(std::u32string& out, const char16_t* text, int length) const;

    int m_languageId;
    unsigned m_foldOptions = 0;
    UCollator* m_collator = nullptr;
    UCollator* m_primary = nullptr;
    // Folded beginnings of the letter groups the language sorts as one
    // (proper beginnings only), made when first needed.
    mutable std::once_flag m_groupsMade;
    mutable std::unordered_set<std::u32string> m_groupBeginnings;
};
