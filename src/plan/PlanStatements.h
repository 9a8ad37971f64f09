#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class TextCollation;

// Statement parts of the study plan, units and lessons. Texts are kept
// exactly as the program has always built them, so that they can be compared
// in tests; every value that comes from the plan file is checked first.

// The two boundary values of a unit, as stored in [WordUnit] ("first-last").
struct UnitBounds {
    QString first;
    QString last;
    bool operator==(const UnitBounds&) const = default;
};

// Splits a stored unit value. Words may hold "-" themselves, so the value is
// split at the first "-" that has a stored value of the order field on both
// sides (isStored tells), else at the first "-": "по-русски-язык" is
// "по-русски" to "язык". Nothing without any "-".
std::optional<UnitBounds> SplitUnitValue(const QString& value,
                                         const std::function<bool(const QString&)>& isStored);

// The clause that selects no word: a missing or malformed unit.
QString NoWordsClause();

// The range clause of one unit in the order sortStyle (0, 1 by word, 2 by
// random number, 3 by lesson). Text bounds are quoted with every ' doubled;
// words are swapped when the first sorts after the last (a descending plan);
// random number bounds must be whole numbers. Anything else (no bounds, bad
// numbers, another order) gives NoWordsClause().
QString UnitRangeClause(const std::optional<UnitBounds>& bounds, int sortStyle,
                        const TextCollation& collation);

// Several units' clauses joined: " and (c1 OR c2 ...)", empty for none.
QString CombineUnitClauses(const QStringList& clauses);

// The order field of a plan: Word (0, 1), RandomNo (2), Lesson (3).
QString PlanOrderField(int sortStyle);
// " and IsLesson=False" for the word orders, " and IsLesson=True" for
// lessons: the rows an order's list holds, for counting them.
QString PlanRowKindCondition(int sortStyle);

// The count of a list (the selection dialog's figure).
QString ListWordCountStatement(const QString& listCondition);
// Gives every word without a random number one (from 1000000 to 1899999).
QString RandomNumberStatement();
// The rows a plan is cut from, in the plan's order (three lines).
QStringList PlanGenerationStatement(const QString& listCondition, const QString& orderClause);
// The rows word grouping cuts, in word order.
QStringList GroupingStatement(const QString& listCondition);
// The review window's counts of units' words: rangeCondition is
// CombineUnitClauses' text.
QString UnitWordCountStatement(const QString& listCondition, const QString& rangeCondition,
                               int sortStyle);
QStringList UnitLevelCountStatement(const QString& listCondition, const QString& rangeCondition,
                                    int sortStyle);
// The current list of plan units (three lines).
QStringList PlanUnitsStatement(const QString& listCondition, const QString& rangeCondition,
                               const QString& orderClause);
// The greatest lesson code of a list (two lines).
QStringList MaxLessonStatement(const QString& listCondition);
// The current list of a lesson (four lines).
QStringList LessonStatement(const QString& listCondition, const QString& letterCondition,
                            const QString& orderClause);
