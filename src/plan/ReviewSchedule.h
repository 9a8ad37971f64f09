#pragma once

#include "plan/MenuEntry.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class CurrentList;
class Database;
struct AppState;
struct StudyPlan;

// The plan day by day: today's plan day, the units due, the review window's
// texts, the unit menu and opening units as the current list.

// Selection marks of the window and the unit menu.
namespace PlanMark {
inline const QString NewAndDue = QStringLiteral("★☆");
inline const QString DueOnly = QStringLiteral("☆☆");
inline const QString Today = QStringLiteral("ToDay");
inline const QString WholeList = QStringLiteral("全部单词");
inline const QString CatchUp = QStringLiteral("补习");
inline const QString Missed = QStringLiteral("◇◇");
} // namespace PlanMark

// Tag of the unit menu's catch-up entry.
constexpr int CatchUpTag = -3;

struct PlanDayInfo {
    // 1-based, never above LearnDays.
    int planDay = 1;
    // Days past the plan's last day (0 while the plan runs).
    int expiredBy = 0;
};
// Whole days between LearnDate and today (either way round: a clock set back
// counts too) plus one, capped at LearnDays.
PlanDayInfo ComputePlanDay(const StudyPlan& plan, QDate today);

// The units [LearnPlan] names for a day, in its order; items that are no
// unit of the plan (1 to LearnDays) are left out. The last is the day's new
// unit on days 1 to LearnDays.
QList<int> PlanDayUnits(const StudyPlan& plan, int day);
// The units a mark selects on a day: "★☆" all, "☆☆" all but the last,
// "ToDay" the last, anything else the first.
QList<int> SelectedUnits(const StudyPlan& plan, int day, const QString& mark);
// Units due after LastStudyDay and before planDay that are not due on
// planDay, ascending: what the learner missed.
QList<int> MissedUnits(const StudyPlan& plan, int planDay);

// The range condition of units (CombineUnitClauses over their clauses), in
// the order sortStyle, boundary values looked up in db.
QString UnitsRangeCondition(Database& db, const StudyPlan& plan, const QList<int>& units,
                            int sortStyle);

// One summary block of the review window's memo for a day: the count line,
// the level line and an empty line. mark is "★☆", "☆☆", "ToDay" or "◇◇"
// (the missed units). Uses WordListIndex and SortStyle of state.
QStringList CalcWordLevel(Database& db, const AppState& state, const StudyPlan& plan,
                          const QString& mark, int day);

// What the review window shows when it opens.
struct ReviewTexts {
    int planDay = 1;
    int expiredBy = 0;
    // Label1; lines separated by "\n".
    QString label1;
    // Memo1, line by line.
    QStringList memo1;
};
ReviewTexts BuildReviewTexts(Database& db, const AppState& state, const StudyPlan& plan,
                             QDate today);

// The unit menu for a day: the day's selections, "全部单词  " and every unit
// (due units marked "☆", the new one "★"), then, when days were missed, a
// separator and "  补习" (CatchUpTag), and at the end a separator and
// "设置(&S)" (Kind::Setup).
MenuEntries MakeWordUnitMenu(const StudyPlan& plan, int day);

// What a selection (a menu caption, a mark, or a unit number as text) opens
// on the plan day.
struct PlanSelection {
    // Units selected (the plan's units for marks and catch-up, the one unit
    // named otherwise); empty for the whole list.
    QList<int> units;
    QString unitName; // the unit named, for a single unit
    bool wholeList = false;
    // The statement's second line.
    QString condition;
};
PlanSelection SelectPlanUnits(Database& db, const AppState& state, const StudyPlan& plan,
                              int planDay, const QString& selection);

// OpenPlanUnits: the selection on state.PlanDay becomes the current list
// (WordListIndex, SortStyle of state); JanWord's ListCondition and
// OrderClause are set. The card is not refreshed while the list opens.
// Throws SqlError when the database fails.
PlanSelection OpenPlanUnits(AppState& state, CurrentList& list, const StudyPlan& plan,
                            const QString& selection);
