#include "maintenance/ui/ExportPage.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

ExportPage::ExportPage(QWidget* parent) : QWidget(parent), Result_Mmo(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("Export_TS"));
    Result_Mmo->setObjectName(QStringLiteral("Result_Mmo"));
    Result_Mmo->setReadOnly(true);
    auto* tools = new QGroupBox(QStringLiteral("导出"), this);
    m_tools = tools;
    auto* row = new QHBoxLayout(tools);
    for (const char* caption : {"导出为文本", "导出为词表", "导出为网页", "打印", "导出为MP3"}) {
        auto* b = new QPushButton(QString::fromUtf8(caption), tools);
        b->setEnabled(false);
        row->addWidget(b);
    }
    row->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tools);
    layout->addWidget(Result_Mmo, 1);
}

void ExportPage::toggleToolPanels() {
    m_tools->setVisible(!m_tools->isVisible());
}
