#include "learning/ui/ListPage.h"

#include "settings/ui/FontConvert.h"
#include "store/CurrentList.h"
#include "store/CurrentListModel.h"
#include "store/Database.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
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
    WordList_DBGrid->viewport()->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(WordList_DBGrid);
}

bool ListPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched != WordList_DBGrid->viewport())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Wheel: {
        // The wheel steps through the words as the arrow keys do.
        const bool towardsUser = static_cast<QWheelEvent*>(event)->angleDelta().y() < 0;
        WordList_DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
        QKeyEvent key(QEvent::KeyPress, towardsUser ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
        QCoreApplication::sendEvent(WordList_DBGrid, &key);
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto button = static_cast<QMouseEvent*>(event)->button();
        if (button == Qt::LeftButton)
            WordList_DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
        else if (button == Qt::RightButton)
            WordList_DBGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void ListPage::setList(CurrentList& list) {
    m_list = &list;
    m_model = new WordListGridModel(list, this);
    WordList_DBGrid->setModel(m_model);
    const QList<GridColumn>& columns = m_model->columns();
    for (int i = 0; i < columns.size(); ++i)
        WordList_DBGrid->setColumnWidth(i, columns.at(i).width);
    connect(WordList_DBGrid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &ListPage::onTitleClicked);
    connect(WordList_DBGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!m_following && current.isValid() && m_list->recordNo() != current.row() + 1)
                    m_list->moveTo(current.row() + 1);
            });
    connect(&list, &CurrentList::afterScroll, this, &ListPage::followList);
    connect(&list, &CurrentList::reordered, this, &ListPage::followList);
    connect(&list, &CurrentList::opened, this, [this] {
        m_sortedSection = -1;
        static_cast<WordListGridModel*>(m_model)->setSortedSection(-1);
    });
    followList();
}

void ListPage::followList() {
    if (!m_list || m_list->recordNo() < 1)
        return;
    m_following = true;
    const QModelIndex index = m_model->index(m_list->recordNo() - 1, 0);
    WordList_DBGrid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                                  QItemSelectionModel::Rows);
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
    const bool ascending = m_ascending;
    m_ascending = !m_ascending;
    try {
        m_list->sortBy(field, ascending);
    } catch (const SqlError&) {
        return; // a column the list does not carry
    }
    m_sortedSection = section;
    static_cast<WordListGridModel*>(m_model)->setSortedSection(section);
}
