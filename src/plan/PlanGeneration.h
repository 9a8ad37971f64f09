#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Clock;
class Database;
class IniFile;
class Prompter;
struct AppState;
struct StudyPlan;

// Choosing a list and generating a study plan: the logic behind the list
// selection dialog's first two pages.

// One entry of the list of lists. Entries carry their list index: the
// personal lists keep 17 to 20 however many system names are stored.
struct WordListEntry {
    int index = -1;
    QString name;
    bool operator==(const WordListEntry&) const = default;
};
// The system lists' names ([WordList] SysWordList; at most 17, indexes 0 to
// 16) followed by the four personal lists (indexes 17 to 20).
QList<WordListEntry> ListOfLists(const QStringList& sysNames, const QStringList& userNames);
// The entry of a list index, if the list of lists has one.
std::optional<WordListEntry> ListEntryByIndex(const QList<WordListEntry>& entries, int index);

// Whether a list has lessons: its flag in TextList is not "0" (a missing
// flag counts as having lessons).
bool ListHasLessons(const QString& textList, int index);
// The four order choices from the alphabet line (tag character first):
// "顺序" first--last, "逆序" last--first, "乱序", "课程".
QStringList OrderChoiceCaptions(const QString& alphabet);
struct OrderChoices {
    bool lessonEnabled = true; // the fourth choice, "课程"
    int selected = 3;
};
// All four with "课程" chosen for a list with lessons, else the first three
// with the first chosen.
OrderChoices UpdateOrderChoices(const QString& textList, int index);

// The number of words of a list (count of Word).
int CountListWords(Database& db, int index);

// A field of the dialog as a whole number: digits only (the fields take no
// sign); a value too large for an int is INT_MAX. Nothing otherwise.
std::optional<int> ParseWholeNumber(const QString& text);
// Words per day and days follow each other: the changed value is kept
// within 1 to the list's count, the other is count / value rounded up.
int ClampPlanValue(int value, int listWordCount);
int DaysForWords(int listWordCount, int wordsPerDay);
int WordsForDays(int listWordCount, int days);

// The plan page after a list was chosen.
struct PlanListChoice {
    int listWordCount = 0;
    // Label4 ("本词库共有%d个单词").
    QString countText;
    // The plan panel; disabled (and the fields empty) for a list without words.
    bool panelEnabled = false;
    QString wordsText; // Edit2
    QString daysText;  // Edit3
    // The order choice to select (the plan's LearnStyle); nothing for a list
    // without words.
    std::optional<int> order;
};
// A list chosen on the plan page: its count, and the plan's days, words and
// order when the plan belongs to this list, else 30 days. A list without
// words is refused with the dialog's message.
PlanListChoice ChoosePlanList(Database& db, const StudyPlan& plan, const WordListEntry& entry,
                              Prompter& prompter);

// "乱序": words without a random number get one; numbers given stay.
void AssignRandomNumbers(Database& db);

// One unit of a plan or a grouping: its number, first and last record
// (1-based, in the list's order) and the values written for them.
struct UnitSpan {
    int unit = 0;
    int firstRecord = 0;
    int lastRecord = 0;
    QString first;
    QString last;
    bool operator==(const UnitSpan&) const = default;
};

// What the plan page holds when "生成计划" is pressed.
struct PlanRequest {
    WordListEntry entry;
    int listWordCount = 0;
    QString daysText;  // Edit3
    QString wordsText; // Edit2
    int order = 0;     // OrderStyle_Grp (0 to 3)
};
// Generates the plan into WordUnit.ini in one write: the units of [WordUnit],
// [LearnSet] (LearnDate from the clock, LastStudyDay 0) and [LearnPlan]
// anew. A field that is not a whole number above 0, or fewer rows than days,
// is refused with the dialog's message and nothing is written or changed.
// On success WordListIndex, WordListName, SortStyle, StyleType (1) and
// JanWord's LetterCondition and OrderClause are set as the plan has them.
// Throws SqlError when the database fails.
std::optional<QList<UnitSpan>> GenerateStudyPlan(AppState& state, Database& db, IniFile& ini,
                                                 const Clock& clock, Prompter& prompter,
                                                 const PlanRequest& request);

// "查看计划": the plan's six lines for the message box captioned "学习计划".
QString PlanSummaryText(const IniFile& ini);

// "背单词": checks that the plan belongs to the chosen list and order
// (messages of the dialog otherwise) and sets the list choice as the plan
// has it (WordListIndex, WordListName, SortStyle, StyleType 1, no extra
// condition). False, with nothing changed, when refused.
bool StartLearningFromPlan(AppState& state, const StudyPlan& plan, const WordListEntry& entry,
                           int order, const QStringList& orderCaptions, Prompter& prompter);
