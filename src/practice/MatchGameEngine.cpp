/*
 * Runs a word-matching game on kCards cards, which callers number from 1 and which are stored at
 * m_cards[c - 1]; each dealt entry becomes a word card and a meaning card whose tags add up to
 * kCards + 1. Deal fills the board and starts Timer1, whose ticks count down the time limit. Click
 * pairs cards, Hover uses Timer2 to delay a word's recording, and AutoSolve drives Timer3 through
 * four steps that remove one pair at a time. State changes are announced with changed(), removed
 * pairs with pairRemoved and an emptied board with boardCleared.
 */
#include "practice/MatchGameEngine.h"

#include "common/FileLookup.h"
#include "common/Prompter.h"
#include "common/RandomSource.h"
#include "common/TextHelpers.h"
#include "common/Timer.h"
#include "settings/AppState.h"
#include "sound/Mp3Info.h"
#include "sound/SoundKey.h"
#include "sound/SoundPlayer.h"

#include <QFileInfo>

#include <limits>

namespace {
constexpr int kTick = 200;
constexpr int kWords = 10;

} // namespace

MatchGameEngine::MatchGameEngine(AppState& state, TimerFactory& timers, SoundPlayer* player,
                                 EffectPlayer* effects, Prompter& prompter, RandomSource& random,
                                 QObject* parent)
    : QObject(parent), m_state(state), m_player(player), m_effects(effects), m_prompter(prompter),
      m_random(random), m_timer1(timers.createTimer(QStringLiteral("Timer1"))),
      m_timer2(timers.createTimer(QStringLiteral("Timer2"))),
      m_timer3(timers.createTimer(QStringLiteral("Timer3"))) {
    m_timer1->setInterval(kTick);
    m_timer2->setInterval(400);
    m_timer3->setInterval(1000);
    connect(m_timer1.get(), &Timer::timeout, this, &MatchGameEngine::Timer1Timer);
    connect(m_timer2.get(), &Timer::timeout, this, &MatchGameEngine::Timer2Timer);
    connect(m_timer3.get(), &Timer::timeout, this, &MatchGameEngine::Timer3Timer);
    // The default duration reader calls Mp3DurationMs; setDurationFunction can replace it, and
    // WaitingTime treats an empty function as 0 ms.
    m_durationMs = [this](const QString& path) { return Mp3DurationMs(path, m_prompter); };
}

MatchGameEngine::~MatchGameEngine() = default;

QString MatchGameEngine::tooFewMessage() {
    return QStringLiteral("词库没有打开或单词太少, 不适合游戏, 请重新选择   ");
}

void MatchGameEngine::setDurationFunction(std::function<int(const QString&)> durationMs) {
    m_durationMs = std::move(durationMs);
}

void MatchGameEngine::setPictures(const QStringList& backgrounds, const QStringList& cardPictures) {
    m_backgrounds = backgrounds;
    m_cardPictures = cardPictures;
}

QString MatchGameEngine::Label1() const {
    return QStringLiteral("第%1关  剩余时间:").arg(m_pass);
}

bool MatchGameEngine::solverRunning() const {
    return m_timer3->isActive();
}

int MatchGameEngine::visibleCount() const {
    int n = 0;
    for (const Card& c : m_cards)
        n += c.visible;
    return n;
}

void MatchGameEngine::newBackground() {
    if (!m_backgrounds.isEmpty())
        m_background = m_backgrounds.at(m_random.bounded(int(m_backgrounds.size())));
}

bool MatchGameEngine::start() {
    m_step = 1;
    m_first = m_second = 0;
    m_streak = 0;
    // m_lastHovered starts at 1, so hovering card 1 does nothing until another card has been
    // hovered.
    m_lastHovered = 1;
    // Each start begins at the settings' CurrentPass, not at the pass reached in an earlier round.
    m_pass = m_settings.CurrentPass;
    newBackground();
    // Ten different entries are dealt: with fewer the deal would never end.
    if (m_state.Buffers.WordBuffer2.size() < kWords)
        return false;
    Deal();
    return true;
}

