#pragma once

#include <QFrame>

class QLabel;
class QLineEdit;
class QToolButton;

// The word bar WordSet_Pnl: play, stop, step, list choice, sound, level,
// help, recording information, review, note book and the jump edit.
class WordBar : public QFrame {
    Q_OBJECT
public:
    explicit WordBar(QWidget* parent = nullptr);

    QToolButton* Run_Btn;
    QToolButton* Pause_Btn;
    QToolButton* Prior_Btn;
    QToolButton* Next_Btn;
    QToolButton* SelectWords_Btn;
    QToolButton* Sound_Btn;
    QToolButton* WordLevel_Btn;
    QToolButton* Help_Btn;
    QToolButton* MP3INFO_Btn;
    QToolButton* EEbb_Btn;
    QToolButton* MMyNote_Btn;
    QLabel* Jumpto_Lab;
    QLineEdit* JumpTo_Edt;
};
