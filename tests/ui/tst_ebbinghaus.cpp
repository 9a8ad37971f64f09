/*
 * Qt Test cases for the learning plan on the main window, driven through the PlanWindow fixture's
 * state, prompter, fake clock, fake voices and plan settings. DayFour builds a 60-word, 20-day
 * plan and moves the clock to day 4, so the window opens with the review window already showing.
 * The tests check what that window says and what OK, Cancel and closing the main window each store
 * and open. They also check the unit menu's captions and the word lists its items load, the lesson
 * menu before and after a list is open, and grouping a list by the jump number.
 */
#include "PlanWindowFixture.h"
#include "learning/ui/WordCardPanel.h"
#include "plan/ui/ReviewWindow.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QtTest>

class TestEbbinghaus : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startUpWithAPlanAsksFirst();
    void unitMenuOpensUnits();
    void closingTheWindowAnswersCancel();
    void startUpWithoutAPlanOpensTheList();
    void reviewButtonOnlyShows();
    void lessonMenuFollowsTheList();
    void groupingTakesTheJumpNumber();
};

namespace {

// Receives the URLs the program asks the desktop to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public Q_SLOTS:
    void open(const QUrl& url) { urls.append(url); }
};

// Inclusive on both ends, with numbers padded to two digits; words(13, 16) gives w13, w14, w15 and
// w16, the names the tests expect from a numbered list.
QStringList words(int from, int to) {
    QStringList list;
    for (int i = from; i <= to; ++i)
        list << QStringLiteral("w%1").arg(i, 2, 10, QLatin1Char('0'));
    return list;
}

// Sixty words, a 20-day plan (units of four) made on 1 March, and today the
// plan's day 4: units 1 and 3 come back, unit 4 is new and unit 2 (day 3's
// review) was missed.
struct DayFour : PlanWindow {
    // The plan and today's date must both be set before show(), because the review window is
    // expected to be visible as soon as the fixture is built.
    DayFour() : PlanWindow(numbered(60)) {
        generatePlan(20, QDate(2024, 3, 1));
        clock.setToday(QDate(2024, 3, 4));
        show();
    }
    // Null when no review window was made, which is the case with no plan (see
    // startUpWithoutAPlanOpensTheList).
    ReviewWindow* review() const { return w->planControls().reviewWindow(); }
    QMenu* unitMenu() const { return w->findChild<QMenu*>(QStringLiteral("WordUnit_PopMenu")); }
};

// A right-button click in one third of the card's panel.
void rightClickCard(PlanWindow& t, int third) {
    WordCardPanel* card = t.w->card();
    QWidget* panel = card->panel();
    // Aims at the middle of the chosen third: third 0, 1 and 2 give 1/6, 3/6 and 5/6 of the width,
    // so with a 300-pixel panel, third 2 lands at x = 250.
    const QPoint inPanel(panel->width() * (2 * third + 1) / 6, panel->height() / 2);
    // The event is sent to the card, so its position is converted from panel to card coordinates,
    // and the global position is taken from the card.
    const QPoint at = panel->mapTo(card, inPanel);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, card->mapToGlobal(at));
    QCoreApplication::sendEvent(card, &event);
}

} // namespace

