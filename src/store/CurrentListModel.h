#pragma once

#include "store/GridColumnsModel.h"

class CurrentList;

// The current list as a table for the word-list grid. Reads only the rows the
// view asks for; the first column as designed is the running number.
class CurrentListModel : public GridColumnsModel {
    Q_OBJECT
public:
    explicit CurrentListModel(CurrentList& list, QObject* parent = nullptr);

    // The columns the word-list grid was designed with.
    static QList<GridColumn> designedColumns();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    CurrentList& list() const { return m_list; }

protected:
    void columnsRebound() override { m_fieldIndexes.clear(); }

private:
    CurrentList& m_list;
    mutable QList<int> m_fieldIndexes; // column -> field index of the list, -1 for none
};
