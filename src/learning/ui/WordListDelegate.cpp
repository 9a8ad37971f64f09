/*
 * Paints the word-list cells by column position. Column 0 is drawn by hand as the row number.
 * Every other cell goes to the current style after its palette is adjusted, either for selection
 * or for the level colour in columns 1 and 2.
 */
#include "learning/ui/WordListDelegate.h"

#include "common/ui/FontConvert.h"
#include "learning/Navigation.h"
#include "store/GridColumnsModel.h"

#include <QApplication>
#include <QPainter>

void WordListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // The number is the view row plus one, so it follows sorting. The style is not used for this
    // cell, so column 0 is never shown as selected.
    if (index.column() == 0) {
        // The running number in the grid's order: the row, not a field.
        painter->save();
        painter->fillRect(opt.rect, runningNumberGround());
        painter->setFont(opt.font);
        painter->setPen(opt.palette.color(QPalette::Text));
        painter->drawText(opt.rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                          QString::number(index.row() + 1));
        painter->restore();
        return;
    }
    if (opt.state & QStyle::State_Selected) {
        // Both colour groups are set, so a selected row keeps its orange when the grid loses
        // focus.
        for (auto group : {QPalette::Active, QPalette::Inactive}) {
            opt.palette.setColor(group, QPalette::Highlight, selectedGround());
            opt.palette.setColor(group, QPalette::HighlightedText, Qt::white);
        }
        // Drawn flat, without the style's own gradient or focus frame.
        painter->fillRect(opt.rect, selectedGround());
        opt.state &= ~QStyle::State_HasFocus;
    } else if (index.column() == 1 || index.column() == 2) {
        // Only the first character of the trimmed level is used; for example, " B2" gives "B".
        const QString level =
            index.data(GridColumnsModel::LearnLevelRole).toString().trimmed().left(1);
        opt.palette.setColor(QPalette::Text, toQColor(LevelColor(level)));
        opt.backgroundBrush = QBrush(Qt::white);
    }
    const QWidget* widget = opt.widget;
    // Without a view widget, the application's style draws the cell.
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
}
