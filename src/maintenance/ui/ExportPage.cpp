/*
 * Builds the export page, which has three parts. The export panel holds the unit count, the export
 * buttons and a hidden progress bar. The tool row, Menu_Panel inside the horizontally scrolling
 * m_toolScroll, starts hidden. Below them sit the pattern edit and the result edit.
 * toggleToolPanels shows either the tool row or the export panel and hides the other. The page's
 * event filter turns a double click on the pattern label into patternLabelDoubleClicked, and it
 * keeps the scroll area's height fitted to the tool row. appendResult adds text to Export_RichEdit
 * as a single undo step.
 */
#include "maintenance/ui/ExportPage.h"

#include "maintenance/ListExport.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>

namespace {

QToolButton* toolButton(QWidget* row, const char* name, const char* hint) {
    auto* b = new QToolButton(row);
    // The object name lets other code find the button with findChild.
    b->setObjectName(QLatin1String(name));
    // The hints stand in for the tools' pictures.
    b->setText(QString::fromUtf8(hint));
    b->setToolTip(QString::fromUtf8(hint));
    return b;
}

QPushButton* pushButton(QWidget* row, const char* name, const QString& text,
                        const QString& hint = QString()) {
    auto* b = new QPushButton(text, row);
    b->setObjectName(QLatin1String(name));
    // When no hint is given, the tooltip repeats the caption.
    b->setToolTip(hint.isEmpty() ? text : hint);
    return b;
}

} // namespace

ExportPage::ExportPage(QWidget* parent)
    : QWidget(parent), Export_Panel(new QGroupBox(QStringLiteral("导出"), this)),
      Menu_Panel(new QWidget), m_toolScroll(new QScrollArea(this)) {
    setObjectName(QStringLiteral("Export_TS"));

    // The export panel: units, export, save, stop, print.
    Export_Panel->setObjectName(QStringLiteral("Export_Panel"));
    auto* row = new QHBoxLayout(Export_Panel);
    ExportCountPerUnit_Lab = new QLabel(QStringLiteral("每单元词数"), Export_Panel);
    ExportCountPerUnit_Lab->setObjectName(QStringLiteral("ExportCountPerUnit_Lab"));
    ExportCountPerUnit_Lab->setToolTip(QStringLiteral("Word Count Per Unit"));
    ExportCountPerUnit_Cbo = new QComboBox(Export_Panel);
    ExportCountPerUnit_Cbo->setObjectName(QStringLiteral("ExportCountPerUnit_Cbo"));
    ExportCountPerUnit_Cbo->addItems(ExportUnitItems());
    // The index depends on the order of ExportUnitItems().
    ExportCountPerUnit_Cbo->setCurrentIndex(2); // "10"
    ExportCountPerUnit_Lab->setBuddy(ExportCountPerUnit_Cbo);
    Export_Btn = pushButton(Export_Panel, "Export_Btn", QStringLiteral("导出"),
                            QStringLiteral("导出当前单词列表"));
    Save_Btn = pushButton(Export_Panel, "Save_Btn", QStringLiteral("保存导出结果"));
    StopExport_Btn = pushButton(Export_Panel, "StopExport_Btn", QStringLiteral("停止导出"));
    Print_Btn = pushButton(Export_Panel, "Print_Btn", QStringLiteral("打印导出结果"));
    // Wired by the audio export.
    ExportMp3_Btn = pushButton(Export_Panel, "ExportMp3_Btn", QStringLiteral("导出MP3"));
    ExportMp3_Btn->setEnabled(false);
    ExportProgress_Bar = new QProgressBar(Export_Panel);
    ExportProgress_Bar->setObjectName(QStringLiteral("ExportProgress_Bar"));
    ExportProgress_Bar->setMaximumWidth(160);
    // The bar stays hidden until export code shows it.
    ExportProgress_Bar->hide();
    row->addWidget(ExportCountPerUnit_Lab);
    row->addWidget(ExportCountPerUnit_Cbo);
    row->addSpacing(8);
    for (QWidget* w :
         {static_cast<QWidget*>(Export_Btn), static_cast<QWidget*>(Save_Btn),
          static_cast<QWidget*>(StopExport_Btn), static_cast<QWidget*>(Print_Btn),
          static_cast<QWidget*>(ExportMp3_Btn), static_cast<QWidget*>(ExportProgress_Bar)})
        row->addWidget(w);
    row->addStretch(1);

    // The maintainer's tool row; other subsystems put their tools before
    // its closing stretch.
    Menu_Panel->setObjectName(QStringLiteral("Menu_Panel"));
    auto* tools = new QHBoxLayout(Menu_Panel);
    tools->setContentsMargins(0, 0, 0, 0);
    // Each entry names the member pointer to fill, the object name and the hint that becomes
    // caption and tooltip.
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
        *member = toolButton(Menu_Panel, name, hint);
        // Enabled by the maintenance tools when they are wired.
        (*member)->setEnabled(false);
        tools->addWidget(*member);
    }
    ExportMp3File_Btn = toolButton(Menu_Panel, "ExportMp3File_Btn", "导出当前单词列表无声音文件");
    ExportNoMp3_Btn = toolButton(Menu_Panel, "ExportNoMp3_Btn", "导出当前单词列表有MP3声音文件");
    // Short captions: the row is long already; the hints say the rest.
    ExportMp3File_Btn->setText(QStringLiteral("无语音单词"));
    ExportNoMp3_Btn->setText(QStringLiteral("有语音单词"));
    tools->addWidget(ExportMp3File_Btn);
    tools->addWidget(ExportNoMp3_Btn);
    tools->addStretch(1);
    m_toolScroll->setObjectName(QStringLiteral("Menu_Scroll"));
    m_toolScroll->setFrameShape(QFrame::NoFrame);
    // With a resizable widget the row stretches to the area's width and only scrolls when it is
    // wider. The height is fixed from outside, in eventFilter.
    m_toolScroll->setWidgetResizable(true);
    m_toolScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_toolScroll->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_toolScroll->setWidget(Menu_Panel);
    // The filter watches the row's layout requests, so its height is fitted again whenever its
    // tools change.
    Menu_Panel->installEventFilter(this);
    // Menu_Panel's own hidden flag is the state that toggleToolPanels reads, so both widgets start
    // hidden together.
    Menu_Panel->hide();
    m_toolScroll->hide();

    // The pattern and the result.
    auto* texts = new QWidget(this);
    texts->setObjectName(QStringLiteral("ExportTexts"));
    auto* column = new QVBoxLayout(texts);
    column->setContentsMargins(0, 0, 0, 0);
    ExportPattern_Lab = new QLabel(QStringLiteral("导出模板:"), texts);
    ExportPattern_Lab->setObjectName(QStringLiteral("ExportPattern_Lab"));
    ExportPattern_Lab->installEventFilter(this);
    ExportPattern_RichEdit = new QPlainTextEdit(InitialExportPattern(), texts);
    ExportPattern_RichEdit->setObjectName(QStringLiteral("ExportPattern_RichEdit"));
    ExportPattern_RichEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The edit is exactly four lines tall plus 12 pixels. With a line spacing of 17 that is 80
    // pixels.
    ExportPattern_RichEdit->setFixedHeight(ExportPattern_RichEdit->fontMetrics().lineSpacing() * 4 +
                                           12);
    ExportResult_Lab = new QLabel(QStringLiteral("导出结果:"), texts);
    ExportResult_Lab->setObjectName(QStringLiteral("ExportResult_Lab"));
    OutPourtCounter_Lab = new QLabel(QStringLiteral("导出单词："), texts);
    OutPourtCounter_Lab->setObjectName(QStringLiteral("OutPourtCounter_Lab"));
    OutPourtCounter_Lab->setToolTip(QStringLiteral("导出单词数量"));
    Export_RichEdit = new QPlainTextEdit(texts);
    Export_RichEdit->setObjectName(QStringLiteral("Export_RichEdit"));
    Export_RichEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* resultRow = new QHBoxLayout;
    resultRow->addWidget(ExportResult_Lab);
    resultRow->addStretch(1);
    resultRow->addWidget(OutPourtCounter_Lab);
    column->addWidget(ExportPattern_Lab);
    column->addWidget(ExportPattern_RichEdit);
    column->addLayout(resultRow);
    // Stretch 1 gives the result edit all height left over in the column.
    column->addWidget(Export_RichEdit, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_toolScroll);
    layout->addWidget(Export_Panel);
    // Panels other subsystems add go before the texts, the page's last item.
    layout->addWidget(texts, 1);
}

