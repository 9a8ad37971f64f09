/*
 * Drives the practice windows through their widgets and checks what they show and store: the
 * self-test, the word-choice game, the matching game, the spelling game, and the PracticeControls
 * buttons that open them. Each test builds a PracticeFixture of numbered words. Its fake timers,
 * prompter and sound players replace real time, message boxes and audio, so timed effects are
 * stepped with advance() and messages are counted. Windows take the fixture's state and word list,
 * and the tests read both the widgets and the engine behind each window to tie a click to its
 * effect.
 */
#include "common/ui/MarkupLabel.h"
#include "practice/MatchGameEngine.h"
#include "practice/SpellGameEngine.h"
#include "practice/WordChoiceEngine.h"
#include "practice/WordTestEngine.h"
#include "practice/ui/MatchGameWindow.h"
#include "practice/ui/PictureBoard.h"
#include "practice/ui/PracticeControls.h"
#include "practice/ui/SpellGameWindow.h"
#include "practice/ui/WordChoiceWindow.h"
#include "practice/ui/WordTestWindow.h"
#include "unit/practice/PracticeFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// With QUORVEL_SCREENSHOTS set, the windows are saved there to be looked at.
void saveShot(QWidget& w, const QString& name) {
    // An unset or empty variable means no shots are saved, so ordinary runs write no files.
    const QString dir = qEnvironmentVariable("QUORVEL_SCREENSHOTS");
    if (!dir.isEmpty())
        w.grab().save(QDir(dir).filePath(name));
}
} // namespace

class TestPracticeWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void selfTestWindow();
    void choiceWindow();
    void controlsCheckTheList();
    void matchWindow();
    void matchWindowWithTooFewWords();
    void spellWindow();
};

void TestPracticeWindows::selfTestWindow() {
    // The tests expect the numbered words to read w01, w02 and so on, with meanings m01 onward;
    // the first word gets a stress position in its phonetic field.
    QList<PracticeFixture::Row> rows = PracticeFixture::numbered(3);
    rows[0].phonetic = QStringLiteral("1");
    PracticeFixture f(rows);
    f.state.WordListName = QStringLiteral("俄语四级");
    WordTestWindow w(f.state, f.db(), f.list, f.timers, &f.player, f.prompter);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.windowTitle(), QStringLiteral("单词测试"));
    QCOMPARE(w.Label1->text(), QStringLiteral("当前课程：《俄语四级》"));
    QCOMPARE(w.Label3->text(), QStringLiteral("单词总数：3  学习单词：0  "));
    QCOMPARE(w.JanMarkupLabel1->text1(), QStringLiteral("w01"));
    // Russian: the stress goes on the word, nothing under it.
    QCOMPARE(w.JanMarkupLabel1->accentText(), QStringLiteral("1"));
    QVERIFY(w.JanMarkupLabel1->showAccent());
    QCOMPARE(w.YB_Label->text1(), QString());
    // Before any answer, only the first step button is shown and sound is disabled.
    QVERIFY(w.ImageButton01->isVisible());
    QVERIFY(!w.ImageButton03->isVisible());
    QVERIFY(!w.Sound_Btn->isEnabled());
    saveShot(w, QStringLiteral("selftest.png"));

    // Each image button moves the self-test one step: 01 reveals the meaning and the next buttons,
    // 04 records level C for the first word (id 101), and 05 moves on and clears the meaning.
    QTest::mouseClick(w.ImageButton01, Qt::LeftButton);
    QVERIFY(w.ImageButton03->isVisible() && w.ImageButton04->isVisible());
    QVERIFY(!w.ImageButton01->isVisible());
    QCOMPARE(w.MeanLabel->text(), QStringLiteral("m01"));
    QTest::mouseClick(w.ImageButton04, Qt::LeftButton);
    QVERIFY(w.ImageButton05->isVisible());
    QCOMPARE(f.levelOf(101), QStringLiteral("C"));
    QTest::mouseClick(w.ImageButton05, Qt::LeftButton);
    QCOMPARE(w.JanMarkupLabel1->text1(), QStringLiteral("w02"));
    QCOMPARE(w.MeanLabel->text(), QString());

    // Keypad 1 wherever the focus is: remembered and right, level A.
    w.CheckBox2->setFocus();
    // The key is handled on release, and only with the keypad modifier, even while a check box
    // holds the focus.
    QTest::keyRelease(w.CheckBox2, Qt::Key_1, Qt::KeypadModifier);
    QCOMPARE(f.levelOf(102), QStringLiteral("A"));
    QCOMPARE(w.JanMarkupLabel1->text1(), QStringLiteral("w03"));
    // A 1 of the main keyboard is no keypad key.
    QTest::keyRelease(w.CheckBox2, Qt::Key_1);
    QCOMPARE(w.JanMarkupLabel1->text1(), QStringLiteral("w03"));
    // Keypad plus ends the test, and the end message goes to the prompter.
    QTest::keyRelease(w.CheckBox2, Qt::Key_Plus, Qt::KeypadModifier);
    QVERIFY(w.engine().ended());
    QCOMPARE(f.prompter.messages.last().text, WordTestEngine::endMessage());

    // The boxes are saved as the controls hold them.
    w.Random_Rdo->setChecked(true);
    w.CheckBox7->setChecked(true);
    QTest::mouseClick(w.Save_Btn, Qt::LeftButton);
    // Reads the settings back from the game ini in the app folder, so the check is made against
    // what was written, not against what the window holds.
    const TestRunSettings saved = GameIni(f.state.AppDir).readTestRun();
    // The random radio button is stored as display style 1, and CheckBox7 as the phonetic switch.
    QCOMPARE(saved.DispStyle, 1);
    QVERIFY(saved.DispPhoneticSymbol);
    QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    QVERIFY(!w.isVisible());
}

