/*
 * Drives the word-list selection dialog from the plan window and checks what it leaves behind: the
 * stored filter condition, the chosen list, the sort order, the rows of the current list, and the
 * learning-plan settings. The dialog is opened with F9 through the real window, and its controls
 * are then worked by clicks, key presses or typing, so that each field's change handling runs.
 * Each test builds its own PlanWindow with its own words and settings, so no state carries from
 * one test to the next. The filter test checks the condition text directly and needs no window.
 */
#include "PlanWindowFixture.h"
#include "plan/ui/ListFilters.h"
#include "plan/ui/ReviewWindow.h"
#include "plan/ui/SelectWordDialog.h"
#include "store/ListStatements.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>
#include <QtTest>

// Lets ListFilters be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(ListFilters)

class TestSelectWord : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void filterTextsAreThoseAcceptedAtStart_data();
    void filterTextsAreThoseAcceptedAtStart();
    void listPageOpensAFilteredList();
    void keyboardChoosesAPersonalList();
    void planFieldsFollowEachOther();
    void generateViewAndStartLearning();
    void randomOrderNumbersTheWords();
};

namespace {

// Sends F9 to the focused widget when it belongs to the main window, and otherwise to the window
// itself. It returns the dialog the plan controls hold, or null when none opened, and only warns
// if the dialog is never exposed, so callers check the pointer themselves.
SelectWordDialog* openDialog(PlanWindow& t) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == t.w.get() ? focus : t.w.get(), Qt::Key_F9);
    SelectWordDialog* dialog = t.w->planControls().selectWordDialog();
    if (dialog && !QTest::qWaitForWindowExposed(dialog))
        qWarning("dialog not shown");
    return dialog;
}

// Flattens the dialog's entries into index and name pairs so that a whole list can be compared in
// one QCOMPARE.
QList<QPair<int, QString>> entryList(const SelectWordDialog& d) {
    QList<QPair<int, QString>> list;
    for (const WordListEntry& e : d.entries())
        list.append({e.index, e.name});
    return list;
}

// Clears the field with select-all and Backspace, then types, so that every edit goes through key
// events as a user's would. With empty text the field is simply left empty.
void typeInto(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// Returns words per day, days and the slider value, in that order. The slider is expected to match
// the first field.
QStringList fields(const SelectWordDialog& d) {
    return {d.Edit2->text(), d.Edit3->text(), QString::number(d.janTracker1->value())};
}

} // namespace

// Each row pairs a ListFilters value with the exact condition text it must produce. The test then
// requires that same text to pass the startup check unchanged.
void TestSelectWord::filterTextsAreThoseAcceptedAtStart_data() {
    QTest::addColumn<ListFilters>("filters");
    QTest::addColumn<QString>("condition");
    auto level = [](int item) {
        ListFilters f;
        f.learnLevel = item;
        return f;
    };
    // Default filters produce an empty condition, so nothing is appended to the query.
    QTest::newRow("none") << ListFilters{} << QString();
    const char* const levels[] = {" and LearnLevel =  'A'", " and LearnLevel =  'B'",
                                  " and LearnLevel =  'C'", " and LearnLevel <> 'A'",
                                  " and LearnLevel <> 'C'", " and LearnLevel <> 'B'"};
    // Choice i of LearnLevelChoices is expected to give levels[i]. Indices 3 to 5 are the negated
    // forms, and they do not follow the order of 0 to 2.
    for (int i = 0; i < 6; ++i)
        QTest::addRow("level %s", qPrintable(LearnLevelChoices().at(i)))
            << level(i) << QString::fromLatin1(levels[i]);
    // Level 1 gives 'B'. A show count of 0 still appears as "ShowCount <= 0", so zero counts as a
    // real limit here and does not switch the filter off.
    ListFilters all = level(1);
    all.modifiedOnly = true;
    all.maxShowCount = 0;
    all.maxFrequencyLevel = 20;
    all.minLength = 5;
    QTest::newRow("every filter, the ends of the counts")
        << all
        << QStringLiteral(" and LearnLevel =  'B' and IsChanged = True and ShowCount <= 0 and "
                          "WordFrequencyLevel <= 20 and Length >= 5");
    ListFilters counts;
    counts.maxShowCount = 13;
    counts.minLength = 0;
    // Setting only the counts leaves the level part out, and a minimum length of 0 is still
    // written as "Length >= 0".
    QTest::newRow("counts only") << counts
                                 << QStringLiteral(" and ShowCount <= 13 and Length >= 0");
}

