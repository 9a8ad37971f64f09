#pragma once

#include "maintenance/ListExport.h"

#include <QObject>
#include <QPointer>

#include <functional>

class CurrentList;
class ExportPage;
class Prompter;
class QWidget;
struct AppState;

// The export page's own tools: 导出 (the list through the pattern),
// 停止导出, 保存导出结果, 打印导出结果, the two recording lists and the
// field names on a double-click of the pattern's label. An export runs in
// the button's handler and lets the window's events run between words, so
// the window answers and the stop button works; the card does not follow
// the list meanwhile.
class ListExportControls : public QObject {
    Q_OBJECT
public:
    // The current list, or none.
    using ListSource = std::function<CurrentList*()>;
    // A file name from a save dialog (empty when cancelled); selectedFilter
    // starts as the filter to choose and ends as the chosen one.
    using AskFileName = std::function<QString(const QString& caption, const QString& filter,
                                              QString* selectedFilter)>;

    ListExportControls(AppState& state, Prompter& prompter, ListSource list, QWidget* window);

    // Wires the page's buttons.
    void attachPage(ExportPage* page);
    // The save dialogs (tests answer them).
    void setFileDialog(AskFileName ask) { m_askFileName = std::move(ask); }
    // Whether the default printer is missing (tests pretend either way).
    void setPrinterCheck(std::function<bool()> hasPrinter) { m_hasPrinter = std::move(hasPrinter); }

    bool busy() const { return m_busy; }

    void Export_BtnClick();
    void StopExport_BtnClick();
    void Save_BtnClick();
    void Print_BtnClick();
    void ExportMp3File_BtnClick();
    void ExportNoMp3_BtnClick();
    void ExportPattern_LabDblClick();

private:
    // Runs work with the card kept still, the page's buttons off but stop,
    // progress shown and events let run between words.
    void run(const std::function<ListExportResult(const std::function<void(const QString&)>&,
                                                  const std::function<bool()>&,
                                                  const std::function<void(int, int)>&)>& work,
             const std::function<QString(int)>& counterText);
    void recordingList(RecordingListKind kind);
    void setRunning(bool running);
    QStringList resultLines() const;

    AppState& m_state;
    Prompter& m_prompter;
    ListSource m_list;
    QWidget* m_window;
    QPointer<ExportPage> m_page;
    AskFileName m_askFileName;
    std::function<bool()> m_hasPrinter;
    bool m_busy = false;
    bool m_stopRequested = false;
};
