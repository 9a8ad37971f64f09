#pragma once

#include "practice/GameIni.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class EffectPlayer;
class Prompter;
class RandomSource;
class SoundPlayer;
class Timer;
class TimerFactory;
struct AppState;

// The matching game: 20 cards on a 5 x 4 board, ten words of the word
// buffers and their ten meanings; a word and its meaning clicked one after
// the other leave the board. A pass runs against a countdown; a cleared
// board offers the next, each with one second less. Cards are numbered 1 to
// 20 row by row; the view hands in the board's measures and the pointer.
class MatchGameEngine : public QObject {
    Q_OBJECT
public:
    struct Card {
        QString text;
        bool isWord = false;
        QString recording; // word cards only
        int tag = 0;       // 1 ... 10 words, 21 - k the meaning of word k
        int entry = -1;    // the buffer entry it comes from
        bool visible = false;
        bool highlighted = false;
        bool red = false;
        QString picture;
    };
    static constexpr int kCards = 20;
    static constexpr int kColumns = 5;

    MatchGameEngine(AppState& state, TimerFactory& timers, SoundPlayer* player,
                    EffectPlayer* effects, Prompter& prompter, RandomSource& random,
                    QObject* parent = nullptr);
    ~MatchGameEngine() override;

    void setSettings(const RunSettings& settings) { m_settings = settings; }
    const RunSettings& settings() const { return m_settings; }
    void setSound(bool on) { m_settings.Sound = on; }
    void setVoice(bool on) { m_settings.Voice = on; }
    void setShowStyle(bool on) { m_settings.ShowStyle = on; }
    void setDurationFunction(std::function<int(const QString&)> durationMs);
    void setPictures(const QStringList& backgrounds, const QStringList& cardPictures);

    // Opening with the buffers filled: false (nothing dealt) when they hold
    // fewer than ten entries.
    bool start();
    // Deals the current pass (开始, and after a time-out answered Yes).
    void Deal();

    void Click(int card);
    void Hover(int card);
    void ClearHover() { m_lastHovered = 0; }
    void Hint();
    // 自动消去: starts the solver, or stops it when running.
    void AutoSolve();
    // A right press on the empty board at (x, y), cards of w x h.
    void RightPress(int x, int y, int cardWidth, int cardHeight);

    int pass() const { return m_pass; }
    int timeLeft() const { return m_timeLeft; }
    static int TimeLimit(int pass) { return 120000 - pass * 1000; }
    QString Label1() const;
    const Card& card(int number) const { return m_cards[number - 1]; }
    int visibleCount() const;
    int firstSelected() const { return m_first; }
    int wrongStreak() const { return m_streak; }
    QString background() const { return m_background; }
    QString hoverText() const { return m_hoverText; }
    bool solverRunning() const;
    // The recording of a word card and the solver's wait after playing it.
    QString RecordingPath(int card) const;
    int WaitingTime(int card) const;
    Timer& countdown() const { return *m_timer1; }
    Timer& solverTimer() const { return *m_timer3; }

    static QString tooFewMessage();

Q_SIGNALS:
    void changed();
    // Both cards of a pair are gone (by a click or the solver).
    void pairRemoved(int first, int second);
    // The board was cleared (the solver's step found it empty, or the
    // last pair was clicked).
    void boardCleared();

private:
    bool pairs(int a, int b) const;
    bool isCleared() const;
    void effect(const char* name);
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    void cleared();
    void playRecording(int card);
    void newBackground();

    AppState& m_state;
    SoundPlayer* m_player;
    EffectPlayer* m_effects;
    Prompter& m_prompter;
    RandomSource& m_random;
    std::unique_ptr<Timer> m_timer1;
    std::unique_ptr<Timer> m_timer2;
    std::unique_ptr<Timer> m_timer3;
    std::function<int(const QString&)> m_durationMs;
    RunSettings m_settings;
    QStringList m_backgrounds;
    QStringList m_cardPictures;
    QString m_background;

    std::array<Card, kCards> m_cards;
    int m_pass = 1;
    int m_timeLeft = 0;
    int m_first = 0;
    int m_second = 0;
    int m_streak = 0;
    int m_lastHovered = 1;
    QString m_hoverText;
    int m_step = 1;
    int m_solveFirst = 0;
    int m_solveSecond = 0;
};
