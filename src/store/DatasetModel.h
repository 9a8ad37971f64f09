#pragma once

#include "store/GridColumnsModel.h"

class Dataset;

// A dataset's rows as a word grid's table (the same-root words, the search
// results). The rows are those of the dataset's last opening: the table
// resets each time the dataset opens.
class DatasetModel : public GridColumnsModel {
    Q_OBJECT
public:
    DatasetModel(Dataset& dataset, QList<GridColumn> columns, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    Dataset& dataset() const { return m_dataset; }

protected:
    void columnsRebound() override { m_fieldIndexes.clear(); }

private:
    Dataset& m_dataset;
    // Counted when the dataset opened: a dataset closed in between keeps the
    // table's shape until it opens again.
    int m_rows = 0;
    mutable QList<int> m_fieldIndexes; // column -> field index, -1 for none
};
