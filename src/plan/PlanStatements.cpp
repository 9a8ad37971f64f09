/*
 * Builds the SQL text for plans and units: range clauses for a unit's first and last values, count
 * and selection statements, and the random-number update. A unit value of the form first-last is
 * split, then turned into a clause on Word, RandomNo or Lesson according to the sort style, with
 * single quotes doubled in text literals. CombineUnitClauses joins several unit clauses for one
 * query. Several builders return pieces as a QStringList that the caller joins, as
 * GenerateStudyPlan does with newlines.
 */
#include "plan/PlanStatements.h"

#include "store/TextCollation.h"

namespace {

QString quoted(QString text) {
    // Doubling single quotes keeps a value such as it's inside its literal as 'it''s'.
    return text.replace(QLatin1Char('\''), QLatin1String("''"));
}

// A random number bound: a whole number, blanks around it allowed.
std::optional<qint64> wholeNumber(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        // Only ASCII digits pass, with a minus allowed only first, so " 12 " gives 12 and "1.5" or
        // "+3" gives nothing.
        if (!(c.isDigit() && c.unicode() < 128) && !(i == 0 && c == QLatin1Char('-')))
            return std::nullopt;
    }
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    // A lone "-" or a number beyond the qint64 range fails toLongLong and gives nothing.
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

} // namespace

std::optional<UnitBounds> SplitUnitValue(const QString& value,
                                         const std::function<bool(const QString&)>& isStored) {
    const qsizetype firstDash = value.indexOf(QLatin1Char('-'));
    // A value without "-" names no unit range.
    if (firstDash < 0)
        return std::nullopt;
    // Only a value with more than one "-" has a choice to make.
    if (isStored && value.indexOf(QLatin1Char('-'), firstDash + 1) >= 0) {
        // Dashes are tried from the left: with "a-b-c", "a" and "b-c" are tried before "a-b" and
        // "c", and the first split whose halves both pass isStored wins. When none does, or
        // isStored is empty, the first dash splits.
        for (qsizetype at = firstDash; at >= 0; at = value.indexOf(QLatin1Char('-'), at + 1)) {
            const QString first = value.left(at);
            const QString last = value.mid(at + 1);
            if (isStored(first) && isStored(last))
                return UnitBounds{first, last};
        }
    }
    return UnitBounds{value.left(firstDash), value.mid(firstDash + 1)};
}

QString NoWordsClause() {
    // A condition no row meets, used wherever a unit cannot be expressed.
    return QStringLiteral("(1 = 2)");
}

QString UnitRangeClause(const std::optional<UnitBounds>& bounds, int sortStyle,
                        const TextCollation& collation) {
    if (!bounds)
        return NoWordsClause();
    QString first = bounds->first;
    QString last = bounds->last;
    switch (sortStyle) {
    case 0:
    case 1:
        // Bounds given largest first, as "z"-"a", are swapped by the collation so the range is not
        // empty.
        if (collation.compare(first, last) > 0)
            std::swap(first, last);
        return QStringLiteral("(Word >= '") + quoted(first) + QStringLiteral("'") +
               QStringLiteral(" and word <= ") + QStringLiteral("'") + quoted(last) +
               QStringLiteral("'") + QStringLiteral(")");
    case 2: {
        const auto low = wholeNumber(first);
        const auto high = wholeNumber(last);
        // Random-number bounds that are not whole numbers select no words.
        if (!low || !high)
            return NoWordsClause();
        return QStringLiteral("((RandomNo >= ") + QString::number(*low) +
               QStringLiteral(") and (RandomNo <= ") + QString::number(*high) +
               QStringLiteral("))");
    }
    case 3:
        // Lesson bounds are compared as text and are not swapped.
        return QStringLiteral("((Lesson >= '") + quoted(first) + QStringLiteral("'") +
               QStringLiteral(") and (Lesson <= ") + QStringLiteral("'") + quoted(last) +
               QStringLiteral("'") + QStringLiteral("))");
    default:
        return NoWordsClause();
    }
}

QString CombineUnitClauses(const QStringList& clauses) {
    // No clauses add no condition; otherwise the result begins with " and " so it can follow a
    // list condition, as in " and ((a) OR (b))".
    if (clauses.isEmpty())
        return QString();
    return QStringLiteral(" and (") + clauses.join(QStringLiteral(" OR ")) + QStringLiteral(")");
}

QString PlanOrderField(int sortStyle) {
    switch (sortStyle) {
    case 2:
        return QStringLiteral("RandomNo");
    case 3:
        return QStringLiteral("Lesson");
    default:
        return QStringLiteral("Word");
    }
}

QString PlanRowKindCondition(int sortStyle) {
    // Style 3 counts only lesson rows; every other style counts only non-lesson rows.
    return sortStyle == 3 ? QStringLiteral(" and IsLesson=True")
                          : QStringLiteral(" and IsLesson=False");
}

QString ListWordCountStatement(const QString& listCondition) {
    return QStringLiteral("select count(word) as WordCount from Words Where ") + listCondition;
}

QString RandomNumberStatement() {
    return QStringLiteral(
               "update Words set RandomNo=Int((999999 - 100000 + 1) * Rnd(WordID) + 1000000)") +
           QLatin1Char('\n') + QStringLiteral("where RandomNo is Null");
}

QStringList PlanGenerationStatement(const QString& listCondition, const QString& orderClause) {
    return {QStringLiteral("select word,PhoneticSymbol,lesson,Islesson,RandomNo from Words where "),
            listCondition, orderClause};
}

QStringList GroupingStatement(const QString& listCondition) {
    // Grouping always reads rows in Word order, whatever the plan's style.
    return {QStringLiteral("select word,lesson,Islesson from Words where "), listCondition,
            QStringLiteral(" order by Word")};
}

QString UnitWordCountStatement(const QString& listCondition, const QString& rangeCondition,
                               int sortStyle) {
    // rangeCondition follows listCondition with nothing between, so it carries its own leading "
    // and ", as CombineUnitClauses output does.
    return QStringLiteral("select Count(*) as SumWord From Words where ") + listCondition +
           rangeCondition + PlanRowKindCondition(sortStyle);
}

QStringList UnitLevelCountStatement(const QString& listCondition, const QString& rangeCondition,
                                    int sortStyle) {
    return {QStringLiteral("select LearnLevel, Count(LearnLevel) as SumWord from Words where "),
            listCondition, rangeCondition + PlanRowKindCondition(sortStyle),
            QStringLiteral(" Group by LearnLevel")};
}

QStringList PlanUnitsStatement(const QString& listCondition, const QString& rangeCondition,
                               const QString& orderClause) {
    return {QStringLiteral("select * from Words Where ") + listCondition, rangeCondition,
            orderClause};
}

QStringList MaxLessonStatement(const QString& listCondition) {
    return {QStringLiteral("select max(Lesson) as MaxLesson from Words "),
            QStringLiteral(" where ") + listCondition};
}

QStringList LessonStatement(const QString& listCondition, const QString& letterCondition,
                            const QString& orderClause) {
    // The select list's prefix is a single blank.
    return {QStringLiteral("select ") + QStringLiteral(" ") + QStringLiteral("  * from Words "),
            QStringLiteral("Where ") + listCondition, letterCondition, orderClause};
}
