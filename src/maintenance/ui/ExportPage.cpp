#include "maintenance/ui/ExportPage.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>

ExportPage::ExportPage(QWidget* parent)
    : QWidget(parent), Export_RichEdit(new QPlainTextEdit(this)),
      Export_Panel(new QGroupBox(QStringLiteral("导出"), this)), Menu_Panel(new QWidget(this)) {
    setObjectName(QStringLiteral("Export_TS"));
    Export_RichEdit->setObjectName(QStringLiteral("Export_RichEdit"));
    Export_Panel->setObjectName(QStringLiteral("Export_Panel"));
    auto* row = new QHBoxLayout(Export_Panel);
    for (const char* caption : {"导出为文本", "导出为词表", "导出为网页", "打印"}) {
        auto* b = new QPushButton(QString::fromUtf8(caption), Export_Panel);
        b->setEnabled(false);
        row->addWidget(b);
    }
    // Wired by the audio export.
    ExportMp3_Btn = new QPushButton(QStringLiteral("导出MP3"), Export_Panel);
    ExportMp3_Btn->setObjectName(QStringLiteral("ExportMp3_Btn"));
    ExportMp3_Btn->setEnabled(false);
    row->addWidget(ExportMp3_Btn);
    row->addStretch(1);
    // The maintainer's tools come with the batch maintenance; until then
    // their hints stand in for their pictures.
    Menu_Panel->setObjectName(QStringLiteral("Menu_Panel"));
    auto* tools = new QHBoxLayout(Menu_Panel);
    const std::tuple<QToolButton**, const char*, const char*> kTools[] = {
        {&Random_Btn, "Random_Btn", "当前列表单词产生随机数"},
        {&WordLength_Btn, "WordLength_Btn", "单词宽度"},
        {&LLesson_Btn, "LLesson_Btn", "课程设置, 格式：1-999"},
        {&Repeat_Btn, "Repeat_Btn", "查找重复记录"},
        {&ReplWord_Btn, "ReplWord_Btn", "替换内容"},
        {&Delete_Btn, "Delete_Btn", "批量删除单词"},
        {&SpeedButton10, "SpeedButton10", "字段赋值"},
        {&SpeedButton20, "SpeedButton20", "整理形近词，制表符分割"}};
    for (const auto& [member, name, hint] : kTools) {
        auto* b = *member = new QToolButton(Menu_Panel);
        b->setObjectName(QLatin1String(name));
        b->setText(QString::fromUtf8(hint));
        b->setToolTip(QString::fromUtf8(hint));
        b->setEnabled(false);
        tools->addWidget(b);
    }
    tools->addStretch(1);
    Menu_Panel->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Menu_Panel);
    layout->addWidget(Export_Panel);
    layout->addWidget(Export_RichEdit, 1);
}

void ExportPage::toggleToolPanels() {
    // Hidden by choice, whether or not the page itself is shown.
    const bool show = Menu_Panel->isHidden();
    Menu_Panel->setVisible(show);
    Export_Panel->setVisible(!show);
}

bool ExportPage::toolPanelShown() const {
    return !Menu_Panel->isHidden();
}
