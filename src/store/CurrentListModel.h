#pragma once

#include <QAbstractTableModel>
#include <QList>

class CurrentList;

// One column of a word grid: the Words field it shows (empty for the
// running number) and its title.
struct GridColumn {
    QString field;
    QString caption;
    int width = 80;
};

// The current list as a table for the word-list grid. Reads only the rows the
// view asks for; the first column is the running number.
class CurrentListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CurrentListModel(CurrentList& list, QObject* parent = nullptr);

    // The columns the word-list grid was designed with.
    static QList<GridColumn> designedColumns();
    void setColumns(const QList<GridColumn>& columns);
    const QList<GridColumn>& columns() const { return m_columns; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    CurrentList& list() const { return m_list; }

private:
    CurrentList& m_list;
    QList<GridColumn> m_columns;
    mutable QList<int> m_fieldIndexes; // column -> field index of the list, -1 for none
};