void TestSelectWord::filterTextsAreThoseAcceptedAtStart() {
    QFETCH(ListFilters, filters);
    QFETCH(QString, condition);
    QCOMPARE(ListFilterCondition(filters), condition);
    // What the dialog writes comes back from the settings file unchanged.
    const LastWordSetCheck check = CheckLastWordSetCondition(condition);
    QVERIFY(check.accepted);
    QCOMPARE(check.condition, condition);
}

void TestSelectWord::listPageOpensAFilteredList() {
    // Five of the six words are in the list that opens. The last word, given only list 9, is not
    // counted, which is why Label3 reports 5.
    PlanWindow t({{QStringLiteral("банк"), QStringLiteral("A")},
                  {QStringLiteral("бар"), QStringLiteral("B")},
                  {QStringLiteral("бег")},
                  {QStringLiteral("бот"), QStringLiteral("C")},
                  {QStringLiteral("вода"), QStringLiteral("B")},
                  {QStringLiteral("дом"), QStringLiteral("B"), {9}}},
                 {{QStringLiteral("StyleType"), QStringLiteral("0")},
                  {QStringLiteral("WordListName"), QStringLiteral("四级")}});
    t.show();
    QCOMPARE(t.listWords().size(), 5);
    SelectWordDialog* d = openDialog(t);
    QVERIFY(d);
    QVERIFY(d->isModal());
    QCOMPARE(d->windowTitle(), QStringLiteral("选择单词"));
    // Two system names stored: the personal lists keep 17 to 20.
    QCOMPARE(entryList(*d), (QList<QPair<int, QString>>{{0, QStringLiteral("四级")},
                                                        {1, QStringLiteral("六级")},
                                                        {17, QStringLiteral("My List 1")},
                                                        {18, QStringLiteral("My List 2")},
                                                        {19, QStringLiteral("My List 3")},
                                                        {20, QStringLiteral("My List 4")}}));
    // The plan page's combo box is expected to hold the same six entries as the word-list combo
    // box.
    QCOMPARE(d->EbbComboBox->count(), 6);
    QCOMPARE(d->PageControl1->currentIndex(), 0);
    QVERIFY(d->SelectWordList_Rdo->isChecked());
    QVERIFY(d->SelectWords_Rdo->isEnabled());
    QVERIFY(!d->GRETestTimes_Chk->isEnabled() && !d->GRETestTimes_Cbo->isEnabled());
    QCOMPARE(d->WordList_Cbo->currentText(), QStringLiteral("四级"));
    QCOMPARE(d->Label3->text(), QStringLiteral("本词库共有5个单词"));
    QVERIFY(d->OK_Btn->isEnabled());
    // List 0 has no lessons: "课程" is off and the first order chosen.
    auto* lessons = d->findChild<QRadioButton*>(QStringLiteral("Order_Grp_3"));
    QCOMPARE(lessons->text(), QStringLiteral("课程"));
    QVERIFY(!lessons->isEnabled());
    QVERIFY(d->findChild<QRadioButton*>(QStringLiteral("Order_Grp_0"))->isChecked());
    QCOMPARE(d->LearnLevel_Cbo->currentText(), QStringLiteral("模糊或新词"));

    // With the level box ticked and its default choice, index 3, the stored condition is " and
    // LearnLevel <> 'A'". The unit choice narrows the list, but it is not part of the stored
    // condition.
    d->LearnLevel_Chk->setChecked(true);
    d->Unit_Chk->setChecked(true);
    d->Unit_Cbo->setCurrentIndex(d->Unit_Cbo->findText(QStringLiteral("Б")));
    auto* descending = d->findChild<QRadioButton*>(QStringLiteral("Order_Grp_1"));
    QCOMPARE(descending->text(), QStringLiteral("逆序Я--А"));
    descending->click();
    d->OK_Btn->click();
    QVERIFY(!d->isVisible());

    // Order_Grp_1 is stored as SortStyle 1. The list keeps index 0 and name "四级" because the list
    // combo box was not touched.
    QCOMPARE(t.state.StyleType, 0);
    QCOMPARE(t.state.SortStyle, 1);
    QCOMPARE(t.state.WordListIndex, 0);
    QCOMPARE(t.state.WordListName, QStringLiteral("四级"));
    QCOMPARE(t.state.JanWord.LastWordSetCondition, QStringLiteral(" and LearnLevel <> 'A'"));
    // Words of Б that are not mastered (a word without a level is none of
    // the levels), Я to А.
    QCOMPARE(t.listWords(), (QStringList{QStringLiteral("бот"), QStringLiteral("бар")}));
    QCOMPARE(t.state.JanWord.Word, QStringLiteral("бот"));
    QVERIFY(t.prompter.messages.isEmpty());
}

