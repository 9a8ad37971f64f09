/*
 * Shows the current word list in a grid with its own pop-up menu, and keeps the grid's current row
 * and the list's record in step in both directions. setList puts a WordListGridModel over the
 * list. A clicked row moves the list, while the list's scroll, reorder and column changes move the
 * grid back through followList; m_following keeps the two from feeding each other. The menu
 * combines grading, filtering and appearance items, and grading and filtering only emit signals.
 * Clicking a title sorts the list and bolds that title.
 */
#include "learning/ui/ListPage.h"

#include "common/ui/FontConvert.h"
#include "common/ui/GridView.h"
#include "learning/Levels.h"
#include "learning/ui/GridPopupMenu.h"
#include "learning/ui/WordListDelegate.h"
#include "store/CurrentList.h"
#include "store/CurrentListModel.h"
#include "store/Database.h"
#include "store/GridLayouts.h"

#include <QAction>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTableView>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// The grid's model with the title fonts of the list page: every title in
// 宋体 10, the one last sorted by in bold.
class WordListGridModel : public CurrentListModel {
public:
    WordListGridModel(CurrentList& list, QObject* parent) : CurrentListModel(list, parent) {}
    void setSortedSection(int section) {
        // Emitting for every section also repaints the previously bold title in the normal font.
        m_sorted = section;
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role == Qt::FontRole && orientation == Qt::Horizontal)
            return section == m_sorted && section > 0 ? titleFont(true) : titleFont(false);
        return CurrentListModel::headerData(section, orientation, role);
    }

private:
    static QFont titleFont(bool bold) {
        // Both fonts are built once, on first use, and shared by every model.
        static const QFont fonts[2] = {makeTitleFont(false), makeTitleFont(true)};
        return fonts[bold ? 1 : 0];
    }
    static QFont makeTitleFont(bool bold) {
        FontSpec spec;
        spec.face = QStringLiteral("宋体");
        spec.size = 10;
        spec.bold = bold;
        return toQFont(spec);
    }
    int m_sorted = -1;
};

std::optional<QColor> platformColorDialog(const QColor& initial, QWidget* parent) {
    const QColor color = QColorDialog::getColor(initial, parent);
    // getColor returns an invalid colour when cancelled, which becomes nullopt.
    return color.isValid() ? std::optional<QColor>(color) : std::nullopt;
}

} // namespace

ListPage::ListPage(QWidget* parent) : QWidget(parent), WordList_DBGrid(new QTableView(this)) {
    setObjectName(QStringLiteral("List_TS"));
    WordList_DBGrid->setObjectName(QStringLiteral("WordList_DBGrid"));
    WordList_DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    WordList_DBGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    WordList_DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    WordList_DBGrid->verticalHeader()->hide();
    WordList_DBGrid->verticalHeader()->setDefaultSectionSize(22);
    WordList_DBGrid->horizontalHeader()->setSectionsClickable(true);
    WordList_DBGrid->horizontalHeader()->setSectionsMovable(true);
    WordList_DBGrid->setItemDelegate(new WordListDelegate(WordList_DBGrid));
    // A context menu can arrive on either the viewport or the grid, so both are filtered; mouse
    // and wheel events come through the viewport.
    WordList_DBGrid->viewport()->installEventFilter(this);
    WordList_DBGrid->installEventFilter(this);
    keepMovedColumns(WordList_DBGrid);
    // Parented to the grid; true marks the first column as the running number. It must exist
    // before buildPopupMenu, which adds its actions.
    m_appearance =
        new GridAppearance(WordList_DBGrid, GridLayouts::wordListGrid(), true, WordList_DBGrid);
    buildPopupMenu();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(WordList_DBGrid);
}

