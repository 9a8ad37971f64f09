/*
 * Tests the multiple-choice engine, which asks a word and offers four meanings labelled A to D,
 * one of them right. The Test helper builds the engine over a PracticeFixture and a ScriptedRandom
 * that records every bound. Its start sets sequential or random order through two PxRunSettings
 * boxes and then starts on the list. Asked words leave the pool, and once fewer than four remain
 * the game ends. After that, each further action shows an end message without changing the score
 * or the log.
 */
#include "PracticeFixture.h"
#include "practice/WordChoiceEngine.h"

#include <QtTest>

namespace {

// The fields are declared in the order the engine's constructor needs them built.
struct Test {
    PracticeFixture f;
    ScriptedRandom random;
    WordChoiceEngine engine;

    explicit Test(const QList<PracticeFixture::Row>& rows, QList<int> script = {})
        : f(rows), random(std::move(script)),
          engine(f.state, f.timers, &f.player, f.prompter, random) {}
    // Sequential unless told: the first remaining word is asked.
    void start(bool sequential = true, bool reversed = false) {
        PxRunSettings s;
        s.CheckBox1 = sequential;
        s.CheckBox2 = !sequential;
        engine.setOptions(s);
        engine.setReversed(reversed);
        engine.start(f.list);
    }
    // An end message is counted only when both its text and its caption match.
    int endMessages() const {
        int n = 0;
        for (const auto& m : f.prompter.messages)
            n += m.text == WordChoiceEngine::endMessage() && m.caption == QStringLiteral("提示");
        return n;
    }
};

} // namespace

class TestWordChoiceEngine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fourWordsAskOneQuestion();
    void optionsAreDrawnAroundTheRightMeaning();
    void equalMeaningsStopAfterThousandRedraws();
    void scoringAndLog();
    void skippingScoresNothing();
    void afterTheEndNothingIsScored();
    void showAnswerRecolours();
    void randomOrderAsksEachOnce();
    void reversedAsksTheMeaning();
};

// Four words give exactly one question: after it three remain, so the game ends with one end
// message. Label1 shows the right and wrong counts.
void TestWordChoiceEngine::fourWordsAskOneQuestion() {
    Test t(PracticeFixture::numbered(4));
    t.start();
    QVERIFY(!t.engine.ended());
    QCOMPARE(t.engine.question(), QStringLiteral("w01"));
    QCOMPARE(t.engine.Label1(), QStringLiteral("正确：0   错误：0"));
    t.engine.Answer(t.engine.rightOption());
    QVERIFY(t.engine.ended());
    QCOMPARE(t.endMessages(), 1);
    QCOMPARE(t.engine.Label1(), QStringLiteral("正确：1   错误：0"));
}

void TestWordChoiceEngine::optionsAreDrawnAroundTheRightMeaning() {
    // Draws: A hits the right meaning (m01) once, B hits A's, C hits both,
    // D is fresh; the right option goes to C.
    Test t(PracticeFixture::numbered(6), {0, 1, 1, 2, 1, 2, 3, 4, 2});
    t.start();
    // Each option draws among all six meanings (bound 6) and draws again on the right meaning or
    // one already used: A gets 0 then 1, B 1 then 2, C 1, 2 then 3, and D 4. The last draw, with
    // bound 4, gives 2, which puts the right meaning on the third option.
    QCOMPARE(t.engine.rightOption(), 3);
    QCOMPARE(t.engine.optionTexts()[0], QStringLiteral("A. m02"));
    QCOMPARE(t.engine.optionTexts()[1], QStringLiteral("B. m03"));
    // C's drawn distractor (m04) gave way to the right meaning.
    QCOMPARE(t.engine.optionTexts()[2], QStringLiteral("C. m01"));
    QCOMPARE(t.engine.optionTexts()[3], QStringLiteral("D. m05"));
    QCOMPARE(t.random.bounds, (QList<int>{6, 6, 6, 6, 6, 6, 6, 6, 4}));
}

void TestWordChoiceEngine::equalMeaningsStopAfterThousandRedraws() {
    QList<PracticeFixture::Row> rows;
    for (int i = 0; i < 6; ++i)
        rows.append({QStringLiteral("w%1").arg(i), QStringLiteral("同")});
    // All six words mean 同, so every draw collides with the right meaning.
    Test t(rows);
    t.start();
    // 1 + 1000 draws per option, and the right letter.
    QCOMPARE(t.random.bounds.size(), 4 * 1001 + 1);
    for (const QString& text : t.engine.optionTexts())
        QVERIFY(text.endsWith(QStringLiteral("同")));
    // Every option shows the right meaning: any answer is right.
    t.engine.Answer(t.engine.rightOption() % 4 + 1);
    QCOMPARE(t.engine.rightCount(), 1);
    QCOMPARE(t.engine.wrongCount(), 0);
}

void TestWordChoiceEngine::scoringAndLog() {
    // The script puts m02 to m05 on A to D, then 0 for the right slot, so A becomes m01 and
    // answering 2 is wrong.
    Test t(PracticeFixture::numbered(6), {1, 2, 3, 4, 0});
    t.start();
    QCOMPARE(t.engine.rightOption(), 1);
    const auto options = t.engine.optionTexts();
    QSignalSpy logged(&t.engine, &WordChoiceEngine::logged);
    // A wrong answer logs four lines: the question indented, the right option, the chosen option
    // and a rule of 32 '='. Each line is also emitted through logged.
    t.engine.Answer(2);
    QCOMPARE(t.engine.lastResult(), 0);
    QCOMPARE(t.engine.wrongCount(), 1);
    QCOMPARE(t.engine.log(),
             (QStringList{QStringLiteral("         w01"), QStringLiteral("正确答案：") + options[0],
                          QStringLiteral("您的选择：") + options[1], QString(32, u'=')}));
    QCOMPARE(logged.size(), 4);
    QCOMPARE(t.engine.question(), QStringLiteral("w02"));
    // A right answer logs three lines: the question, the right line with the option's letter and
    // meaning, and an empty line.
    t.engine.Answer(t.engine.rightOption());
    QCOMPARE(t.engine.lastResult(), 1);
    QCOMPARE(t.engine.log().mid(4, 3),
             (QStringList{QStringLiteral("         w02"),
                          QStringLiteral("选择正确：") + t.engine.optionTexts()[0].left(3) +
                              QStringLiteral("m02"),
                          QString()}));
    QCOMPARE(t.engine.Label1(), QStringLiteral("正确：1   错误：1"));
}

