#pragma once

#include "store/GridColumnsModel.h"

#include <QStyledItemDelegate>

class QTableView;

// A word grid is a QTableView on a GridColumnsModel. These keep the view and
// the model's column list one thing: what the learner does to the view
// (widths, moves) is read back into columns, and columns are shown with
// their widths, visibility and fonts.

// The grid's model, or null when the grid shows something else.
GridColumnsModel* gridModel(const QTableView* grid);

// The columns as the grid shows them now: in the order seen, with the
// view's widths and hidden flags.
QList<GridColumn> gridColumns(const QTableView* grid);
// Shows columns in the grid: the model is rebound in this order and the view
// takes their widths and visibility.
void showGridColumns(QTableView* grid, const QList<GridColumn>& columns);
// Columns the learner drags to another place become the model's order at
// once, so that a column's place and its index are the same thing.
void keepMovedColumns(QTableView* grid);

// The grid's own font at another size; rows follow its height.
void setGridFontSize(QTableView* grid, int points);
// The largest font size among the columns from `from` on (a column without
// its own font has the grid's).
int largestColumnFontSize(const QTableView* grid, int from);
// The grid's font as a stored font value (black, default character set).
FontSpec gridFontSpec(const QTableView* grid);

// Draws each cell in its column's font and colour (the grid's font for a
// column without its own).
class GridColumnDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
