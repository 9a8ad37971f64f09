#pragma once

#include <QString>
#include <QStringList>

// The filters of the list selection dialog's first page, as the extra list
// condition LastWordSetCondition. A negative value is a filter that is not
// ticked; the others are the combo boxes' items: the level choice (0 "已掌握"
// to 5 "已掌握或新词") and the counts 0 to 20.
struct ListFilters {
    int learnLevel = -1;
    bool modifiedOnly = false;
    int maxShowCount = -1;
    int maxFrequencyLevel = -1;
    int minLength = -1;
};

// The level choices in the order of LearnLevel_Cbo.
QStringList LearnLevelChoices();

// The ticked filters' texts in the dialog's order (" and LearnLevel =  'B'",
// " and IsChanged = True", ...); empty without a filter. They are exactly the
// texts the settings file's copy is checked against at start.
QString ListFilterCondition(const ListFilters& filters);
