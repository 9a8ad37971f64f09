#pragma once

#include <QDialog>

class Prompter;
class QCheckBox;
class QLabel;
class QPushButton;

// The tip of the day TfrmTipOfToday: one of 22 tips from the tip file,
// "下一贴(&N)" to go round them, and ShowChk for showing it at start.
class TipOfTodayDialog : public QDialog {
    Q_OBJECT
public:
    // Shows tip 0 of tipFile at once; a file that cannot be read is
    // reported through prompter. showAtStartUp is the switch ShowChk shows
    // and OK sets.
    TipOfTodayDialog(const QString& tipFile, bool& showAtStartUp, Prompter& prompter,
                     QWidget* parent = nullptr);

    int tipNumber() const { return m_number; }
    void showTip(int number);

    QLabel* TipLbl;
    QCheckBox* ShowChk;
    QPushButton* Next_Btn;
    QPushButton* Prior_Btn; // hidden
    QPushButton* OK_Btn;

private:
    QString m_file;
    bool& m_showAtStartUp;
    int m_number = 0;
};
