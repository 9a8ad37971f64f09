/*
 * Tests the matching game engine with numbered words, scripted random numbers, fake timers and
 * fake sound. Cards are numbered 1 to 20. The tests cover fixed and shuffled dealing, the
 * ten-entry minimum, time limits per pass, clicks and the effect each one plays, and the solver's
 * timing with and without recordings. They also cover the right-press grid and hints; effects and
 * prompter messages are read back after each step.
 */
#include "PracticeFixture.h"
#include "common/RandomSource.h"
#include "fakes/TestPaths.h"
#include "practice/MatchGameEngine.h"
#include "practice/PracticeWords.h"
#include "sound/Mp3Info.h"

#include <QtTest>

namespace {

// engine is declared last, so the fixture, the effect player and the random source it takes by
// reference already exist when it is built.
struct Game {
    PracticeFixture f;
    FakeEffectPlayer effects;
    SeededRandom seeded{7};
    ScriptedRandom random;
    MatchGameEngine engine;

    // The script's numbers first, then a seeded generator's.
    explicit Game(const QList<PracticeFixture::Row>& rows, QList<int> script = {})
        : f(rows), random(std::move(script)),
          engine(f.state, f.timers, &f.player, &effects, f.prompter, random) {
        // Set in the body, after the engine is built. Once the script runs out, draws come from
        // the seed-7 generator.
        random.after = &seeded;
        FillWordBuffers(f.state, f.list, false);
    }
    bool start(int pass = 1, bool voice = false) {
        RunSettings s;
        s.CurrentPass = pass;
        s.Voice = voice;
        engine.setSettings(s);
        return engine.start();
    }
    // The card showing a text.
    int cardOf(const QString& text) const {
        for (int k = 1; k <= 20; ++k) {
            if (engine.card(k).text == text && engine.card(k).visible)
                return k;
        }
        return 0;
    }
    // Clears after reading, so each call reports only the effects since the previous call, joined
    // by +.
    QString effectsPlayed() {
        const QString s = effects.played.join(u'+');
        effects.played.clear();
        return s;
    }
};

} // namespace

class TestMatchGame : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fixedLayoutDealsWordsAndTheirMeanings();
    void shuffledDealUsesThePermutation();
    void tooFewEntries();
    void timeLimits_data();
    void timeLimits();
    void clicks();
    void fifthWrongPairPlaysError();
    void wrongMeaningBecomesTheFirst();
    void sameTextSamePair();
    void solverWithoutVoice();
    void solverWaitsForTheRecording();
    void rightPress_data();
    void rightPress();
    void hint();
};

void TestMatchGame::fixedLayoutDealsWordsAndTheirMeanings() {
    // With this script card 1 holds w04 and card 2 holds w06, so a drawn 3 picks the fourth word
    // and a 5 the sixth.
    QList<int> script(20, 0);
    script << 3 << 3 << 5;
    Game g(PracticeFixture::numbered(12), script);
    QVERIFY(g.start());
    // Cards k and 21 - k hold a word and its meaning, and each card's tag equals its own number.
    for (int k = 1; k <= 10; ++k) {
        const auto& word = g.engine.card(k);
        const auto& meaning = g.engine.card(21 - k);
        QVERIFY(word.isWord);
        QVERIFY(!meaning.isWord);
        QCOMPARE(word.tag, k);
        QCOMPARE(meaning.tag, 21 - k);
        QCOMPARE(QStringLiteral("m") + word.text.mid(1), meaning.text);
        QVERIFY(word.visible && meaning.visible);
    }
    // Entry 3, then 3 again (redrawn) and 5.
    QCOMPARE(g.engine.card(1).text, QStringLiteral("w04"));
    QCOMPARE(g.engine.card(2).text, QStringLiteral("w06"));
    QCOMPARE(g.engine.visibleCount(), 20);
    QCOMPARE(g.engine.Label1(), QStringLiteral("第1关  剩余时间:"));
}

void TestMatchGame::shuffledDealUsesThePermutation() {
    // ShowStyle false deals shuffled. The scripted 19, drawn with a bound of 20, swaps cards 1 and
    // 20, so card 20 carries tag 1.
    Game g(PracticeFixture::numbered(10), {19});
    RunSettings s;
    s.ShowStyle = false;
    s.Voice = false;
    g.engine.setSettings(s);
    QVERIFY(g.engine.start());
    // The first swap takes 1 and 20: data 1 goes to card 20, data 20 to card 1.
    QCOMPARE(g.engine.card(20).tag, 1);
    // The recorded bounds start at 20, and the twentieth bound is 1.
    QCOMPARE(g.random.bounds.mid(0, 20).first(), 20);
    QCOMPARE(g.random.bounds.at(19), 1);
}