void TestEbbinghaus::startUpWithAPlanAsksFirst() {
    DayFour t;
    ReviewWindow* review = t.review();
    QVERIFY(review && review->isVisible());
    QCOMPARE(review->windowTitle(), QStringLiteral("艾宾浩斯背单词"));
    QVERIFY(review->isModal());
    QVERIFY(review->Label1->wordWrap());
    QVERIFY(review->OK_Btn->isDefault());
    QCOMPARE(review->Label1->text(),
             QStringLiteral("您上一次学习的书是：《四级》单词显示模式： 正序\n"
                            "\n已经进入第4天, 继续努力哟！"));
    const QStringList memo = review->Memo1->toPlainText().split(QLatin1Char('\n'));
    // Units hold four words each, so units 1 and 3 make 8 words to review, unit 4 adds 4 new ones,
    // and the missed unit 2 adds 4 more.
    QCOMPARE(memo.value(0), QStringLiteral("☆☆ 今天需要复习的单词：8"));
    QVERIFY(memo.contains(QStringLiteral("★★ 今天新学习的单词：4")));
    QVERIFY(memo.contains(QStringLiteral("◇◇ 前几天漏掉的单词：4")));
    QCOMPARE(t.state.PlanDay, 4);
    // It asks before any list opens, and without a loop of its own: the
    // window was shown and the test goes on while it asks.
    QVERIFY(t.listWords().isEmpty());

    review->OK_Btn->click();
    QVERIFY(!review->isVisible());
    // Today's new unit, and the day kept as studied.
    QCOMPARE(t.listWords(), words(13, 16));
    QCOMPARE(t.state.JanWord.Word, QStringLiteral("w13"));
    QVERIFY(t.find<QAbstractButton>("Run_Btn")->isEnabled());
    QCOMPARE(t.planValue(QStringLiteral("LearnSet"), QStringLiteral("LastStudyDay")),
             QStringLiteral("4"));
    QVERIFY(t.wordVoice.stops > 0 && t.meaningVoice.stops > 0);
    // Nothing missed any more: no catch-up entry.
    QVERIFY(!PlanWindow::captions(t.unitMenu()).contains(QStringLiteral("  补习")));
    QVERIFY(t.prompter.messages.isEmpty());
}

void TestEbbinghaus::unitMenuOpensUnits() {
    DayFour t;
    QMenu* menu = t.unitMenu();
    // Units due for review carry ☆ and today's new unit carries ★. Units 5 to 20 are right-aligned
    // in six characters, so unit 7 reads "     7".
    QStringList expected = {"  ☆☆", "  ★☆", "全部单词  ", "☆   1", "     2", "☆   3", "★   4"};
    for (int unit = 5; unit <= 20; ++unit)
        expected << QStringLiteral("%1").arg(unit, 6);
    expected << "-"
             << "  补习"
             << "-"
             << "设置(&S)";
    QCOMPARE(PlanWindow::captions(menu), expected);
    // Dismisses the still-open review window so the context menus below can pop up.
    t.review()->reject();

    // The card's right third shows it, the middle the lesson menu.
    rightClickCard(t, 2);
    QTRY_VERIFY(menu->isVisible());
    menu->hide();
    rightClickCard(t, 1);
    QMenu* lessons = t.w->findChild<QMenu*>(QStringLiteral("Lesson_PopMenu"));
    QTRY_VERIFY(lessons->isVisible());
    lessons->hide();

    // ☆☆ is the review units 1 and 3, ★☆ adds the new unit 4, unit 7 is w25 to w28, the catch-up
    // item loads the missed unit 2 (w05 to w08), and the last item loads all 60 words.
    const struct {
        const char* caption;
        QStringList words;
    } cases[] = {
        {"  ☆☆", words(1, 4) + words(9, 12)},
        {"  ★☆", words(1, 4) + words(9, 16)},
        {"★   4", words(13, 16)},
        {"     7", words(25, 28)},
        {"  补习", words(5, 8)},
        {"全部单词  ", words(1, 60)},
    };
    for (const auto& c : cases) {
        const int stops = t.wordVoice.stops;
        QAction* item = PlanWindow::item(menu, QString::fromUtf8(c.caption));
        QVERIFY2(item, c.caption);
        item->trigger();
        QVERIFY(item->isChecked());
        QCOMPARE(t.listWords(), c.words);
        // Each menu choice stops the word voice exactly once.
        QCOMPARE(t.wordVoice.stops, stops + 1);
    }

    UrlCatcher catcher;
    // Routes file URLs opened through QDesktopServices to the catcher instead of the desktop, and
    // the handler is removed right after so later code is not caught.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    PlanWindow::item(menu, QStringLiteral("设置(&S)"))->trigger();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(catcher.urls.size(), 1);
    QCOMPARE(catcher.urls.first().toLocalFile(), WordUnitIniPath(t.state.AppDir));
    QVERIFY(t.prompter.messages.isEmpty());
}