void MatchGameEngine::Deal() {
    const int n = int(m_state.Buffers.WordBuffer2.size());
    if (n < kWords)
        return;
    // A new deal restarts the countdown and stops Timer2 and Timer3, which also cancels a running
    // auto-solve.
    m_timer1->setInterval(kTick);
    m_timer1->start();
    m_timer2->stop();
    m_timer3->stop();
    m_timeLeft = TimeLimit(m_pass);

    // p becomes a random permutation of 1..kCards: step i swaps position i with one of positions
    // i..kCards. It is used only when ShowStyle is off.
    std::array<int, kCards + 1> p{};
    for (int i = 1; i <= kCards; ++i)
        p[i] = i;
    for (int i = 1; i <= kCards; ++i) {
        const int r = m_random.bounded(kCards - i + 1);
        std::swap(p[i], p[i + r]);
    }
    std::array<int, kWords + 1> e{};
    // Each index is redrawn until it differs from every earlier one, giving ten distinct buffer
    // entries.
    for (int i = 1; i <= kWords; ++i) {
        int drawn = 0;
        bool taken = true;
        while (taken) {
            drawn = m_random.bounded(n);
            taken = false;
            for (int j = 1; j < i; ++j)
                taken = taken || e[j] == drawn;
        }
        e[i] = drawn;
    }
    std::array<Card, kCards + 1> data;
    const WordBuffers& b = m_state.Buffers;
    for (int i = 1; i <= kWords; ++i) {
        Card& word = data[i];
        word.text = b.WordBuffer2.at(e[i]);
        word.isWord = true;
        word.recording = b.WordBuffer4.value(e[i]);
        word.entry = e[i];
        // The meaning goes to slot kCards + 1 - i, so each dealt pair's tags sum to kCards + 1;
        // pairs, Hint and the solver rely on this.
        Card& meaning = data[kCards + 1 - i];
        meaning.text = b.WordBuffer3.at(e[i]);
        meaning.entry = e[i];
    }
    newBackground();
    for (int k = 1; k <= kCards; ++k) {
        // With ShowStyle on, cards lie in tag order: words first, then the meanings in reverse.
        // Otherwise card k goes to cell p[k].
        const int cell = m_settings.ShowStyle ? k : p[k];
        Card c = data[k];
        c.tag = k;
        c.visible = true;
        c.highlighted = false;
        c.red = false;
        // A card picture is drawn only when more than one exists, from all but the last, and is
        // kept only for texts under 20 characters.
        if (m_cardPictures.size() > 1) {
            const QString picture =
                m_cardPictures.at(m_random.bounded(int(m_cardPictures.size()) - 1));
            if (c.text.size() < 20)
                c.picture = picture;
        }
        m_cards[cell - 1] = c;
    }
    m_first = m_second = 0;
    m_streak = 0;
    Q_EMIT changed();
}

bool MatchGameEngine::pairs(int a, int b) const {
    const Card& x = m_cards[a - 1];
    const Card& y = m_cards[b - 1];
    if (x.tag + y.tag == kCards + 1)
        return true;
    // Two entries with the same word or the same meaning look alike: either
    // word goes with either meaning.
    if (x.isWord == y.isWord || x.entry < 0 || y.entry < 0)
        return false;
    const WordBuffers& buf = m_state.Buffers;
    return buf.WordBuffer2.value(x.entry) == buf.WordBuffer2.value(y.entry) ||
           buf.WordBuffer3.value(x.entry) == buf.WordBuffer3.value(y.entry);
}

bool MatchGameEngine::isCleared() const {
    // At most one visible card counts as cleared.
    return visibleCount() <= 1;
}

void MatchGameEngine::effect(const char* name) {
    if (m_settings.Sound && m_effects)
        m_effects->playEffect(QLatin1String(name) + QStringLiteral(".wav"));
}

void MatchGameEngine::cleared() {
    m_timer1->stop();
    effect("Victory");
}

