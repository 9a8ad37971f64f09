#pragma once

#include <QWidget>

class QPlainTextEdit;

// The export page 导出: the export result editor and the two tool panels.
class ExportPage : public QWidget {
    Q_OBJECT
public:
    explicit ExportPage(QWidget* parent = nullptr);
    // Shows or hides the tool panels above the result editor.
    void toggleToolPanels();
    QPlainTextEdit* Result_Mmo;

private:
    QWidget* m_tools;
};
