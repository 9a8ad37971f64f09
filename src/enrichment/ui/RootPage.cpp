#include "enrichment/ui/RootPage.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QTableView>
#include <QVBoxLayout>

RootPage::RootPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Root_TS"));
    auto* kind = new QComboBox(this);
    kind->setObjectName(QStringLiteral("RootClass_Cbo"));
    kind->addItems({QStringLiteral("前缀"), QStringLiteral("词根"), QStringLiteral("后缀")});
    kind->setCurrentIndex(1);
    auto* groups = new QTableView(this);
    groups->setObjectName(QStringLiteral("Root_DBGrid"));
    auto* words = new QTableView(this);
    words->setObjectName(QStringLiteral("RootWord_DBGrid"));
    auto* grids = new QHBoxLayout;
    grids->addWidget(groups, 1);
    grids->addWidget(words, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(kind);
    layout->addLayout(grids, 1);
    for (QWidget* w : findChildren<QWidget*>())
        w->setEnabled(false);
}