void TestPracticeWindows::choiceWindow() {
    PracticeFixture f(PracticeFixture::numbered(6), 1);
    // One background picture file is created, so the window must find exactly one.
    f.touch(QStringLiteral("Pic1/Back.jpg"));
    WordChoiceWindow w(f.state, f.list, f.timers, &f.player, f.prompter);
    QCOMPARE(w.Direction1_Rdo->text(), QStringLiteral("英语选汉语"));
    QCOMPARE(w.Direction2_Rdo->text(), QStringLiteral("汉语选英语"));
    QVERIFY(w.Direction2_Rdo->isEnabled());
    QCOMPARE(w.backgroundPictures().size(), 1);
    // Ticking CheckBox1 must untick CheckBox2.
    w.CheckBox1->click();
    QVERIFY(!w.CheckBox2->isChecked());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.windowTitle(), QStringLiteral("单词选选看"));
    QCOMPARE(w.JanMarkupLabel5->text1(), QStringLiteral("w01"));
    // rightOption counts from 1, hence the minus one; each option label carries a three-character
    // prefix before the meaning.
    const int right = w.engine().rightOption();
    QCOMPARE(w.Options[right - 1]->text1().mid(3), QStringLiteral("m01"));
    // A double click answers: the score shows one right, the log records it, and the next word,
    // w02, is shown.
    QTest::mouseDClick(w.Options[right - 1], Qt::LeftButton);
    QCOMPARE(w.Label1->text(), QStringLiteral("正确：1   错误：0"));
    QVERIFY(w.Log_Mmo->toPlainText().contains(QStringLiteral("选择正确：")));
    QCOMPARE(w.JanMarkupLabel5->text1(), QStringLiteral("w02"));
    // 查看答案 turns the right option red for a second.
    QTest::mouseClick(w.SpeedButton6, Qt::LeftButton);
    // The red lasts one simulated second on the fake timers, and the button stays disabled until
    // then.
    const int shown = w.engine().rightOption();
    QCOMPARE(w.Options[shown - 1]->fontColor(), QColor(Qt::red));
    QVERIFY(!w.SpeedButton6->isEnabled());
    f.timers.advance(1000);
    QCOMPARE(w.Options[shown - 1]->fontColor(), QColor(Qt::black));
    QVERIFY(w.SpeedButton6->isEnabled());
    // The other direction from the next question on.
    w.Direction2_Rdo->setChecked(true);
    // The direction change takes effect on the next question, so the prompt becomes the third
    // word's meaning, m03.
    QTest::mouseClick(w.SpeedButton4, Qt::LeftButton);
    QCOMPARE(w.JanMarkupLabel5->text1(), QStringLiteral("m03"));
    saveShot(w, QStringLiteral("choice.png"));
}

