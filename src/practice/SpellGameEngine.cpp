/*
 * Runs the spelling game. start keeps the buffer entries whose letters can be tiles; ShowWord
 * deals one word as tiles whose letters and positions are shuffled; Press, Move and Release drag a
 * tile, and each release checks whether the tiles now spell the word. A solved word starts Timer1
 * for a pause, after which the next word is shown. AutoArrange lays the tiles in one centred row
 * at once, while AnimatedArrange alternates Timer2 and Timer3 to lay them one letter at a time;
 * both share the row state set by startArrangement.
 */
#include "practice/SpellGameEngine.h"

#include "common/Prompter.h"
#include "common/RandomSource.h"
#include "common/TextHelpers.h"
#include "common/Timer.h"
#include "settings/AppState.h"
#include "sound/Mp3Info.h"
#include "sound/SoundKey.h"
#include "sound/SoundPlayer.h"

#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace {
// A space in a word becomes a tile showing this sign; Check turns it back into a space before
// comparing.
const QChar kBlankTile(0x2423); // ␣
// Tiles count as one line when their tops differ by at most 20.
constexpr int kLineTolerance = 20;
} // namespace

SpellGameEngine::SpellGameEngine(AppState& state, TimerFactory& timers, SoundPlayer* player,
                                 EffectPlayer* effects, Prompter& prompter, RandomSource& random,
                                 QObject* parent)
    : QObject(parent), m_state(state), m_player(player), m_effects(effects), m_prompter(prompter),
      m_random(random), m_timer1(timers.createTimer(QStringLiteral("Timer1"))),
      m_timer2(timers.createTimer(QStringLiteral("Timer2"))),
      m_timer3(timers.createTimer(QStringLiteral("Timer3"))) {
    // Timer1's interval is replaced by Check and SpellingHint before each start; Timer2 and Timer3
    // pace the animated arrangement.
    m_timer1->setInterval(1000);
    m_timer2->setInterval(500);
    m_timer3->setInterval(350);
    connect(m_timer1.get(), &Timer::timeout, this, &SpellGameEngine::Timer1Timer);
    connect(m_timer2.get(), &Timer::timeout, this, &SpellGameEngine::Timer2Timer);
    connect(m_timer3.get(), &Timer::timeout, this, &SpellGameEngine::Timer3Timer);
    // Durations come from the MP3 file by default; setDurationFunction can replace this.
    m_durationMs = [this](const QString& path) { return Mp3DurationMs(path, m_prompter); };
}

SpellGameEngine::~SpellGameEngine() = default;

QString SpellGameEngine::endMessage() {
    return QStringLiteral("当前列表中单词已经全部测试完!   ");
}

QString SpellGameEngine::noWordsMessage() {
    return QStringLiteral("词库没有打开或单词太少, 请重新选择   ");
}

// Each character left becomes one tile, and start compares this length with kMaxLetters.
QString SpellGameEngine::TileLetters(const QString& word) {
    QString out;
    out.reserve(word.size());
    for (const QChar c : word) {
        // Stress marks are read, not spelt.
        if (c.unicode() != 0x0300 && c.unicode() != 0x0301)
            out += c;
    }
    return out;
}

void SpellGameEngine::setDurationFunction(std::function<int(const QString&)> durationMs) {
    m_durationMs = std::move(durationMs);
}

void SpellGameEngine::setBoardSize(int width, int height) {
    // Sizes are kept at least 1, so PlaceTiles and clampTile never work with a zero or negative
    // board.
    m_boardWidth = qMax(1, width);
    m_boardHeight = qMax(1, height);
}

void SpellGameEngine::setTileSize(int width, int height) {
    m_tileSize = QSize(qMax(1, width), qMax(1, height));
    // Per-tile sizes are dropped, so the next dealt word uses the uniform size as well.
    m_tileSizes.clear();
    for (Tile& t : m_tiles) {
        t.width = m_tileSize.width();
        t.height = m_tileSize.height();
    }
}

