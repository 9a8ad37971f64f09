#include "learning/ui/PropertyPage.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QVBoxLayout>

PropertyPage::PropertyPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Property_TS"));
    EnglishDefinition_Lab = new QLabel(QStringLiteral("俄语解释:"), this);
    EnglishDefinition_Lab->setObjectName(QStringLiteral("EnglishDefinition_Lab"));
    Definition_Mmo = new QTextEdit(this);
    Definition_Mmo->setObjectName(QStringLiteral("Definition_Mmo"));
    Example_Mmo = new QTextEdit(this);
    Example_Mmo->setObjectName(QStringLiteral("Example_Mmo"));

    auto* counters = new QFormLayout;
    for (const char* caption : {"学习次数: ", "已考次数: ", "词频级别: "}) {
        auto* value = new QLineEdit(this);
        value->setReadOnly(true);
        counters->addRow(QString::fromUtf8(caption), value);
    }
    auto* synonyms = new QLineEdit(this);
    synonyms->setObjectName(QStringLiteral("SynonymWords_Edt"));
    counters->addRow(QStringLiteral("同义词:"), synonyms);
    auto* memory = new QLineEdit(this);
    memory->setObjectName(QStringLiteral("MemoryHelp_Edt"));
    counters->addRow(QStringLiteral("记忆:"), memory);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("定义:"), this));
    layout->addWidget(EnglishDefinition_Lab);
    layout->addWidget(Definition_Mmo, 1);
    layout->addWidget(new QLabel(QStringLiteral("例句:"), this));
    layout->addWidget(Example_Mmo, 1);
    layout->addLayout(counters);
    // The word's views are filled by the card once it shows words.
    for (QWidget* w : findChildren<QWidget*>())
        if (!qobject_cast<QLabel*>(w))
            w->setEnabled(false);
}

void PropertyPage::setLanguageName(const QString& name) {
    EnglishDefinition_Lab->setText(name + QStringLiteral("解释:"));
}