void TestSelectWord::keyboardChoosesAPersonalList() {
    // The stored condition " and IsChanged = True" matches none of these words, so the list starts
    // empty.
    PlanWindow t(
        {{QStringLiteral("кот"), QString(), {0, 17}},
         {QStringLiteral("мир"), QString(), {17}},
         {QStringLiteral("сад")}},
        {{QStringLiteral("StyleType"), QStringLiteral("0")},
         {QStringLiteral("LastWordSetCondition"), QStringLiteral(" and IsChanged = True")}});
    t.show();
    QVERIFY(t.listWords().isEmpty());
    // A QPointer, because the dialog can be deleted once it closes. The check below accepts either
    // a null pointer or a hidden dialog.
    QPointer<SelectWordDialog> d = openDialog(t);
    QVERIFY(d);
    QTRY_VERIFY(d->isActiveWindow());
    // Alt+L to the list box, two down to the first personal list, Alt+O.
    QTest::keyClick(d, Qt::Key_L, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), d->WordList_Cbo);
    QTest::keyClick(d->WordList_Cbo, Qt::Key_Down);
    QTest::keyClick(d->WordList_Cbo, Qt::Key_Down);
    // Two Down presses pass the two system lists and land on index 17. Only кот and мир belong to
    // it, hence the count of 2.
    QCOMPARE(d->WordList_Cbo->currentText(), QStringLiteral("My List 1"));
    QCOMPARE(d->Label3->text(), QStringLiteral("本词库共有2个单词"));
    QTest::keyClick(d, Qt::Key_O, Qt::AltModifier);
    QTRY_VERIFY(!d || !d->isVisible());
    QCOMPARE(t.state.WordListIndex, 17);
    QCOMPARE(t.state.WordListName, QStringLiteral("My List 1"));
    // No filter ticked: the stored one is gone.
    QCOMPARE(t.state.JanWord.LastWordSetCondition, QString());
    QCOMPARE(t.listWords(), (QStringList{QStringLiteral("кот"), QStringLiteral("мир")}));
    QCOMPARE(t.w->windowTitle(), QStringLiteral("澜舟 V4.59 --《My List 1 》"));

    // A list chosen and then Escape: the open list and its name stay.
    d = openDialog(t);
    QTRY_VERIFY(d->isActiveWindow());
    QCOMPARE(d->WordList_Cbo->currentText(), QStringLiteral("My List 1"));
    QTest::keyClick(d, Qt::Key_L, Qt::AltModifier);
    // Up goes back to "六级", which has no words here. The later Escape must throw this choice away.
    QTest::keyClick(d->WordList_Cbo, Qt::Key_Up);
    QCOMPARE(d->Label3->text(), QStringLiteral("本词库共有0个单词"));
    QTest::keyClick(d, Qt::Key_Escape);
    // After Escape the plan controls hold no dialog any more, and the stored list is still index
    // 17.
    QTRY_VERIFY(!t.w->planControls().selectWordDialog());
    QCOMPARE(t.state.WordListIndex, 17);
    QCOMPARE(t.state.WordListName, QStringLiteral("My List 1"));
}

