/*
 * Shows a Dataset's cached rows as a grid table whose columns come from GridColumnsModel. The row
 * count is taken when the dataset opens and refreshed by a full reset on each opened signal, while
 * rowChanged repaints a single row. Column-to-field indexes are resolved lazily in data() and
 * dropped whenever the dataset reopens or the columns are rebound.
 */
#include "store/DatasetModel.h"

#include "store/Dataset.h"

DatasetModel::DatasetModel(Dataset& dataset, QList<GridColumn> columns, QObject* parent)
    : GridColumnsModel(std::move(columns), parent), m_dataset(dataset),
      m_rows(dataset.recordCount()) {
    connect(&m_dataset, &Dataset::opened, this, [this] {
        // A full reset, since both the row count and the fields can differ after reopening.
        beginResetModel();
        m_rows = m_dataset.recordCount();
        m_fieldIndexes.clear();
        endResetModel();
    });
    connect(&m_dataset, &Dataset::rowChanged, this, [this](int row) {
        // Rows past the counted ones are ignored until the next opening.
        if (row < m_rows && columnCount() > 0)
            Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
}

int DatasetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows)
        return {};
    // Answered whatever the columns show, so colouring works even without a LearnLevel column.
    if (role == LearnLevelRole)
        return m_dataset.valueAt(index.row(), m_dataset.fieldIndex(QStringLiteral("LearnLevel")));
    if (role != Qt::DisplayRole)
        return {};
    // An emptied cache forces this rebuild; a column with no field (the running number) maps to -1
    // and shows nothing.
    if (m_fieldIndexes.size() != columns().size()) {
        m_fieldIndexes.clear();
        for (const GridColumn& c : columns())
            m_fieldIndexes << (c.field.isEmpty() ? -1 : m_dataset.fieldIndex(c.field));
    }
    const int field = m_fieldIndexes.at(index.column());
    return field < 0 ? QVariant() : cellText(m_dataset.valueAt(index.row(), field));
}
