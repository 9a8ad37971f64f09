/*
 * Drives WordTestEngine through a PracticeFixture that supplies its state, database, fake timers,
 * player, prompter and word list. A ScriptedRandom picks the next word in random order and records
 * the bounds it was asked for. Each case starts a run and answers through keypad keys or the
 * button methods (Remembered, Confirmed, MarkWordLevel, NextWord). It then checks labels, the
 * stage, the levels written to the Words table, the prompter's messages and the repeat timer. Time
 * moves only when the fake timers are advanced, so repeat playback is checked tick by tick;
 * FitPicture is checked on its own as a pure function.
 */
#include "PracticeFixture.h"
#include "fakes/TestPaths.h"
#include "practice/WordTestEngine.h"
#include "sound/Mp3Info.h"

#include <QtTest>

namespace {

// Members are built in declaration order, so f and random must come before engine, whose
// constructor takes f's state, database, timers, player and prompter and the random source.
struct Test {
    PracticeFixture f;
    ScriptedRandom random;
    WordTestEngine engine;

    explicit Test(const QList<PracticeFixture::Row>& rows, QList<int> script = {},
                  int languageId = 0)
        : f(rows, languageId), random(std::move(script)),
          engine(f.state, f.db(), f.timers, &f.player, f.prompter, random) {
        // The list is handed to the engine before start(), which is given the same list again.
        engine.setList(&f.list);
    }
    // Only DispStyle is set and the rest of TestRunSettings keeps its defaults; the orderOfAsking
    // rows use 0 for the list's own order and 1 for random order.
    void start(int dispStyle = 0) {
        TestRunSettings s;
        s.DispStyle = dispStyle;
        engine.setOptions(s);
        engine.start(f.list);
    }
    // Counts the notices whose text and caption both match the end message; each bool comparison
    // adds 0 or 1.
    int endMessages() const {
        int n = 0;
        for (const auto& m : f.prompter.messages)
            n += m.text == WordTestEngine::endMessage() && m.caption == QStringLiteral("提示");
        return n;
    }
};

} // namespace

class TestWordTestEngine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void counterAndEndOfRun();
    void orderOfAsking_data();
    void orderOfAsking();
    void keypadOneMarksTheAskedRow();
    void keypadTwoMarksNewAndMovesOn();
    void forgottenWordPlaysFiveTimes_data();
    void forgottenWordPlaysFiveTimes();
    void answersFollowTheButtons();
    void uncheckedBoxesWriteNothing();
    void failedLevelWriteIsShown();
    void englishExamples();
    void fitPicture_data();
    void fitPicture();
};

void TestWordTestEngine::counterAndEndOfRun() {
    // Eight numbered rows plus two whose meaning is null or empty: total() counts all ten while
    // entries() counts only the eight.
    QList<PracticeFixture::Row> rows = PracticeFixture::numbered(8);
    rows.append({QStringLiteral("x1"), QVariant()});
    rows.append({QStringLiteral("x2"), QString()});
    Test t(rows);
    t.start();
    QCOMPARE(t.engine.total(), 10);
    QCOMPARE(t.engine.entries(), 8);
    QCOMPARE(t.engine.Label3(), QStringLiteral("单词总数：10  学习单词：2  "));
    QCOMPARE(t.engine.Label2(), QStringLiteral("你记得该单词吗？（判断不要超过5秒）"));
    // The counter starts at total minus entries, 10 - 8 = 2, and each '+' adds one, so seven
    // answers give 9 with no end notice yet and the eighth gives 10 and ends the run.
    for (int i = 0; i < 7; ++i)
        QVERIFY(t.engine.keypad(u'+'));
    QCOMPARE(t.engine.Label3(), QStringLiteral("单词总数：10  学习单词：9  "));
    QCOMPARE(t.endMessages(), 0);
    t.engine.keypad(u'+');
    QVERIFY(t.engine.ended());
    QCOMPARE(t.endMessages(), 1);
    QCOMPARE(t.engine.Label3(), QStringLiteral("单词总数：10  学习单词：10  "));
    // After the end every answer only repeats the notice.
    t.engine.keypad(u'1');
    t.engine.Remembered();
    t.engine.MarkWordLevel();
    t.engine.keypad(u'2');
    // One notice from the end plus one for each of the four later calls gives 5, and none of those
    // calls wrote a level.
    QCOMPARE(t.endMessages(), 5);
    QCOMPARE(
        t.f.db().scalar(QStringLiteral("select count(*) from Words where LearnLevel is not null")),
        QVariant(0));
    // Once the run has ended, keypad returns false for '5'.
    QVERIFY(!t.engine.keypad(u'5'));
}

