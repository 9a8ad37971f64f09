// Generating a study plan: the units cut from the list, the plan's days, the
// plan's settings, what is refused, and the choices the selection dialog's
// plan page offers.
#include "PlanFixture.h"
#include "plan/PlanGeneration.h"
#include "plan/PlanStatements.h"

#include <QtTest>

namespace {

// The list most tests use: index 9, the fixture's default list for every row, with the all-words
// caption.
const WordListEntry kAllWords{9, QStringLiteral("全部单词")};

// Fills the words-per-day field from WordsForDays only when days is a whole number above zero;
// otherwise it is left empty. Example: 100 words over "30" gives "4".
PlanRequest request(int count, const QString& days, int order = 0,
                    const WordListEntry& entry = kAllWords) {
    const auto d = ParseWholeNumber(days);
    const QString words = d && *d > 0 ? QString::number(WordsForDays(count, *d)) : QString();
    return {entry, count, days, words, order};
}

} // namespace

class TestPlanGeneration : public QObject {
    Q_OBJECT

private slots:
    // Units are one word longer than the quotient; the units past the list's
    // end are its last word alone.
    void units_data() {
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("days");
        // unit, first record, last record
        QTest::addColumn<QList<QList<int>>>("checks");
        // 100 / 30 = 3, so units hold 4 words. Unit 25 ends at word 100, and units 26 to 30 repeat
        // word 100 alone.
        QTest::newRow("100 over 30")
            << 100 << 30
            << QList<QList<int>>{
                   {1, 1, 4}, {2, 5, 8}, {25, 97, 100}, {26, 100, 100}, {30, 100, 100}};
        // 60 / 30 = 2, so units hold 3 words and unit 20 reaches word 60.
        QTest::newRow("60 over 30")
            << 60 << 30 << QList<QList<int>>{{1, 1, 3}, {20, 58, 60}, {21, 60, 60}, {30, 60, 60}};
        QTest::newRow("10 over 3")
            << 10 << 3 << QList<QList<int>>{{1, 1, 4}, {2, 5, 8}, {3, 9, 10}};
        // 5 / 1 + 1 = 6 is more than the list holds, so the single unit stops at word 5.
        QTest::newRow("one day") << 5 << 1 << QList<QList<int>>{{1, 1, 5}};
        QTest::newRow("a day a word")
            << 3 << 3 << QList<QList<int>>{{1, 1, 2}, {2, 3, 3}, {3, 3, 3}};
    }
    void units() {
        QFETCH(int, words);
        QFETCH(int, days);
        QFETCH(QList<QList<int>>, checks);
        PlanFixture f(PlanFixture::numberedWords(words));
        // One UnitSpan is returned per day.
        const auto units = GenerateStudyPlan(f.state, f.db(), f.plan, f.clock, f.prompter,
                                             request(words, QString::number(days)));
        QVERIFY(units);
        QCOMPARE(units->size(), days);
        const StudyPlan plan = f.readPlan();
        auto word = [](int record) {
            return QStringLiteral("w%1").arg(record, 3, 10, QLatin1Char('0'));
        };
        for (const QList<int>& c : checks) {
            const UnitSpan& u = units->at(c[0] - 1);
            QCOMPARE(u.unit, c[0]);
            QCOMPARE(u.firstRecord, c[1]);
            QCOMPARE(u.lastRecord, c[2]);
            QCOMPARE(u.first, word(c[1]));
            QCOMPARE(u.last, word(c[2]));
            // [WordUnit] stores each unit under its number as "first-last".
            QCOMPARE(plan.unitValue(QString::number(c[0])), word(c[1]) + u'-' + word(c[2]));
        }
        // A successful plan shows no message.
        QVERIFY(f.prompter.messages.isEmpty());
    }

