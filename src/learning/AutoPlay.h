#pragma once

#include <QObject>

#include <functional>
#include <memory>

class Timer;
class TimerFactory;
struct AppState;

// Auto-play of the learning window: Word_Timer steps to the next word;
// every word shown arms it with the seconds per word, unless the word's
// pronunciation takes over (Sound_Timer) and hands back when it is done;
// at the last word auto-play stops.
class AutoPlayController : public QObject {
    Q_OBJECT
public:
    // What the controller asks of the window.
    struct Hooks {
        // Moves to the next record unless past the end; false when there was
        // no next word to move to.
        std::function<bool()> stepToNext;
        std::function<bool()> atLastWord;    // Next_Btn disabled
        std::function<bool()> rootPageShown; // the root page steps its own list
        // Starts the word's pronunciation (StartWordSound); true when the
        // sound sequence runs and will hand back through soundSequenceEnded().
        // Word_Timer waits meanwhile.
        std::function<bool()> startWordSound;
    };

    AutoPlayController(TimerFactory& timers, AppState& state, Hooks hooks,
                       QObject* parent = nullptr);
    ~AutoPlayController() override;

    Timer& Word_Timer() const { return *m_wordTimer; }
    Timer& Sound_Timer() const { return *m_soundTimer; }

    bool isRunning() const { return m_running; }
    // Speed_Cbo: applies to the very next step.
    void setSecondsPerWord(int seconds);
    int secondsPerWord() const { return m_seconds; }

    void StartAutoPlay();
    void StopAutoPlay();
    // Rendering a word calls this once the card shows it.
    void wordShown();
    // The pronunciation sequence of the word has ended.
    void soundSequenceEnded();
    // Another list was opened: the step timer stops, the buttons stay.
    void listOpened();

Q_SIGNALS:
    // Run_Btn is enabled exactly while auto-play is off.
    void runningChanged(bool running);
    // Stopping auto-play also stops a running video recording.
    void stopped();
    // Auto-play is about to stop because the list has no next word.
    void endOfListReached();

private:
    void onWordTimer();
    void stopAtEnd();

    AppState& m_state;
    Hooks m_hooks;
    std::unique_ptr<Timer> m_wordTimer;
    std::unique_ptr<Timer> m_soundTimer;
    bool m_running = false;
    int m_seconds = 4;
};
