#pragma once

#include "practice/GameIni.h"
#include "practice/PracticeWords.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class CurrentList;
class Database;
class Prompter;
class RandomSource;
class SoundPlayer;
class Timer;
class TimerFactory;
struct AppState;

// The self-test: the words of the current list one at a time, each asked
// once. The learner says whether the word is remembered; a remembered word
// shows its meaning and the learner confirms the judgement. A word judged
// known can be marked A, a forgotten one C, and a forgotten word's
// recording plays five times. The window shows what this holds and calls
// the learner's answers.
class WordTestEngine : public QObject {
    Q_OBJECT
public:
    // Which answer buttons stand: 记得 and 忘记了, 正确 and 不正确, or 下一单词.
    enum class Stage { Asking, Judging, Listening };

    WordTestEngine(AppState& state, Database& db, TimerFactory& timers, SoundPlayer* player,
                   Prompter& prompter, RandomSource& random, QObject* parent = nullptr);
    ~WordTestEngine() override;

    // The boxes of the window as ticked now.
    void setOptions(const TestRunSettings& options) { m_options = options; }
    const TestRunSettings& options() const { return m_options; }
    // Playing time of a recording in ms (Mp3DurationMs unless set).
    void setDurationFunction(std::function<int(const QString&)> durationMs);
    // Where levels written show at once (optional).
    void setList(CurrentList* list) { m_list = list; }

    // Opening: fills the buffers from list and asks the first word. Throws
    // SqlError when the list cannot be read.
    void start(CurrentList& list);

    // The answers.
    void DispWord();      // the next word (also "+" of the keypad)
    void Remembered();    // 记得
    void MarkWordLevel(); // 忘记了, 不正确
    void Confirmed();     // 正确
    void NextWord();      // 下一单词
    void PlaySound();     // the speaker and keypad 0
    // Keypad keys: '0', '1', '2', '+'; false for any other.
    bool keypad(QChar key);

    // What the window shows.
    Stage stage() const { return m_stage; }
    bool ended() const { return m_ended; }
    int total() const { return m_total; }
    int entries() const;
    int currentIndex() const { return m_current; }
    QString word() const { return m_word; }
    QString meaning() const { return m_meaningShown ? m_meaning : QString(); }
    QString phonetic() const { return m_phonetic; }
    QString soundPath() const { return m_soundPath; }
    bool soundExists() const { return m_soundExists; }
    QString picturePath() const { return m_picturePath; }
    // Example lines (English only): a sentence, then its meaning.
    QStringList examples() const { return m_examples; }
    QString Label2() const { return m_label2; }
    QString Label3() const { return m_label3; }
    qint64 currentWordId() const;
    // The level the last answer wrote ("A", "C"), empty when none.
    QString lastLevelWritten() const { return m_lastLevel; }
    int repeatCount() const { return m_repeatCount; }
    int repeatIntervalMs() const { return m_repeatInterval; }
    Timer& repeatTimer() const { return *m_timer1; }

    static QString endMessage();

Q_SIGNALS:
    // Anything shown changed.
    void changed();

private:
    void ChangeWordLevel(const QString& level);
    void Timer1Timer();
    void fillExamples();
    void showEnd();

    AppState& m_state;
    Database& m_db;
    SoundPlayer* m_player;
    Prompter& m_prompter;
    RandomSource& m_random;
    std::unique_ptr<Timer> m_timer1;
    std::function<int(const QString&)> m_durationMs;
    CurrentList* m_list = nullptr;
    TestRunSettings m_options;
    PracticeRows m_rows;

    Stage m_stage = Stage::Asking;
    bool m_ended = false;
    int m_total = 0;
    int m_current = -1;
    int m_next = 0;
    QString m_word;
    QString m_meaning;
    bool m_meaningShown = false;
    QString m_phonetic;
    QString m_soundPath;
    bool m_soundExists = false;
    QString m_picturePath;
    QStringList m_examples;
    QString m_label2;
    QString m_label3;
    QString m_lastLevel;
    int m_repeatCount = 0;
    int m_repeatInterval = 100;
};

// Where a picture of size (w, h) goes in a square box of side box inside a
// panel of (panelW, panelH): at natural size when it fits, else stretched to
// the box by its longer side (integer division); centred in the panel.
struct PictureRect {
    int left, top, width, height;
    bool operator==(const PictureRect&) const = default;
};
PictureRect FitPicture(int w, int h, int box, int panelW, int panelH);
