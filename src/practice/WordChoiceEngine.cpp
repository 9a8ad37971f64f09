/*
 * Runs a four-option multiple-choice quiz over the word buffers that FillWordBuffers fills from
 * the current list. start resets the score and log, fills the buffers and asks the first question.
 * Each NextQuestion removes the entry just asked, picks the next index and has Options draw three
 * wrong texts from the option source around the right text, which goes into a random slot. Answer
 * scores the chosen slot, writes the log and moves on. ShowAnswer marks the right slot until
 * m_timer1 fires a second later.
 */
#include "practice/WordChoiceEngine.h"

#include "common/Prompter.h"
#include "common/RandomSource.h"
#include "common/Timer.h"
#include "settings/AppState.h"
#include "sound/SoundPlayer.h"
#include "store/CurrentList.h"

#include <QFileInfo>

namespace {
// Caps the redraws for one option slot, so a buffer with too few distinct texts cannot loop
// forever; after the cap a repeated text is kept.
constexpr int kMaxRedraws = 1000;
const QString kLetters[4] = {QStringLiteral("A. "), QStringLiteral("B. "), QStringLiteral("C. "),
                             QStringLiteral("D. ")};
} // namespace

WordChoiceEngine::WordChoiceEngine(AppState& state, TimerFactory& timers, SoundPlayer* player,
                                   Prompter& prompter, RandomSource& random, QObject* parent)
    : QObject(parent), m_state(state), m_player(player), m_prompter(prompter), m_random(random),
      m_timer1(timers.createTimer(QStringLiteral("Timer1"))) {
    m_timer1->setInterval(1000);
    connect(m_timer1.get(), &Timer::timeout, this, &WordChoiceEngine::Timer1Timer);
}

WordChoiceEngine::~WordChoiceEngine() = default;

QString WordChoiceEngine::endMessage() {
    return QStringLiteral("当前列表中单词已经全部测试完!   ");
}

int WordChoiceEngine::entries() const {
    return int(m_state.Buffers.WordBuffer2.size());
}

qint64 WordChoiceEngine::currentWordId() const {
    return m_rows.wordId.value(m_current, 0);
}

QString WordChoiceEngine::Label1() const {
    return QStringLiteral("正确：%1   错误：%2").arg(m_rightCount).arg(m_wrongCount);
}

const QStringList& WordChoiceEngine::optionSource() const {
    return m_reversed ? m_state.Buffers.WordBuffer2 : m_state.Buffers.WordBuffer3;
}

void WordChoiceEngine::start(CurrentList& list) {
    m_rightCount = 0;
    m_wrongCount = 0;
    m_current = -1;
    m_next = 0;
    m_ended = false;
    m_log.clear();
    m_rows = FillWordBuffers(m_state, list, true);
    NextQuestion();
}

void WordChoiceEngine::endHighlight() {
    m_timer1->stop();
    m_highlighted = 0;
    m_showAnswerEnabled = true;
}

void WordChoiceEngine::NextQuestion() {
    if (m_ended) {
        m_prompter.warning(QStringLiteral("提示"), endMessage());
        return;
    }
    endHighlight();
    // Removes the entry just shown from the buffers and m_rows, so each word is asked at most
    // once; m_current is -1 on the first call.
    DeletePracticeEntry(m_state.Buffers, m_rows, m_current);
    m_current = -1;
    // The quiz stops once three or fewer entries remain, so those last entries are never asked;
    // four entries are needed to have three other texts besides the right one.
    if (entries() <= 3) {
        m_ended = true;
        Q_EMIT changed();
        m_prompter.warning(QStringLiteral("提示"), endMessage());
        return;
    }
    // In order, index 0 is always the next entry because the previous one was just removed. With
    // neither box ticked, m_next keeps its last value.
    if (m_options.CheckBox1)
        m_next = 0;
    else if (m_options.CheckBox2)
        m_next = m_random.bounded(entries());
    // The list shrinks by one each question, so an old m_next can be past the end: with 9 at 9
    // entries left, it becomes 8.
    m_next = qBound(0, m_next, entries() - 1);
    m_current = m_next;
    const WordBuffers& b = m_state.Buffers;
    m_word = b.WordBuffer2.at(m_current);
    m_phonetic = b.WordBuffer7.value(m_current);
    const QString meaning = b.WordBuffer3.at(m_current);
    m_soundPath = PracticeSoundPath(m_state, m_current);
    m_soundExists = QFileInfo(m_soundPath).isFile();
    // Asked by its meaning, the word is heard once it has been answered.
    if (m_options.CheckBox4 && !m_reversed)
        PlaySound();
    // Reversed, the meaning is asked and the word is the right option; otherwise the reverse.
    m_question = m_reversed ? meaning : m_word;
    Options(m_reversed ? m_word : meaning);
    Q_EMIT changed();
}

