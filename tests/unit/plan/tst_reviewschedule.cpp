// The plan day by day: today's plan day, the review window's texts, the unit
// menu, what each selection opens, and catching up on missed days.
#include "PlanFixture.h"
#include "plan/PlanGeneration.h"
#include "plan/ReviewSchedule.h"

#include <QtTest>

namespace {

const WordListEntry kAllWords{9, QStringLiteral("全部单词")};

QString word(int n) {
    return QStringLiteral("w%1").arg(n, 3, 10, QLatin1Char('0'));
}

// The words of records from to to.
QStringList words(int from, int to) {
    QStringList list;
    for (int n = from; n <= to; ++n)
        list << word(n);
    return list;
}

// 60 words over 20 days: units of 4, units 1 to 15 cover the list.
struct TwentyDays : PlanFixture {
    explicit TwentyDays(QList<Row> rows = numberedWords(60), int order = 0) : PlanFixture(rows) {
        const auto units =
            GenerateStudyPlan(state, db(), plan, clock, prompter,
                              {kAllWords, 60, QStringLiteral("20"), QStringLiteral("3"), order});
        Q_ASSERT(units);
    }
    // The review window shown on a date: the plan day becomes the shared
    // one. A learner who came every day confirmed the day before.
    StudyPlan on(QDate today, bool cameEveryDay = true) {
        clock.setToday(today);
        if (cameEveryDay)
            StoreLastStudyDay(plan, ComputePlanDay(readPlan(), today).planDay - 1);
        StudyPlan p = readPlan();
        state.PlanDay = ComputePlanDay(p, today).planDay;
        return p;
    }
    QStringList open(const StudyPlan& p, const QString& selection) {
        OpenPlanUnits(state, dm.TntWord_Q, p, selection);
        return listWords();
    }
};

QStringList captions(const MenuEntries& entries) {
    QStringList list;
    for (const MenuEntry& e : entries)
        list << e.caption;
    return list;
}

} // namespace

