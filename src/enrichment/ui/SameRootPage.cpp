#include "enrichment/ui/SameRootPage.h"

#include <QTableView>
#include <QVBoxLayout>

SameRootPage::SameRootPage(QWidget* parent)
    : QWidget(parent), SameRoot_DBGrid(new QTableView(this)) {
    setObjectName(QStringLiteral("SameRoot_TS"));
    SameRoot_DBGrid->setObjectName(QStringLiteral("SameRoot_DBGrid"));
    SameRoot_DBGrid->setEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(SameRoot_DBGrid);
}
