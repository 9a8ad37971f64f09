#pragma once

#include <QPushButton>
#include <QWidget>

class QPlainTextEdit;
class QToolButton;

// The export page 导出: the export result editor, the export panel and the
// maintainer's tool row.
class ExportPage : public QWidget {
    Q_OBJECT
public:
    explicit ExportPage(QWidget* parent = nullptr);
    // Shows the maintainer's tool row and hides the export panel, or the
    // other way round.
    void toggleToolPanels();
    // Whether the maintainer's tool row is out (it is hidden at start).
    bool toolPanelShown() const;

    // The export result area; also the parameter form of the maintainer's
    // tools, so it is editable.
    QPlainTextEdit* Export_RichEdit;
    QWidget* Export_Panel;
    QWidget* Menu_Panel;
    QPushButton* ExportMp3_Btn; // 导出MP3
    // The maintainer's tools on Menu_Panel.
    QToolButton* Random_Btn;
    QToolButton* WordLength_Btn;
    QToolButton* LLesson_Btn;
    QToolButton* Repeat_Btn;
    QToolButton* ReplWord_Btn;
    QToolButton* Delete_Btn;
    QToolButton* SpeedButton10;
    QToolButton* SpeedButton20;
};