void TestMatchGame::tooFewEntries() {
    // Nine entries are too few for ten pairs: start fails, no card shows and the countdown never
    // starts.
    Game g(PracticeFixture::numbered(9));
    QVERIFY(!g.start());
    QCOMPARE(g.engine.visibleCount(), 0);
    QVERIFY(!g.engine.countdown().isActive());
}

void TestMatchGame::timeLimits_data() {
    QTest::addColumn<int>("pass");
    QTest::addColumn<int>("limit");
    // The limits fall by 1000 ms per pass from 119000 at pass 1, so pass 120 reaches 0.
    QTest::newRow("pass 1") << 1 << 119000;
    QTest::newRow("pass 30") << 30 << 90000;
    QTest::newRow("pass 120") << 120 << 0;
}

void TestMatchGame::timeLimits() {
    QFETCH(int, pass);
    QFETCH(int, limit);
    Game g(PracticeFixture::numbered(10));
    g.f.prompter.answers = {false};
    QVERIFY(g.start(pass));
    QCOMPARE(g.engine.timeLeft(), limit);
    QCOMPARE(MatchGameEngine::TimeLimit(pass), limit);
    // A limit of 0 still ends the game, after 200 ms. Otherwise the question comes exactly at the
    // limit, and nothing is asked 200 ms before it.
    const qint64 outAt = limit <= 0 ? 200 : limit;
    g.f.timers.advance(outAt - 200);
    QVERIFY(g.f.prompter.messages.isEmpty());
    g.f.timers.advance(200);
    QCOMPARE(g.engine.timeLeft(), 0);
    QCOMPARE(g.f.prompter.messages.size(), 1);
    QCOMPARE(g.f.prompter.messages.first().caption, QStringLiteral("询问"));
    QCOMPARE(g.f.prompter.messages.first().text,
             QStringLiteral("游戏超时结束! 还想再玩吗?     \r\n"));
    // No: the board stays, every timer stopped.
    QVERIFY(!g.engine.countdown().isActive());
    QCOMPARE(g.engine.visibleCount(), 20);
}

void TestMatchGame::clicks() {
    Game g(PracticeFixture::numbered(10));
    g.f.prompter.answers = {false};
    QVERIFY(g.start());
    const int w1 = g.cardOf(QStringLiteral("w01"));
    // The first card of a pair plays the click sound and turns red.
    g.engine.Click(w1);
    QCOMPARE(g.effectsPlayed(), QStringLiteral("Click.wav"));
    QVERIFY(g.engine.card(w1).red);
    // The same card again: nothing.
    g.engine.Click(w1);
    QCOMPARE(g.effectsPlayed(), QString());
    // Its meaning removes both cards, so 20 visible becomes 18.
    g.engine.Click(g.cardOf(QStringLiteral("m01")));
    QCOMPARE(g.effectsPlayed(), QStringLiteral("Click.wav"));
    QCOMPARE(g.engine.visibleCount(), 18);
    // Meaning first, then word: either order makes a pair.
    for (int i = 2; i <= 9; ++i) {
        const QString n = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        g.engine.Click(g.cardOf(QStringLiteral("m") + n));
        g.engine.Click(g.cardOf(QStringLiteral("w") + n));
    }
    g.effects.played.clear();
    QSignalSpy cleared(&g.engine, &MatchGameEngine::boardCleared);
    // The last pair plays two clicks and Victory, emits one boardCleared and stops the countdown.
    // With no as the answer, the pass stays 1.
    g.engine.Click(g.cardOf(QStringLiteral("w10")));
    g.engine.Click(g.cardOf(QStringLiteral("m10")));
    QCOMPARE(g.effectsPlayed(), QStringLiteral("Click.wav+Click.wav+Victory.wav"));
    QCOMPARE(g.engine.visibleCount(), 0);
    QCOMPARE(cleared.size(), 1);
    QVERIFY(!g.engine.countdown().isActive());
    QCOMPARE(g.f.prompter.messages.last().text,
             QStringLiteral("游戏结束! 还想玩下一关吗?     \r\n"));
    QCOMPARE(g.engine.pass(), 1);
}

