#pragma once

#include "practice/GameIni.h"
#include "practice/PracticeWords.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

class CurrentList;
class Prompter;
class RandomSource;
class SoundPlayer;
class Timer;
class TimerFactory;
struct AppState;

// Multiple choice: each word of the current list, asked at most once, with
// four options of which one is right; a running score and a log of every
// answer. Asked from the studied language, the options are Chinese
// meanings; reversed, the meaning is asked and the options are words.
class WordChoiceEngine : public QObject {
    Q_OBJECT
public:
    WordChoiceEngine(AppState& state, TimerFactory& timers, SoundPlayer* player, Prompter& prompter,
                     RandomSource& random, QObject* parent = nullptr);
    ~WordChoiceEngine() override;

    // 顺序显示 / 随机显示 and 单词发音 as ticked now.
    void setOptions(const PxRunSettings& options) { m_options = options; }
    const PxRunSettings& options() const { return m_options; }
    // The second direction: the meaning asked, words to choose from.
    void setReversed(bool reversed) { m_reversed = reversed; }
    bool reversed() const { return m_reversed; }

    // Opening: counts to 0, buffers filled from list, the first question.
    // Throws SqlError when the list cannot be read.
    void start(CurrentList& list);

    // The next question; the one shown leaves the buffers unscored
    // (下一单词).
    void NextQuestion();
    // Four options around the right text m (meanings, or words reversed).
    void Options(const QString& right);
    // A double click on option tag (1 to 4).
    void Answer(int tag);
    // 查看答案: the right option turns red for one second.
    void ShowAnswer();
    void PlaySound();

    bool ended() const { return m_ended; }
    int entries() const;
    int currentIndex() const { return m_current; }
    qint64 currentWordId() const;
    QString question() const { return m_question; }
    // The word asked, also reversed (under the word: WordBuffer7).
    QString word() const { return m_word; }
    QString phonetic() const { return m_phonetic; }
    // "A. " + text ... "D. " + text.
    const std::array<QString, 4>& optionTexts() const { return m_optionTexts; }
    int rightOption() const { return m_right; }
    // The option shown red by 查看答案, 0 for none.
    int highlighted() const { return m_highlighted; }
    bool showAnswerEnabled() const { return m_showAnswerEnabled; }
    int rightCount() const { return m_rightCount; }
    int wrongCount() const { return m_wrongCount; }
    QString Label1() const;
    QStringList log() const { return m_log; }
    QString soundPath() const { return m_soundPath; }
    bool soundExists() const { return m_soundExists; }
    // What the last Answer() did: 1 right, 0 wrong, -1 nothing (after the end).
    int lastResult() const { return m_lastResult; }
    Timer& answerTimer() const { return *m_timer1; }

    static QString endMessage();

Q_SIGNALS:
    void changed();
    // A line was added to the log.
    void logged(const QString& line);

private:
    void Timer1Timer();
    void endHighlight();
    void addLog(const QString& line);
    QString drawText();
    const QStringList& optionSource() const;

    AppState& m_state;
    SoundPlayer* m_player;
    Prompter& m_prompter;
    RandomSource& m_random;
    std::unique_ptr<Timer> m_timer1;
    PxRunSettings m_options;
    PracticeRows m_rows;
    bool m_reversed = false;

    bool m_ended = false;
    int m_current = -1;
    int m_next = 0;
    int m_right = 1;
    int m_rightCount = 0;
    int m_wrongCount = 0;
    int m_lastResult = -1;
    QString m_question;
    QString m_word;
    QString m_phonetic;
    QString m_rightText;
    std::array<QString, 4> m_options4;
    std::array<QString, 4> m_optionTexts;
    int m_highlighted = 0;
    bool m_showAnswerEnabled = true;
    QStringList m_log;
    QString m_soundPath;
    bool m_soundExists = false;
};