void TestWordTestEngine::orderOfAsking_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<QList<int>>("script");
    QTest::addColumn<QString>("asked");
    QTest::newRow("sequential: the list's order") << 0 << QList<int>{3, 1} << "w01 w02 w03 w04 w05";
    QTest::newRow("random: first every time") << 1 << QList<int>{} << "w01 w02 w03 w04 w05";
    QTest::newRow("random: last every time")
        << 1 << QList<int>{-1, -1, -1, -1, -1} << "w05 w04 w03 w02 w01";
    // Each script value indexes the words still left: 2 takes w03 from five, 0 takes w01 from w02
    // w04 w05 and the remaining w01, 2 takes w05, 1 takes w04 and 0 takes the last one, w02.
    QTest::newRow("random: a mix") << 1 << QList<int>{2, 0, 2, 1, 0} << "w03 w01 w05 w04 w02";
}

void TestWordTestEngine::orderOfAsking() {
    QFETCH(int, style);
    QFETCH(QList<int>, script);
    QFETCH(QString, asked);
    Test t(PracticeFixture::numbered(5), script);
    t.start(style);
    QStringList words;
    while (!t.engine.ended()) {
        words << t.engine.word();
        // '+' moves on without writing a level, so the loop sees every word once until ended()
        // turns true.
        t.engine.keypad(u'+');
    }
    QCOMPARE(words.join(u' '), asked);
    // Each bound is the number of words still to ask.
    if (style == 1)
        QCOMPARE(t.random.bounds, (QList<int>{5, 4, 3, 2, 1}));
    else
        QVERIFY(t.random.bounds.isEmpty());
}

void TestWordTestEngine::keypadOneMarksTheAskedRow() {
    // Two homographs and a word with a note: each row keeps its own mark.
    Test t({{QStringLiteral("идти (пешком)"), QStringLiteral("走")},
            {QStringLiteral("мир"), QStringLiteral("和平")},
            {QStringLiteral("мир"), QStringLiteral("世界"), QVariant(), QVariant(),
             QStringLiteral("B")}});
    t.start();
    // word() shows the spelling without its bracketed note.
    QCOMPARE(t.engine.word(), QStringLiteral("идти"));
    const int levelField = t.f.list.fieldIndex(QStringLiteral("LearnLevel"));
    QSignalSpy changed(&t.f.list, &CurrentList::rowChanged);
    // '1' marks the asked row, id 101, as A, and the list emits rowChanged exactly once for that
    // row so the new level shows at once.
    t.engine.keypad(u'1');
    QCOMPARE(t.engine.lastLevelWritten(), QStringLiteral("A"));
    QCOMPARE(t.f.levelOf(101), QStringLiteral("A"));
    // The list shows the level at once.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(t.f.list.valueAt(changed.first().first().toInt(), levelField).toString(),
             QStringLiteral("A"));
    // The second '1' marks only the first мир (102); its homograph 103 keeps its stored B until
    // '2' turns it into C, which also ends the three-word run.
    t.engine.keypad(u'1');
    QCOMPARE(t.f.levelOf(102), QStringLiteral("A"));
    QCOMPARE(t.f.levelOf(103), QStringLiteral("B"));
    t.engine.keypad(u'2');
    QCOMPARE(t.f.levelOf(102), QStringLiteral("A"));
    QCOMPARE(t.f.levelOf(103), QStringLiteral("C"));
    QVERIFY(t.engine.ended());
}

void TestWordTestEngine::keypadTwoMarksNewAndMovesOn() {
    Test t(
        {{QStringLiteral("а"), QStringLiteral("而")}, {QStringLiteral("б"), QStringLiteral("和")}});
    t.start();
    // The play count right after start(), kept to show that nothing more is played later.
    const int timer = int(t.f.player.played.size());
    // '2' writes C and goes straight to the next word in the Asking stage, so no repeat timer runs
    // and nothing more is played 5 s later.
    t.engine.keypad(u'2');
    QCOMPARE(t.f.levelOf(101), QStringLiteral("C"));
    QCOMPARE(t.engine.word(), QStringLiteral("б"));
    QCOMPARE(t.engine.stage(), WordTestEngine::Stage::Asking);
    QVERIFY(!t.engine.repeatTimer().isActive());
    t.f.timers.advance(5000);
    QCOMPARE(t.engine.repeatCount(), 0);
    QCOMPARE(int(t.f.player.played.size()), timer);
}

