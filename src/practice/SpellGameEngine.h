#pragma once

#include "practice/GameIni.h"

#include <QObject>
#include <QSize>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>

class EffectPlayer;
class Prompter;
class RandomSource;
class SoundPlayer;
class Timer;
class TimerFactory;
struct AppState;

// The spelling game: the letters of a word as tiles scattered over a board,
// dragged by the learner into one line in the word's order. A solved word
// shows with its meaning, is heard, and the next follows after a pause.
// Positions are plain numbers in board coordinates; the view hands in the
// board and tile sizes it measured and the pointer's presses, moves and
// releases.
class SpellGameEngine : public QObject {
    Q_OBJECT
public:
    struct Tile {
        QString text; // one character; a blank shows as "␣"
        int left = 0;
        int top = 0;
        int width = 40;
        int height = 60;
        bool visible = false;
    };
    static constexpr int kMaxLetters = 30;

    SpellGameEngine(AppState& state, TimerFactory& timers, SoundPlayer* player,
                    EffectPlayer* effects, Prompter& prompter, RandomSource& random,
                    QObject* parent = nullptr);
    ~SpellGameEngine() override;

    void setSettings(const PpkRunSettings& s) { m_settings = s; }
    const PpkRunSettings& settings() const { return m_settings; }
    void setSound(bool on) { m_settings.Sound = on; }
    void setVoice(bool on) { m_settings.Voice = on; }
    void setDurationFunction(std::function<int(const QString&)> durationMs);
    // Board size and the size of every tile (uniform until the view says more).
    void setBoardSize(int width, int height);
    void setTileSize(int width, int height);
    void setTileSizes(const QVector<QSize>& sizes);

    // The buffers' words that can be spelt (a word, at most 30 letters);
    // false when there is none.
    bool start();
    // Entry a of the spelt words.
    void ShowWord(int a);
    void Next();
    void Prior();
    // CheckBox1 (字母排成一排) changed: the tiles are placed again.
    void PlaceTiles();
    void setInARow(bool on);

    void Press(int tile, int x, int y);
    void Move(int x, int y);
    void Release();
    // Drags tile k to top-left (x, y) and drops it there.
    void Drop(int tile, int x, int y);

    void SpellingHint();
    void PlayWord();
    void AutoArrange();
    void AnimatedArrange();

    int entries() const { return int(m_entries.size()); }
    int current() const { return m_current; }
    int currentEntry() const { return m_entries.value(m_current, -1); }
    QString word() const { return m_word; }
    QString meaning() const { return m_meaning; }
    QString letters() const { return m_letters; }
    int tileCount() const { return int(m_letters.size()); }
    const Tile& tile(int k) const { return m_tiles[k - 1]; }
    bool solved() const { return m_solved; }
    bool labelsShown() const { return m_labelsShown; }
    bool nextEnabled() const;
    bool priorEnabled() const;
    QString RecordingPath() const;
    int WaitingTime() const;
    Timer& pauseTimer() const { return *m_timer1; }
    bool animating() const;

    static QString endMessage();
    static QString noWordsMessage();
    // The word as the tiles spell it: stress marks dropped.
    static QString TileLetters(const QString& word);

Q_SIGNALS:
    void changed();

private:
    void Check();
    void shuffle(QVector<int>& order);
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    void effect(const char* name);
    void startArrangement();
    bool placeNext(int position);
    void clampTile(Tile& t) const;

    AppState& m_state;
    SoundPlayer* m_player;
    EffectPlayer* m_effects;
    Prompter& m_prompter;
    RandomSource& m_random;
    std::unique_ptr<Timer> m_timer1;
    std::unique_ptr<Timer> m_timer2;
    std::unique_ptr<Timer> m_timer3;
    std::function<int(const QString&)> m_durationMs;
    PpkRunSettings m_settings;
    int m_boardWidth = 760;
    int m_boardHeight = 400;
    QVector<QSize> m_tileSizes;
    QSize m_tileSize{40, 60};

    QVector<int> m_entries;
    int m_current = 0;
    QString m_word;
    QString m_meaning;
    QString m_letters;
    QVector<int> m_order;
    QVector<int> m_x;
    QVector<int> m_y;
    QVector<Tile> m_tiles;
    bool m_solved = false;
    bool m_labelsShown = false;
    int m_dragging = 0;
    int m_dragX = 0;
    int m_dragY = 0;
    int m_rowTop = 0;
    int m_nextLeft = 0;
    QVector<bool> m_placed;
    int m_letterStep = 0;
};