void TestSelectWord::planFieldsFollowEachOther() {
    // 100 numbered words, so each days and words-per-day pair below can be checked by hand.
    PlanWindow t(PlanWindow::numbered(100), {{QStringLiteral("StyleType"), QStringLiteral("0")}});
    t.show();
    SelectWordDialog* d = openDialog(t);
    QVERIFY(d);
    d->LoadWords_Rdo->click();
    QCOMPARE(d->page(), 1);
    // Pressing LoadWords_Rdo switches to page 1, and the bottom panel with the OK button is hidden
    // there.
    QVERIFY(!d->Bottom_Pnl->isVisible());
    // No plan yet: the stored list, a month's words per day.
    QCOMPARE(d->EbbComboBox->currentText(), QStringLiteral("四级"));
    QCOMPARE(d->Label4->text(), QStringLiteral("本词库共有100个单词"));
    QCOMPARE(d->Label5->text(), QStringLiteral("100"));
    QCOMPARE(d->janTracker1->maximum(), 100);
    // "3" words per day gives 100 / 3 = 33.3 days, rounded up to 34.
    QCOMPARE(fields(*d), (QStringList{"3", "34", "3"}));

    // Words typed drive the days; 0 becomes 1.
    typeInto(d->Edit2, QStringLiteral("0"));
    // 0 words per day is raised to 1, which gives 100 days.
    QCOMPARE(fields(*d), (QStringList{"1", "100", "1"}));
    // Days typed drive the words.
    typeInto(d->Edit3, QStringLiteral("7"));
    // 7 days gives 100 / 7 = 14.3 words per day, rounded up to 15. The days field keeps the 7 that
    // was typed.
    QCOMPARE(fields(*d), (QStringList{"15", "7", "15"}));
    typeInto(d->Edit3, QStringLiteral("500"));
    // 500 days is more than 100 words allow, so the fields fall back to 1 word per day over 100
    // days.
    QCOMPARE(fields(*d), (QStringList{"1", "100", "1"}));
    // The slider is the words per day.
    d->janTracker1->setFocus();
    QTest::keyClick(d->janTracker1, Qt::Key_End);
    // End moves the slider to its maximum of 100, which is all the words in 1 day.
    QCOMPARE(fields(*d), (QStringList{"100", "1", "100"}));
    d->janTracker1->setValue(25);
    // 25 words per day gives 100 / 25 = 4 days.
    QCOMPARE(fields(*d), (QStringList{"25", "4", "25"}));
    // Emptying one empties the other; letters are not taken.
    typeInto(d->Edit2, QString());
    QCOMPARE(d->Edit3->text(), QString());
    QTest::keyClicks(d->Edit2, QStringLiteral("a-"));
    QCOMPARE(d->Edit2->text(), QString());
    // "2" drives the words; "2." and "2.5" wait to be corrected.
    typeInto(d->Edit3, QStringLiteral("2.5"));
    // As "2.5" is typed, the "2" sets 50 words per day. The fields then show 50 beside the
    // uncorrected "2.5".
    QCOMPARE(fields(*d), (QStringList{"50", "2.5", "50"}));

    // Neither an empty nor a broken number makes a plan.
    d->Option_Btn->click();
    // "2.5" is refused with a single error message. No unit file is written and StyleType stays 0,
    // so a plan is made only after this check passes.
    QCOMPARE(t.prompter.messages.size(), 1);
    QCOMPARE(t.prompter.messages.first().caption, QStringLiteral("错误"));
    QCOMPARE(t.prompter.messages.first().text, QStringLiteral("请输入大于0的整数！"));
    QVERIFY(!QFile::exists(WordUnitIniPath(t.state.AppDir)));
    QCOMPARE(t.state.StyleType, 0);
}

