/*
 * Drives the spell game engine with Qt Test. Each word is shuffled into letter tiles, the tiles
 * are dropped on a board, and the word counts as solved once its tiles stand in one line in the
 * word's order. The Game helper owns a PracticeFixture, a fake effect player and a scripted random
 * source chained through after to a seeded one. It fills the word buffers before any test calls
 * start. The timers belong to the fixture, so tests advance time by hand to see pauses and
 * animation steps.
 */
#include "PracticeFixture.h"
#include "common/RandomSource.h"
#include "practice/PracticeWords.h"
#include "practice/SpellGameEngine.h"

#include <QtTest>

namespace {

// Members are built in declaration order, so engine comes last, after the fixture, effects and
// random it is given.
struct Game {
    PracticeFixture f;
    FakeEffectPlayer effects;
    SeededRandom seeded{5};
    ScriptedRandom random;
    SpellGameEngine engine;

    explicit Game(const QList<PracticeFixture::Row>& rows, QList<int> script = {})
        : f(rows), random(std::move(script)),
          engine(f.state, f.timers, &f.player, &effects, f.prompter, random) {
        // Set before filling and before any start, so every draw the engine makes can reach the
        // seeded source.
        random.after = &seeded;
        FillWordBuffers(f.state, f.list, false);
    }
    // Every tile of the word laid into one row, in the word's order, the
    // k-th letter's top given by tops.
    void spell(const QList<int>& tops = {}) {
        const QString letters = engine.letters();
        QList<bool> used(engine.tileCount(), false);
        // For each letter p, the first unused tile showing that letter is dropped at left 10 +
        // 45·p. used keeps two equal letters from taking the same tile, and a blank is matched by
        // its ␣ tile.
        for (int p = 0; p < letters.size(); ++p) {
            const QString c = letters.at(p) == u' ' ? QStringLiteral("␣") : QString(letters.at(p));
            for (int k = 1; k <= engine.tileCount(); ++k) {
                if (!used[k - 1] && engine.tile(k).text == c) {
                    used[k - 1] = true;
                    // Tops default to 100, so without tops every tile shares one line.
                    engine.Drop(k, 10 + p * 45, tops.value(p, 100));
                    break;
                }
            }
        }
    }
};

// Every word gets the same meaning; it only needs to be non-empty for the row to be kept.
QList<PracticeFixture::Row> words(const QStringList& list) {
    QList<PracticeFixture::Row> rows;
    for (const QString& w : list)
        rows.append({w, QStringLiteral("意思")});
    return rows;
}

} // namespace

class TestSpellGame : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startPlacesTilesInARow();
    void scatteredStart();
    void lineCheck_data();
    void lineCheck();
    void dropIsClamped();
    void solvingMovesOnAndTheLastWordStays();
    void wordsLeftOut();
    void autoArrangement();
    void animatedArrangement();
    void priorAndNext();
};

void TestSpellGame::startPlacesTilesInARow() {
    // Letter order: the first swap takes 1 and 3.
    Game g(words({QStringLiteral("дом")}), {2, 0, 0, 0, 0, 0, 0, 0, 0});
    // On a 760 by 400 board, three tiles in a row sit 760 / 4 = 190 apart and share the top 400 /
    // 2 = 200.
    g.engine.setBoardSize(760, 400);
    QVERIFY(g.engine.start());
    QCOMPARE(g.engine.tileCount(), 3);
    QCOMPARE(g.engine.tile(1).text, QStringLiteral("м"));
    QCOMPARE(g.engine.tile(3).text, QStringLiteral("д"));
    QList<int> lefts;
    for (int k = 1; k <= 3; ++k) {
        lefts << g.engine.tile(k).left;
        QCOMPARE(g.engine.tile(k).top, 200);
    }
    std::sort(lefts.begin(), lefts.end());
    QCOMPARE(lefts, (QList<int>{190, 380, 570}));
    // Three shuffles of three letters each.
    QCOMPARE(g.random.bounds, (QList<int>{3, 2, 1, 3, 2, 1, 3, 2, 1}));
}

// With Inarow off, each tile gets its own column and its own top. Turning the row back on sets
// every top to 200.
void TestSpellGame::scatteredStart() {
    Game g(words({QStringLiteral("слово")}));
    PpkRunSettings s;
    s.Inarow = false;
    g.engine.setSettings(s);
    QVERIFY(g.engine.start());
    QSet<int> lefts;
    QSet<int> tops;
    for (int k = 1; k <= 5; ++k) {
        lefts.insert(g.engine.tile(k).left);
        tops.insert(g.engine.tile(k).top);
    }
    QCOMPARE(lefts, (QSet<int>{126, 252, 378, 504, 630}));
    QCOMPARE(tops, (QSet<int>{0, 66, 132, 198, 264}));
    g.engine.setInARow(true);
    for (int k = 1; k <= 5; ++k)
        QCOMPARE(g.engine.tile(k).top, 200);
}

// Tops may differ by up to 20 and still count as one line, while a gap of 21 fails. Equal letters
// may go in either of their tiles, a blank has its own tile, and the combining stress mark gets
// none.
void TestSpellGame::lineCheck_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QList<int>>("tops");
    QTest::addColumn<bool>("solved");
    QTest::newRow("one line") << "кот" << QList<int>{100, 100, 100} << true;
    QTest::newRow("tops 20 apart") << "кот" << QList<int>{100, 120, 110} << true;
    QTest::newRow("tops 21 apart") << "кот" << QList<int>{100, 121, 110} << false;
    QTest::newRow("equal letters") << "молоко" << QList<int>{} << true;
    QTest::newRow("a phrase with a blank") << "добрый день" << QList<int>{} << true;
    QTest::newRow("stress marks get no tile") << QStringLiteral("вода́") << QList<int>{} << true;
}

