#pragma once

#include "maintenance/BatchTools.h"
#include "maintenance/ui/ExportPage.h"

#include <QCheckBox>
#include <QObject>
#include <QPointer>
#include <QProgressDialog>

#include <functional>

class Prompter;
class QAbstractButton;
class QPlainTextEdit;
class QWidget;
class WordDataModule;
struct AppState;

// The batch tools in the learning window: the four list tools of the
// settings page's group 单词维护 and the eight tools of the export page's
// Menu_Panel, whose parameter form is Export_RichEdit.
//
// A tool runs on the window's own connection, between events: every few
// hundredths of a second it lets the window repaint (and, once its progress
// dialog is up, take the stop button). The tool is one transaction, and the
// current list is read as row ids before it starts, so nothing the window
// does meanwhile sees half a tool; a worker with a connection of its own
// would have to wait for the window's pending writes and leave the window
// reading an older state of the file until it re-read everything anyway.
//
// While a tool runs ScrollDisplayEnabled is clear and the caption shows the
// progress; afterwards both are restored, and the current list reads its
// rows again and stands on its first word.
class BatchControls : public QObject {
    Q_OBJECT
public:
    struct SettingsButtons {
        QAbstractButton* ClearShowTimes_Btn = nullptr;
        QAbstractButton* ClearWordLevel_Btn = nullptr;
        QAbstractButton* ClearEditFlag_Btn = nullptr;
        QAbstractButton* DeleteWord_Btn = nullptr;
    };
    struct Hooks {
        // The window's data module (null until a database is open).
        std::function<WordDataModule*()> dataModule;
        // A statement failed: the program's error report.
        std::function<void(const QString& message)> reportError;
        // The card shows the current list's word again, without counting a
        // showing (clearing the display counts leaves every count at 0).
        std::function<void()> showListWord;
    };

    BatchControls(AppState& state, Prompter& prompter, const SettingsButtons& buttons,
                  QCheckBox* Sound_Chk, Hooks hooks, QWidget* window);

    // The export page's tools and form, when the page is built.
    void attachExportPage(ExportPage* page);

    // The buttons' handlers.
    void ClearWordLevel_BtnClick();
    void ClearShowTimes_BtnClick();
    void ClearEditFlag_BtnClick();
    void DeleteWord_BtnClick();
    void Random_BtnClick();
    void WordLength_BtnClick();
    void LLesson_BtnClick();
    void Repeat_BtnClick();
    void ReplWord_BtnClick();
    void Delete_BtnClick();
    void SpeedButton10Click(); // field assignment
    void SpeedButton20Click(); // tidy similar-form words

    bool running() const { return m_running; }
    // The progress dialog while it is shown (after half a second of work).
    QProgressDialog* progressDialog() const { return m_dialog; }
    // Asks the running tool to stop, as the dialog's stop button does.
    void stop() { m_stopRequested = true; }

private:
    using Tool = std::function<BatchOutcome(const BatchScope&)>;
    enum class Needs { Nothing, OpenList };
    // Runs tool with the window prepared for it and restored afterwards;
    // writes tells whether the tool changes the word file.
    std::optional<BatchOutcome> run(const Tool& tool, Needs needs, bool writes = true);
    bool progress(int position, int count);
    WordDataModule* dataModule() const;
    bool listHasWords() const;
    // The form's lines, or nothing after writing its template.
    std::optional<QStringList> form(BatchForm which);
    void setToolsEnabled(bool on);
    void appendLines(const QStringList& lines);

    AppState& m_state;
    Prompter& m_prompter;
    SettingsButtons m_buttons;
    QPointer<QCheckBox> m_soundChk;
    Hooks m_hooks;
    QWidget* m_window;
    QPointer<ExportPage> m_page;
    QList<QPointer<QAbstractButton>> m_tools;

    bool m_running = false;
    bool m_stopRequested = false;
    qint64 m_started = 0;
    qint64 m_lastSlice = 0;
    QPointer<QProgressDialog> m_dialog;
};
