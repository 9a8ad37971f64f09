#pragma once

#include "common/ui/GridView.h"

// How the word-list grid draws its cells, by column position whatever field
// a column shows: the first column is the running number on a pale green
// ground; a selected cell is orange; the second and third columns show
// their text in the row's level colour on white; the rest is drawn as any
// grid cell, in its column's font.
class WordListDelegate : public GridColumnDelegate {
    Q_OBJECT
public:
    using GridColumnDelegate::GridColumnDelegate;

    static QColor runningNumberGround() { return QColor(192, 220, 192); }
    static QColor selectedGround() { return QColor(255, 128, 0); }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