// Skipping moves to the next word and takes the skipped word out of the pool, but it scores and
// logs nothing.
void TestWordChoiceEngine::skippingScoresNothing() {
    Test t(PracticeFixture::numbered(5));
    t.start();
    t.engine.NextQuestion();
    QCOMPARE(t.engine.question(), QStringLiteral("w02"));
    QCOMPARE(t.engine.entries(), 4);
    QCOMPARE(t.engine.Label1(), QStringLiteral("正确：0   错误：0"));
    QVERIFY(t.engine.log().isEmpty());
}

// With five words, one answer and one skip leave three, so the game ends with the first end
// message. The two answers and the skip after that each add one more, four in all. The log, score
// and entries stay as they were, and lastResult is -1.
void TestWordChoiceEngine::afterTheEndNothingIsScored() {
    Test t(PracticeFixture::numbered(5));
    t.start();
    t.engine.Answer(1);
    t.engine.NextQuestion();
    QVERIFY(t.engine.ended());
    const QStringList log = t.engine.log();
    const QString score = t.engine.Label1();
    t.engine.Answer(1);
    t.engine.Answer(2);
    t.engine.NextQuestion();
    QCOMPARE(t.endMessages(), 4);
    QCOMPARE(t.engine.log(), log);
    QCOMPARE(t.engine.Label1(), score);
    QCOMPARE(t.engine.lastResult(), -1);
    QCOMPARE(t.engine.entries(), 3);
}

// Showing the answer highlights the right option and disables the button for 1000 ms on the answer
// timer. At 999 ms the highlight is still on, and at 1000 ms it clears.
void TestWordChoiceEngine::showAnswerRecolours() {
    Test t(PracticeFixture::numbered(6));
    t.start();
    t.engine.ShowAnswer();
    QCOMPARE(t.engine.highlighted(), t.engine.rightOption());
    QVERIFY(!t.engine.showAnswerEnabled());
    t.f.timers.advance(999);
    QCOMPARE(t.engine.highlighted(), t.engine.rightOption());
    t.f.timers.advance(1);
    QCOMPARE(t.engine.highlighted(), 0);
    QVERIFY(t.engine.showAnswerEnabled());
    QVERIFY(!t.engine.answerTimer().isActive());
    // A new question ends the highlight at once; the texts are the new ones.
    t.engine.ShowAnswer();
    t.engine.NextQuestion();
    QCOMPARE(t.engine.highlighted(), 0);
    QVERIFY(t.engine.showAnswerEnabled());
    QVERIFY(!t.engine.answerTimer().isActive());
    QVERIFY(t.engine.optionTexts()[t.engine.rightOption() - 1].endsWith(QStringLiteral("m02")));
}

// In random order, each of the eight words is asked at most once. The game ends after five
// questions, when three words remain.
void TestWordChoiceEngine::randomOrderAsksEachOnce() {
    Test t(PracticeFixture::numbered(8), {7, 0, 0, 0, 0, 0, 3, 1, 1, 1, 1, 1, 5});
    t.start(false);
    QSet<QString> asked;
    while (!t.engine.ended()) {
        QVERIFY(!asked.contains(t.engine.question()));
        asked.insert(t.engine.question());
        // Distractors come from the words not yet asked.
        for (const QString& text : t.engine.optionTexts()) {
            // Option texts begin with a three-character letter prefix. Mapping m05 to w05 checks
            // that the distractor's word has not yet been asked, unless it is the current word.
            const QString meaning = text.mid(3);
            QVERIFY(!asked.contains(QStringLiteral("w") + meaning.mid(1)) ||
                    meaning.mid(1) == t.engine.question().mid(1));
        }
        t.engine.Answer(1);
    }
    QCOMPARE(asked.size(), 5);
}

// Reversed, the question is the meaning and the options are words. The word's ttsAudio sound plays
// only after the answer.
void TestWordChoiceEngine::reversedAsksTheMeaning() {
    Test t(PracticeFixture::numbered(5));
    t.f.touch(QStringLiteral("ttsAudio/w01.mp3"));
    t.start(true, true);
    QCOMPARE(t.engine.question(), QStringLiteral("m01"));
    QVERIFY(t.engine.optionTexts()[t.engine.rightOption() - 1].endsWith(QStringLiteral("w01")));
    for (const QString& text : t.engine.optionTexts())
        QVERIFY(text.mid(3).startsWith(u'w'));
    // The word is heard once it has been answered.
    QVERIFY(t.f.player.played.isEmpty());
    t.engine.Answer(t.engine.rightOption());
    QCOMPARE(t.f.player.played, QStringList{t.f.state.AppDir + QStringLiteral("ttsAudio/w01.mp3")});
    QCOMPARE(t.engine.rightCount(), 1);
}

QTEST_GUILESS_MAIN(TestWordChoiceEngine)
#include "tst_wordchoiceengine.moc"