void ExportPage::toggleToolPanels() {
    // Hidden by choice, whether or not the page itself is shown.
    const bool show = Menu_Panel->isHidden();
    Menu_Panel->setVisible(show);
    m_toolScroll->setVisible(show);
    Export_Panel->setVisible(!show);
}

bool ExportPage::toolPanelShown() const {
    // Reports the choice itself, which stays true even while the page is hidden.
    return !Menu_Panel->isHidden();
}

void ExportPage::appendResult(const QString& lines) {
    if (lines.isEmpty())
        return;
    QTextDocument* document = Export_RichEdit->document();
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    // The edit block makes the inserted break and the lines a single undo step.
    cursor.beginEditBlock();
    // New lines start after the last line: a last line left open gets its
    // end first.
    if (!document->isEmpty() && !cursor.block().text().isEmpty())
        cursor.insertText(QStringLiteral("\n"));
    cursor.insertText(lines);
    cursor.endEditBlock();
}

bool ExportPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ExportPattern_Lab && event->type() == QEvent::MouseButtonDblClick) {
        Q_EMIT patternLabelDoubleClicked();
        // Returning true consumes the double click, so the label handles it no further.
        return true;
    }
    // The row's height follows its tools; its width scrolls.
    if (watched == Menu_Panel && event->type() == QEvent::LayoutRequest)
        m_toolScroll->setFixedHeight(Menu_Panel->sizeHint().height() +
                                     m_toolScroll->horizontalScrollBar()->sizeHint().height());
    // Every other event goes on through the base class.
    return QWidget::eventFilter(watched, event);
}