void TestWordTestEngine::forgottenWordPlaysFiveTimes_data() {
    QTest::addColumn<bool>("recording");
    QTest::newRow("without a recording: 100 ms apart") << false;
    QTest::newRow("with a recording: twice its length + 100 ms") << true;
}

void TestWordTestEngine::forgottenWordPlaysFiveTimes() {
    QFETCH(bool, recording);
    Test t({{QStringLiteral("дом"), QStringLiteral("房子"), QVariant(), QStringLiteral("дом")},
            {QStringLiteral("кот"), QStringLiteral("猫")}});
    int interval = 100;
    if (recording) {
        const QString path = t.f.state.JanWord.AudioDirectory + QStringLiteral("дом.mp3");
        QVERIFY(QFile::copy(fixturePath(QStringLiteral("mp3/cbr32_16k_mono.mp3")), path));
        // The interval is twice the recording's length plus 100 ms, so it must exceed 200 ms.
        interval = Mp3DurationMs(path, t.f.prompter) * 2 + 100;
        QVERIFY(interval > 200);
    }
    t.start();
    QCOMPARE(t.engine.soundExists(), recording);
    const int before = int(t.f.player.played.size());
    // With a recording, the word is played once when it is first shown.
    QCOMPARE(before, recording ? 1 : 0);
    QList<qint64> ticks;
    t.f.player.onPlay = [&](const QString&) { ticks << t.f.timers.now(); };
    QSignalSpy timerTicks(&t.engine.repeatTimer(), &Timer::timeout);
    t.engine.MarkWordLevel();
    QCOMPARE(t.engine.Label2(), QStringLiteral("请听5次读音并跟读，记忆！"));
    QCOMPARE(t.engine.meaning(), QStringLiteral("房子"));
    QCOMPARE(t.engine.repeatIntervalMs(), interval);
    // 20 ms plus ten intervals is more than five ticks need: the first play comes at 20 ms, each
    // later one follows a full interval after, and the timer stops itself after the fifth.
    t.f.timers.advance(20 + 10 * interval);
    QCOMPARE(t.engine.repeatCount(), 5);
    QCOMPARE(timerTicks.size(), 5);
    QVERIFY(!t.engine.repeatTimer().isActive());
    if (recording) {
        QCOMPARE(ticks, (QList<qint64>{20, 20 + interval, 20 + 2 * interval, 20 + 3 * interval,
                                       20 + 4 * interval}));
    } else {
        // Without a recording the timer still ticks five times, but nothing is played.
        QVERIFY(ticks.isEmpty());
    }
    // The next word stops the repetition at once.
    t.engine.MarkWordLevel();
    t.f.timers.advance(20);
    t.engine.NextWord();
    QCOMPARE(t.engine.repeatCount(), 0);
    QVERIFY(!t.engine.repeatTimer().isActive());
}

void TestWordTestEngine::answersFollowTheButtons() {
    Test t(PracticeFixture::numbered(3));
    t.start();
    using Stage = WordTestEngine::Stage;
    QCOMPARE(t.engine.stage(), Stage::Asking);
    QCOMPARE(t.engine.meaning(), QString());
    // Remembered moves from Asking to Judging and only then reveals the meaning.
    t.engine.Remembered();
    QCOMPARE(t.engine.stage(), Stage::Judging);
    QCOMPARE(t.engine.Label2(), QStringLiteral("你刚才的判断正确码？"));
    QCOMPARE(t.engine.meaning(), QStringLiteral("m01"));
    t.engine.MarkWordLevel(); // 不正确
    // Marking from Judging writes C and enters Listening; only NextWord brings back Asking with
    // the next word.
    QCOMPARE(t.engine.stage(), Stage::Listening);
    QCOMPARE(t.f.levelOf(101), QStringLiteral("C"));
    t.engine.NextWord();
    QCOMPARE(t.engine.stage(), Stage::Asking);
    QCOMPARE(t.engine.word(), QStringLiteral("w02"));
    t.engine.Remembered();
    // Confirmed after Remembered writes A and moves straight on to the next word.
    t.engine.Confirmed();
    QCOMPARE(t.f.levelOf(102), QStringLiteral("A"));
    QCOMPARE(t.engine.word(), QStringLiteral("w03"));
    QCOMPARE(t.engine.currentWordId(), 103);
}

