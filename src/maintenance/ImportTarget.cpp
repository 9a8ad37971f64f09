/*
 * Works out which import targets the dialog offers for the current list and which one is
 * preselected. ImportTargetUserList and ImportTargetFlag map an item back, undoing the one-item
 * offset that hasListItem adds.
 */
#include "maintenance/ImportTarget.h"

#include "maintenance/ListNames.h"

namespace {
constexpr int kAllWordsIndex = 16;
} // namespace

ImportTargets ImportTargetsFor(int listIndex, bool textFileList, const QStringList& systemNames,
                               const QStringList& userNames) {
    ImportTargets t;
    // Indexes 0 to 16 get an item of their own. For 17 to 20 one of the four personal items is
    // selected instead: index 18 gives selected = 18 - 16 - 1 = 1.
    if (!textFileList && listIndex >= 0 && listIndex <= kAllWordsIndex) {
        t.hasListItem = true;
        t.names << systemNames.value(listIndex);
        t.selected = 0;
    }
    for (int n = 0; n < 4; ++n)
        t.names << userNames.value(n);
    const int offset = t.hasListItem ? 1 : 0;
    if (textFileList)
        t.selected = offset + 3;
    else if (listIndex > kAllWordsIndex && listIndex <= kAllWordsIndex + 4)
        t.selected = offset + listIndex - kAllWordsIndex - 1;
    return t;
}

int ImportTargetUserList(const ImportTargets& targets, int item) {
    // Example: with a list item, item 1 gives n = 1, while item 0 gives n = 0 and so no personal
    // list.
    const int n = item - (targets.hasListItem ? 1 : 0) + 1;
    return item >= 0 && n >= 1 && n <= 4 ? n : 0;
}

QString ImportTargetFlag(const ImportTargets& targets, int item, const QString& listCondition) {
    if (item < 0 || item >= targets.names.size())
        return QString();
    if (const int n = ImportTargetUserList(targets, item))
        return UserListField(n);
    // The column is the trimmed text before the first "=" of the condition.
    const QString column = listCondition.section(QLatin1Char('='), 0, 0).trimmed();
    // The all-words list's condition " 1 = 1 " names no column.
    if (column.isEmpty() || !column.at(0).isLetter())
        return QString();
    return column;
}
