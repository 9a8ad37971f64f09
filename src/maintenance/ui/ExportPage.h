#pragma once

#include <QPushButton>
#include <QWidget>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QScrollArea;
class QToolButton;

// The export page 导出: the pattern and result areas, the export panel and
// the maintainer's tool row. It only shows; ListExportControls and the
// maintainer's tools act on it.
class ExportPage : public QWidget {
    Q_OBJECT
public:
    explicit ExportPage(QWidget* parent = nullptr);
    // Shows the maintainer's tool row and hides the export panel, or the
    // other way round.
    void toggleToolPanels();
    // Whether the maintainer's tool row is out (it is hidden at start).
    bool toolPanelShown() const;

    // Appends lines (each ended by "\n") to the result area as new lines
    // after what it holds, in one edit.
    void appendResult(const QString& lines);

    QLabel* ExportPattern_Lab;
    QPlainTextEdit* ExportPattern_RichEdit;
    QLabel* ExportResult_Lab;
    // The export result area; also the parameter form of the maintainer's
    // tools, so it is editable.
    QPlainTextEdit* Export_RichEdit;
    QLabel* OutPourtCounter_Lab;
    QWidget* Export_Panel;
    QLabel* ExportCountPerUnit_Lab;
    QComboBox* ExportCountPerUnit_Cbo;
    QPushButton* Export_Btn;
    QPushButton* Save_Btn;
    QPushButton* StopExport_Btn;
    QPushButton* Print_Btn;
    QPushButton* ExportMp3_Btn; // 导出MP3
    // Shown while an export or a recording list runs.
    QProgressBar* ExportProgress_Bar;
    QWidget* Menu_Panel;
    // The recording lists on the tool row.
    QToolButton* ExportMp3File_Btn;
    QToolButton* ExportNoMp3_Btn;
    // The maintainer's tools on Menu_Panel.
    QToolButton* Random_Btn;
    QToolButton* WordLength_Btn;
    QToolButton* LLesson_Btn;
    QToolButton* Repeat_Btn;
    QToolButton* ReplWord_Btn;
    QToolButton* Delete_Btn;
    QToolButton* SpeedButton10;
    QToolButton* SpeedButton20;

Q_SIGNALS:
    // ExportPattern_Lab was double-clicked.
    void patternLabelDoubleClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Holds the tool row, which scrolls sideways rather than widening the
    // window however many tools it gets.
    QScrollArea* m_toolScroll;
};
