/*
 * Tests the card's navigation rules and its auto-play controller. Pure functions are checked from
 * tables: the position label, which buttons and level items are enabled, parsing of the jump box,
 * delay texts, and the level cycle with its colours. Walk drives an AutoPlayController with fake
 * timers and with hooks that stand in for the card, recording when each word appears. The tests
 * then advance virtual time and check the exact step times, the stop at the last word, speed
 * changes, the hand-over to word sounds and the effect of opening a list.
 */
#include "fakes/FakeTimers.h"
#include "learning/AutoPlay.h"
#include "learning/Navigation.h"
#include "settings/AppState.h"
#include "settings/FontValue.h"

#include <QtTest>

class TestNavigation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void navigationState_data();
    void navigationState();
    void jump_data();
    void jump();
    void delays_data();
    void delays();
    void levels();
    void autoPlayWalksAndStopsAtLastWord();
    void autoPlayStartedOnLastWordStops();
    void speedChangeAppliesToNextStep();
    void soundHandsBackAfterOneSecond();
    void openingAListStopsTheStepTimerOnly();
};

void TestNavigation::navigationState_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("prior");
    QTest::addColumn<bool>("next");
    QTest::addColumn<bool>("wordButtons");
    QTest::addColumn<QString>("levelItems"); // A, B, C enabled as 0/1
    // The label shows the percentage with two decimals and a trailing space; an empty list reads
    // 0.00% instead of dividing by zero.
    QTest::newRow("one word") << 1 << 1 << ""
                              << "1 of 1 = 100.00% " << false << false << true << "111";
    // With no words, every word button and level item is off, yet Prior stays enabled because the
    // position is not 1.
    QTest::newRow("empty list") << 0 << 0 << ""
                                << "0 of 0 = 0.00% " << true << false << false << "000";
    // The item for the current level is disabled, so level B turns off only the middle item; 2 of
    // 3 gives 66.67%.
    QTest::newRow("middle, fuzzy") << 2 << 3 << "B"
                                   << "2 of 3 = 66.67% " << true << true << true << "101";
    QTest::newRow("first, mastered") << 1 << 586 << "A"
                                     << "1 of 586 = 0.17% " << false << true << true << "011";
    QTest::newRow("last, new") << 8 << 8 << "C"
                               << "8 of 8 = 100.00% " << true << false << true << "110";
}

void TestNavigation::navigationState() {
    QFETCH(int, position);
    QFETCH(int, count);
    QFETCH(QString, level);
    QFETCH(QString, label);
    QFETCH(bool, prior);
    QFETCH(bool, next);
    QFETCH(bool, wordButtons);
    QFETCH(QString, levelItems);
    const NavigationState s = ComputeNavigationState(position, count, level);
    QCOMPARE(s.label, label);
    QCOMPARE(s.priorEnabled, prior);
    QCOMPARE(s.nextEnabled, next);
    QCOMPARE(s.wordButtonsEnabled, wordButtons);
    QCOMPARE(s.exportMp3Enabled, wordButtons);
    QString items;
    for (bool e : s.levelItemsEnabled)
        items += e ? QLatin1Char('1') : QLatin1Char('0');
    QCOMPARE(items, levelItems);
}

void TestNavigation::jump_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("byNumber");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("prefix");
    // Surrounding spaces are trimmed. Only a positive whole number jumps by number, so zero and
    // negative numbers fall through to a word prefix.
    QTest::newRow("number") << " 120 " << true << 120 << "";
    QTest::newRow("word start") << " про " << false << 0 << "про";
    QTest::newRow("zero is a word start") << "0" << false << 0 << "0";
    QTest::newRow("negative") << "-3" << false << 0 << "-3";
}

void TestNavigation::jump() {
    QFETCH(QString, text);
    QFETCH(bool, byNumber);
    QFETCH(int, number);
    QFETCH(QString, prefix);
    const JumpTarget t = ParseJump(text);
    QCOMPARE(t.byNumber, byNumber);
    QCOMPARE(t.number, number);
    QCOMPARE(t.prefix, prefix);
}

void TestNavigation::delays_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("ms");
    QTest::newRow("0.5") << "0.5" << 500;
    QTest::newRow("1.0") << "1.0" << 1000;
    QTest::newRow("2.5") << "2.5" << 2500;
    QTest::newRow("6.0") << "6.0" << 6000;
}

void TestNavigation::delays() {
    QFETCH(QString, text);
    QFETCH(int, ms);
    QCOMPARE(DelayTextToMs(text), ms);
}

void TestNavigation::levels() {
    QCOMPARE(NextLevel(QStringLiteral("A")), QStringLiteral("B"));
    QCOMPARE(NextLevel(QStringLiteral("B")), QStringLiteral("C"));
    // Levels cycle A, B, C and back to A; a word with no level moves to B, as if it were at A.
    QCOMPARE(NextLevel(QStringLiteral("C")), QStringLiteral("A"));
    QCOMPARE(NextLevel(QString()), QStringLiteral("B"));
    QCOMPARE(LevelColor(QStringLiteral("A")), rgbColor(0, 128, 0));
    QCOMPARE(LevelColor(QStringLiteral("B")), rgbColor(100, 100, 100));
    // A is green (0,128,0) and B is grey; a missing level gets a colour of its own.
    QCOMPARE(LevelColor(QString()), rgbColor(255, 128, 64));
}