void SpellGameEngine::setTileSizes(const QVector<QSize>& sizes) {
    m_tileSizes = sizes;
    // Only tiles that have a size in the list are resized; the list is also read by index in
    // ShowWord.
    for (int k = 0; k < m_tiles.size() && k < sizes.size(); ++k) {
        m_tiles[k].width = qMax(1, sizes.at(k).width());
        m_tiles[k].height = qMax(1, sizes.at(k).height());
    }
}

void SpellGameEngine::effect(const char* name) {
    if (m_settings.Sound && m_effects)
        m_effects->playEffect(QLatin1String(name) + QStringLiteral(".wav"));
}

bool SpellGameEngine::start() {
    m_entries.clear();
    const QStringList& words = m_state.Buffers.WordBuffer2;
    for (int i = 0; i < words.size(); ++i) {
        const QString letters = TileLetters(words.at(i));
        // m_entries holds buffer indexes, so word a of the game is buffer entry m_entries[a], not
        // entry a.
        if (!letters.isEmpty() && letters.size() <= kMaxLetters)
            m_entries.append(i);
    }
    if (m_entries.isEmpty())
        return false;
    ShowWord(0);
    return true;
}

bool SpellGameEngine::nextEnabled() const {
    return m_current < entries() - 1;
}

bool SpellGameEngine::priorEnabled() const {
    return m_current >= 2 && m_current <= entries() - 1;
}

// Fills order with 1 to n, then for each i swaps slot i - 1 with a slot from i - 1 onward chosen
// by bounded(n - i + 1); the result is always a permutation of 1 to n.
void SpellGameEngine::shuffle(QVector<int>& order) {
    const int n = int(order.size());
    for (int i = 0; i < n; ++i)
        order[i] = i + 1;
    for (int i = 1; i <= n; ++i) {
        const int r = m_random.bounded(n - i + 1);
        std::swap(order[i - 1], order[i - 1 + r]);
    }
}

void SpellGameEngine::ShowWord(int a) {
    if (a < 0 || a >= entries())
        return;
    // A running arrangement is stopped so it cannot place tiles of the new word.
    m_timer2->stop();
    m_timer3->stop();
    m_current = a;
    const int entry = m_entries.at(a);
    m_word = m_state.Buffers.WordBuffer2.at(entry);
    m_meaning = m_state.Buffers.WordBuffer3.value(entry);
    m_labelsShown = false;
    m_solved = false;
    m_dragging = 0;
    m_letters = TileLetters(m_word);
    const int n = int(m_letters.size());
    m_order.resize(n);
    shuffle(m_order);
    m_x.resize(n);
    m_y.resize(n);
    // Separate permutations give each tile its own column slot and its own row slot.
    shuffle(m_x);
    shuffle(m_y);
    m_tiles = QVector<Tile>(n);
    for (int k = 0; k < n; ++k) {
        // m_order holds 1-based letter positions.
        const QChar c = m_letters.at(m_order.at(k) - 1);
        m_tiles[k].text = c == QLatin1Char(' ') ? QString(kBlankTile) : QString(c);
        m_tiles[k].visible = true;
        // A size given for tile k wins; otherwise the uniform size is used.
        const QSize size = m_tileSizes.value(k, m_tileSize);
        m_tiles[k].width = size.width();
        m_tiles[k].height = size.height();
    }
    PlaceTiles();
}

void SpellGameEngine::PlaceTiles() {
    const int n = int(m_tiles.size());
    // The board is cut into n + 1 slots; for example, width 760 and 4 tiles give w = 152, so tiles
    // with slots 1 to 4 start at 152, 304, 456 and 608.
    const int w = m_boardWidth / (n + 1);
    const int h = m_boardHeight / (n + 1);
    for (int k = 0; k < n; ++k) {
        m_tiles[k].left = m_x.at(k) * w;
        // In a row, every tile shares the top boardHeight - 200 (200 on the default 400 board);
        // otherwise row slots 1 to n give tops 0 to (n - 1) * h.
        m_tiles[k].top = m_settings.Inarow ? m_boardHeight - 200 : (m_y.at(k) - 1) * h;
    }
    Q_EMIT changed();
}

void SpellGameEngine::setInARow(bool on) {
    m_settings.Inarow = on;
    PlaceTiles();
}

void SpellGameEngine::Next() {
    if (nextEnabled())
        ShowWord(m_current + 1);
}