void TestPracticeWindows::controlsCheckTheList() {
    PracticeFixture f(PracticeFixture::numbered(3));
    QWidget window;
    auto* page = new QWidget(&window);
    new QVBoxLayout(page);
    // The controls start without a data module, so the first click finds no database.
    PracticeControls controls(f.state, f.prompter, f.timers, &window);
    controls.addButtons(page);
    QVERIFY(controls.SBtn_WordTest->isEnabled());
    QVERIFY(controls.SBtn_WordChoice->isEnabled());
    QVERIFY(controls.SBtn_LLK->isEnabled());
    QVERIFY(controls.SBtn_PPK->isEnabled());
    // Without a database nothing opens.
    controls.SBtn_WordTest->click();
    QCOMPARE(f.prompter.messages.size(), 1);
    QCOMPARE(f.prompter.messages.first().caption, QStringLiteral("提示"));
    QCOMPARE(f.prompter.messages.first().text,
             QStringLiteral("词库没有打开或单词太少, 不适合测试, 请重新选择   "));
    // With the data module set, three words still fall short for the choice game, which adds a
    // second message.
    controls.setDataModule(&f.dm);
    // Three words are too few to choose from.
    controls.SBtn_WordChoice->click();
    QCOMPARE(f.prompter.messages.size(), 2);
    // Enough for the self-test: the window opens and closes.
    bool opened = false;
    // The dialog is accepted from a zero-delay timer with the window as context, so this runs once
    // control returns to the event loop and is dropped if the window is gone first.
    connect(&controls, &PracticeControls::windowOpened, this, [&](QWidget* w) {
        opened = true;
        QTimer::singleShot(0, w, [w] { static_cast<QDialog*>(w)->accept(); });
    });
    controls.SBtn_WordTest->click();
    QVERIFY(opened);
    // No further message appears, so the self-test accepted three words.
    QCOMPARE(f.prompter.messages.size(), 2);
}

void TestPracticeWindows::matchWindow() {
    PracticeFixture f(PracticeFixture::numbered(30));
    FakeEffectPlayer effects;
    MatchGameWindow w(f.state, f.list, f.timers, &f.player, &effects, f.prompter);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // dealt reports whether cards were laid out; thirty words are enough.
    QVERIFY(w.dealt());
    QCOMPARE(w.windowTitle(), QStringLiteral("单词连连看"));
    QCOMPARE(w.Label1->text(), QStringLiteral("第1关  剩余时间:"));
    // The fixed layout: words on top, the meaning of card k in card 21 - k.
    const QString word = w.Cards[0]->text();
    // Card k pairs with card 21 − k, so index 0 meets index 19, and a meaning reads m followed by
    // its word's number.
    QCOMPARE(w.Cards[19]->text(), QStringLiteral("m") + word.mid(1));
    QTest::mouseClick(w.Cards[0], Qt::LeftButton);
    QTest::mouseClick(w.Cards[19], Qt::LeftButton);
    QVERIFY(!w.Cards[0]->isVisible());
    QVERIFY(!w.Cards[19]->isVisible());
    // Each card click plays Click.wav through the effect player, once per card.
    QCOMPARE(effects.played,
             (QStringList{QStringLiteral("Click.wav"), QStringLiteral("Click.wav")}));
    // A right press on the board brings card 1 back.
    QTest::mouseClick(w.Board, Qt::RightButton, {}, QPoint(10, 10));
    QVERIFY(w.Cards[0]->isVisible());
    saveShot(w, QStringLiteral("match.png"));
    f.timers.advance(1000);
    // After one simulated second, the time bar must be at or below 118000.
    QVERIFY(w.ProgressBar1->value() <= 118000);
}