void TestEbbinghaus::closingTheWindowAnswersCancel() {
    DayFour t;
    QVERIFY(t.review()->isVisible());
    // What --exit-after does: the window closes the normal way.
    QVERIFY(t.w->close());
    QVERIFY(!t.review()->isVisible());
    QCOMPARE(t.planValue(QStringLiteral("LearnSet"), QStringLiteral("LastStudyDay")),
             QStringLiteral("0"));
    QVERIFY(t.listWords().isEmpty());
    IniFile ini(t.state.AppDir + QStringLiteral("Quorvel.ini"));
    QCOMPARE(ini.readInteger(QStringLiteral("Run"), QStringLiteral("StyleType"), -1), 1);
    QCOMPARE(ini.readInteger(QStringLiteral("Run"), QStringLiteral("RunTimes"), -1), 1);
}

void TestEbbinghaus::startUpWithoutAPlanOpensTheList() {
    // No plan is generated, so startup opens the whole list directly and the plan button stays
    // disabled.
    PlanWindow t(PlanWindow::numbered(3), {{QStringLiteral("StyleType"), QStringLiteral("1")}});
    t.show();
    QVERIFY(!t.w->planControls().reviewWindow());
    QCOMPARE(t.listWords(), words(1, 3));
    QCOMPARE(t.state.StyleType, 1);
    QVERIFY(!t.find<QAbstractButton>("EEbb_Btn")->isEnabled());
    QVERIFY(t.prompter.messages.isEmpty());
}

void TestEbbinghaus::reviewButtonOnlyShows() {
    PlanWindow t(PlanWindow::numbered(60));
    t.generatePlan(20, QDate(2024, 3, 1));
    // StyleType 0 is written before show(), so startup does not raise the review window on day 6;
    // the button must open it instead.
    IniFile(t.state.AppDir + QStringLiteral("Quorvel.ini"))
        .writeString(QStringLiteral("Run"), QStringLiteral("StyleType"), QStringLiteral("0"));
    t.clock.setToday(QDate(2024, 3, 6));
    t.show();
    QCOMPARE(t.listWords().size(), 60);
    auto* button = t.find<QAbstractButton>("EEbb_Btn");
    QVERIFY(button->isEnabled());
    QCOMPARE(button->toolTip(), QStringLiteral("学习进度"));
    // The unit menu is today's whether or not the window was seen.
    QVERIFY(PlanWindow::captions(t.w->findChild<QMenu*>(QStringLiteral("WordUnit_PopMenu")))
                .contains(QStringLiteral("★   6")));

    // The unit menu checked above already marks unit 6 as new, although the review window has not
    // been seen yet.
    button->click();
    ReviewWindow* review = t.w->planControls().reviewWindow();
    QVERIFY(review && review->isVisible());
    QVERIFY(review->Label1->text().endsWith(QStringLiteral("已经进入第6天, 继续努力哟！")));
    // Cancel stores nothing, leaving LastStudyDay at "0"; the second opening with OK then stores
    // 6.
    review->Cancel_Btn->click();
    QCOMPARE(t.planValue(QStringLiteral("LearnSet"), QStringLiteral("LastStudyDay")),
             QStringLiteral("0"));
    button->click();
    review->OK_Btn->click();
    // OK keeps the day; the list stays as it was.
    QCOMPARE(t.planValue(QStringLiteral("LearnSet"), QStringLiteral("LastStudyDay")),
             QStringLiteral("6"));
    QCOMPARE(t.listWords().size(), 60);
}