void TestSpellGame::lineCheck() {
    QFETCH(QString, word);
    QFETCH(QList<int>, tops);
    QFETCH(bool, solved);
    // A second word is added so that solving the first does not end the game. Every drop plays
    // Water.wav once.
    Game g(words({word, QStringLiteral("яма")}));
    QVERIFY(g.engine.start());
    QCOMPARE(g.engine.word(), word);
    QCOMPARE(g.engine.tileCount(), SpellGameEngine::TileLetters(word).size());
    g.spell(tops);
    QCOMPARE(g.engine.solved(), solved);
    QCOMPARE(g.engine.labelsShown(), solved);
    QCOMPARE(g.effects.played.count(QStringLiteral("Water.wav")), g.engine.tileCount());
}

// A left of -50 is clamped to 0 and a top of 9999 to 340.
void TestSpellGame::dropIsClamped() {
    Game g(words({QStringLiteral("я"), QStringLiteral("яма")}));
    QVERIFY(g.engine.start());
    // A word of one letter is solved wherever its tile is dropped.
    g.engine.Drop(1, -50, 9999);
    QCOMPARE(g.engine.tile(1).left, 0);
    QCOMPARE(g.engine.tile(1).top, 340);
    QVERIFY(g.engine.solved());
}

// Solving starts a pause of 1000 ms, after which the next word comes with its labels hidden. The
// last word, once solved, stays on the board and brings exactly one end message.
void TestSpellGame::solvingMovesOnAndTheLastWordStays() {
    Game g(words({QStringLiteral("да"), QStringLiteral("нет")}));
    QVERIFY(g.engine.start());
    g.spell();
    QVERIFY(g.engine.solved());
    QVERIFY(g.engine.pauseTimer().isActive());
    QCOMPARE(g.engine.pauseTimer().interval(), 1000);
    g.f.timers.advance(1000);
    QCOMPARE(g.engine.word(), QStringLiteral("нет"));
    QVERIFY(!g.engine.solved());
    QVERIFY(!g.engine.labelsShown());
    g.spell();
    g.f.timers.advance(1000);
    QCOMPARE(g.engine.word(), QStringLiteral("нет"));
    QCOMPARE(g.f.prompter.messages.size(), 1);
    QCOMPARE(g.f.prompter.messages.first().caption, QStringLiteral("提示"));
    QCOMPARE(g.f.prompter.messages.first().text, SpellGameEngine::endMessage());
}

// A word of 31 letters is left out while one of 30 is kept. If every word is left out, start
// fails.
void TestSpellGame::wordsLeftOut() {
    Game g(words({QString(31, u'а'), QString(30, u'б')}));
    QVERIFY(g.engine.start());
    QCOMPARE(g.engine.entries(), 1);
    QCOMPARE(g.engine.tileCount(), 30);
    Game none(words({QString(31, u'а')}));
    QVERIFY(!none.engine.start());
}

// With 40 by 60 tiles, AutoArrange lines the tiles up in the word's order at top 140, starting at
// left 300, and shows the labels. The word is not marked solved until a tile is dropped.
void TestSpellGame::autoArrangement() {
    Game g(words({QStringLiteral("мама")}));
    g.engine.setTileSize(40, 60);
    QVERIFY(g.engine.start());
    g.engine.AutoArrange();
    QList<QPair<int, QString>> row;
    for (int k = 1; k <= 4; ++k) {
        QCOMPARE(g.engine.tile(k).top, 140);
        row.append({g.engine.tile(k).left, g.engine.tile(k).text});
    }
    std::sort(row.begin(), row.end());
    QCOMPARE(row.first().first, 300);
    QString spelt;
    for (const auto& [left, text] : row)
        spelt += text;
    QCOMPARE(spelt, QStringLiteral("мама"));
    QVERIFY(!g.engine.solved());
    QVERIFY(g.engine.labelsShown());
    // A drop that keeps the line solves it.
    const auto& t = g.engine.tile(1);
    g.engine.Drop(1, t.left, t.top);
    QVERIFY(g.engine.solved());
}

// The effects are cleared after start, so only the arrangement's sounds are counted. There is one
// move every 850 ms, three in all, and then the animation stops with the labels shown.
void TestSpellGame::animatedArrangement() {
    Game g(words({QStringLiteral("кот")}));
    QVERIFY(g.engine.start());
    g.engine.AnimatedArrange();
    QList<qint64> moves;
    g.effects.played.clear();
    for (int ms = 50; ms <= 3500; ms += 50) {
        const int before = int(g.effects.played.size());
        g.f.timers.advance(50);
        if (g.effects.played.size() > before)
            moves << g.f.timers.now();
    }
    QCOMPARE(moves, (QList<qint64>{850, 1700, 2550}));
    QVERIFY(!g.engine.animating());
    QVERIFY(g.engine.labelsShown());
}

// The four words take current indices 0 to 3. Prior is enabled only from index 2 on, and Next is
// disabled on the last word.
void TestSpellGame::priorAndNext() {
    Game g(words(
        {QStringLiteral("а1"), QStringLiteral("а2"), QStringLiteral("а3"), QStringLiteral("а4")}));
    QVERIFY(g.engine.start());
    QVERIFY(g.engine.nextEnabled());
    QVERIFY(!g.engine.priorEnabled());
    g.engine.Next();
    QVERIFY(!g.engine.priorEnabled());
    g.engine.Next();
    QVERIFY(g.engine.priorEnabled());
    g.engine.Next();
    QCOMPARE(g.engine.current(), 3);
    QVERIFY(!g.engine.nextEnabled());
    g.engine.Prior();
    QCOMPARE(g.engine.current(), 2);
}

QTEST_GUILESS_MAIN(TestSpellGame)
#include "tst_spellgame.moc"