    // The days of [LearnPlan]: the units due each day, ascending, the day's
    // new unit last; days without a unit have no key.
    void planDays_data() {
        QTest::addColumn<int>("days");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("values");
        // A unit returns on its own day and 1, 3, 6 and 13 days later. With one unit that gives
        // five keys.
        QTest::newRow("one day") << 1 << QStringList{"D1", "D2", "D4", "D7", "D14"}
                                 << QStringList{"Unit1", "Unit1", "Unit1", "Unit1", "Unit1"};
        // D4 holds Unit4 (new), Unit3 (one day after) and Unit1 (three days after). D33 = 20 + 13
        // is Unit20's last review.
        QTest::newRow("twenty days")
            << 20 << QStringList{"D1", "D4", "D14", "D20", "D33"}
            << QStringList{"Unit1", "Unit1, Unit3, Unit4", "Unit1, Unit8, Unit11, Unit13, Unit14",
                           "Unit7, Unit14, Unit17, Unit19, Unit20", "Unit20"};
    }
    void planDays() {
        QFETCH(int, days);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, values);
        PlanFixture f(PlanFixture::numberedWords(40));
        QVERIFY(GenerateStudyPlan(f.state, f.db(), f.plan, f.clock, f.prompter,
                                  request(40, QString::number(days))));
        for (int i = 0; i < keys.size(); ++i)
            QCOMPARE(f.plan.readString(QStringLiteral("LearnPlan"), keys[i], QStringLiteral("-")),
                     values[i]);
        const auto section = f.plan.readSection(QStringLiteral("LearnPlan"));
        // The last review of the last unit falls 13 days after the final day.
        QCOMPARE(section.last().key, PlanDayKey(days + 13));
        if (days == 1)
            QCOMPARE(section.size(), 5);
    }

    // [LearnSet] and the shared list choice as the plan has them.
    void planSettings() {
        PlanFixture f(PlanFixture::numberedWords(40));
        f.state.StyleType = 0;
        f.state.JanWord.LetterCondition = QStringLiteral(" and word >= 'w'");
        QVERIFY(GenerateStudyPlan(f.state, f.db(), f.plan, f.clock, f.prompter,
                                  {kAllWords, 45, QStringLiteral("7"), QStringLiteral("6"), 1}));
        const QList<IniFile::Entry> learnSet = f.plan.readSection(QStringLiteral("LearnSet"));
        QStringList lines;
        for (const IniFile::Entry& e : learnSet)
            lines << e.key + u'=' + e.value;
        QCOMPARE(lines, (QStringList{"LearnWordBase=全部单词", "LearnListIndex=9", "LearnTotal=45",
                                     "LearnDate=2024-03-01", "LearnDays=7", "LearnWords=6",
                                     "LearnStyle=1", "LastStudyDay=0"}));
        QCOMPARE(f.state.StyleType, 1);
        QCOMPARE(f.state.SortStyle, 1);
        QCOMPARE(f.state.WordListIndex, 9);
        QCOMPARE(f.state.WordListName, QStringLiteral("全部单词"));
        // Generating resets the letter filter and the order clause to match the plan's descending
        // order.
        QCOMPARE(f.state.JanWord.LetterCondition, QStringLiteral(" "));
        QCOMPARE(f.state.JanWord.OrderClause,
                 QStringLiteral(" and IsLesson=False order by word DESC"));
        // Descending: the first unit runs from the last word down.
        QCOMPARE(f.readPlan().unitValue(QStringLiteral("1")), QStringLiteral("w040-w035"));
    }

    // Fields that are no whole number above 0, and more days than rows, are
    // refused with the dialog's message; the plan file keeps every byte and
    // the list choice stays.
    void refusals_data() {
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("message");
        const QString whole = QStringLiteral("请输入大于0的整数！");
        QTest::newRow("letters") << "abc"
                                 << "" << whole;
        QTest::newRow("fraction") << "2.5"
                                  << "4" << whole;
        QTest::newRow("empty") << ""
                               << "" << whole;
        QTest::newRow("zero days") << "0"
                                   << "10" << whole;
        QTest::newRow("words not whole") << "3"
                                         << "3.3" << whole;
        QTest::newRow("signed") << "+3"
                                << "4" << whole;
        QTest::newRow("more days than rows")
            << "11"
            << "1"
            << "不能生成学习计划！    \n请选择按课程排序或选择其它词库！";
    }
    void refusals() {
        QFETCH(QString, days);
        QFETCH(QString, words);
        QFETCH(QString, message);
        PlanFixture f(PlanFixture::numberedWords(10));
        // Writing CRLF text lets the byte comparison prove the file was not rewritten, even
        // reformatted.
        f.writePlanText(
            QStringLiteral("[LearnSet]\r\nLearnDays=3\r\n[WordUnit]\r\nUnit 1=a-b\r\n"));
        const QByteArray before = f.planBytes();
        f.state.StyleType = 0;
        QVERIFY(!GenerateStudyPlan(f.state, f.db(), f.plan, f.clock, f.prompter,
                                   {kAllWords, 10, days, words, 0}));
        QCOMPARE(f.prompter.messages.size(), 1);
        QCOMPARE(f.prompter.messages[0].caption, QStringLiteral("错误"));
        QCOMPARE(f.prompter.messages[0].text, message);
        QCOMPARE(f.planBytes(), before);
        // A refused plan leaves the order choice unchanged.
        QCOMPARE(f.state.StyleType, 0);
    }

    void noListChosen() {
        PlanFixture f(PlanFixture::numberedWords(3));
        QVERIFY(!GenerateStudyPlan(f.state, f.db(), f.plan, f.clock, f.prompter,
                                   request(3, QStringLiteral("1"), 0, {-1, QString()})));
        QCOMPARE(f.prompter.messages.value(0).text,
                 QStringLiteral(" 没有选择词库，请选择！       "));
        // With no list chosen, the plan file is never created.
        QVERIFY(!QFile::exists(f.plan.path()));
    }

    // A shorter plan rewrites [LearnPlan] and its own units; the longer
    // plan's later units stay in [WordUnit], named by no day.
    void shorterPlanLeavesLaterUnits() {
        PlanFixture f(PlanFixture::numberedWords(30));
        QVERIFY(GenerateStudyPlan(f.state, f.db(), f.plan, f.clock, f.prompter,
                                  request(30, QStringLiteral("30"))));
        QVERIFY(GenerateStudyPlan(f.state, f.db(), f.plan, f.clock, f.prompter,
                                  request(30, QStringLiteral("10"))));
        const StudyPlan plan = f.readPlan();
        QCOMPARE(plan.LearnDays, 10);
        // 30 / 10 + 1 = 4 words per unit, so the new unit 1 replaces the old w001-w001.
        QCOMPARE(plan.unitValue(QStringLiteral("1")), QStringLiteral("w001-w004"));
        QCOMPARE(plan.unitValue(QStringLiteral("30")), QStringLiteral("w030-w030"));
        const auto days = f.plan.readSection(QStringLiteral("LearnPlan"));
        // 10 + 13 = 23 is the last review day of the shorter plan.
        QCOMPARE(days.last().key, QStringLiteral("D23"));
        for (const IniFile::Entry& d : days)
            QVERIFY2(!d.value.contains(QLatin1String("Unit11")), qPrintable(d.value));
    }

    // "乱序" gives numbers to the words without one and keeps the others, so
    // a list's random order stays from plan to plan.
    void randomNumbers() {
        QList<PlanFixture::Row> rows = PlanFixture::numberedWords(6);
        // WordIDs 2 and 5 start with no random number. WordID 1 keeps 2000000 - 1 = 1999999.
        rows[1].randomNo = QVariant();
        rows[4].randomNo = QVariant();
        PlanFixture f(rows);
        AssignRandomNumbers(f.db());
        const QVariant first =
            f.db().scalar(QStringLiteral("select RandomNo from Words where WordID = 2"));
        // New numbers fall in 1000000..1899999, below every number the fixture gives.
        QVERIFY(first.toLongLong() >= 1000000 && first.toLongLong() <= 1899999);
        QCOMPARE(
            f.db().scalar(QStringLiteral("select RandomNo from Words where WordID = 1")).toInt(),
            1999999);
        // A second run must not renumber a word that already has a number.
        AssignRandomNumbers(f.db());
        QCOMPARE(f.db().scalar(QStringLiteral("select RandomNo from Words where WordID = 2")),
                 first);

        // In random order the units hold random numbers.
        rows = PlanFixture::numberedWords(6);
        PlanFixture g(rows);
        const auto units = GenerateStudyPlan(g.state, g.db(), g.plan, g.clock, g.prompter,
                                             request(6, QStringLiteral("2"), 2));
        QVERIFY(units);
        // 6 / 2 + 1 = 4 words per unit. In random order the lowest numbers come first: w006 has
        // 1999994 and w003 has 1999997.
        QCOMPARE(g.readPlan().unitValue(QStringLiteral("1")), QStringLiteral("1999994-1999997"));
    }

    // By lesson the lesson codes bound the units; a row without a code is
    // written by the field's name.
    void lessonPlan() {
        QList<PlanFixture::Row> rows = PlanFixture::numberedWords(2);
        for (int i = 1; i <= 5; ++i)
            rows.append({QStringLiteral("l%1").arg(i), {}, QStringLiteral("K0100%1").arg(i), true});
        rows.append({QStringLiteral("nocode"), {}, {}, true});
        PlanFixture f(rows);
        // Order 3 is by lesson, over eight rows in two days. The checks show the units bounded by
        // lesson codes.
        const auto units = GenerateStudyPlan(f.state, f.db(), f.plan, f.clock, f.prompter,
                                             request(8, QStringLiteral("2"), 3));
        QVERIFY(units);
        QCOMPARE(units->at(0).first, QStringLiteral("BeginLesson"));
        QCOMPARE(units->at(0).last, QStringLiteral("K01003"));
        QCOMPARE(units->at(1).last, QStringLiteral("K01005"));
    }

    // Personal lists keep their indexes however many system names are stored.
    void listOfLists() {
        const QStringList users = {"甲", "乙", "丙", "丁"};
        QList<WordListEntry> entries = ListOfLists({"俄语四级", "全部单词"}, users);
        // Two system names keep indexes 0 and 1, and the personal lists still take 17 to 20.
        QCOMPARE(
            entries,
            (QList<WordListEntry>{
                {0, "俄语四级"}, {1, "全部单词"}, {17, "甲"}, {18, "乙"}, {19, "丙"}, {20, "丁"}}));
        QStringList many;
        for (int i = 0; i < 20; ++i)
            many << QString::number(i);
        entries = ListOfLists(many, {});
        // Of twenty system names only indexes 0 to 16 are kept, plus four personal lists with
        // default names.
        QCOMPARE(entries.size(), 21);
        QCOMPARE(entries.at(16), (WordListEntry{16, "16"}));
        QCOMPARE(entries.at(17), (WordListEntry{17, "My List 1"}));
        QCOMPARE(ListEntryByIndex(entries, 20)->name, QStringLiteral("My List 4"));
        // No entry exists past index 20.
        QVERIFY(!ListEntryByIndex(entries, 21));
    }

    void orderChoices_data() {
        QTest::addColumn<QString>("textList");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("lessons");
        const QString shipped = QStringLiteral("000000000100000000000");
        // The character at a list's index is '1' when the list can be ordered by lesson.
        QTest::newRow("list 9 has lessons") << shipped << 9 << true;
        QTest::newRow("list 0 has none") << shipped << 0 << false;
        // A personal list has no lesson order, though its index falls inside the string.
        QTest::newRow("personal list") << shipped << 20 << false;
        // An index past the end of the flag string counts as having lessons.
        QTest::newRow("beyond the flags") << QStringLiteral("0") << 3 << true;
    }
    void orderChoices() {
        QFETCH(QString, textList);
        QFETCH(int, index);
        QFETCH(bool, lessons);
        QCOMPARE(ListHasLessons(textList, index), lessons);
        const OrderChoices choices = UpdateOrderChoices(textList, index);
        QCOMPARE(choices.lessonEnabled, lessons);
        // When lesson order is allowed it is selected by default (choice 3); otherwise choice 0.
        QCOMPARE(choices.selected, lessons ? 3 : 0);
        // The captions take the alphabet's first and last letters after the leading language
        // character.
        QCOMPARE(OrderChoiceCaptions(QStringLiteral("俄АБВЯ")),
                 (QStringList{"顺序А--Я", "逆序Я--А", "乱序", "课程"}));
    }

    // Words per day and days follow each other, within 1 to the list's count.
    void wordsAndDays() {
        QCOMPARE(WordsForDays(100, 30), 4);
        QCOMPARE(DaysForWords(100, 4), 25);
        // A value of 0 is raised to 1, so the plan becomes one word per day over 100 days.
        QCOMPARE(DaysForWords(100, ClampPlanValue(0, 100)), 100);
        QCOMPARE(ClampPlanValue(500, 100), 100);
        // An overflowing number saturates at INT_MAX instead of being refused. A leading space is
        // refused.
        QCOMPARE(ParseWholeNumber(QStringLiteral("99999999999")), INT_MAX);
        QVERIFY(!ParseWholeNumber(QStringLiteral(" 3")));
    }

    // Choosing a list on the plan page: a month without a plan for it, the
    // plan's words per day with one; a list without words is refused.
    void choosingAList() {
        PlanFixture f(PlanFixture::numberedWords(100));
        PlanListChoice choice = ChoosePlanList(f.db(), f.readPlan(), kAllWords, f.prompter);
        QCOMPARE(choice.countText, QStringLiteral("本词库共有100个单词"));
        QVERIFY(choice.panelEnabled);
        QCOMPARE(choice.wordsText, QStringLiteral("3"));
        // 34 days is 100 words at 3 per day, rounded up.
        QCOMPARE(choice.daysText, QStringLiteral("34"));
        QCOMPARE(choice.order, 0);

        f.writePlanText(QStringLiteral(
            "[LearnSet]\nLearnWordBase=全部单词\nLearnWords=7\nLearnDays=3\nLearnStyle=2\n"));
        choice = ChoosePlanList(f.db(), f.readPlan(), kAllWords, f.prompter);
        QCOMPARE(choice.wordsText, QStringLiteral("7"));
        // With the stored plan, 7 words per day gives 100 / 7 rounded up = 15 days, and the plan's
        // order 2 is offered.
        QCOMPARE(choice.daysText, QStringLiteral("15"));
        QCOMPARE(choice.order, 2);
        QVERIFY(f.prompter.messages.isEmpty());

        choice =
            ChoosePlanList(f.db(), f.readPlan(), {17, QStringLiteral("My List 1")}, f.prompter);
        // Personal list 1 has no words, so the panel is disabled and the order reset.
        QVERIFY(!choice.panelEnabled);
        QVERIFY(!choice.order);
        QCOMPARE(choice.countText, QStringLiteral("本词库共有0个单词"));
        QCOMPARE(f.prompter.messages.value(0).text,
                 QStringLiteral("该词库没有单词，请重新选择！   "));
    }

    // "背单词" needs the plan's list and order; "查看计划" shows the plan.
    void startingAndViewing() {
        PlanFixture f(PlanFixture::numberedWords(10));
        QVERIFY(GenerateStudyPlan(f.state, f.db(), f.plan, f.clock, f.prompter,
                                  request(10, QStringLiteral("5"))));
        const StudyPlan plan = f.readPlan();
        const QStringList captions = OrderChoiceCaptions(f.state.JanWord.Alphabet);
        f.state.StyleType = 0;
        // List 0 is not the plan's list, so starting is refused with a message naming it.
        QVERIFY(!StartLearningFromPlan(f.state, plan, {0, QStringLiteral("俄语四级")}, 0, captions,
                                       f.prompter));
        QCOMPARE(f.prompter.messages.value(0).text,
                 QStringLiteral(
                     "词库：俄语四级 的学习计划还没有生成!   \n请生成学习计划或重新选择词库。"));
        // Order 3 differs from the plan's order 0. The message names the caption of the plan's
        // order.
        QVERIFY(!StartLearningFromPlan(f.state, plan, kAllWords, 3, captions, f.prompter));
        QCOMPARE(f.prompter.messages.value(1).text,
                 QStringLiteral(
                     "学习取词方式与原有计划不同,\n请选择[顺序А--Я]取词方式或重新生成学习计划！"));
        QCOMPARE(f.state.StyleType, 0);
        f.state.JanWord.LastWordSetCondition = QStringLiteral(" and IsChanged = True");
        // Success switches to plan style, selects the plan's list and clears the last word-set
        // filter.
        QVERIFY(StartLearningFromPlan(f.state, plan, kAllWords, 0, captions, f.prompter));
        QCOMPARE(f.state.StyleType, 1);
        QCOMPARE(f.state.WordListIndex, 9);
        QCOMPARE(f.state.JanWord.LastWordSetCondition, QString());

        // The summary reads the plan file: 10 words over 5 days gives 2 per day, and order 0 is
        // shown by name.
        QCOMPARE(PlanSummaryText(f.plan),
                 QStringLiteral("词库名称：全部单词      \n单词总数：10个\n学习日期：2024-03-01\n"
                                "学习天数：5天\n每天学习：2个\n取词方式：顺序"));
    }
};

QTEST_GUILESS_MAIN(TestPlanGeneration)
#include "tst_plangeneration.moc"
