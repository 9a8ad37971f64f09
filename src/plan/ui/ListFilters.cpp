/*
 * Turns the ticks and combo choices of the list selection dialog into an extra SQL condition.
 * Every piece begins with " and ", so the result can be appended directly after another condition.
 */
#include "plan/ui/ListFilters.h"

#include <iterator>

QStringList LearnLevelChoices() {
    return {QStringLiteral("已掌握"),       QStringLiteral("模糊"),
            QStringLiteral("新词"),         QStringLiteral("模糊或新词"),
            QStringLiteral("模糊或已掌握"), QStringLiteral("已掌握或新词")};
}

// The index into kLevels follows the order of LearnLevelChoices. For example, choice 3 "模糊或新词"
// maps to "<> 'A'", meaning any level but mastered. A level outside 0–5, including the unticked
// -1, adds nothing.
QString ListFilterCondition(const ListFilters& f) {
    // Two blanks after "=": the texts have always been written so.
    static const char* const kLevels[] = {" and LearnLevel =  'A'", " and LearnLevel =  'B'",
                                          " and LearnLevel =  'C'", " and LearnLevel <> 'A'",
                                          " and LearnLevel <> 'C'", " and LearnLevel <> 'B'"};
    QString condition;
    if (f.learnLevel >= 0 && f.learnLevel < int(std::size(kLevels)))
        condition += QLatin1String(kLevels[f.learnLevel]);
    if (f.modifiedOnly)
        condition += QStringLiteral(" and IsChanged = True");
    // Zero is a valid filter value, so only a negative value leaves a filter out; for example, 0
    // gives " and ShowCount <= 0".
    if (f.maxShowCount >= 0)
        condition += QStringLiteral(" and ShowCount <= %1").arg(f.maxShowCount);
    if (f.maxFrequencyLevel >= 0)
        condition += QStringLiteral(" and WordFrequencyLevel <= %1").arg(f.maxFrequencyLevel);
    if (f.minLength >= 0)
        condition += QStringLiteral(" and Length >= %1").arg(f.minLength);
    return condition;
}