void MatchGameEngine::Click(int c) {
    // Clicks outside 1..kCards or on removed cards are ignored; any other click clears the Hint
    // highlighting.
    if (c < 1 || c > kCards || !m_cards[c - 1].visible)
        return;
    for (Card& card : m_cards)
        card.highlighted = false;
    if (m_first == 0) {
        m_first = c;
        effect("Click");
    } else {
        m_second = c;
    }
    m_cards[c - 1].red = true;
    if (m_first && m_second) {
        if (m_first != m_second && pairs(m_first, m_second)) {
            m_streak = 0;
            effect("Click");
            for (int k : {m_first, m_second}) {
                m_cards[k - 1].visible = false;
                m_cards[k - 1].red = false;
            }
            const int a = m_first;
            const int b = m_second;
            m_first = m_second = 0;
            Q_EMIT pairRemoved(a, b);
            // After the last pair the countdown stops with the victory sound. Agreeing to go on
            // raises the pass and deals again; otherwise the board stays empty.
            if (isCleared()) {
                cleared();
                m_timer2->stop();
                m_timer3->stop();
                Q_EMIT changed();
                Q_EMIT boardCleared();
                if (m_prompter.question(QStringLiteral("询问"),
                                        QStringLiteral("游戏结束! 还想玩下一关吗?     \r\n"))) {
                    ++m_pass;
                    Deal();
                }
                return;
            }
        } else {
            // Clicking the selected card again is not a miss and plays no sound.
            if (m_first != m_second) {
                // m_streak counts misses since the last match; the fifth in a row plays "error"
                // instead of "wrong" and starts the count again.
                ++m_streak;
                if (m_streak >= 5) {
                    m_streak = 0;
                    effect("error");
                } else {
                    effect("wrong");
                }
            }
            // After a miss the second card becomes the new first and stays red, so the next click
            // is paired with it.
            m_cards[m_first - 1].red = false;
            m_cards[m_second - 1].red = true;
            m_first = m_second;
            m_second = 0;
        }
    }
    Q_EMIT changed();
}

void MatchGameEngine::Timer1Timer() {
    // Each tick subtracts the timer's interval from m_timeLeft; at 1 ms or less the round ends
    // with every timer stopped.
    m_timeLeft -= m_timer1->interval();
    if (m_timeLeft > 1) {
        Q_EMIT changed();
        return;
    }
    m_timeLeft = 0;
    m_timer1->stop();
    m_timer2->stop();
    m_timer3->stop();
    Q_EMIT changed();
    // Agreeing replays the same pass, because m_pass is not raised here.
    if (m_prompter.question(QStringLiteral("询问"),
                            QStringLiteral("游戏超时结束! 还想再玩吗?     \r\n")))
        Deal();
}

void MatchGameEngine::Hover(int c) {
    if (c < 1 || c > kCards || c == m_lastHovered)
        return;
    m_hoverText = m_cards[c - 1].text;
    m_lastHovered = c;
    // The recording waits for Timer2; Timer2Timer then plays whichever card was hovered last, and
    // only if it is a word card.
    if (m_settings.Voice) {
        m_timer2->setInterval(400);
        m_timer2->start();
    }
    Q_EMIT changed();
}

void MatchGameEngine::Timer2Timer() {
    m_timer2->stop();
    if (m_lastHovered >= 1 && m_lastHovered <= kCards && m_cards[m_lastHovered - 1].isWord)
        playRecording(m_lastHovered);
}

QString MatchGameEngine::RecordingPath(int c) const {
    if (c < 1 || c > kCards)
        return {};
    const Card& card = m_cards[c - 1];
    const QString key = WordSoundKey(TrimBlanks(card.text));
    // The stored name is tried inside the audio folder, then the key's file.
    const QString path = ResolveRecording(m_state.JanWord.AudioDirectory, card.recording, key, key);
    // Only the path of an existing file is returned; an empty string means there is nothing to
    // play, which playRecording and WaitingTime both check.
    return QFileInfo(path).isFile() ? path : QString();
}

int MatchGameEngine::WaitingTime(int c) const {
    const QString path = RecordingPath(c);
    if (path.isEmpty())
        return 1000;
    const int ms = m_durationMs ? m_durationMs(path) : 0;
    // Durations under 500 ms, including the 0 from an empty function, give 1000 ms. Otherwise 500
    // ms is added, so 1800 ms waits 2300 ms; the upper bound keeps that sum from overflowing int.
    if (ms < 500 || ms > std::numeric_limits<int>::max() - 500)
        return 1000;
    return ms + 500;
}

