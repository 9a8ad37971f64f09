/*
 * Declares the 单词连连看 dialog. It holds references to the application state, the current list and
 * the prompter, so all three must outlive the window. It owns its random source and its game
 * engine through unique_ptr. Its widgets are public members, so code holding the window can reach
 * them directly. Run settings come through a GameIni member into a RunSettings value.
 */
#pragma once

#include "practice/GameIni.h"

#include <QDialog>
#include <QStringList>

#include <array>
#include <memory>

class CurrentList;
class EffectPlayer;
class MatchGameEngine;
class PictureBoard;
class Prompter;
class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class RandomSource;
class SoundPlayer;
class TimerFactory;
struct AppState;

// 单词连连看: twenty cards on a picture board. Paints the engine's cards and
// forwards clicks, hovering and right presses; the rules are the engine's.
class MatchGameWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int kCardWidth = 130;
    static constexpr int kCardHeight = 88;

    MatchGameWindow(AppState& state, CurrentList& list, TimerFactory& timers, SoundPlayer* player,
                    EffectPlayer* effects, Prompter& prompter, QWidget* parent = nullptr);
    ~MatchGameWindow() override;

    MatchGameEngine& engine() const { return *m_engine; }
    // Whether the opening found words enough to deal.
    bool dealt() const { return m_dealt; }

    PictureBoard* Board;
    // A fixed array of twenty card buttons, so any index into it must stay below 20.
    std::array<QPushButton*, 20> Cards;
    QLabel* Label1;
    QProgressBar* ProgressBar1;
    QLabel* SutTitle;
    QPushButton* Button2;
    QPushButton* BitBtn6;
    QPushButton* BitBtn7;
    QCheckBox* Sound_Chk;
    QCheckBox* voice;
    QCheckBox* ShowStyle;
    // Five radio buttons kept in a fixed array rather than a button group.
    std::array<QRadioButton*, 5> Order_Grp;
    QPushButton* BitBtn9;
    QPushButton* BitBtn8;
    QPushButton* BitBtn1;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void showState();
    void applyFont();
    void applyButtonStyle();
    RunSettings settingsFromControls() const;
    template <typename F> void guarded(F&& f);

    AppState& m_state;
    CurrentList& m_list;
    Prompter& m_prompter;
    // Declared before m_engine, so it is constructed first and destroyed only after the engine is
    // gone.
    std::unique_ptr<RandomSource> m_random;
    GameIni m_ini;
    // engine() dereferences this pointer without checking it, so the pointer must be set for the
    // window's whole life.
    std::unique_ptr<MatchGameEngine> m_engine;
    RunSettings m_settings;
    bool m_started = false;
    bool m_dealt = false;
};
