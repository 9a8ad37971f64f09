/*
 * Wires the batch maintenance buttons to tool functions and runs each tool through run(). run()
 * posts a pending edit, disables scroll display and every wired tool, and hands the tool a
 * BatchScope holding the database, the prompter, the current list's row ids and a progress
 * callback. It then sorts the tool's end into a stop, a refusal or a failure. If the tool may have
 * written, it reads the list again, restores the window and reports. While a tool runs, progress()
 * is the only point where the window repaints and a stop can be noticed. Handlers that need
 * parameters first get them from Export_RichEdit through form().
 */
#include "maintenance/ui/BatchControls.h"

#include "common/Prompter.h"
#include "maintenance/ui/ExportPage.h"
#include "settings/AppState.h"
#include "store/CurrentList.h"
#include "store/Database.h"
#include "store/ListStatements.h"
#include "store/WordDataModule.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QToolButton>
#include <QWidget>

namespace {

// Work that lasts longer than this shows the progress dialog.
constexpr qint64 kDialogAfterMs = 500;
// The window repaints (and the dialog answers) this often while a tool runs.
constexpr qint64 kSliceMs = 30;

qint64 nowMs() {
    // The timer starts on first use. Its readings are only compared with one another, so where it
    // starts does not matter.
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

} // namespace

BatchControls::BatchControls(AppState& state, Prompter& prompter, const SettingsButtons& buttons,
                             QCheckBox* Sound_Chk, Hooks hooks, QWidget* window)
    : QObject(window), m_state(state), m_prompter(prompter), m_buttons(buttons),
      m_soundChk(Sound_Chk), m_hooks(std::move(hooks)), m_window(window) {
    const std::pair<QAbstractButton*, void (BatchControls::*)()> wiring[] = {
        {buttons.ClearShowTimes_Btn, &BatchControls::ClearShowTimes_BtnClick},
        {buttons.ClearWordLevel_Btn, &BatchControls::ClearWordLevel_BtnClick},
        {buttons.ClearEditFlag_Btn, &BatchControls::ClearEditFlag_BtnClick},
        {buttons.DeleteWord_Btn, &BatchControls::DeleteWord_BtnClick},
    };
    for (const auto& [button, handler] : wiring) {
        // Settings buttons may be missing. A null one is skipped and never joins m_tools, so
        // setToolsEnabled does not touch it.
        if (!button)
            continue;
        button->setEnabled(true);
        connect(button, &QAbstractButton::clicked, this, handler);
        m_tools << button;
    }
}

void BatchControls::attachExportPage(ExportPage* page) {
    m_page = page;
    const std::pair<QAbstractButton*, void (BatchControls::*)()> wiring[] = {
        {page->Random_Btn, &BatchControls::Random_BtnClick},
        {page->WordLength_Btn, &BatchControls::WordLength_BtnClick},
        {page->LLesson_Btn, &BatchControls::LLesson_BtnClick},
        {page->Repeat_Btn, &BatchControls::Repeat_BtnClick},
        {page->ReplWord_Btn, &BatchControls::ReplWord_BtnClick},
        {page->Delete_Btn, &BatchControls::Delete_BtnClick},
        {page->SpeedButton10, &BatchControls::SpeedButton10Click},
        {page->SpeedButton20, &BatchControls::SpeedButton20Click},
    };
    for (const auto& [button, handler] : wiring) {
        // Unlike the settings buttons, every export page button is used without a null check.
        button->setEnabled(true);
        connect(button, &QAbstractButton::clicked, this, handler);
        m_tools << button;
    }
}

WordDataModule* BatchControls::dataModule() const {
    WordDataModule* dm = m_hooks.dataModule ? m_hooks.dataModule() : nullptr;
    // Returns null both before a database exists and while the module is disconnected, so one null
    // check in each caller covers both cases.
    return dm && dm->isConnected() ? dm : nullptr;
}

bool BatchControls::listHasWords() const {
    const WordDataModule* dm = dataModule();
    return dm && dm->TntWord_Q.isActive() && !dm->TntWord_Q.isEmpty();
}

void BatchControls::setToolsEnabled(bool on) {
    for (const QPointer<QAbstractButton>& b : m_tools) {
        if (b)
            b->setEnabled(on);
    }
}

bool BatchControls::progress(int position, int count) {
    const qint64 now = nowMs();
    // Between slices the call returns the stop flag at once. The final call (position equal to
    // count) always goes on, so the caption reaches the end. With calls 10 ms apart, only about
    // every third call repaints.
    if (position < count && now - m_lastSlice < kSliceMs)
        return !m_stopRequested;
    m_lastSlice = now;
    m_window->setWindowTitle(BatchCaption(position, count));
    // The dialog is built on the first slice after half a second of work. Its range is fixed to
    // the count known at that moment.
    if (!m_dialog && now - m_started >= kDialogAfterMs) {
        m_dialog = new QProgressDialog(m_window);
        m_dialog->setObjectName(QStringLiteral("BatchProgress_Dlg"));
        m_dialog->setWindowTitle(QStringLiteral("提示"));
        m_dialog->setCancelButtonText(QStringLiteral("停止"));
        m_dialog->setWindowModality(Qt::WindowModal);
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        m_dialog->setMinimumDuration(0);
        m_dialog->setRange(0, count);
        // Cancelling only sets the flag; the tool learns of it from the return value of its next
        // progress call.
        connect(m_dialog, &QProgressDialog::canceled, this, [this] { m_stopRequested = true; });
        m_dialog->show();
    }
    if (m_dialog) {
        m_dialog->setLabelText(BatchCaption(position, count));
        m_dialog->setValue(position);
    }
    // Until the modal dialog is up the learner's input waits: the window
    // would otherwise take clicks meant for other work.
    QCoreApplication::processEvents(m_dialog ? QEventLoop::AllEvents
                                             : QEventLoop::ExcludeUserInputEvents);
    return !m_stopRequested;
}

std::optional<BatchOutcome> BatchControls::run(const Tool& tool, Needs needs, bool writes) {
    WordDataModule* dm = dataModule();
    // progress lets events through, so a handler can be reached during a run. m_running turns such
    // nested runs away.
    if (!dm || m_running || (needs == Needs::OpenList && !listHasWords()))
        return std::nullopt;
    CurrentList& list = dm->TntWord_Q;
    try {
        // What was typed into the current word goes in before the tool reads it.
        if (list.state() == RecordCursor::State::Edit)
            list.post();
    } catch (const SqlError& e) {
        if (m_hooks.reportError)
            m_hooks.reportError(e.message());
        return std::nullopt;
    }

    // The window's state is saved before the try, so every outcome below restores it.
    m_running = true;
    m_stopRequested = false;
    m_started = m_lastSlice = nowMs();
    // The caption is saved because progress overwrites it with the batch caption.
    const QString caption = m_window->windowTitle();
    const bool scrollDisplay = m_state.ScrollDisplayEnabled;
    m_state.ScrollDisplayEnabled = false;
    setToolsEnabled(false);

    std::optional<BatchOutcome> outcome;
    QString refusal;
    QString failure;
    bool stopped = false;
    try {
        // The row ids are taken now. The tool works on this snapshot, not on the live list cursor.
        const BatchScope scope{
            dm->database(), m_prompter, list.rowIds(),
            [this](int position, int count) { return progress(position, count); }};
        outcome = tool(scope);
    } catch (const BatchStopped&) {
        stopped = true;
    } catch (const BatchError& e) {
        refusal = e.message();
    } catch (const SqlError& e) {
        failure = e.message();
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }

    // The pointer is cleared so the next run builds a new dialog with that run's own count as its
    // range.
    if (m_dialog) {
        m_dialog->hide();
        m_dialog->deleteLater();
        m_dialog = nullptr;
    }
    // The list shows what the word file now holds, from its first word; a
    // tool that was refused, stopped or failed changed nothing, but it may
    // have been answered yes and left the card, so the list is read again
    // then too. A No leaves the list where it stood. The list opens while
    // the card does not follow it, so that its first word is not counted as
    // shown; the card is then shown the word as it now is.
    const bool reread =
        writes && list.isActive() &&
        ((outcome && outcome->ran) || stopped || !failure.isEmpty() || !refusal.isEmpty());
    if (reread) {
        try {
            list.open();
        } catch (const SqlError& e) {
            // When the tool already failed, its message is kept and the re-read error is dropped,
            // so only one error is reported.
            if (failure.isEmpty())
                failure = e.message();
        }
    }
    // Scroll display comes back only after the list has reopened. The card is then shown through
    // the hook.
    m_state.ScrollDisplayEnabled = scrollDisplay;
    if (reread && m_hooks.showListWord)
        m_hooks.showListWord();
    m_window->setWindowTitle(caption);
    setToolsEnabled(true);
    m_running = false;

    // Prompts come only after the window is restored and m_running is cleared.
    if (!refusal.isEmpty())
        m_prompter.warning(QStringLiteral("提示"), refusal);
    if (!failure.isEmpty() && m_hooks.reportError)
        m_hooks.reportError(failure);
    return outcome;
}

std::optional<QStringList> BatchControls::form(BatchForm which) {
    if (!m_page)
        return std::nullopt;
    QPlainTextEdit* edit = m_page->Export_RichEdit;
    // When ReadForm cannot use the text, the edit is overwritten with that form's template, which
    // depends on the sound box. The handler then stops so the learner can fill the template in.
    if (auto lines = ReadForm(which, edit->toPlainText()))
        return lines;
    edit->setPlainText(FormTemplate(which, m_soundChk && m_soundChk->isChecked()));
    return std::nullopt;
}

void BatchControls::appendLines(const QStringList& lines) {
    if (!m_page || lines.isEmpty())
        return;
    m_page->Export_RichEdit->appendPlainText(lines.join(QLatin1Char('\n')));
}

void BatchControls::ClearWordLevel_BtnClick() {
    run(ClearLevels, Needs::OpenList);
}

void BatchControls::ClearShowTimes_BtnClick() {
    run(ClearShowCounts, Needs::OpenList);
}

void BatchControls::ClearEditFlag_BtnClick() {
    run(ClearEditFlags, Needs::OpenList);
}

void BatchControls::DeleteWord_BtnClick() {
    const bool fromTextFile = m_state.StyleType == 2;
    run([fromTextFile](const BatchScope& s) { return DeleteRepeatedWords(s, fromTextFile); },
        Needs::OpenList);
}

void BatchControls::Random_BtnClick() {
    run(DrawRandomNumbers, Needs::Nothing);
}

void BatchControls::WordLength_BtnClick() {
    run(SetWordWidths, Needs::Nothing);
}

void BatchControls::LLesson_BtnClick() {
    if (!dataModule())
        return;
    const auto lines = form(BatchForm::LessonMarks);
    if (!lines)
        return;
    // The mark follows the sound box as it is when the question is answered.
    QPointer<QCheckBox> sound = m_soundChk;
    // run calls the tool before it returns, so lines, captured by reference, is still alive
    // whenever the tool reads it.
    run(
        [&lines, sound](const BatchScope& s) {
            return SetLessonMarks(s, lines->at(0), lines->at(1), lines->at(2),
                                  sound && sound->isChecked());
        },
        Needs::Nothing);
}

void BatchControls::Repeat_BtnClick() {
    // writes is false, so the list is not read again. The duplicates found are appended below the
    // form text.
    if (const auto outcome = run(FindRepeatedWords, Needs::Nothing, false))
        appendLines(outcome->lines);
}

void BatchControls::ReplWord_BtnClick() {
    // The list is checked before form(), so no template is written when there are no words to work
    // on.
    if (!listHasWords())
        return;
    const auto lines = form(BatchForm::Replace);
    if (!lines)
        return;
    const auto outcome = run(
        [&lines](const BatchScope& s) {
            return ReplaceInField(s, lines->at(0), lines->at(1), lines->at(2));
        },
        Needs::OpenList);
    if (outcome)
        appendLines(outcome->lines);
}

void BatchControls::Delete_BtnClick() {
    if (!listHasWords())
        return;
    const auto lines = form(BatchForm::DeleteEmpty);
    if (!lines)
        return;
    run([&lines](const BatchScope& s) { return DeleteEmptyRecords(s, lines->at(0), lines->at(1)); },
        Needs::OpenList);
}

void BatchControls::SpeedButton10Click() {
    if (!listHasWords())
        return;
    const auto lines = form(BatchForm::Assign);
    if (!lines)
        return;
    run([&lines](const BatchScope& s) { return AssignField(s, lines->at(0), lines->at(1)); },
        Needs::OpenList);
}

void BatchControls::SpeedButton20Click() {
    // This tool bypasses run(): there is no progress, no disabling of tools and no re-read. The
    // edit's text, split at LF only, is replaced by the tidied lines. On an SQL error the text is
    // left unchanged.
    WordDataModule* dm = dataModule();
    if (!dm || !m_page || m_running)
        return;
    QPlainTextEdit* edit = m_page->Export_RichEdit;
    try {
        const QStringList lines =
            TidySimilarForms(dm->database(), BuildListCondition(m_state.WordListIndex),
                             edit->toPlainText().split(QLatin1Char('\n')));
        edit->setPlainText(lines.join(QLatin1Char('\n')));
    } catch (const SqlError& e) {
        if (m_hooks.reportError)
            m_hooks.reportError(e.message());
    }
}