void MatchGameEngine::playRecording(int c) {
    const QString path = RecordingPath(c);
    if (!m_player || path.isEmpty())
        return;
    try {
        PlaySoundFile(*m_player, path);
    } catch (...) {
        // Nothing is heard.
    }
}

void MatchGameEngine::Hint() {
    if (m_first < 1)
        return;
    // The partner is found by tag alone, so cards that match only by an equal word or meaning are
    // not highlighted.
    const int tag = kCards + 1 - m_cards[m_first - 1].tag;
    for (Card& c : m_cards) {
        if (c.tag == tag)
            c.highlighted = true;
    }
    m_cards[m_first - 1].highlighted = true;
    Q_EMIT changed();
}

void MatchGameEngine::AutoSolve() {
    // Each call restarts at step 1 and toggles Timer3, so a second call stops auto-solve.
    m_step = 1;
    m_timer3->setInterval(1000);
    if (m_timer3->isActive())
        m_timer3->stop();
    else
        m_timer3->start();
}

void MatchGameEngine::Timer3Timer() {
    switch (m_step) {
    case 1: {
        // Unlike Click, a board cleared by the solver raises the pass without asking or dealing
        // again.
        if (isCleared()) {
            m_timer3->stop();
            cleared();
            ++m_pass;
            Q_EMIT changed();
            Q_EMIT boardCleared();
            return;
        }
        int first = 0;
        // The loop ends because a board that is not cleared has at least two visible cards; second
        // stays 0 if no card holds the partner tag.
        do {
            first = 1 + m_random.bounded(kCards);
        } while (!m_cards[first - 1].visible);
        const int tag = kCards + 1 - m_cards[first - 1].tag;
        int second = 0;
        for (int k = 1; k <= kCards; ++k) {
            if (m_cards[k - 1].tag == tag)
                second = k;
        }
        m_solveFirst = first;
        m_solveSecond = second;
        m_cards[first - 1].highlighted = true;
        if (second)
            m_cards[second - 1].highlighted = true;
        // With Voice on, the highlight is held for the word card's WaitingTime before step 2 plays
        // it; otherwise the next step is 3.
        if (m_settings.Voice) {
            const int word = m_cards[first - 1].isWord ? first : second;
            m_timer3->setInterval(WaitingTime(word));
            m_step = 2;
        } else {
            m_timer3->setInterval(1000);
            m_step = 3;
        }
        break;
    }
    case 2: {
        playRecording(m_cards[m_solveFirst - 1].isWord ? m_solveFirst : m_solveSecond);
        m_timer3->setInterval(1000);
        m_step = 3;
        break;
    }
    case 3:
        // Steps 3 and 4 hide the partner and then the first card, each after a further second.
        if (m_solveSecond)
            m_cards[m_solveSecond - 1].visible = false;
        m_timer3->setInterval(1000);
        m_step = 4;
        break;
    default:
        m_cards[m_solveFirst - 1].visible = false;
        m_timer3->setInterval(1000);
        m_step = 1;
        // A player's selection on either removed card is dropped, so that Click never pairs with a
        // hidden card.
        if (m_first == m_solveFirst || m_first == m_solveSecond)
            m_first = 0;
        Q_EMIT pairRemoved(m_solveFirst, m_solveSecond);
        break;
    }
    Q_EMIT changed();
}

void MatchGameEngine::RightPress(int x, int y, int cardWidth, int cardHeight) {
    if (cardWidth < 1 || cardHeight < 1 || x <= 0 || y <= 0)
        return;
    // Rounding up maps a pixel to a 1-based column and row: with cardWidth 80, x 170 gives (170 +
    // 79) / 80 = 3, and y 50 with cardHeight 60 gives row 1, which is card 3.
    const int column = (x + cardWidth - 1) / cardWidth;
    const int row = (y + cardHeight - 1) / cardHeight;
    // Outside the 5 x 4 cards the formula would name another card.
    if (column > kColumns || row > kCards / kColumns)
        return;
    const int c = column + (row - 1) * kColumns;
    // The card in that cell is shown again and the wrong sound plays, whether or not it had been
    // removed.
    m_cards[c - 1].visible = true;
    effect("wrong");
    Q_EMIT changed();
}
