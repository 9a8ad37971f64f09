/*
 * Runs the self-test, asking each word of the current list once. start fills the buffers and
 * DispWord shows the next word after removing the previous one. Remembered moves Asking to
 * Judging. Confirmed may write level A and shows the next word. MarkWordLevel may write level C,
 * enters Listening and lets m_timer1 replay the recording five times. Levels go to the Words table
 * by rowid and, when a list is set, are reported to it. FitPicture is a separate helper for
 * placing a picture in its panel.
 */
#include "practice/WordTestEngine.h"

#include "common/FileLookup.h"
#include "common/Prompter.h"
#include "common/RandomSource.h"
#include "common/Timer.h"
#include "settings/AppState.h"
#include "sound/Mp3Info.h"
#include "sound/SoundPlayer.h"
#include "store/CurrentList.h"
#include "store/Database.h"

#include <QFileInfo>

#include <limits>

namespace {
constexpr int kEnglish = 1;
// Number of plays Timer1Timer makes before it stops the timer.
constexpr int kRepeats = 5;
} // namespace

WordTestEngine::WordTestEngine(AppState& state, Database& db, TimerFactory& timers,
                               SoundPlayer* player, Prompter& prompter, RandomSource& random,
                               QObject* parent)
    : QObject(parent), m_state(state), m_db(db), m_player(player), m_prompter(prompter),
      m_random(random), m_timer1(timers.createTimer(QStringLiteral("Timer1"))) {
    connect(m_timer1.get(), &Timer::timeout, this, &WordTestEngine::Timer1Timer);
    // Default duration source; setDurationFunction can replace it.
    m_durationMs = [this](const QString& path) { return Mp3DurationMs(path, m_prompter); };
}

WordTestEngine::~WordTestEngine() = default;

QString WordTestEngine::endMessage() {
    return QStringLiteral("当前列表中单词已经全部测试完!   ");
}

void WordTestEngine::setDurationFunction(std::function<int(const QString&)> durationMs) {
    m_durationMs = std::move(durationMs);
}

int WordTestEngine::entries() const {
    return int(m_state.Buffers.WordBuffer2.size());
}

qint64 WordTestEngine::currentWordId() const {
    return m_rows.wordId.value(m_current, 0);
}

void WordTestEngine::start(CurrentList& list) {
    m_rows = FillWordBuffers(m_state, list, true);
    // The record count is kept so Label3 can show how many words were done: total minus entries
    // left.
    m_total = list.recordCount();
    m_current = -1;
    m_next = 0;
    m_ended = false;
    DispWord();
}

void WordTestEngine::showEnd() {
    m_prompter.warning(QStringLiteral("提示"), endMessage());
}

void WordTestEngine::DispWord() {
    if (m_ended) {
        showEnd();
        return;
    }
    DeletePracticeEntry(m_state.Buffers, m_rows, m_current);
    m_current = -1;
    m_timer1->stop();
    m_repeatCount = 0;
    m_stage = Stage::Asking;
    const int left = entries();
    // For example, total 50 with 47 entries left shows 3 studied; left is counted after the
    // previous word was removed.
    m_label3 = QStringLiteral("单词总数：%1  学习单词：%2  ").arg(m_total).arg(m_total - left);
    m_label2 = QStringLiteral("你记得该单词吗？（判断不要超过5秒）");
    // Ends only when no entry is left, so every word of the list is asked.
    if (left == 0) {
        m_ended = true;
        Q_EMIT changed();
        showEnd();
        return;
    }
    // DispStyle 1 picks a random entry; otherwise index 0, which is the next in order since the
    // previous entry was removed.
    if (m_options.DispStyle == 1)
        m_next = m_random.bounded(left);
    else
        m_next = 0;
    m_current = m_next;
    const WordBuffers& b = m_state.Buffers;
    m_word = b.WordBuffer2.at(m_current);
    m_meaning = b.WordBuffer3.value(m_current);
    m_meaningShown = false;
    m_phonetic = b.WordBuffer7.value(m_current);

    m_soundPath = PracticeSoundPath(m_state, m_current);
    m_soundExists = QFileInfo(m_soundPath).isFile();
    if (m_options.PlaySound)
        PlaySound();

    m_examples.clear();
    if (m_options.DispExample)
        fillExamples();

    m_picturePath.clear();
    // The path is ImageDirectory, then the first character of WordBuffer6, then the word plus
    // "_1.jpg", found without regard to case: "/img" with key "b…" and word "book" gives
    // "/img/b/book_1.jpg".
    if (m_options.DispImage && !m_state.JanWord.ImageDirectory.isEmpty()) {
        QString dir = m_state.JanWord.ImageDirectory;
        if (!dir.endsWith(QLatin1Char('/')))
            dir += QLatin1Char('/');
        const QString folder = b.WordBuffer6.value(m_current).left(1);
        // The keys hold no separators; the picture stays in its folder.
        if (!folder.isEmpty() && folder != QLatin1String("/") && folder != QLatin1String("\\"))
            m_picturePath =
                findFileNoCase(dir + folder + QLatin1Char('/') + m_word + QStringLiteral("_1.jpg"));
    }
    // Cleared for each new word; Confirmed and NextWord save and restore it around DispWord, so
    // the level written for the word just answered stays readable.
    m_lastLevel.clear();
    Q_EMIT changed();
}

