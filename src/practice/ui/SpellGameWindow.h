/*
 * Declares the 单词排排看 dialog. It keeps references to the application state, the current list and
 * the prompter, all of which must outlive it. It owns its random source and its spelling engine
 * through unique_ptr. Its widgets are public so that code holding the window can reach them.
 * started() reports whether the first show found words to play.
 */
#pragma once

#include "practice/GameIni.h"

#include <QDialog>
#include <QStringList>

#include <array>
#include <memory>

class CurrentList;
class EffectPlayer;
class PictureBoard;
class Prompter;
class QCheckBox;
class QLabel;
class QPushButton;
class RandomSource;
class SoundPlayer;
class SpellGameEngine;
class TimerFactory;
struct AppState;

// 单词排排看: letter tiles on a picture board, dragged into the word's order.
// Places the engine's tiles and forwards the pointer in board coordinates.
class SpellGameWindow : public QDialog {
    Q_OBJECT
public:
    SpellGameWindow(AppState& state, CurrentList& list, TimerFactory& timers, SoundPlayer* player,
                    EffectPlayer* effects, Prompter& prompter, QWidget* parent = nullptr);
    ~SpellGameWindow() override;

    SpellGameEngine& engine() const { return *m_engine; }
    // False before the first show, and also when the first show found no words or start threw.
    bool started() const { return m_hasWords; }

    PictureBoard* Board;
    // Thirty labels on the board. Label k shows the engine's tile k+1.
    std::array<QLabel*, 30> Tiles;
    QLabel* LabelWord;
    QLabel* LabelMean;
    QPushButton* Btn_Prior;
    QPushButton* Btn_Next;
    QPushButton* Btn_Btn6;
    QPushButton* BitBtn2;
    QPushButton* Btn_Auto;
    QPushButton* BitBtn3;
    QCheckBox* CheckBox1;
    QCheckBox* Sound_Chk;
    QCheckBox* voice;
    QPushButton* Btn_FontSet;
    QPushButton* Btn_SaveSet;
    QPushButton* BitBtn1;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void showState();
    void applyFont();
    void newBackground();
    PpkRunSettings settingsFromControls() const;
    template <typename F> void guarded(F&& f);

    AppState& m_state;
    CurrentList& m_list;
    Prompter& m_prompter;
    // Must stay declared before m_engine, because the engine is constructed from *m_random and is
    // destroyed first.
    std::unique_ptr<RandomSource> m_random;
    GameIni m_ini;
    std::unique_ptr<SpellGameEngine> m_engine;
    // Holds the font along with the flags; the font dialog edits it in place and saving writes it
    // out.
    PpkRunSettings m_settings;
    QStringList m_backgrounds;
    // Set on the first show, so the board sizing, engine start and word loading happen only once.
    bool m_started = false;
    bool m_hasWords = false;
};
