#pragma once

#include <QDate>
#include <QHash>
#include <QString>

#include <optional>

class Clock;
class IniFile;

// "WordUnit.ini" in the data folder: the study plan ([LearnSet], [LearnPlan])
// and the unit table ([WordUnit]) that the plan and word grouping write and
// the unit menu reads. The file is edited by hand as well, so every reader
// takes what it finds and falls back to the defaults.
QString WordUnitIniPath(const QString& appDir);

// LearnDate as written (yyyy-MM-dd) or as older plan files have it: y-M-d,
// y/M/d or y.M.d with a four-digit year. An invalid QDate when unreadable.
QDate ParseLearnDate(const QString& text);
QString FormatLearnDate(QDate date);

// Key of a unit in [WordUnit]: "Unit 1" for unit 1, else the number right
// aligned in six characters ("     2").
QString UnitKey(int unit);
// Key of a plan day in [LearnPlan]: "D" + day.
QString PlanDayKey(int day);

// The plan as read in one go.
struct StudyPlan {
    // [LearnSet] is in the file (a plan has been generated).
    bool exists = false;
    QString LearnWordBase;
    std::optional<int> LearnListIndex;
    int LearnTotal = 0;
    // Day 1 of the plan; today when the key is missing or unreadable.
    QDate LearnDate;
    // At least 1.
    int LearnDays = 1;
    std::optional<int> LearnWords;
    int LearnStyle = 0;
    // The plan day the learner last confirmed in the review window; no key,
    // no catch-up.
    std::optional<int> LastStudyDay;

    // [LearnPlan] "D" + day, empty when missing.
    QString dayValue(int day) const;
    // [WordUnit] value of a unit named as the plan names it ("1", "14"):
    // key "Unit 1" for "1", else the name itself.
    std::optional<QString> unitValue(const QString& unit) const;

    // Keys case-folded, as the file compares them; the first key of a name wins.
    QHash<QString, QString> planDays;
    QHash<QString, QString> units;
};

// Reads the three sections in one read of the file. Today (for a missing or
// unreadable LearnDate) comes from the clock.
StudyPlan ReadStudyPlan(IniFile& ini, const Clock& clock);

// OK in the review window: the learner has studied plan day planDay.
bool StoreLastStudyDay(IniFile& ini, int planDay);