void TestPracticeWindows::matchWindowWithTooFewWords() {
    QList<PracticeFixture::Row> rows = PracticeFixture::numbered(30);
    // Rows 9 to 29 lose their meaning, which leaves nine usable words, too few to deal.
    for (int i = 9; i < 30; ++i)
        rows[i].meaning = QVariant();
    PracticeFixture f(rows);
    // No effect player is passed, and the window must cope with the null.
    MatchGameWindow w(f.state, f.list, f.timers, &f.player, nullptr, f.prompter);
    w.show();
    QVERIFY(!w.dealt());
    QCOMPARE(f.prompter.messages.size(), 1);
    QCOMPARE(f.prompter.messages.first().text, MatchGameEngine::tooFewMessage());
    // The window closes itself after the message, possibly later, so the check retries.
    QTRY_VERIFY(!w.isVisible());
}

void TestPracticeWindows::spellWindow() {
    // With two words, the game opens on the second, дом, which has three letters: tiles 0 to 2
    // show and tile 3 is hidden.
    PracticeFixture f({{QStringLiteral("кот"), QStringLiteral("猫")},
                       {QStringLiteral("дом"), QStringLiteral("房子")}});
    FakeEffectPlayer effects;
    SpellGameWindow w(f.state, f.list, f.timers, &f.player, &effects, f.prompter);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.started());
    QCOMPARE(w.windowTitle(), QStringLiteral("单词排排看"));
    QCOMPARE(w.engine().word(), QStringLiteral("дом"));
    QVERIFY(w.Tiles[0]->isVisible() && w.Tiles[2]->isVisible() && !w.Tiles[3]->isVisible());
    QVERIFY(!w.LabelWord->isVisible());
    QVERIFY(w.Btn_Next->isEnabled());
    QVERIFY(!w.Btn_Prior->isEnabled());
    // Dragging a tile with the mouse moves it by the pointer's movement.
    QLabel* tile = w.Tiles[0];
    const QPoint start = tile->pos();
    // A press at (5,5) and a move to (25,15) make a drag of 20 to the right and 10 down.
    QTest::mousePress(tile, Qt::LeftButton, {}, QPoint(5, 5));
    // Built by hand so that the move reports the left button as held, which the drag needs.
    QMouseEvent move(QEvent::MouseMove, QPointF(25, 15), tile->mapToGlobal(QPointF(25, 15)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tile, &move);
    QTest::mouseRelease(tile, Qt::LeftButton, {}, QPoint(25, 15));
    // Tiles[0] is engine tile 1; the engine's record and the widget both move by the same offset,
    // and the drop plays Water.wav once.
    QCOMPARE(w.engine().tile(1).left, start.x() + 20);
    QCOMPARE(w.engine().tile(1).top, start.y() + 10);
    QCOMPARE(tile->pos(), start + QPoint(20, 10));
    QCOMPARE(effects.played, QStringList{QStringLiteral("Water.wav")});
    // Auto shows the word for 1.5 simulated seconds, then hides it.
    QTest::mouseClick(w.Btn_Auto, Qt::LeftButton);
    QVERIFY(w.LabelWord->isVisible());
    QCOMPARE(w.LabelWord->text(), QStringLiteral("дом"));
    saveShot(w, QStringLiteral("spell.png"));
    f.timers.advance(1500);
    QVERIFY(!w.LabelWord->isVisible());
    // Next goes on to the other word, кот.
    QTest::mouseClick(w.Btn_Next, Qt::LeftButton);
    QCOMPARE(w.engine().word(), QStringLiteral("кот"));
}

QTEST_MAIN(TestPracticeWindows)
#include "tst_practicewindows.moc"
