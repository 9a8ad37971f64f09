/*
 * Keeps a QTableView and its GridColumnsModel in step, sets the grid's font size and draws cells
 * in their columns' fonts. gridColumns reads the header's visual order and the view's widths and
 * hidden flags into a column list. showGridColumns writes such a list into the model, then moves
 * the header sections back so that visual and logical order agree. keepMovedColumns chains the two
 * on each header move, so after a drag the model's column order is the one on screen.
 */
#include "common/ui/GridView.h"

#include "common/ui/FontConvert.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QTableView>

#include <algorithm>

GridColumnsModel* gridModel(const QTableView* grid) {
    return grid ? qobject_cast<GridColumnsModel*>(grid->model()) : nullptr;
}

QList<GridColumn> gridColumns(const QTableView* grid) {
    const GridColumnsModel* model = gridModel(grid);
    if (!model)
        return {};
    const QHeaderView* header = grid->horizontalHeader();
    QList<GridColumn> columns;
    // Walks the visual positions and maps each to the model column shown there, so the list comes
    // out in on-screen order.
    for (int visual = 0; visual < model->columns().size(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (logical < 0)
            continue;
        GridColumn c = model->columns().at(logical);
        c.visible = !grid->isColumnHidden(logical);
        // A hidden column keeps the width it had.
        if (c.visible)
            c.width = grid->columnWidth(logical);
        columns << c;
    }
    return columns;
}

void showGridColumns(QTableView* grid, const QList<GridColumn>& columns) {
    GridColumnsModel* model = gridModel(grid);
    if (!model)
        return;
    QHeaderView* header = grid->horizontalHeader();
    {
        // The model's order is the order seen from now on.
        const QSignalBlocker blocker(header);
        // While the header's signals are blocked, neither the rebinding nor the section moves fire
        // sectionMoved, so the handler from keepMovedColumns does not run again inside itself.
        model->setColumns(columns);
        for (int visual = 0; visual < columns.size(); ++visual) {
            // Puts logical section `visual` back at visual position `visual`, undoing the drag now
            // that the model itself holds the new order.
            const int from = header->visualIndex(visual);
            if (from != visual)
                header->moveSection(from, visual);
        }
    }
    // Widths and hidden flags are applied by index after the order is restored, since index and
    // place now agree.
    for (int i = 0; i < columns.size(); ++i) {
        grid->setColumnWidth(i, columns.at(i).width);
        grid->setColumnHidden(i, !columns.at(i).visible);
    }
}

void keepMovedColumns(QTableView* grid) {
    QObject::connect(grid->horizontalHeader(), &QHeaderView::sectionMoved, grid,
                     [grid] { showGridColumns(grid, gridColumns(grid)); });
}

void setGridFontSize(QTableView* grid, int points) {
    if (points <= 0)
        return;
    QFont font = grid->font();
    font.setPointSize(points);
    grid->setFont(font);
    // Row height is the font's line height plus 6, never under 22: a 15-pixel line gives 22, a
    // 20-pixel line gives 26.
    grid->verticalHeader()->setDefaultSectionSize(std::max(22, QFontMetrics(font).height() + 6));
}

int largestColumnFontSize(const QTableView* grid, int from) {
    const GridColumnsModel* model = gridModel(grid);
    int largest = 0;
    if (!model)
        return largest;
    for (int i = std::max(0, from); i < model->columns().size(); ++i) {
        const auto& font = model->columns().at(i).font;
        // A column without its own font counts at the grid's point size.
        largest = std::max(largest, font ? font->size : grid->font().pointSize());
    }
    return largest;
}

FontSpec gridFontSpec(const QTableView* grid) {
    // Colour 0 and character set 1 are fixed here, because a QFont carries neither.
    return fromQFont(grid->font(), 0, 1);
}

void GridColumnDelegate::initStyleOption(QStyleOptionViewItem* option,
                                         const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    const auto* model = qobject_cast<const GridColumnsModel*>(index.model());
    // Cells past the model's column list, or from another model, keep the default style.
    if (!model || index.column() >= model->columns().size())
        return;
    const auto& font = model->columns().at(index.column()).font;
    if (!font)
        return;
    option->font = toQFont(*font);
    // The metrics are rebuilt so that layout and eliding measure with the column's font, not the
    // grid's.
    option->fontMetrics = QFontMetrics(option->font);
    option->palette.setColor(QPalette::Text, toQColor(font->color));
}
