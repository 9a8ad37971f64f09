#pragma once

#include <QObject>

#include <functional>

class EffectPlayer;
class Prompter;
class QAbstractButton;
class QWidget;
class SoundPlayer;
class TimerFactory;
class WordDataModule;
struct AppState;

// The practice windows in the learning window: the four buttons of the
// export page (单词测试, 单词选一选, 单词连连看, 单词排排看), each checking the
// current list before its window opens modally on it.
class PracticeControls : public QObject {
    Q_OBJECT
public:
    PracticeControls(AppState& state, Prompter& prompter, TimerFactory& timers, QWidget* window);

    void setDataModule(WordDataModule* dm) { m_dm = dm; }
    void setSoundPlayers(SoundPlayer* player, EffectPlayer* effects);
    // Called before a practice window opens (auto-play stops).
    void setBeforeOpening(std::function<void()> hook) { m_beforeOpening = std::move(hook); }
    // Puts the four buttons on page (before its last row).
    void addButtons(QWidget* page);

    void SBtn_WordTestClick();
    void SBtn_WordChoiceClick();
    void SBtn_LLKClick();
    void SBtn_PPKClick();

    QAbstractButton* SBtn_WordTest = nullptr;
    QAbstractButton* SBtn_WordChoice = nullptr;
    QAbstractButton* SBtn_LLK = nullptr;
    QAbstractButton* SBtn_PPK = nullptr;

Q_SIGNALS:
    // A practice window was created (tests drive it from here).
    void windowOpened(QWidget* window);

private:
    // The current list's row count when it is open, else 0.
    int listCount() const;
    // True when the list has more than `more` words; else the refusal.
    bool checkList(int more, const QString& message);
    void run(QWidget* window);

    AppState& m_state;
    Prompter& m_prompter;
    TimerFactory& m_timers;
    QWidget* m_window;
    WordDataModule* m_dm = nullptr;
    SoundPlayer* m_player = nullptr;
    EffectPlayer* m_effects = nullptr;
    std::function<void()> m_beforeOpening;
};
