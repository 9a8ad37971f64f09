#include "enrichment/ui/ImagesPage.h"

#include "settings/MainSettings.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

ImagesPage::ImagesPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Images_TS"));
    auto* grid = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        auto* frame = new QLabel(this);
        frame->setObjectName(QStringLiteral("WordImg_%1").arg(i + 1));
        frame->setFrameShape(QFrame::Box);
        frame->setMinimumSize(140, 140);
        frame->setMaximumSize(140, 140);
        grid->addWidget(frame, 0, i);
    }
    CutImg_Chk = new QCheckBox(QStringLiteral("截图时隐藏窗口"), this);
    CutImg_Chk->setObjectName(QStringLiteral("CutImg_Chk"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(CutImg_Chk);
    layout->addStretch(1);
    for (QWidget* w : findChildren<QWidget*>())
        w->setEnabled(false);
}

void ImagesPage::load(const MainSettings& s) {
    CutImg_Chk->setChecked(s.HideWindow);
}

void ImagesPage::store(MainSettings& s) const {
    s.HideWindow = CutImg_Chk->isChecked();
}
