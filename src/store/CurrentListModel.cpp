/*
 * Presents the current list as a table model for the grid. The columns come from designedColumns()
 * and the row count from the list's recordCount(). Each cell's value is fetched from the list only
 * when the view asks for it. The model keeps a lazily built map from each column to the list's
 * field index. A rowsReset from the list throws that map away and resets the model, and a
 * rowChanged repaints every column of that one row.
 */
#include "store/CurrentListModel.h"

#include "store/CurrentList.h"

CurrentListModel::CurrentListModel(CurrentList& list, QObject* parent)
    : GridColumnsModel(designedColumns(), parent), m_list(list) {
    // A reopened list may have different fields, so the column-to-field map is cleared inside the
    // reset and rebuilt by the next data() call.
    connect(&m_list, &CurrentList::rowsReset, this, [this] {
        beginResetModel();
        m_fieldIndexes.clear();
        endResetModel();
    });
    connect(&m_list, &CurrentList::rowChanged, this,
            [this](int row) { Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1)); });
}

QList<GridColumn> CurrentListModel::designedColumns() {
    return {
        {QString(), QStringLiteral("序号"), 50},
        {QStringLiteral("LearnLevel"), QStringLiteral("单词级别"), 60},
        {QStringLiteral("Word"), QStringLiteral("单词"), 140},
        {QStringLiteral("PhoneticSymbol"), QStringLiteral("音标"), 100},
        {QStringLiteral("WordSex"), QStringLiteral("词性"), 60},
        {QStringLiteral("NativeMeanings"), QStringLiteral("中文解释"), 220},
        {QStringLiteral("EnglishMeanings"), QStringLiteral("英语解释"), 180},
        {QStringLiteral("ShowCount"), QStringLiteral("学习次数"), 60},
        {QStringLiteral("Lesson"), QStringLiteral("课程"), 70},
    };
}

int CurrentListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_list.recordCount();
}

QVariant CurrentListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_list.recordCount())
        return {};
    // The learn-level role skips the column map and looks up the LearnLevel field on every call,
    // whichever column is asked for.
    if (role == LearnLevelRole)
        return m_list.valueAt(index.row(), m_list.fieldIndex(QStringLiteral("LearnLevel")));
    if (role != Qt::DisplayRole)
        return {};
    // The map is rebuilt whenever its size differs from the columns, which covers a cleared map.
    // With the nine designed columns it holds nine entries, and the first entry is -1 because its
    // field is empty.
    if (m_fieldIndexes.size() != columns().size()) {
        m_fieldIndexes.clear();
        for (const GridColumn& c : columns())
            m_fieldIndexes << (c.field.isEmpty() ? -1 : m_list.fieldIndex(c.field));
    }
    const int field = m_fieldIndexes.at(index.column());
    // A -1 has two meanings. A column with no field is the running number (row 0 shows 1), while a
    // named field the list lacks shows an empty cell.
    if (field < 0)
        return columns().at(index.column()).field.isEmpty() ? QVariant(index.row() + 1)
                                                            : QVariant();
    return cellText(m_list.valueAt(index.row(), field));
}
