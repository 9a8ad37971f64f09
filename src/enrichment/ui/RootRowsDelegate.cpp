/*
 * Paints a grid's rows alternately by row number on top of the column delegate's style, and forces
 * black text.
 */
#include "enrichment/ui/RootRowsDelegate.h"

#include <QPalette>

void RootRowsDelegate::initStyleOption(QStyleOptionViewItem* option,
                                       const QModelIndex& index) const {
    GridColumnDelegate::initStyleOption(option, index);
    // Record numbers count from 1: the first row is odd.
    const bool even = index.row() % 2 == 1;
    // Row 0 keeps the palette's window brush, and row 1, which is record 2, gets the even colour.
    option->backgroundBrush =
        even ? QBrush(evenRowColor()) : option->palette.brush(QPalette::Window);
    option->palette.setColor(QPalette::Text, Qt::black);
}
