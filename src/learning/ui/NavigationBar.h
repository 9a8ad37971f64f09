#pragma once

#include <QFrame>

class QCheckBox;
class QComboBox;
class QLabel;
struct MainSettings;

// The navigation bar WordNav_Pnl: the position label with the level filter
// beside it, the window-frame boxes, sound on/off, seconds per word and
// repeats per word.
class NavigationBar : public QFrame {
    Q_OBJECT
public:
    explicit NavigationBar(QWidget* parent = nullptr);

    void load(const MainSettings& s);
    void store(MainSettings& s) const;

    QLabel* WordIndex_Lab;
    // The level filter: the choice (none at start) and the switch.
    QComboBox* Filter_Cbo;
    QCheckBox* Filter_Chk;
    QCheckBox* ShowTitle_Chk;
    QCheckBox* Extension_Chk;
    QCheckBox* Sound_Chk;
    QComboBox* Speed_Cbo;
    QComboBox* SoundTimes_Cbo;
};