void ListPage::buildPopupMenu() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const char* levelTexts[3] = {"标记为 已掌握(&A)", "标记为 模糊(&B)", "标记为 新词(&C)"};
    for (int i = 0; i < 3; ++i) {
        QAction* item = PopupMenu1->addAction(QString::fromUtf8(levelTexts[i]));
        // Object names LevelA_Item to LevelC_Item; the same letter is the level emitted.
        item->setObjectName(QStringLiteral("Level%1_Item").arg(QChar(u'A' + i)));
        // Data 100, 200 and 300 for A, B and C.
        item->setData((i + 1) * 100);
        const QString level(QChar(u'A' + i));
        connect(item, &QAction::triggered, this, [this, level] { Q_EMIT levelChosen(level); });
        LevelItems[size_t(i)] = item;
    }
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(m_appearance->Font_Item);
    Color_Item = PopupMenu1->addAction(QStringLiteral("颜色(&C)..."));
    Color_Item->setObjectName(QStringLiteral("Color_Item"));
    connect(Color_Item, &QAction::triggered, this, &ListPage::chooseGridColor);
    PopupMenu1->addSeparator();
    // The walkman export comes with the MP3 export.
    ExportMp3_Item = PopupMenu1->addAction(QStringLiteral("导出为MP3"));
    ExportMp3_Item->setObjectName(QStringLiteral("ExportMp3_Item"));
    ExportMp3_Item->setEnabled(false);
    PopupMenu1->addSeparator();
    QStringList filterTexts{QStringLiteral("不过滤")};
    filterTexts << LevelFilterItems();
    // Tag 0 is no filter, followed by one item per level filter text; texts beyond the size of
    // FilterItems get no item.
    for (int tag = 0; tag < filterTexts.size() && tag < int(FilterItems.size()); ++tag) {
        QAction* item = PopupMenu1->addAction(filterTexts.at(tag));
        item->setObjectName(QStringLiteral("Filter%1_Item").arg(tag));
        item->setData(tag);
        connect(item, &QAction::triggered, this, [this, tag] { Q_EMIT filterChosen(tag); });
        FilterItems[size_t(tag)] = item;
        // The separator after tag 0 sets "不过滤" apart from the level filters.
        if (tag == 0)
            PopupMenu1->addSeparator();
    }
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(m_appearance->FieldList_Item);
    PopupMenu1->addAction(m_appearance->Save_Item);
    PopupMenu1->addSeparator();
    // Its dialog comes with the root lists.
    N15 = PopupMenu1->addAction(QStringLiteral("单词列表选择"));
    N15->setObjectName(QStringLiteral("N15"));
    N15->setEnabled(false);
    // Until a list is shown there is no word to grade.
    setLevelItemsEnabled({false, false, false});
}

void ListPage::setLevelItemsEnabled(const std::array<bool, 3>& enabled) {
    // enabled[0], [1] and [2] map to levels A, B and C in that order.
    for (size_t i = 0; i < LevelItems.size(); ++i)
        LevelItems[i]->setEnabled(enabled[i]);
}

void ListPage::showPopupMenu(const QPoint& viewportPos) {
    // Names the column before the menu appears, as for the other grids.
    m_appearance->nameSelectedColumn();
    PopupMenu1->popup(WordList_DBGrid->viewport()->mapToGlobal(viewportPos));
}

void ListPage::chooseGridColor() {
    const GridMenuServices& services = m_appearance->services();
    // The same services object as the font item's, so one supplied by a test replaces both
    // dialogs.
    const auto choose = services.chooseColor ? services.chooseColor : platformColorDialog;
    QPalette p = WordList_DBGrid->palette();
    const std::optional<QColor> color = choose(p.color(QPalette::Base), window());
    if (!color)
        return;
    // Set for every colour group, so the background holds while the window is inactive or the grid
    // disabled.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::Base, *color);
    WordList_DBGrid->setPalette(p);
}