void TestEbbinghaus::lessonMenuFollowsTheList() {
    QList<PlanWindow::Row> rows;
    // Codes are Z, a two-digit lesson number and a three-digit item. Z03999 is the code that the
    // lesson 3 check below expects to fall outside its range.
    for (const char* code : {"Z01001", "Z01002", "Z02001", "Z02002", "Z03001", "Z03999"}) {
        PlanWindow::Row row{QStringLiteral("l") + QLatin1String(code)};
        row.lesson = QLatin1String(code);
        row.isLesson = true;
        rows << row;
    }
    rows << PlanWindow::Row{QStringLiteral("word")};
    PlanWindow t(rows, {{QStringLiteral("StyleType"), QStringLiteral("0")},
                        {QStringLiteral("SortStyle"), QStringLiteral("3")}});
    // Builds the window without show(), so the lesson menu is seen before any list opens; reset()
    // destroys it before show() builds another.
    t.w = std::make_unique<MainWindow>(t.state, t.prompter, &t.timers);
    // Twenty lessons until a list is open.
    QMenu* menu = t.w->findChild<QMenu*>(QStringLiteral("Lesson_PopMenu"));
    QStringList captions = PlanWindow::captions(menu);
    // One "all lessons" item, lessons 1 to 20, and a separator after each fifth lesson (5, 10, 15
    // and 20), which makes 26.
    QCOMPARE(captions.size(), 1 + 20 + 5);
    QCOMPARE(captions.first(), QStringLiteral("全部课程"));
    // Lesson 20 is a multiple of five: a separator follows it as well.
    QCOMPARE(captions.at(captions.size() - 2), QStringLiteral("第 20 课"));
    QCOMPARE(captions.last(), QStringLiteral("-"));
    t.w.reset();

    t.show();
    menu = t.w->findChild<QMenu*>(QStringLiteral("Lesson_PopMenu"));
    // Once the list is open, the menu holds only the lessons the list contains: 1, 2 and 3.
    QCOMPARE(PlanWindow::captions(menu),
             (QStringList{"全部课程", "-", "第 1 课", "第 2 课", "第 3 课"}));
    const int stops = t.meaningVoice.stops;
    PlanWindow::item(menu, QStringLiteral("第 2 课"))->trigger();
    QCOMPARE(t.listWords(), (QStringList{"lZ02001", "lZ02002"}));
    QCOMPARE(t.meaningVoice.stops, stops + 1);
    // Both bounds are left out.
    PlanWindow::item(menu, QStringLiteral("第 3 课"))->trigger();
    QCOMPARE(t.listWords(), QStringList{"lZ03001"});
    // All lessons of a list whose condition has no "True" are every word.
    PlanWindow::item(menu, QStringLiteral("全部课程"))->trigger();
    // Seven rows: the six lesson rows and the plain word.
    QCOMPARE(t.listWords().size(), 7);
    QVERIFY(t.prompter.messages.isEmpty());
}

void TestEbbinghaus::groupingTakesTheJumpNumber() {
    // Ten numbered words w01 to w10, with no plan, so no review window gets in the way.
    PlanWindow t(PlanWindow::numbered(10), {{QStringLiteral("StyleType"), QStringLiteral("0")}});
    t.show();
    t.w->pages()->setCurrentIndex(MainWindow::ExportPageIndex);
    auto* group = t.find<QToolButton>("WordUnit_Btn");
    QVERIFY(group && group->isEnabled());
    QCOMPARE(group->toolTip(), QStringLiteral("单词分组"));
    auto* jump = t.find<QLineEdit>("JumpTo_Edt");
    // A jump number that is not an integer gives exactly one message and writes no unit file.
    jump->setText(QStringLiteral("abc"));
    group->click();
    QCOMPARE(t.prompter.messages.size(), 1);
    QCOMPARE(t.prompter.messages.first().text, QStringLiteral("请输入大于0的整数！"));
    QVERIFY(!QFile::exists(WordUnitIniPath(t.state.AppDir)));
    // Ten words in six units: units of two, the last word alone at the end.
    jump->setText(QStringLiteral("6"));
    group->click();
    // The first unit is read under the key "Unit 1" and later ones under bare numbers, as the
    // grouping stores them.
    QCOMPARE(t.planValue(QStringLiteral("WordUnit"), QStringLiteral("Unit 1")),
             QStringLiteral("w01-w02"));
    QCOMPARE(t.planValue(QStringLiteral("WordUnit"), QStringLiteral("5")),
             QStringLiteral("w09-w10"));
    QCOMPARE(t.planValue(QStringLiteral("WordUnit"), QStringLiteral("6")),
             QStringLiteral("w10-w10"));
}

QTEST_MAIN(TestEbbinghaus)
#include "tst_ebbinghaus.moc"
