#pragma once

#include "plan/MenuEntry.h"
#include "plan/PlanGeneration.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class CurrentList;
class Database;
class IniFile;
class Prompter;
struct AppState;
struct TJanWord;

// Word grouping and lessons.

// "单词分组": cuts the list of listCondition (read in word order) into the
// number of units typed in the jump box and writes them to [WordUnit].
// Anything but a whole number of at least 1 is refused with
// "请输入大于0的整数！" and nothing is written; so is a list without words.
// Throws SqlError when the database fails.
std::optional<QList<UnitSpan>> DivideListIntoUnits(Database& db, IniFile& ini, Prompter& prompter,
                                                   const QString& listCondition,
                                                   const QString& unitsText);

// The greatest lesson code of a list, trimmed; "Z000000" when the list has
// none, "Z00000" when it is shorter than five characters.
QString MaxLessonCode(Database& db, const QString& listCondition);
// The lesson menu of a greatest lesson code: "全部课程" (tag 0) and
// "第 n 课" (tag n) for every lesson the code's lesson places count, with
// separators after "全部课程" and after every fifth lesson. A code without
// digits in its lesson places gives "全部课程" alone. The program starts with
// the code "A20999".
MenuEntries BuildLessonMenu(const QString& code);
inline const QString StartLessonCode = QStringLiteral("A20999");

// The lesson a menu caption names ("第 3 课", "全部课程"): sets JanWord's
// LetterCondition, OrderClause (and for "全部课程" ListCondition) and returns
// the statement's lines.
QStringList LessonStatementFor(TJanWord& jan, const QString& caption, const QString& maxLessonCode);
// OpenLesson: that lesson of the list of JanWord.ListCondition becomes the
// current list. The card is not refreshed while the list opens. Throws
// SqlError when the database fails.
void OpenLesson(AppState& state, CurrentList& list, const QString& caption,
                const QString& maxLessonCode);