void TestWordTestEngine::uncheckedBoxesWriteNothing() {
    Test t(PracticeFixture::numbered(3));
    TestRunSettings s;
    // With both display boxes off no level is written, and with PlaySound off the recording that
    // was found is not played at start, though '0' still plays it on demand.
    s.DispOkWord = false;
    s.DispNewWord = false;
    s.PlaySound = false;
    t.f.touch(QStringLiteral("ttsAudio/w01.mp3"));
    t.engine.setOptions(s);
    t.engine.start(t.f.list);
    QVERIFY(t.engine.soundExists());
    QVERIFY(t.f.player.played.isEmpty());
    t.engine.keypad(u'0');
    QCOMPARE(t.f.player.played, QStringList{t.f.state.AppDir + QStringLiteral("ttsAudio/w01.mp3")});
    t.engine.keypad(u'1');
    t.engine.keypad(u'2');
    QCOMPARE(t.engine.lastLevelWritten(), QString());
    QCOMPARE(
        t.f.db().scalar(QStringLiteral("select count(*) from Words where LearnLevel is not null")),
        QVariant(0));
}

void TestWordTestEngine::failedLevelWriteIsShown() {
    Test t(PracticeFixture::numbered(3));
    // The trigger aborts every update of Words, so each level write fails with the database's
    // message.
    t.f.db().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Words "
                                 "BEGIN SELECT RAISE(ABORT, 'the word is locked'); END"));
    t.start();
    t.engine.keypad(u'1');
    // The failure appears as exactly one error notice carrying the database's text, and
    // lastLevelWritten stays empty.
    QCOMPARE(t.f.prompter.messages.size(), 1);
    QCOMPARE(t.f.prompter.messages.first().kind, QStringLiteral("error"));
    QCOMPARE(t.f.prompter.messages.first().caption, QStringLiteral("错误"));
    QVERIFY(t.f.prompter.messages.first().text.contains(QStringLiteral("the word is locked")));
    // The test goes on.
    QCOMPARE(t.engine.word(), QStringLiteral("w02"));
    QCOMPARE(t.engine.lastLevelWritten(), QString());
}

void TestWordTestEngine::englishExamples() {
    Test t({{QStringLiteral("it's"), QStringLiteral("它是")},
            {QStringLiteral("go"), QStringLiteral("去")}},
           {}, 1);
    // The example row is keyed by the spelling it's, which contains an apostrophe.
    Statement insert = t.f.db().prepare(QStringLiteral(
        "insert into example (spelling, examplespell, examplemean) values (?1, ?2, ?3)"));
    insert.bind(1, QStringLiteral("it's"))
        .bind(2, QStringLiteral("It's late."))
        .bind(3, QStringLiteral("晚了。"));
    insert.run();
    t.start();
    // The first word asked is go, which has no example; after '+', the word it's shows the
    // inserted sentence and its meaning.
    QCOMPARE(t.engine.word(), QStringLiteral("go"));
    QVERIFY(t.engine.examples().isEmpty());
    t.engine.keypad(u'+');
    // The word with its quote is a bound value.
    QCOMPARE(t.engine.examples(),
             (QStringList{QStringLiteral("It's late."), QStringLiteral("晚了。")}));
}

void TestWordTestEngine::fitPicture_data() {
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("placed");
    // Panel 202 x 202, box 200.
    QTest::newRow("small: natural size, centred") << QSize(100, 50) << QRect(51, 76, 100, 50);
    // A picture bigger than the 200 box is scaled to fit it with its aspect kept, a smaller one
    // keeps its size, and either one is centred in the panel: 400 x 100 halves to 200 x 50 placed
    // at ((202-200)/2, (202-50)/2) = (1, 76).
    QTest::newRow("wide") << QSize(400, 100) << QRect(1, 76, 200, 50);
    QTest::newRow("tall") << QSize(300, 600) << QRect(51, 1, 100, 200);
    QTest::newRow("square") << QSize(401, 401) << QRect(1, 1, 200, 200);
}

void TestWordTestEngine::fitPicture() {
    QFETCH(QSize, picture);
    QFETCH(QRect, placed);
    const PictureRect r = FitPicture(picture.width(), picture.height(), 200, 202, 202);
    QCOMPARE(QRect(r.left, r.top, r.width, r.height), placed);
}

QTEST_GUILESS_MAIN(TestWordTestEngine)
#include "tst_wordtestengine.moc"
