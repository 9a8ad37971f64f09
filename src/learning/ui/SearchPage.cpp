#include "learning/ui/SearchPage.h"

#include "settings/ui/FontConvert.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

SearchPage::SearchPage(QWidget* parent)
    : QWidget(parent), Search_Edt(new QLineEdit(this)),
      Search_DBGrid(new QTableWidget(0, 5, this)) {
    setObjectName(QStringLiteral("Search_TS"));
    Search_Edt->setObjectName(QStringLiteral("Search_Edt"));
    auto* boxes = new QGridLayout;
    for (int i = 0; i < 8; ++i) {
        auto* box = new QCheckBox(QString::number(i + 1), this);
        box->setObjectName(QStringLiteral("SearchList%1_Chk").arg(i + 1));
        boxes->addWidget(box, i / 4, i % 4);
        listBoxes << box;
    }
    Search_DBGrid->setObjectName(QStringLiteral("Search_DBGrid"));
    Search_DBGrid->setHorizontalHeaderLabels({QStringLiteral("单词"), QStringLiteral("音标"),
                                              QStringLiteral("中文解释"),
                                              QStringLiteral("俄文解释"), QStringLiteral("词性")});
    Search_DBGrid->verticalHeader()->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Search_Edt);
    layout->addLayout(boxes);
    layout->addWidget(Search_DBGrid, 1);
    for (QWidget* w : findChildren<QWidget*>())
        w->setEnabled(false);
}

void SearchPage::setSystemListNames(const QStringList& names) {
    for (int i = 0; i < listBoxes.size() && i < names.size(); ++i) {
        listBoxes[i]->setText(names.at(i));
        listBoxes[i]->setToolTip(names.at(i));
    }
}

void SearchPage::setLanguageName(const QString& name) {
    // The fourth column shows EnglishMeanings.
    Search_DBGrid->setHorizontalHeaderItem(3, new QTableWidgetItem(name + QStringLiteral("解释")));
}

void SearchPage::setWordFont(const FontSpec& font) {
    QFont face = Search_Edt->font();
    face.setFamilies(toQFont(font).families());
    Search_Edt->setFont(face);
}
