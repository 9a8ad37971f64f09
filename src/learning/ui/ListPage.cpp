#include "learning/ui/ListPage.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

ListPage::ListPage(QWidget* parent) : QWidget(parent), WordList_DBGrid(new QTableView(this)) {
    setObjectName(QStringLiteral("List_TS"));
    WordList_DBGrid->setObjectName(QStringLiteral("WordList_DBGrid"));
    WordList_DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    WordList_DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    WordList_DBGrid->verticalHeader()->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(WordList_DBGrid);
}