class TestReviewSchedule : public QObject {
    Q_OBJECT

private slots:
    // The day of generation is day 1; the count runs either way from it (a
    // clock set back counts too) and stops at the plan's last day.
    void planDay_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("planDay");
        QTest::addColumn<int>("expiredBy");
        QTest::newRow("generated today") << QDate(2024, 3, 1) << 1 << 0;
        QTest::newRow("day 14") << QDate(2024, 3, 14) << 14 << 0;
        QTest::newRow("last day") << QDate(2024, 3, 20) << 20 << 0;
        QTest::newRow("35 days on") << QDate(2024, 4, 4) << 20 << 15;
        QTest::newRow("clock set back") << QDate(2024, 2, 26) << 5 << 0;
    }
    void planDay() {
        QFETCH(QDate, today);
        QFETCH(int, planDay);
        QFETCH(int, expiredBy);
        TwentyDays f;
        const PlanDayInfo info = ComputePlanDay(f.readPlan(), today);
        QCOMPARE(info.planDay, planDay);
        QCOMPARE(info.expiredBy, expiredBy);
    }

    // Older plan files write the date the way the system did; a date that
    // cannot be read is today's.
    void learnDateFormats_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("planDay");
        QTest::newRow("yyyy-MM-dd") << "2024-03-01" << 10;
        QTest::newRow("y/M/d") << "2024/3/1" << 10;
        QTest::newRow("y.M.d") << "2024.3.1" << 10;
        QTest::newRow("unreadable") << "1.3.2024" << 1;
        QTest::newRow("missing") << "" << 1;
    }
    void learnDateFormats() {
        QFETCH(QString, date);
        QFETCH(int, planDay);
        PlanFixture f({});
        f.clock.setToday(QDate(2024, 3, 10));
        f.writePlanText(QStringLiteral("[LearnSet]\nLearnDays=30\n") +
                        (date.isEmpty() ? QString() : QStringLiteral("LearnDate=") + date));
        QCOMPARE(ComputePlanDay(f.readPlan(), f.clock.today()).planDay, planDay);
    }

    // The window's texts: where the learner stands, then the day's words
    // counted and by level. Words without a level are counted, not listed;
    // lesson rows are not the units' words.
    void windowTexts_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("memo");
        QTest::newRow("day 1") << QDate(2024, 3, 1)
                               << "您上一次学习的书是：《全部单词》单词显示模式： 正序\n\n"
                                  "今天是学习的第1天, 快快开始吧！"
                               << QStringList{"★★ 今天新学习的单词：4", "     其中：已掌握:1 ", ""};
        QTest::newRow("day 4") << QDate(2024, 3, 4)
                               << "您上一次学习的书是：《全部单词》单词显示模式： 正序\n\n"
                                  "已经进入第4天, 继续努力哟！"
                               << QStringList{"☆☆ 今天需要复习的单词：8",
                                              "     其中：已掌握:1   模糊:2 不熟悉:1 ",
                                              "",
                                              "★★ 今天新学习的单词：4",
                                              "     其中：",
                                              ""};
        QTest::newRow("expired") << QDate(2024, 4, 4)
                                 << "学习计划已经过期 15 天！\n请重新生成学习计划！\n"
                                    "您上一次学习的书是：《全部单词》单词显示模式： 正序\n\n"
                                    "已经进入第20天, 继续努力哟！"
                                 << QStringList{"☆☆ 今天需要复习的单词：9", "     其中：", "",
                                                "★★ 今天新学习的单词：1",   "     其中：", ""};
    }
    void windowTexts() {
        QFETCH(QDate, today);
        QFETCH(QString, label);
        QFETCH(QStringList, memo);
        QList<PlanFixture::Row> rows = PlanFixture::numberedWords(60);
        rows[0].level = QStringLiteral("A");  // unit 1
        rows[1].level = QStringLiteral("");   // unit 1, no level
        rows[8].level = QStringLiteral("B");  // unit 3
        rows[9].level = QStringLiteral("B");  // unit 3
        rows[10].level = QStringLiteral("C"); // unit 3
        // A lesson row inside unit 3's range.
        rows.append({QStringLiteral("w010a"), QStringLiteral("A"), QStringLiteral("K01001"), true});
        TwentyDays f(rows);
        f.state.WordListName = QStringLiteral("全部单词");
        const ReviewTexts texts = BuildReviewTexts(f.db(), f.state, f.on(today), today);
        QCOMPARE(texts.label1, label);
        QCOMPARE(texts.memo1, memo);
    }

    // The unit menu: the day's selections, the whole list, every unit; due
    // units marked, the day's new unit with "★"; "设置(&S)" at the end.
    void unitMenuOnDay4() {
        TwentyDays f;
        const MenuEntries menu = MakeWordUnitMenu(f.on(QDate(2024, 3, 4)), 4);
        QStringList expected = {"  ☆☆", "  ★☆", "全部单词  ", "☆   1", "     2", "☆   3", "★   4"};
        for (int unit = 5; unit <= 20; ++unit)
            expected << QStringLiteral("%1").arg(unit, 6);
        expected << "-"
                 << "设置(&S)";
        QCOMPARE(captions(menu), expected);
        QCOMPARE(menu.at(0).tag, 4);
        QCOMPARE(menu.at(1).tag, 4);
        QCOMPARE(menu.at(2).tag, 0);
        QCOMPARE(menu.at(9).tag, 7);
        QCOMPARE(menu.at(expected.size() - 2).kind, MenuEntry::Kind::Separator);
        QCOMPARE(menu.last().kind, MenuEntry::Kind::Setup);
    }

    void unitMenuStart_data() {
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("lastUnit");
        QTest::newRow("day 1") << 1 << "全部单词  "
                               << "    20";
        QTest::newRow("day 2") << 2 << "  ★☆"
                               << "    20";
        QTest::newRow("day 3") << 3 << "  ★☆"
                               << "    20";
        QTest::newRow("day 20") << 20 << "  ☆☆"
                                << "★  20";
        QTest::newRow("day 24") << 24 << "  ★☆"
                                << "    20";
        QTest::newRow("day 27") << 27 << "全部单词  "
                                << "    20";
        QTest::newRow("day 33") << 33 << "全部单词  "
                                << "★  20";
    }
    void unitMenuStart() {
        QFETCH(int, day);
        QFETCH(QString, first);
        QFETCH(QString, lastUnit);
        TwentyDays f;
        StoreLastStudyDay(f.plan, day);
        const QStringList menu = captions(MakeWordUnitMenu(f.readPlan(), day));
        QCOMPARE(menu.first(), first);
        QCOMPARE(menu.at(menu.size() - 3), lastUnit);
    }

    // What the day's selections and single units open, in the plan's order.
    void selectionsOnDay4_data() {
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("condition");
        QTest::newRow("☆☆") << "  ☆☆" << words(1, 4) + words(9, 12)
                            << " and ((Word >= 'w001' and word <= 'w004') OR (Word >= 'w009' and "
                               "word <= 'w012'))";
        QTest::newRow("★☆") << "  ★☆" << words(1, 4) + words(9, 16) << "";
        QTest::newRow("marked unit")
            << "★   4" << words(13, 16) << " and (Word >= 'w013' and word <= 'w016')";
        QTest::newRow("plain unit")
            << "     7" << words(25, 28) << " and (Word >= 'w025' and word <= 'w028')";
        QTest::newRow("plan day as text") << "4" << words(13, 16) << "";
        QTest::newRow("whole list") << "全部单词  " << words(1, 60) << " ";
        QTest::newRow("unit beyond the list") << "    18" << words(60, 60) << "";
        QTest::newRow("no such unit") << "99" << QStringList{} << " and (1 = 2)";
    }
    void selectionsOnDay4() {
        QFETCH(QString, selection);
        QFETCH(QStringList, words);
        QFETCH(QString, condition);
        TwentyDays f;
        QCOMPARE(f.open(f.on(QDate(2024, 3, 4)), selection), words);
        const QStringList lines = f.dm.TntWord_Q.statement().split(QLatin1Char('\n'));
        QCOMPARE(lines.first(),
                 QStringLiteral("select * from Words Where  IsInSAT5000Words = True "));
        if (!condition.isEmpty())
            QCOMPARE(lines.at(1), condition);
        QCOMPARE(lines.at(2), QStringLiteral(" and IsLesson=False order by word"));
        QVERIFY(f.state.ScrollDisplayEnabled);
    }

    // "☆☆" on the first day has no unit to name and opens the whole list.
    void dueOnlyOnDay1() {
        TwentyDays f;
        QCOMPARE(f.open(f.on(QDate(2024, 3, 1)), QStringLiteral("  ☆☆")).size(), 60);
    }

    // A descending plan stores its units from the last word down; they are
    // queried with the bounds swapped and opened in its order.
    void descendingPlan() {
        TwentyDays f(PlanFixture::numberedWords(60), 1);
        const StudyPlan plan = f.on(QDate(2024, 3, 1));
        QCOMPARE(plan.unitValue(QStringLiteral("1")), QStringLiteral("w060-w057"));
        QCOMPARE(f.open(plan, QStringLiteral("  ★☆")),
                 (QStringList{"w060", "w059", "w058", "w057"}));
        QCOMPARE(f.dm.TntWord_Q.statement().split(QLatin1Char('\n')).at(1),
                 QStringLiteral(" and ((Word >= 'w057' and word <= 'w060'))"));
    }

    // Boundary words with an apostrophe work in every path.
    void apostrophes() {
        PlanFixture f({{QStringLiteral("a'b")},
                       {QStringLiteral("c")},
                       {QStringLiteral("d'e")},
                       {QStringLiteral("f")},
                       {QStringLiteral("g'h")}});
        QVERIFY(GenerateStudyPlan(f.state, f.db(), f.plan, f.clock, f.prompter,
                                  {kAllWords, 5, QStringLiteral("2"), QStringLiteral("3"), 0}));
        f.clock.setToday(QDate(2024, 3, 2));
        const StudyPlan plan = f.readPlan();
        f.state.PlanDay = 2;
        QCOMPARE(plan.unitValue(QStringLiteral("1")), QStringLiteral("a'b-d'e"));
        OpenPlanUnits(f.state, f.dm.TntWord_Q, plan, QStringLiteral("  ★☆"));
        QCOMPARE(f.listWords(), (QStringList{"a'b", "c", "d'e", "f", "g'h"}));
        OpenPlanUnits(f.state, f.dm.TntWord_Q, plan, QStringLiteral("☆   1"));
        QCOMPARE(f.listWords(), (QStringList{"a'b", "c", "d'e"}));
        QCOMPARE(CalcWordLevel(f.db(), f.state, plan, PlanMark::NewAndDue, 2).first(),
                 QStringLiteral("★☆ 今天新学习和需要复习的单词：5"));
    }

    // Days missed since the last confirmed day: their units, less today's.
    void catchUp() {
        TwentyDays f;
        QVERIFY(StoreLastStudyDay(f.plan, 4));
        const StudyPlan plan = f.on(QDate(2024, 3, 8), false);
        QCOMPARE(plan.LastStudyDay, 4);
        QCOMPARE(MissedUnits(plan, 8), (QList<int>{1, 3, 4, 6}));
        const MenuEntries menu = MakeWordUnitMenu(plan, 8);
        const QStringList tail = captions(menu).mid(menu.size() - 4);
        QCOMPARE(tail, (QStringList{"-", "  补习", "-", "设置(&S)"}));
        QCOMPARE(menu.at(menu.size() - 3).tag, CatchUpTag);
        QCOMPARE(f.open(plan, QStringLiteral("  补习")),
                 words(1, 4) + words(9, 16) + words(21, 24));
        const ReviewTexts texts = BuildReviewTexts(f.db(), f.state, plan, f.clock.today());
        QCOMPARE(texts.memo1.mid(6), (QStringList{"◇◇ 前几天漏掉的单词：16", "     其中：", ""}));
    }

    void nothingToCatchUp_data() {
        QTest::addColumn<QString>("lastStudyDay");
        QTest::newRow("no key") << "";
        QTest::newRow("yesterday") << "7";
        QTest::newRow("today") << "8";
        QTest::newRow("clock set back") << "12";
    }
    void nothingToCatchUp() {
        QFETCH(QString, lastStudyDay);
        TwentyDays f;
        QStringDecoder utf16(QStringDecoder::Utf16LE);
        QString text = utf16.decode(f.planBytes().mid(2));
        text.replace(QStringLiteral("LastStudyDay=0\r\n"),
                     lastStudyDay.isEmpty()
                         ? QString()
                         : QStringLiteral("LastStudyDay=") + lastStudyDay + QStringLiteral("\r\n"));
        f.writePlanText(text);
        const StudyPlan plan = f.on(QDate(2024, 3, 8), false);
        QCOMPARE(plan.LastStudyDay.has_value(), !lastStudyDay.isEmpty());
        QVERIFY(MissedUnits(plan, 8).isEmpty());
        QVERIFY(!captions(MakeWordUnitMenu(plan, 8)).contains(QStringLiteral("  补习")));
        QCOMPARE(BuildReviewTexts(f.db(), f.state, plan, f.clock.today()).memo1.size(), 6);
        QVERIFY(f.open(plan, QStringLiteral("  补习")).isEmpty());
    }

    // The plan file is edited by hand: units that cannot be read select no
    // word in any order, and days naming no unit of the plan are passed by.
    void handEditedPlan() {
        PlanFixture f(PlanFixture::numberedWords(8));
        f.writePlanText(QStringLiteral("[LearnSet]\nLearnDate=2024-03-01\nLearnDays=3\n"
                                       "LearnStyle=2\n[LearnPlan]\n"
                                       "D2=Unit1, Unitx, Unit99, Unit 2, Unit-1\n"
                                       "[WordUnit]\nUnit 1=abc-def\n2=1999993-1999996\n"));
        f.state.WordListIndex = 9;
        f.state.SortStyle = 2;
        const StudyPlan plan = f.readPlan();
        f.state.PlanDay = 2;
        QCOMPARE(PlanDayUnits(plan, 2), (QList<int>{1, 2}));
        OpenPlanUnits(f.state, f.dm.TntWord_Q, plan, QStringLiteral("☆   1"));
        QVERIFY(f.listWords().isEmpty());
        OpenPlanUnits(f.state, f.dm.TntWord_Q, plan, QStringLiteral("  ★☆"));
        QCOMPARE(f.listWords(), (QStringList{"w007", "w006", "w005", "w004"}));
        OpenPlanUnits(f.state, f.dm.TntWord_Q, plan, QStringLiteral("     3"));
        QVERIFY(f.listWords().isEmpty());
        QCOMPARE(captions(MakeWordUnitMenu(plan, 2)).mid(0, 4),
                 (QStringList{"  ★☆", "全部单词  ", "☆   1", "★   2"}));
        QCOMPARE(CalcWordLevel(f.db(), f.state, plan, PlanMark::DueOnly, 2).first(),
                 QStringLiteral("☆☆ 今天需要复习的单词：0"));
    }

    // A unit bounded by a word that holds "-" is split where both sides are
    // stored words.
    void hyphenatedWords() {
        PlanFixture f(
            {{QStringLiteral("по-русски")}, {QStringLiteral("пол")}, {QStringLiteral("язык")}});
        QVERIFY(GenerateStudyPlan(f.state, f.db(), f.plan, f.clock, f.prompter,
                                  {kAllWords, 3, QStringLiteral("1"), QStringLiteral("3"), 0}));
        const StudyPlan plan = f.readPlan();
        QCOMPARE(plan.unitValue(QStringLiteral("1")), QStringLiteral("по-русски-язык"));
        f.state.PlanDay = 1;
        OpenPlanUnits(f.state, f.dm.TntWord_Q, plan, QStringLiteral("★   1"));
        QCOMPARE(f.listWords(), (QStringList{"по-русски", "пол", "язык"}));
    }
};

QTEST_GUILESS_MAIN(TestReviewSchedule)
#include "tst_reviewschedule.moc"