void TestSelectWord::generateViewAndStartLearning() {
    PlanWindow t(PlanWindow::numbered(100), {{QStringLiteral("StyleType"), QStringLiteral("0")}});
    t.show();
    // The review button stays disabled until a plan exists.
    auto* review = t.find<QAbstractButton>("EEbb_Btn");
    QVERIFY(!review->isEnabled());
    SelectWordDialog* d = openDialog(t);
    d->LoadWords_Rdo->click();
    typeInto(d->Edit3, QStringLiteral("20"));
    // 20 days gives 100 / 20 = 5 words per day.
    QCOMPARE(fields(*d), (QStringList{"5", "20", "5"}));
    d->Option_Btn->click();
    QVERIFY(t.prompter.messages.isEmpty());
    QCOMPARE(t.planValue(QStringLiteral("LearnSet"), QStringLiteral("LearnDate")),
             QStringLiteral("2024-03-01"));
    QCOMPARE(t.planValue(QStringLiteral("LearnSet"), QStringLiteral("LearnDays")),
             QStringLiteral("20"));
    QCOMPARE(t.planValue(QStringLiteral("LearnSet"), QStringLiteral("LearnWords")),
             QStringLiteral("5"));
    // 100 words over 20 days: units of 6.
    QCOMPARE(t.planValue(QStringLiteral("WordUnit"), QStringLiteral("Unit 1")),
             QStringLiteral("w01-w06"));
    // Generating the plan sets StyleType 1 and enables the review button, while the dialog stays
    // open.
    QCOMPARE(t.state.StyleType, 1);
    QVERIFY(review->isEnabled());
    QVERIFY(d->isVisible());

    // SpeedButton2 only reports the plan in one message, starting with its list name. It changes
    // nothing else.
    d->SpeedButton2->click();
    QCOMPARE(t.prompter.messages.size(), 1);
    QCOMPARE(t.prompter.messages.first().caption, QStringLiteral("学习计划"));
    QVERIFY(t.prompter.messages.first().text.startsWith(QStringLiteral("词库名称：四级")));
    t.prompter.messages.clear();

    // Another order than the plan's is refused.
    d->findChild<QRadioButton*>(QStringLiteral("OrderStyle_Grp_1"))->click();
    d->SpeedButton1->click();
    QCOMPARE(t.prompter.messages.size(), 1);
    QVERIFY(t.prompter.messages.first().text.contains(QStringLiteral("[顺序А--Я]")));
    QVERIFY(d->isVisible());
    t.prompter.messages.clear();

    d->findChild<QRadioButton*>(QStringLiteral("OrderStyle_Grp_0"))->click();
    // The stop count is taken first, because starting is expected to stop both voices.
    const int stops = t.wordVoice.stops;
    d->SpeedButton1->click();
    QVERIFY(!d->isVisible());
    ReviewWindow* window = t.w->planControls().reviewWindow();
    QVERIFY(window && window->isVisible());
    QVERIFY(window->Label1->text().endsWith(QStringLiteral("今天是学习的第1天, 快快开始吧！")));
    QVERIFY(t.wordVoice.stops > stops && t.meaningVoice.stops > 0);
    window->OK_Btn->click();
    // Confirming the review window loads day 1's unit, w01 to w06, and records day 1 as the last
    // study day.
    QCOMPARE(t.listWords(), (QStringList{"w01", "w02", "w03", "w04", "w05", "w06"}));
    QCOMPARE(t.planValue(QStringLiteral("LearnSet"), QStringLiteral("LastStudyDay")),
             QStringLiteral("1"));
    QVERIFY(t.prompter.messages.isEmpty());
}

void TestSelectWord::randomOrderNumbersTheWords() {
    PlanWindow t(PlanWindow::numbered(5), {{QStringLiteral("StyleType"), QStringLiteral("0")}});
    t.show();
    SelectWordDialog* d = openDialog(t);
    d->LoadWords_Rdo->click();
    // Counts the rows that have a RandomNo, which shows whether the random order has numbered the
    // words.
    auto numbered = [&t] {
        return t.dm.database()
            .scalar(QStringLiteral("select count(*) from Words where RandomNo is not null"))
            .toInt();
    };
    QCOMPARE(numbered(), 0);
    // Picking the random order on the plan page numbers all five words at once, before any plan is
    // made.
    d->findChild<QRadioButton*>(QStringLiteral("OrderStyle_Grp_2"))->click();
    QCOMPARE(numbered(), 5);
}

QTEST_MAIN(TestSelectWord)
#include "tst_selectword.moc"
