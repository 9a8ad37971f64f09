#pragma once

#include <QPushButton>
#include <QWidget>

class QPlainTextEdit;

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

    QPlainTextEdit* Result_Mmo;
    QWidget* Export_Panel;
    QWidget* Menu_Panel;
    QPushButton* ExportMp3_Btn; // 导出MP3
};