void SpellGameEngine::Prior() {
    if (priorEnabled())
        ShowWord(m_current - 1);
}

void SpellGameEngine::clampTile(Tile& t) const {
    // qMax(0, ...) keeps the upper bound from going below 0 when a tile is larger than the board,
    // as std::clamp needs lo <= hi.
    t.left = std::clamp(t.left, 0, qMax(0, m_boardWidth - t.width));
    t.top = std::clamp(t.top, 0, qMax(0, m_boardHeight - t.height));
}

void SpellGameEngine::Press(int k, int x, int y) {
    if (k < 1 || k > m_tiles.size() || !m_tiles[k - 1].visible)
        return;
    m_dragging = k;
    // The grab offset keeps the tile from jumping so that its corner sits under the pointer.
    m_dragX = x - m_tiles[k - 1].left;
    m_dragY = y - m_tiles[k - 1].top;
}

void SpellGameEngine::Move(int x, int y) {
    if (!m_dragging)
        return;
    Tile& t = m_tiles[m_dragging - 1];
    t.left = x - m_dragX;
    t.top = y - m_dragY;
    clampTile(t);
    Q_EMIT changed();
}

void SpellGameEngine::Release() {
    if (!m_dragging)
        return;
    m_dragging = 0;
    effect("Water");
    // Every drop is checked, so a word is solved by whichever release completes the line.
    Check();
    Q_EMIT changed();
}

void SpellGameEngine::Drop(int k, int x, int y) {
    if (k < 1 || k > m_tiles.size() || !m_tiles[k - 1].visible)
        return;
    // Pressing at the tile's own corner makes the grab offset zero, so Move puts its top-left
    // exactly at (x, y).
    Press(k, m_tiles[k - 1].left, m_tiles[k - 1].top);
    Move(x, y);
    Release();
}

void SpellGameEngine::Check() {
    const int n = int(m_tiles.size());
    if (n == 0 || m_solved)
        return;
    int low = m_tiles[0].top;
    int high = low;
    for (const Tile& t : m_tiles) {
        low = qMin(low, t.top);
        high = qMax(high, t.top);
    }
    // Tiles spread more than kLineTolerance apart vertically do not count, even when their
    // left-to-right order is right.
    if (high - low > kLineTolerance)
        return;
    QVector<int> byLeft(n);
    for (int k = 0; k < n; ++k)
        byLeft[k] = k;
    // A stable sort keeps tiles with equal lefts in index order.
    std::stable_sort(byLeft.begin(), byLeft.end(),
                     [this](int a, int b) { return m_tiles[a].left < m_tiles[b].left; });
    QString spelt;
    for (int k : byLeft) {
        const QString& text = m_tiles[k].text;
        spelt += text == QString(kBlankTile) ? QStringLiteral(" ") : text;
    }
    // Tiles with the same letter are interchangeable here, since only their text is compared.
    if (spelt != m_letters)
        return;
    m_solved = true;
    // The pause lasts as long as the recording plus half a second; when it ends, Timer1Timer moves
    // on to the next word.
    m_timer1->setInterval(WaitingTime());
    m_timer1->start();
    m_labelsShown = true;
    for (Tile& t : m_tiles)
        t.visible = false;
    if (m_settings.Voice)
        PlayWord();
}

QString SpellGameEngine::RecordingPath() const {
    const int entry = currentEntry();
    if (entry < 0)
        return {};
    // The sound key serves both as the file key and as the word; only an existing file is
    // returned.
    const QString key = WordSoundKey(TrimBlanks(m_word));
    const QString path = ResolveRecording(m_state.JanWord.AudioDirectory,
                                          m_state.Buffers.WordBuffer4.value(entry), key, key);
    return QFileInfo(path).isFile() ? path : QString();
}

int SpellGameEngine::WaitingTime() const {
    const QString path = RecordingPath();
    if (path.isEmpty())
        return 1000;
    const int ms = m_durationMs ? m_durationMs(path) : 0;
    // A missing duration function gives 0, so short, unknown or overflowing lengths fall back to
    // 1000 ms; for example, 1200 ms gives 1700.
    if (ms < 500 || ms > std::numeric_limits<int>::max() - 500)
        return 1000;
    return ms + 500;
}