void TestMatchGame::fifthWrongPairPlaysError() {
    Game g(PracticeFixture::numbered(10));
    QVERIFY(g.start());
    // With w01 selected, each click on the other word card is a wrong pair, and the clicked card
    // becomes the selection.
    g.engine.Click(g.cardOf(QStringLiteral("w01")));
    g.effects.played.clear();
    QStringList heard;
    for (int i = 0; i < 6; ++i) {
        g.engine.Click(g.cardOf(i % 2 ? QStringLiteral("w01") : QStringLiteral("w02")));
        heard << g.effectsPlayed();
    }
    // Four wrong.wav, then error.wav on the fifth, after which the streak starts again at one.
    QCOMPARE(heard, (QStringList{QStringLiteral("wrong.wav"), QStringLiteral("wrong.wav"),
                                 QStringLiteral("wrong.wav"), QStringLiteral("wrong.wav"),
                                 QStringLiteral("error.wav"), QStringLiteral("wrong.wav")}));
    QCOMPARE(g.engine.wrongStreak(), 1);
    // Without 声音 nothing is heard.
    g.engine.setSound(false);
    g.engine.Click(g.cardOf(QStringLiteral("w02")));
    QCOMPARE(g.effectsPlayed(), QString());
}

void TestMatchGame::wrongMeaningBecomesTheFirst() {
    Game g(PracticeFixture::numbered(10));
    QVERIFY(g.start());
    const int word = g.cardOf(QStringLiteral("w01"));
    const int wrong = g.cardOf(QStringLiteral("m02"));
    const int right = g.cardOf(QStringLiteral("m01"));
    g.engine.Click(word);
    // A wrong meaning replaces the word as the selection, so the next click is judged against it.
    g.engine.Click(wrong);
    QCOMPARE(g.engine.firstSelected(), wrong);
    QVERIFY(!g.engine.card(word).red);
    QVERIFY(g.engine.card(wrong).red);
    g.effects.played.clear();
    // The right meaning is judged against the wrong meaning.
    g.engine.Click(right);
    QCOMPARE(g.effectsPlayed(), QStringLiteral("wrong.wav"));
    QCOMPARE(g.engine.visibleCount(), 20);
}

void TestMatchGame::sameTextSamePair() {
    QList<PracticeFixture::Row> rows = PracticeFixture::numbered(10);
    // w02 gets w01's meaning text.
    rows[1].meaning = QStringLiteral("m01");
    Game g(rows);
    QVERIFY(g.start());
    // w01 with the meaning card of w02, which reads the same.
    const int w1 = g.cardOf(QStringLiteral("w01"));
    // Tags pair k with 21 - k, so this is the tag of w02's meaning card; the loop below finds
    // which card carries it.
    const int other = 21 - g.engine.card(g.cardOf(QStringLiteral("w02"))).tag;
    int meaningOfW2 = 0;
    for (int k = 1; k <= 20; ++k)
        meaningOfW2 = g.engine.card(k).tag == other ? k : meaningOfW2;
    QCOMPARE(g.engine.card(meaningOfW2).text, QStringLiteral("m01"));
    g.engine.Click(w1);
    // The same text pairs with w01, leaving 18 cards.
    g.engine.Click(meaningOfW2);
    QCOMPARE(g.engine.visibleCount(), 18);
    // Two meaning cards never pair.
    g.engine.Click(g.cardOf(QStringLiteral("m01")));
    // m01 and m03 are both meaning cards, so they stay.
    g.engine.Click(g.cardOf(QStringLiteral("m03")));
    QCOMPARE(g.engine.visibleCount(), 18);
}

void TestMatchGame::solverWithoutVoice() {
    Game g(PracticeFixture::numbered(10));
    QVERIFY(g.start(1, false));
    QList<qint64> gone;
    connect(&g.engine, &MatchGameEngine::pairRemoved, this, [&] { gone << g.f.timers.now(); });
    qint64 clearedAt = -1;
    connect(&g.engine, &MatchGameEngine::boardCleared, this, [&] { clearedAt = g.f.timers.now(); });
    // Without voice a pair goes every 3000 ms, from 3000 to 30000. The board clears 1000 ms after
    // the last pair, the pass moves to 2 and no recording plays.
    g.engine.AutoSolve();
    g.f.timers.advance(40000);
    QList<qint64> expected;
    for (int i = 1; i <= 10; ++i)
        expected << i * 3000;
    QCOMPARE(gone, expected);
    QCOMPARE(clearedAt, 31000);
    QVERIFY(!g.engine.solverRunning());
    QCOMPARE(g.engine.pass(), 2);
    QVERIFY(g.f.player.played.isEmpty());
    // Pressed twice, the solver stops.
    g.engine.Deal();
    // The second AutoSolve stops the solver, so five seconds later all twenty cards still show.
    g.engine.AutoSolve();
    g.engine.AutoSolve();
    g.f.timers.advance(5000);
    QCOMPARE(g.engine.visibleCount(), 20);
}

