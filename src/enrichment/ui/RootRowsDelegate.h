#pragma once

#include "common/ui/GridView.h"

// The same-root and root word grids paint their rows by turns: odd record
// numbers on the window colour, even ones on RGB(217, 232, 240), text black.
// Each cell keeps its column's font.
class RootRowsDelegate : public GridColumnDelegate {
    Q_OBJECT
public:
    using GridColumnDelegate::GridColumnDelegate;

    static QColor evenRowColor() { return {217, 232, 240}; }
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