void SpellGameEngine::PlayWord() {
    const QString path = RecordingPath();
    if (!m_player || path.isEmpty())
        return;
    try {
        PlaySoundFile(*m_player, path);
    } catch (...) {
        // Nothing is heard.
    }
}

void SpellGameEngine::Timer1Timer() {
    // Timer1 fires once per start.
    m_timer1->stop();
    m_labelsShown = false;
    // After a hint the word is not solved, so only the labels are hidden.
    if (m_solved) {
        if (m_current + 1 < entries()) {
            ShowWord(m_current + 1);
        } else {
            // The last word stays; there is no word after it.
            Q_EMIT changed();
            m_prompter.warning(QStringLiteral("提示"), endMessage());
            // Returning here keeps changed from being emitted twice for the last word.
            return;
        }
    }
    Q_EMIT changed();
}

void SpellGameEngine::SpellingHint() {
    m_labelsShown = true;
    // The labels show for 1.5 s, then Timer1Timer hides them without leaving the word.
    m_timer1->setInterval(1500);
    m_timer1->start();
    Q_EMIT changed();
}

void SpellGameEngine::startArrangement() {
    const int height = m_tiles.isEmpty() ? m_tileSize.height() : m_tiles.first().height;
    // The row is centred; for example, four 40-wide tiles on a 760 by 400 board with tile height
    // 60 start at left 300 and top 140.
    m_rowTop = m_boardHeight / 2 - height;
    int sum = 0;
    for (const Tile& t : m_tiles)
        sum += t.width;
    m_nextLeft = m_boardWidth / 2 - sum / 2;
    // m_placed keeps a repeated letter from taking the same tile twice.
    m_placed = QVector<bool>(m_tiles.size(), false);
}

bool SpellGameEngine::placeNext(int position) {
    if (position < 1 || position > m_letters.size())
        return false;
    const QChar c = m_letters.at(position - 1);
    const QString text = c == QLatin1Char(' ') ? QString(kBlankTile) : QString(c);
    // Takes the first unplaced tile showing the letter at 1-based position; it returns false when
    // none is left.
    for (int k = 0; k < m_tiles.size(); ++k) {
        if (m_placed.at(k) || m_tiles[k].text != text)
            continue;
        m_placed[k] = true;
        m_tiles[k].left = m_nextLeft;
        m_tiles[k].top = m_rowTop;
        m_nextLeft += m_tiles[k].width;
        return true;
    }
    return false;
}

void SpellGameEngine::AutoArrange() {
    if (m_solved)
        return;
    startArrangement();
    for (int p = 1; p <= m_letters.size(); ++p)
        placeNext(p);
    // The tiles are laid out but the word is not marked solved; that still needs a release through
    // Check.
    SpellingHint();
}

void SpellGameEngine::AnimatedArrange() {
    if (m_solved)
        return;
    startArrangement();
    // Timer2Timer raises the step before use, so the first placed letter is position 1.
    m_letterStep = 0;
    m_timer3->stop();
    m_timer2->setInterval(500);
    m_timer2->start();
}

// Either timer running means an animated arrangement is under way.
bool SpellGameEngine::animating() const {
    return m_timer2->isActive() || m_timer3->isActive();
}

// Timer2 (500 ms) moves to the next letter and hands over to Timer3 (350 ms), which places it and
// hands back; a 3-letter word places steps 1 to 3, and step 4 ends the run with the word played
// and the hint shown.
void SpellGameEngine::Timer2Timer() {
    ++m_letterStep;
    if (m_letterStep > m_letters.size()) {
        m_timer2->stop();
        m_timer3->stop();
        if (m_settings.Voice)
            PlayWord();
        SpellingHint();
        return;
    }
    m_timer2->stop();
    m_timer3->setInterval(350);
    m_timer3->start();
}

void SpellGameEngine::Timer3Timer() {
    effect("Water");
    placeNext(m_letterStep);
    m_timer3->stop();
    m_timer2->setInterval(500);
    m_timer2->start();
    Q_EMIT changed();
}
