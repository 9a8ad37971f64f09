#pragma once

#include "settings/Languages.h"

#include <QString>

// The parts of the current list's statement and the builders that make them.
//
// The statement has three lines:
//   " select " + " " + " * from Words where " + ListCondition
//   LastWordSetCondition + LetterCondition
//   OrderClause

// List index -> " IsInCet_4 = True " etc.; an index without a list leaves
// the current condition as it is.
QString BuildListCondition(int index, const QString& current = QString());
// Sort style -> order clause; Japanese (language 7) sorts by its reading. A
// style without an order leaves the current clause as it is.
QString BuildOrderClause(int sortStyle, int languageId, const QString& current = QString());
class TextCollation;

// A letter of the alphabet line -> the letter range; a longer source text
// ("Words", "ALL", ...) -> " " (no restriction). The range's upper bound is
// the next letter (or the letter's code plus one, or the last letter's fixed
// bound) wherever collation places that after every word beginning with the
// letter, and the letter followed by U+FFFF wherever it does not (a variant
// such as "が" after "か", a letter the language sorts elsewhere).
QString BuildLetterCondition(const QString& source, const QString& alphabet, int languageId,
                             const TextCollation& collation);
// The same in the language's own order.
QString BuildLetterCondition(const QString& source, const QString& alphabet, int languageId);
// The twenty "0"/"1" list flags of the root page -> "( ... or ... ) and ".
QString BuildRootListCondition(const QString& flags);
// The three lines joined by line breaks.
QString CurrentListStatement(const QString& listCondition, const QString& lastWordSetCondition,
                             const QString& letterCondition, const QString& orderClause);

// The extra list condition restored from the settings file, which anyone can
// edit: only what the list selection dialog can produce is accepted (its
// filter texts, each at most once, in the dialog's order). Returns the
// accepted text, or nothing for anything else.
struct LastWordSetCheck {
    bool accepted;
    QString condition; // the text to use: the input, or " " when refused
};
LastWordSetCheck CheckLastWordSetCondition(const QString& stored);
struct AppState;
// Checks JanWord.LastWordSetCondition as restored at start and replaces a
// refused one by " ", with a note on standard error. False when refused.
bool AcceptRestoredListCondition(AppState& state);

class CurrentList;
struct AppState;

// Builds the letter condition from source (a letter, or a longer text for
// the whole source), the list condition from WordListIndex and the order
// clause from SortStyle into JanWord, gives the current list the three-line
// statement and opens it. The card is not refreshed while the list opens
// (ScrollDisplayEnabled is cleared meanwhile and set afterwards). Throws
// SqlError when the database rejects the statement.
void OpenCurrentListStatement(AppState& state, CurrentList& list, const QString& source);
// The statement OpenCurrentListStatement gives the list for source, without
// changing anything.
QString CurrentListStatementFor(const AppState& state, const QString& source);
