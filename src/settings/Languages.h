#pragma once

#include <QList>
#include <QString>

// The studied languages, indexed by the setting LanguageId.
struct LanguageInfo {
    // Chinese name, used in captions ("俄语").
    QString name;
    // Section of the meaning rules in "WordSetup.ini" ("Russian").
    QString section;
    // One-character language tag, then the letters offered for letter jumps.
    QString alphabet;
};

inline constexpr int LanguageCount = 32;
// Japanese words sort and group by their reading (PhoneticSymbol).
inline constexpr int JapaneseLanguageId = 7;

const QList<LanguageInfo>& Languages();
bool IsKnownLanguage(int id);
// The row of id; an id outside the table falls back to Russian (0), so a
// damaged setting cannot leave the program without an alphabet.
const LanguageInfo& LanguageById(int id);
