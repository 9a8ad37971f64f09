/*
 * Connects the export page's buttons to the export, recording-list, save and print actions, and
 * runs the long actions inside the UI thread. run is the shared driver. It marks the page busy,
 * pauses scroll display, and calls the work with callbacks to append output, poll for a stop and
 * report progress. Afterwards it restores that state and shows a counter. m_busy and
 * m_stopRequested are the shared state. The list is fetched through m_list each time, so an action
 * does nothing when no list is available. Save and print read the result area as it stands,
 * including any hand edits.
 */
#include "maintenance/ui/ListExportControls.h"

#include "common/Prompter.h"
#include "maintenance/ExportSave.h"
#include "maintenance/ui/ExportPage.h"
#include "maintenance/ui/ExportPrinter.h"
#include "settings/AppState.h"
#include "store/CurrentList.h"
#include "store/Database.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QToolButton>

ListExportControls::ListExportControls(AppState& state, Prompter& prompter, ListSource list,
                                       QWidget* window)
    : QObject(window), m_state(state), m_prompter(prompter), m_list(std::move(list)),
      m_window(window) {
    // The save dialog opens in the application's directory; the handlers ask for file names only
    // through this function object.
    m_askFileName = [this](const QString& caption, const QString& filter, QString* selected) {
        return QFileDialog::getSaveFileName(m_window, caption, m_state.AppDir, filter, selected);
    };
    // A printer counts as present when the default printer has a non-empty name.
    m_hasPrinter = [] { return !ExportPrinter::defaultPrinterName().isEmpty(); };
}

void ListExportControls::attachPage(ExportPage* page) {
    m_page = page;
    connect(page->Export_Btn, &QAbstractButton::clicked, this,
            &ListExportControls::Export_BtnClick);
    connect(page->StopExport_Btn, &QAbstractButton::clicked, this,
            &ListExportControls::StopExport_BtnClick);
    // There is something to stop only while an export or a recording list runs.
    page->StopExport_Btn->setEnabled(false);
    connect(page->Save_Btn, &QAbstractButton::clicked, this, &ListExportControls::Save_BtnClick);
    connect(page->Print_Btn, &QAbstractButton::clicked, this, &ListExportControls::Print_BtnClick);
    connect(page->ExportMp3File_Btn, &QAbstractButton::clicked, this,
            &ListExportControls::ExportMp3File_BtnClick);
    connect(page->ExportNoMp3_Btn, &QAbstractButton::clicked, this,
            &ListExportControls::ExportNoMp3_BtnClick);
    connect(page, &ExportPage::patternLabelDoubleClicked, this,
            &ListExportControls::ExportPattern_LabDblClick);
}

void ListExportControls::setRunning(bool running) {
    // m_busy is set even without a page, so run, save and print still refuse while something runs.
    m_busy = running;
    if (!m_page)
        return;
    for (QWidget* w :
         {static_cast<QWidget*>(m_page->Export_Btn), static_cast<QWidget*>(m_page->Save_Btn),
          static_cast<QWidget*>(m_page->Print_Btn),
          static_cast<QWidget*>(m_page->ExportCountPerUnit_Cbo),
          static_cast<QWidget*>(m_page->ExportMp3File_Btn),
          static_cast<QWidget*>(m_page->ExportNoMp3_Btn)})
        w->setEnabled(!running);
    m_page->StopExport_Btn->setEnabled(running);
    // Read-only rather than disabled, so both texts stay readable and scrollable during the run.
    m_page->ExportPattern_RichEdit->setReadOnly(running);
    m_page->Export_RichEdit->setReadOnly(running);
    m_page->ExportProgress_Bar->setVisible(running);
}

void ListExportControls::run(
    const std::function<ListExportResult(const std::function<void(const QString&)>&,
                                         const std::function<bool()>&,
                                         const std::function<void(int, int)>&)>& work,
    const std::function<QString(int)>& counterText) {
    if (m_busy || !m_page)
        return;
    // The QPointer lets the callbacks notice if the page is destroyed during processEvents; a lost
    // page stops the work and silences appends.
    QPointer<ExportPage> page = m_page;
    m_stopRequested = false;
    setRunning(true);
    // A range of 0 to 0 shows a busy indicator until the first progress call sets a real range.
    page->ExportProgress_Bar->setRange(0, 0);
    // The card stays on its word while the list is walked.
    const bool scrollDisplay = m_state.ScrollDisplayEnabled;
    m_state.ScrollDisplayEnabled = false;
    ListExportResult result;
    try {
        result = work(
            [page](const QString& lines) {
                if (page)
                    page->appendResult(lines);
            },
            [this, page] { return m_stopRequested || !page; },
            [page](int done, int total) {
                if (page) {
                    page->ExportProgress_Bar->setRange(0, total);
                    page->ExportProgress_Bar->setValue(done);
                }
                // The window answers, and the stop button is heard.
                QCoreApplication::processEvents();
            });
    } catch (const SqlError& e) {
        m_state.ScrollDisplayEnabled = scrollDisplay;
        setRunning(false);
        m_prompter.error(QStringLiteral("错误"), e.message());
        return;
    }
    m_state.ScrollDisplayEnabled = scrollDisplay;
    setRunning(false);
    if (page)
        page->OutPourtCounter_Lab->setText(counterText(result.words));
}

