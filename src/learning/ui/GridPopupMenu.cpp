/*
 * Gives word grids their appearance menu. GridAppearance owns three actions, for the selected
 * column's font, the field list and saving the column layout, and carries them out through the
 * grid's GridColumnsModel and the services the window supplies. attachGridPopupMenu wraps these
 * actions in a context menu for plain grids, while restoreGridLayout reads a stored layout back
 * from the database. nameSelectedColumn has to run before the menu shows, so the font item is
 * named and enabled for the current column.
 */
#include "learning/ui/GridPopupMenu.h"

#include "common/Prompter.h"
#include "common/ui/FontConvert.h"
#include "common/ui/GridView.h"
#include "store/Database.h"
#include "store/GridLayouts.h"
#include "store/ui/FieldListDialog.h"

#include <QAction>
#include <QFontDialog>
#include <QMenu>
#include <QTableView>

namespace {

// Appended to the column's caption, so a column titled 单词 gives "单词 字体(&F)...".
const QString kFontCaption = QStringLiteral(" 字体(&F)...");

std::optional<QFont> platformFontDialog(const QFont& initial, QWidget* parent) {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, parent);
    // getFont reports a cancelled dialog through ok, which becomes nullopt.
    return ok ? std::optional<QFont>(font) : std::nullopt;
}

} // namespace

GridAppearance::GridAppearance(QTableView* grid, const QString& gridName, bool runningNumberFirst,
                               QObject* parent)
    : QObject(parent), Font_Item(new QAction(QStringLiteral("字体(&F)..."), this)),
      FieldList_Item(new QAction(QStringLiteral("显示字段列表"), this)),
      Save_Item(new QAction(QStringLiteral("保存当前设置"), this)), m_grid(grid),
      m_gridName(gridName), m_runningNumberFirst(runningNumberFirst) {
    Font_Item->setObjectName(QStringLiteral("Font_Item"));
    FieldList_Item->setObjectName(QStringLiteral("FieldList_Item"));
    Save_Item->setObjectName(QStringLiteral("SaveLayout_Item"));
    connect(Font_Item, &QAction::triggered, this, &GridAppearance::chooseColumnFont);
    connect(FieldList_Item, &QAction::triggered, this, &GridAppearance::showFieldList);
    connect(Save_Item, &QAction::triggered, this, &GridAppearance::saveLayout);
}

void GridAppearance::setServices(GridMenuServices services) {
    m_services = std::move(services);
}

void GridAppearance::nameSelectedColumn() {
    const GridColumnsModel* model = gridModel(m_grid);
    const int column = m_grid->currentIndex().column();
    // No current cell gives column -1, which disables the item.
    if (!model || column < 0 || column >= model->columns().size()) {
        Font_Item->setEnabled(false);
        return;
    }
    const GridColumn& c = model->columns().at(column);
    Font_Item->setText(c.caption + kFontCaption);
    // The running number has no text of a field to set a font for.
    Font_Item->setEnabled(!(m_runningNumberFirst && c.field.isEmpty()));
}

void GridAppearance::chooseColumnFont() {
    GridColumnsModel* model = gridModel(m_grid);
    const int column = m_grid->currentIndex().column();
    if (!model || column < 0 || column >= model->columns().size())
        return;
    const std::optional<FontSpec>& own = model->columns().at(column).font;
    const QFont initial = own ? toQFont(*own) : m_grid->font();
    // A dialog supplied by the window or a test takes precedence; an empty one falls back to the
    // platform dialog.
    const auto choose = m_services.chooseFont ? m_services.chooseFont : platformFontDialog;
    const std::optional<QFont> chosen = choose(initial, m_grid->window());
    if (!chosen)
        return;
    // The dialog has no colour: the column keeps its own.
    model->setColumnFont(column, fromQFont(*chosen, own ? own->color : 0, own ? own->charset : 1));
    // The grid's size follows its largest column font; passing 1 skips the running-number column.
    setGridFontSize(m_grid, largestColumnFontSize(m_grid, m_runningNumberFirst ? 1 : 0));
}

// The :: prefix calls the free function of the same name; without it the member would call itself.
void GridAppearance::showFieldList() {
    ::showFieldList(m_grid, m_grid->window());
}

bool GridAppearance::saveLayout() {
    const QList<GridColumn> columns = gridColumns(m_grid);
    // With no columns, or no prompter to ask through, false is returned at once.
    if (columns.isEmpty() || !m_services.prompter)
        return false;
    // The running number is the column without a field; if a real field is first, saving is
    // refused with a message.
    if (m_runningNumberFirst && !columns.first().field.isEmpty()) {
        m_services.prompter->information(QStringLiteral("提示"),
                                         QStringLiteral("序号必须放到第一列才能保存表格设置!    "));
        return false;
    }
    // A missing database service counts the same as no open database.
    Database* db = m_services.database ? m_services.database() : nullptr;
    if (!db)
        return false;
    try {
        return GridLayouts(*db).SaveGridColumns(m_gridName, columns, gridFontSpec(m_grid),
                                                *m_services.prompter);
    } catch (const SqlError& e) {
        // The error reaches the window only when it supplied reportError; the result is false
        // either way.
        if (m_services.reportError)
            m_services.reportError(e.message());
        return false;
    }
}

void restoreGridLayout(QTableView* grid, const QString& gridName, Database& db,
                       const QString& languageName) {
    // A grid without a GridColumnsModel has no columns to restore.
    if (!gridModel(grid))
        return;
    try {
        const GridLayouts::Restored restored =
            GridLayouts(db).RestoreGridColumns(gridName, gridColumns(grid), languageName);
        showGridColumns(grid, restored.columns);
        setGridFontSize(grid, restored.fontSize);
    } catch (const SqlError&) {
        // The designed columns stay.
    }
}

GridAppearance* attachGridPopupMenu(QTableView* grid, const QString& gridName,
                                    GridMenuServices services) {
    // Owned by the grid, and created with runningNumberFirst false, since these grids have no
    // running number.
    auto* appearance = new GridAppearance(grid, gridName, false, grid);
    appearance->setServices(std::move(services));
    auto* menu = new QMenu(grid);
    menu->setObjectName(QStringLiteral("Grid_PopupMenu"));
    menu->addAction(appearance->Font_Item);
    menu->addAction(appearance->FieldList_Item);
    menu->addAction(appearance->Save_Item);
    // An existing GridColumnDelegate is kept rather than replaced.
    if (!qobject_cast<GridColumnDelegate*>(grid->itemDelegate()))
        grid->setItemDelegate(new GridColumnDelegate(grid));
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(grid, &QWidget::customContextMenuRequested, menu,
                     [grid, menu, appearance](const QPoint& pos) {
                         // Single-cell selection is switched on before naming the column, so the
                         // font item and the dialog act on one column.
                         grid->setSelectionBehavior(QAbstractItemView::SelectItems);
                         appearance->nameSelectedColumn();
                         // For a scroll area the request's pos is in viewport coordinates, hence
                         // mapping through the viewport.
                         menu->popup(grid->viewport()->mapToGlobal(pos));
                     });
    return appearance;
}
