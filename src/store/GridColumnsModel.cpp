/*
 * Holds the column list of a word-grid table and answers the column count and header titles from
 * it; subclasses supply rows and cell data. Rebinding the columns resets the whole model and calls
 * columnsRebound inside the reset so subclasses drop cached field indexes before views query
 * again. A font change repaints only its column. Both emit columnsChanged afterwards.
 */
#include "store/GridColumnsModel.h"

GridColumnsModel::GridColumnsModel(QList<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns)) {}

void GridColumnsModel::setColumns(const QList<GridColumn>& columns) {
    beginResetModel();
    m_columns = columns;
    columnsRebound();
    endResetModel();
    Q_EMIT columnsChanged();
}

void GridColumnsModel::setColumnFont(int column, const FontSpec& font) {
    // An out-of-range column is ignored without a signal.
    if (column < 0 || column >= m_columns.size())
        return;
    m_columns[column].font = font;
    // With no rows, index(-1, column) would be invalid, so nothing is repainted.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, column), index(rowCount() - 1, column));
    Q_EMIT columnsChanged();
}

int GridColumnsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant GridColumnsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_columns.at(section).caption;
    return {};
}

// Non-text values pass through unchanged; each line break in text becomes one space, "a\r\nb\nc"
// giving "a b c". CRLF is replaced first so it yields one space, not two.
QVariant GridColumnsModel::cellText(const QVariant& value) {
    if (value.typeId() != QMetaType::QString)
        return value;
    QString text = value.toString();
    text.replace(QLatin1String("\r\n"), QLatin1String(" "))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}