void WordTestEngine::fillExamples() {
    // Examples are looked up only when the language id is kEnglish (1).
    if (m_state.LanguageId != kEnglish)
        return;
    try {
        Statement st = m_db.prepare(
            QStringLiteral("select examplespell, examplemean from example where spelling = ?1"));
        st.bind(1, m_word);
        while (st.step()) {
            // Appends in pairs, sentence then meaning, so examples() has an even length.
            m_examples << st.text(0) << st.text(1);
        }
    } catch (const SqlError&) {
        // A word file without examples shows none.
        m_examples.clear();
    }
}

void WordTestEngine::PlaySound() {
    if (!m_player || m_soundPath.isEmpty())
        return;
    try {
        PlaySoundFile(*m_player, m_soundPath);
    } catch (...) {
        // A player that fails leaves the word silent.
    }
}

void WordTestEngine::Remembered() {
    if (m_ended) {
        showEnd();
        return;
    }
    m_stage = Stage::Judging;
    m_label2 = QStringLiteral("你刚才的判断正确码？");
    m_meaningShown = true;
    Q_EMIT changed();
}

void WordTestEngine::MarkWordLevel() {
    if (m_ended) {
        showEnd();
        return;
    }
    m_stage = Stage::Listening;
    if (m_options.DispNewWord)
        ChangeWordLevel(QStringLiteral("C"));
    // Twice the playing time plus 100 ms, in qint64 and capped at int max: a recording of 800 ms
    // repeats every 1700 ms, and with no file the interval is 100 ms.
    const qint64 interval = qint64(m_soundExists ? m_durationMs(m_soundPath) : 0) * 2 + 100;
    m_repeatInterval = int(qMin<qint64>(interval, std::numeric_limits<int>::max()));
    m_repeatCount = 0;
    // The first play comes after 20 ms; Timer1Timer then switches to m_repeatInterval.
    m_timer1->setInterval(20);
    m_timer1->start();
    m_label2 = QStringLiteral("请听5次读音并跟读，记忆！");
    m_meaningShown = true;
    Q_EMIT changed();
}

void WordTestEngine::Confirmed() {
    if (m_ended) {
        showEnd();
        return;
    }
    m_stage = Stage::Asking;
    if (m_options.DispOkWord)
        ChangeWordLevel(QStringLiteral("A"));
    // DispWord clears m_lastLevel, so the level just written is put back afterwards.
    const QString written = m_lastLevel;
    DispWord();
    m_lastLevel = written;
}

void WordTestEngine::NextWord() {
    const QString written = m_lastLevel;
    DispWord();
    m_lastLevel = written;
}

bool WordTestEngine::keypad(QChar key) {
    switch (key.unicode()) {
    case u'0':
        PlaySound();
        return true;
    case u'1':
        if (m_ended) {
            showEnd();
            return true;
        }
        // Key 1 answers "remembered" and confirms it in one step.
        Remembered();
        Confirmed();
        return true;
    case u'2':
        if (m_ended) {
            showEnd();
            return true;
        }
        // Key 2 goes through the judging and forgotten steps, then moves to the next word.
        Remembered();
        MarkWordLevel();
        NextWord();
        return true;
    case u'+':
        // Skips the word without writing a level.
        m_lastLevel.clear();
        DispWord();
        return true;
    default:
        return false;
    }
}

void WordTestEngine::Timer1Timer() {
    // Each tick plays once; with the fifth play the timer stops, so the recording is heard
    // kRepeats times.
    ++m_repeatCount;
    PlaySound();
    m_timer1->setInterval(m_repeatInterval);
    if (m_repeatCount >= kRepeats)
        m_timer1->stop();
}

void WordTestEngine::ChangeWordLevel(const QString& level) {
    // With no current entry the rowid is -1 and nothing is written.
    const qint64 rowId = m_rows.rowId.value(m_current, -1);
    if (rowId < 0)
        return;
    try {
        Statement st =
            m_db.prepare(QStringLiteral("update Words set LearnLevel = ?1 where rowid = ?2"));
        st.bind(1, level).bind(2, rowId);
        st.run();
    } catch (const SqlError& e) {
        m_prompter.error(QStringLiteral("错误"), e.message());
        return;
    }
    m_lastLevel = level;
    if (m_list)
        m_list->noteWritten(rowId, QStringLiteral("LearnLevel"), level);
}

// Scales by the longer side in qint64 to avoid overflow. For example, 400×200 in box 100 becomes
// 100×50, and in a 300×200 panel it is placed at (100, 75). A square larger than the box takes the
// else branch and becomes box×box. A non-positive size gives an empty rectangle.
PictureRect FitPicture(int w, int h, int box, int panelW, int panelH) {
    if (w <= 0 || h <= 0)
        return {0, 0, 0, 0};
    int width = w;
    int height = h;
    if (w > box || h > box) {
        if (w > h) {
            width = box;
            height = int(qint64(h) * box / w);
        } else {
            height = box;
            width = int(qint64(w) * box / h);
        }
    }
    return {(panelW - width) / 2, (panelH - height) / 2, width, height};
}