namespace {

// A list of words shown one after another, as the card does.
struct Walk {
    FakeTimerFactory timers;
    AppState state;
    int count;
    int position = 1;
    bool soundTakesOver = false;
    // Virtual times at which stepToNext moved to a new word, one entry per step.
    QList<qint64> shownAt;
    std::unique_ptr<AutoPlayController> play;

    explicit Walk(int words) : count(words) {
        AutoPlayController::Hooks hooks;
        // Refuses to go past the last word. Otherwise it advances, records the time and tells the
        // controller the word is shown, as the card would.
        hooks.stepToNext = [this] {
            if (position >= count)
                return false;
            ++position;
            shownAt << timers.now();
            play->wordShown();
            return true;
        };
        hooks.atLastWord = [this] { return position == count; };
        hooks.rootPageShown = [] { return false; };
        // When soundTakesOver is set, acts like a word with a sound: the step timer is stopped and
        // the sound timer is started at 100 ms. Returning true tells the controller the sound has
        // taken over.
        hooks.startWordSound = [this] {
            if (!soundTakesOver)
                return false;
            play->Word_Timer().stop();
            play->Sound_Timer().setInterval(100);
            play->Sound_Timer().start();
            return true;
        };
        play = std::make_unique<AutoPlayController>(timers, state, hooks);
    }
};

} // namespace

void TestNavigation::autoPlayWalksAndStopsAtLastWord() {
    Walk w(5);
    w.play->setSecondsPerWord(3);
    QSignalSpy running(w.play.get(), &AutoPlayController::runningChanged);
    w.play->StartAutoPlay();
    QVERIFY(w.state.ScrollDisplayEnabled);
    QVERIFY(w.play->isRunning());
    // The first step comes after one second and later ones after the set three seconds, so words 2
    // to 5 appear at 1000, 4000, 7000 and 10000.
    w.timers.advance(60000);
    QCOMPARE(w.shownAt, (QList<qint64>{1000, 4000, 7000, 10000}));
    QVERIFY(!w.play->isRunning()); // stopped the moment the last word was shown
    // One change for starting and one for stopping.
    QCOMPARE(running.count(), 2);
    QVERIFY(!w.play->Word_Timer().isActive());
}

void TestNavigation::autoPlayStartedOnLastWordStops() {
    // Position equals count in each case; with 0 words the list is empty.
    for (int words : {1, 4, 0}) {
        Walk w(words);
        w.position = words; // "4 of 4", "1 of 1", or an empty list
        QSignalSpy running(w.play.get(), &AutoPlayController::runningChanged);
        w.play->StartAutoPlay();
        w.timers.advance(1000);
        QVERIFY2(!w.play->isRunning(), qPrintable(QString::number(words)));
        QVERIFY(!w.play->Word_Timer().isActive());
        // Starting still emits runningChanged, and the controller then stops at once: two changes
        // and no word shown.
        QCOMPARE(running.count(), 2);
        QVERIFY(w.shownAt.isEmpty());
    }
}

void TestNavigation::speedChangeAppliesToNextStep() {
    Walk w(10);
    w.play->setSecondsPerWord(4);
    w.play->StartAutoPlay();
    w.timers.advance(1000); // word 2 at 1000, next due at 5000
    w.timers.advance(500);
    // The new delay counts from the moment of the change, not from the last word: 1500 plus 1000
    // gives 2500 instead of the old 5000.
    w.play->setSecondsPerWord(1); // from 1500: next at 2500
    w.timers.advance(1500);
    QCOMPARE(w.shownAt, (QList<qint64>{1000, 2500}));
}

void TestNavigation::soundHandsBackAfterOneSecond() {
    Walk w(3);
    w.play->setSecondsPerWord(2);
    w.soundTakesOver = true;
    w.play->StartAutoPlay();
    w.timers.advance(1000); // word 2 shown, its sound starts
    QVERIFY(!w.play->Word_Timer().isActive());
    // No step happens while the sound runs, however long it takes.
    w.timers.advance(5000); // however long the sound lasts
    QCOMPARE(w.shownAt.size(), 1);
    w.play->soundSequenceEnded();
    // Ending the sound leaves the sound timer stopped with a one-second interval.
    QCOMPARE(w.play->Sound_Timer().interval(), 1000);
    QVERIFY(!w.play->Sound_Timer().isActive());
    w.timers.advance(1000);
    // The next word follows one second after the sound ended, at 7000, not after the two seconds
    // per word.
    QCOMPARE(w.shownAt, (QList<qint64>{1000, 7000}));
    // The last word's sound ends: auto-play stops.
    w.play->soundSequenceEnded();
    // Word 3 is the last of 3, so when its sound ends there is nothing left to step to.
    QVERIFY(!w.play->isRunning());
}

void TestNavigation::openingAListStopsTheStepTimerOnly() {
    Walk w(5);
    w.play->StartAutoPlay();
    // Only the step timer stops here; isRunning stays true.
    w.play->listOpened();
    QVERIFY(!w.play->Word_Timer().isActive());
    QVERIFY(w.play->isRunning()); // the buttons are left as they are
}

QTEST_GUILESS_MAIN(TestNavigation)
#include "tst_navigation.moc"
