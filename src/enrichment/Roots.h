#pragma once

#include <QString>
#include <QStringList>

class Database;
class Dataset;
class TextCollation;
class WordDataModule;
struct AppState;

// Roots and morphemes on the word database: the root meaning line of the
// card, the same-root words, the root browser's groups and the morpheme
// analysis of the edit page.
//
// Roots, spellings and words compare as the database compares words (the
// morpheme columns use the language's collation). A root is always bound as
// a value: imported data may hold "'" in a root.

// The four parts of the root meaning line.
struct RootMeaningLine {
    QString root1;
    QString meaning1;
    QString root2;
    QString meaning2;
    bool operator==(const RootMeaningLine&) const = default;
};

// A root's meaning: the trimmed NativeMeanings of the lowest group that has
// the root as a spelling; else that of a word spelled like the root; else
// empty (a null meaning is empty). Statement errors give the empty meaning.
QString RootMeaning(Database& db, const QString& root);
// Both roots with their meanings; an empty root has an empty meaning.
RootMeaningLine RootMeanings(Database& db, const QString& root1, const QString& root2);

// The same-root statement: every word, within the range rootListCondition
// (from BuildRootListCondition), whose first or second root is one of the
// roots, or that is spelled like one. The roots are the parameters :Root1 and
// :Root2; SameRootValues gives their values.
QString SameRootStatement(const QString& rootListCondition);
// An empty first root becomes "A_B_C", an empty second root "A_B_C_D", so
// that it matches no word.
QStringList SameRootValues(const QString& root1, const QString& root2);
// Opens words (TntSameRootWord_Q) on the same-root words. Throws SqlError.
void OpenSameRootWords(Dataset& words, const QString& rootListCondition, const QString& root1,
                       const QString& root2);

// The root browser's morpheme classes, as Morpheme_Grp orders them.
enum class MorphemeClass { Prefix = 0, Root = 1, Suffix = 2 };
// "where Class = 'P'" and so on.
QString MorphemeClassCondition(MorphemeClass kind);
// Chooses a class on the root browser: sets ScrollDisplayEnabled and opens
// the group list (TntRoot_Q) of that class, which opens the first group's
// words and spellings. Throws SqlError.
void OpenMorphemeClass(WordDataModule& dm, AppState& state, MorphemeClass kind);

// The jump box's text as it is looked up: trimmed, and with "-" in front for
// the suffix class when it has none.
QString JumpRootText(const QString& typed, MorphemeClass kind);
// The 1-based record number of the first group of groups whose FactorString
// begins with text (compared as the database compares words); 0 for none or
// an empty text.
int LocateFactorString(const Dataset& groups, const TextCollation& collation, const QString& text);

// The morpheme analysis box: every "Factor --> NativeMeanings" line, then
// every "Word ==> NativeMeanings" line, for the substrings of the word's
// sound key (trimmed). Nothing for a key outside 3 to 30 characters. A
// statement that fails adds no lines; the second still runs after the first
// failed.
struct MorphemeLine {
    enum Kind { Factor, Word };
    Kind kind;
    QString text;    // Factor or Word, trimmed
    QString meaning; // NativeMeanings, trimmed
    qint64 groupId = 0;
    QString groupClass; // the factor's group class ("P", "R", "S")
    // "вы --> 向外，出" or "выход ==> 出口；出路".
    QString line() const;
};
QList<MorphemeLine> AnalyseMorphemes(Database& db, const QString& word);
// The box's text: the lines joined by line breaks.
QString MorphemeAnalysisText(const QList<MorphemeLine>& lines);