QString WordChoiceEngine::drawText() {
    const QStringList& source = optionSource();
    return source.at(m_random.bounded(int(source.size())));
}

// Slot k is redrawn while its text equals the right text or an earlier slot. The drawn text in
// slot m_right - 1 is then overwritten with right. For example, m_right 3 gives optionTexts[2] =
// "C. " + right.
void WordChoiceEngine::Options(const QString& right) {
    m_rightText = right;
    std::array<QString, 4> drawn;
    for (int k = 0; k < 4; ++k) {
        // Captures k by reference, so it checks only the slots drawn before the current one.
        auto taken = [&](const QString& text) {
            if (text == right)
                return true;
            for (int j = 0; j < k; ++j) {
                if (drawn[j] == text)
                    return true;
            }
            return false;
        };
        QString text = drawText();
        for (int redraws = 0; redraws < kMaxRedraws && taken(text); ++redraws)
            text = drawText();
        drawn[k] = text;
    }
    // m_right is 1-based to match the tags Answer receives.
    m_right = 1 + m_random.bounded(4);
    drawn[m_right - 1] = right;
    m_options4 = drawn;
    for (int k = 0; k < 4; ++k)
        m_optionTexts[k] = kLetters[k] + drawn[k];
}

void WordChoiceEngine::addLog(const QString& line) {
    m_log << line;
    Q_EMIT logged(line);
}

void WordChoiceEngine::Answer(int tag) {
    // Covers a tag outside 1 to 4, no question shown, or the quiz already over; m_lastResult -1
    // records that nothing was scored.
    if (m_ended || tag < 1 || tag > 4 || m_current < 0) {
        m_lastResult = -1;
        // After the last question nothing more is scored.
        if (m_ended)
            m_prompter.warning(QStringLiteral("提示"), endMessage());
        return;
    }
    addLog(QStringLiteral("         ") + m_question);
    // Two entries may share a meaning (or a word): the option that shows
    // the right text is right, wherever it stands.
    const bool right = m_options4[tag - 1] == m_rightText;
    if (right) {
        ++m_rightCount;
        addLog(QStringLiteral("选择正确：") + m_optionTexts[m_right - 1]);
        addLog(QString());
    } else {
        ++m_wrongCount;
        addLog(QStringLiteral("正确答案：") + m_optionTexts[m_right - 1]);
        addLog(QStringLiteral("您的选择：") + m_optionTexts[tag - 1]);
    }
    // A line of 32 '=' closes each answer in the log.
    addLog(QString(32, QLatin1Char('=')));
    m_lastResult = right ? 1 : 0;
    // Played before NextQuestion replaces m_soundPath, so it is the answered word's recording.
    if (m_reversed && m_options.CheckBox4)
        PlaySound();
    NextQuestion();
}

void WordChoiceEngine::ShowAnswer() {
    // Disabled while a highlight runs; endHighlight, from the timer or from NextQuestion, enables
    // it again.
    if (m_ended || m_current < 0 || !m_showAnswerEnabled)
        return;
    m_showAnswerEnabled = false;
    // With an empty right-option text nothing turns red, and the button stays usable.
    if (!m_optionTexts[m_right - 1].isEmpty()) {
        m_highlighted = m_right;
        m_timer1->setInterval(1000);
        m_timer1->start();
    } else {
        m_showAnswerEnabled = true;
    }
    Q_EMIT changed();
}

void WordChoiceEngine::Timer1Timer() {
    endHighlight();
    Q_EMIT changed();
}

void WordChoiceEngine::PlaySound() {
    if (!m_player || m_soundPath.isEmpty())
        return;
    // Swallows every exception from the player, so a failed recording never interrupts the quiz.
    try {
        PlaySoundFile(*m_player, m_soundPath);
    } catch (...) {
        // A player that fails leaves the word silent.
    }
}