void ListExportControls::Export_BtnClick() {
    CurrentList* list = m_list ? m_list() : nullptr;
    if (!list || !m_page)
        return;
    const QStringList pattern = ExportTextLines(m_page->ExportPattern_RichEdit->toPlainText());
    // An unrecognised combo item falls back to a default-constructed ExportUnits.
    const ExportUnits units = ExportUnits::fromItem(m_page->ExportCountPerUnit_Cbo->currentText())
                                  .value_or(ExportUnits{});
    run(
        [&](const auto& append, const auto& stop, const auto& progress) {
            return ExportCurrentList(*list, pattern, units, append, stop, progress);
        },
        ExportCounterText);
}

void ListExportControls::StopExport_BtnClick() {
    // Only sets the flag. The running work sees it through the stop callback the next time it
    // polls, after processEvents has delivered the click.
    m_stopRequested = true;
}

void ListExportControls::recordingList(RecordingListKind kind) {
    CurrentList* list = m_list ? m_list() : nullptr;
    // There is nothing to list when the list is closed or empty; run is not entered, so the busy
    // state and the counter stay as they were.
    if (!list || !list->isActive() || list->recordCount() == 0)
        return;
    const RecordingListSettings settings{m_state.JanWord.AudioDirectory, m_state.LanguageId};
    run(
        [&](const auto& append, const auto& stop, const auto& progress) {
            return ExportRecordingList(*list, kind, settings, append, stop, progress);
        },
        [kind](int words) { return RecordingCounterText(kind, words); });
}

void ListExportControls::ExportMp3File_BtnClick() {
    // The two recording-list buttons differ only in the RecordingListKind they pass.
    recordingList(RecordingListKind::Missing);
}

void ListExportControls::ExportNoMp3_BtnClick() {
    recordingList(RecordingListKind::Present);
}

void ListExportControls::ExportPattern_LabDblClick() {
    CurrentList* list = m_list ? m_list() : nullptr;
    if (!list || !list->isActive() || !m_page || m_busy)
        return;
    const QStringList names = list->fieldNames();
    // Field names go one per line with a trailing newline, the form appendResult expects.
    if (!names.isEmpty())
        m_page->appendResult(names.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

QStringList ListExportControls::resultLines() const {
    return m_page ? ExportTextLines(m_page->Export_RichEdit->toPlainText()) : QStringList();
}

void ListExportControls::Save_BtnClick() {
    if (!m_page || m_busy)
        return;
    const QString filter = ExportSaveFilter();
    // section picks the first filter entry to preselect; for "A (*.a);;B (*.b)" it yields "A
    // (*.a)".
    QString selected = filter.section(QStringLiteral(";;"), 0, 0);
    const QString chosen = m_askFileName(QStringLiteral("保存导出结果"), filter, &selected);
    if (chosen.isEmpty())
        return;
    // The file type, and through it the final file name, comes from the filter left selected in
    // the dialog.
    const ExportFileType type = ExportFileTypeOfFilter(selected);
    QString error;
    if (!SaveExportFile(ExportFileName(chosen, type), resultLines(), type, &error))
        m_prompter.error(QStringLiteral("错误"), error);
}

void ListExportControls::Print_BtnClick() {
    if (!m_page || m_busy)
        return;
    const QStringList lines = resultLines();
    QString error;
    // With a default printer, printing starts at once, without a dialog; only a failure is
    // reported.
    if (m_hasPrinter()) {
        if (!ExportPrinter::printOnDefault(lines, &error))
            m_prompter.error(QStringLiteral("错误"), error);
        return;
    }
    if (!m_prompter.question(QStringLiteral("提示"),
                             QStringLiteral("没有找到默认打印机。\n要把导出结果保存为PDF文件吗？")))
        return;
    QString selected = QStringLiteral("PDF File (*.pdf)");
    QString path = m_askFileName(QStringLiteral("保存为PDF文件"), selected, &selected);
    if (path.isEmpty())
        return;
    // Adds the extension only when it is missing; a name already ending in ".PDF" in any letter
    // case is kept as it is.
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    if (!ExportPrinter::printToPdf(path, lines, &error))
        m_prompter.error(QStringLiteral("错误"), error);
}