bool ListPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ContextMenu &&
        (watched == WordList_DBGrid->viewport() || watched == WordList_DBGrid)) {
        auto* menu = static_cast<QContextMenuEvent*>(event);
        QPoint at = menu->pos();
        // A context menu on the grid itself, or one from the keyboard, has no useful mouse
        // position.
        if (watched == WordList_DBGrid || menu->reason() == QContextMenuEvent::Keyboard) {
            // From the keyboard: at the current cell.
            const QRect cell = WordList_DBGrid->visualRect(WordList_DBGrid->currentIndex());
            // With no current cell the menu opens near the top-left corner.
            at = cell.isValid() ? cell.center() : QPoint(2, 2);
        }
        WordList_DBGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
        showPopupMenu(at);
        // Consumed, so the view shows no menu of its own.
        return true;
    }
    if (watched != WordList_DBGrid->viewport())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Wheel: {
        // The wheel steps through the words as the arrow keys do.
        const bool towardsUser = static_cast<QWheelEvent*>(event)->angleDelta().y() < 0;
        // Row selection first, so the key moves and highlights whole rows.
        WordList_DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
        QKeyEvent key(QEvent::KeyPress, towardsUser ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
        QCoreApplication::sendEvent(WordList_DBGrid, &key);
        // Consumed, so the grid does not also scroll by the wheel itself.
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto button = static_cast<QMouseEvent*>(event)->button();
        // Left clicks select whole rows, right clicks single cells, so the font item names the
        // column under the click.
        if (button == Qt::LeftButton)
            WordList_DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
        else if (button == Qt::RightButton)
            WordList_DBGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
        // Not consumed: the click still goes on to the view.
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void ListPage::setList(CurrentList& list) {
    m_list = &list;
    // A new model on each call; the grid then shows the columns that model defines.
    auto* model = new WordListGridModel(list, this);
    m_model = model;
    WordList_DBGrid->setModel(m_model);
    showGridColumns(WordList_DBGrid, m_model->columns());
    connect(WordList_DBGrid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &ListPage::onTitleClicked);
    connect(WordList_DBGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // Skipped while followList sets the index; row is 0-based and recordNo 1-based, so
                // row 9 moves the list to record 10, and only when the list is elsewhere.
                if (!m_following && current.isValid() && m_list->recordNo() != current.row() + 1)
                    m_list->moveTo(current.row() + 1);
            });
    connect(&list, &CurrentList::afterScroll, this, &ListPage::followList);
    connect(&list, &CurrentList::reordered, this, &ListPage::followList);
    connect(&list, &CurrentList::opened, this, [this, model] {
        // A freshly opened list has no sort, so no title is bold.
        m_sortedSection = -1;
        model->setSortedSection(-1);
    });
    // Rebound columns: the title in bold is the sorted field's, wherever it
    // is now, and the current row stays selected.
    connect(m_model, &GridColumnsModel::columnsChanged, this, [this, model] {
        m_sortedSection = -1;
        const QString field = m_list->sortField();
        // Starts at 1 to skip the running number; when several columns match, the last one is
        // marked.
        for (int c = 1; !field.isEmpty() && c < model->columns().size(); ++c) {
            if (model->columns().at(c).field.compare(field, Qt::CaseInsensitive) == 0)
                m_sortedSection = c;
        }
        model->setSortedSection(m_sortedSection);
        followList();
    });
    followList();
}

void ListPage::followList() {
    // recordNo below 1 means there is no current record, so the selection is left as it is.
    if (!m_list || m_list->recordNo() < 1)
        return;
    // Setting the current index below fires currentRowChanged; this flag stops that handler from
    // moving the list again.
    m_following = true;
    // The column stays the one the learner picked (the font item names it).
    const int column = std::max(0, WordList_DBGrid->currentIndex().column());
    const QModelIndex index = m_model->index(m_list->recordNo() - 1, column);
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
    // The flag follows whichever selection mode the last mouse or wheel action left.
    if (WordList_DBGrid->selectionBehavior() == QAbstractItemView::SelectRows)
        flags |= QItemSelectionModel::Rows;
    WordList_DBGrid->selectionModel()->setCurrentIndex(index, flags);
    WordList_DBGrid->scrollTo(index);
    m_following = false;
}

void ListPage::onTitleClicked(int section) {
    // The running number is no field to sort by.
    if (section <= 0 || !m_list || !m_list->isActive())
        return;
    const QString field = m_model->columns().value(section).field;
    if (field.isEmpty())
        return;
    // Each title click flips the direction for the next one: a sort uses the current m_ascending,
    // and the next click on any title uses the opposite.
    const bool ascending = m_ascending;
    m_ascending = !m_ascending;
    try {
        // sortBy can throw for a field the list does not carry; the bold title then stays where it
        // was.
        m_list->sortBy(field, ascending);
    } catch (const SqlError&) {
        return; // a column the list does not carry
    }
    m_sortedSection = section;
    static_cast<WordListGridModel*>(m_model)->setSortedSection(section);
}