void TestMatchGame::solverWaitsForTheRecording() {
    Game g(PracticeFixture::numbered(10));
    // One recording w/wNN.mp3 per word under the audio folder.
    QDir(g.f.state.JanWord.AudioDirectory).mkpath(QStringLiteral("w"));
    for (int i = 1; i <= 10; ++i)
        QVERIFY(QFile::copy(fixturePath(QStringLiteral("mp3/cbr32_16k_mono.mp3")),
                            g.f.state.JanWord.AudioDirectory +
                                QStringLiteral("w/w%1.mp3").arg(i, 2, 10, QLatin1Char('0'))));
    QVERIFY(g.start(1, true));
    const int wait = g.engine.WaitingTime(1);
    const int length = Mp3DurationMs(g.engine.RecordingPath(1), g.f.prompter);
    // The wait is the recording's length plus 500 ms, or 1000 ms when the recording is shorter
    // than 500 ms.
    QCOMPARE(wait, length >= 500 ? length + 500 : 1000);
    QList<qint64> gone;
    connect(&g.engine, &MatchGameEngine::pairRemoved, this, [&] { gone << g.f.timers.now(); });
    g.engine.AutoSolve();
    // The first pair goes at 1000 + wait + 2000 ms, after its recording has played once.
    g.f.timers.advance(1000 + wait + 2000);
    QCOMPARE(gone, QList<qint64>{1000 + wait + 2000});
    QCOMPARE(g.f.player.played.size(), 1);
    QVERIFY(g.f.player.played.first().endsWith(QStringLiteral(".mp3")));
    // A word card without a recording waits a second.
    QFile::remove(g.engine.RecordingPath(1));
    // Without the file the wait is 1000 ms.
    QCOMPARE(g.engine.WaitingTime(1), 1000);
}

// With 130 and 88 as the last two arguments, the rows fit column = ceil(x / 130), row = ceil(y /
// 88) and card = (row - 1) × 5 + column, over x from 1 to 650 and y from 1 to 352. For example,
// (300, 100) gives column 3, row 2, card 8; any point outside gives 0.
void TestMatchGame::rightPress_data() {
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("card");
    QTest::newRow("first card") << QPoint(1, 1) << 1;
    QTest::newRow("column 3, row 2") << QPoint(300, 100) << 8;
    QTest::newRow("last card") << QPoint(650, 352) << 20;
    QTest::newRow("left edge") << QPoint(0, 50) << 0;
    QTest::newRow("top edge") << QPoint(50, 0) << 0;
    QTest::newRow("right of column 5") << QPoint(651, 50) << 0;
    QTest::newRow("below row 4") << QPoint(50, 353) << 0;
}

void TestMatchGame::rightPress() {
    QFETCH(QPoint, at);
    QFETCH(int, card);
    Game g(PracticeFixture::numbered(10));
    QVERIFY(g.start());
    // The board is cleared first, so a right press can only bring back the card under the point,
    // with wrong.wav.
    g.engine.AutoSolve();
    g.f.timers.advance(31000);
    QCOMPARE(g.engine.visibleCount(), 0);
    g.effects.played.clear();
    g.engine.RightPress(at.x(), at.y(), 130, 88);
    if (card == 0) {
        QCOMPARE(g.engine.visibleCount(), 0);
        QCOMPARE(g.effectsPlayed(), QString());
    } else {
        QVERIFY(g.engine.card(card).visible);
        QCOMPARE(g.engine.visibleCount(), 1);
        QCOMPARE(g.effectsPlayed(), QStringLiteral("wrong.wav"));
    }
}

void TestMatchGame::hint() {
    Game g(PracticeFixture::numbered(10));
    QVERIFY(g.start());
    // With nothing selected, Hint highlights nothing; with w03 selected, it lights w03 and m03
    // only.
    g.engine.Hint();
    for (int k = 1; k <= 20; ++k)
        QVERIFY(!g.engine.card(k).highlighted);
    const int w = g.cardOf(QStringLiteral("w03"));
    g.engine.Click(w);
    g.engine.Hint();
    QVERIFY(g.engine.card(w).highlighted);
    QVERIFY(g.engine.card(g.cardOf(QStringLiteral("m03"))).highlighted);
    QVERIFY(!g.engine.card(g.cardOf(QStringLiteral("m04"))).highlighted);
}

QTEST_GUILESS_MAIN(TestMatchGame)
#include "tst_matchgame.moc"
