// Word grouping and lessons on a small database.
#include "PlanFixture.h"
#include "plan/ReviewSchedule.h"
#include "plan/UnitsAndLessons.h"
#include "store/ListStatements.h"

#include <QtTest>

namespace {

// Ten words stored out of order.
QList<PlanFixture::Row> shuffledWords() {
    QList<PlanFixture::Row> rows;
    for (int n : {7, 2, 10, 1, 5, 9, 3, 8, 4, 6})
        rows.append({QStringLiteral("w%1").arg(n, 3, 10, QLatin1Char('0'))});
    return rows;
}

QString allWords() {
    return BuildListCondition(9);
}

} // namespace

class TestUnitsAndLessons : public QObject {
    Q_OBJECT

private slots:
    // Ten words in six units: units of two in word order, the sixth the last
    // word alone. Only [WordUnit] is written (keys without their blanks,
    // which the file does not count).
    void grouping() {
        PlanFixture f(shuffledWords());
        f.writePlanText(QStringLiteral("[LearnSet]\r\nLearnDays=2\r\n[WordUnit]\r\nUnit 1=x-y\r\n"
                                       "     7=old-old\r\n"));
        const auto units =
            DivideListIntoUnits(f.db(), f.plan, f.prompter, allWords(), QStringLiteral("6"));
        QVERIFY(units);
        QCOMPARE(units->size(), 6);
        QCOMPARE(units->at(0), (UnitSpan{1, 1, 2, "w001", "w002"}));
        QCOMPARE(units->at(4), (UnitSpan{5, 9, 10, "w009", "w010"}));
        QCOMPARE(units->at(5), (UnitSpan{6, 10, 10, "w010", "w010"}));
        QCOMPARE(f.planBytes(), QByteArray("[LearnSet]\r\nLearnDays=2\r\n[WordUnit]\r\n"
                                           "Unit 1=w001-w002\r\n     7=old-old\r\n"
                                           "2=w003-w004\r\n3=w005-w006\r\n4=w007-w008\r\n"
                                           "5=w009-w010\r\n6=w010-w010\r\n"));
        QVERIFY(f.prompter.messages.isEmpty());

        // The unit menu opens each unit as the range it was cut from.
        f.state.WordListIndex = 9;
        f.state.SortStyle = 0;
        OpenPlanUnits(f.state, f.dm.TntWord_Q, f.readPlan(), QStringLiteral("     3"));
        QCOMPARE(f.listWords(), (QStringList{"w005", "w006"}));
    }

    void moreUnitsThanWords() {
        PlanFixture f(shuffledWords());
        const auto units = DivideListIntoUnits(f.db(), f.plan, f.prompter, allWords(),
                                               QStringLiteral("2000000000"));
        QVERIFY(units);
        QCOMPARE(units->size(), 10);
        QCOMPARE(units->last(), (UnitSpan{10, 10, 10, "w010", "w010"}));
    }

    // The jump box must hold a whole number of at least one; else the
    // message, and the file keeps every byte.
    void groupingRefused_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const QString whole = QStringLiteral("请输入大于0的整数！");
        QTest::newRow("zero") << "0" << whole;
        QTest::newRow("word") << "abc" << whole;
        QTest::newRow("empty") << "" << whole;
        QTest::newRow("fraction") << "2.5" << whole;
        QTest::newRow("negative") << "-1" << whole;
    }
    void groupingRefused() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        PlanFixture f(shuffledWords());
        f.writePlanText(QStringLiteral("[WordUnit]\r\nUnit 1=x-y\r\n"));
        const QByteArray before = f.planBytes();
        QVERIFY(!DivideListIntoUnits(f.db(), f.plan, f.prompter, allWords(), typed));
        QCOMPARE(f.prompter.messages.size(), 1);
        QCOMPARE(f.prompter.messages[0].caption, QStringLiteral("错误"));
        QCOMPARE(f.prompter.messages[0].text, message);
        QCOMPARE(f.planBytes(), before);
    }

    void groupingAnEmptyList() {
        PlanFixture f(shuffledWords());
        QVERIFY(!DivideListIntoUnits(f.db(), f.plan, f.prompter, BuildListCondition(17),
                                     QStringLiteral("3")));
        QCOMPARE(f.prompter.messages.value(0).text,
                 QStringLiteral("该词库没有单词，请重新选择！   "));
        QVERIFY(!QFile::exists(f.plan.path()));
    }

    void maxLessonCode() {
        PlanFixture f({{QStringLiteral("a"), {}, QStringLiteral("K02005 "), true},
                       {QStringLiteral("b"), {}, QStringLiteral("K01001"), true},
                       {QStringLiteral("c"), {}, QStringLiteral("K1"), true, {}, 0}});
        QCOMPARE(MaxLessonCode(f.db(), BuildListCondition(9)), QStringLiteral("K02005"));
        QCOMPARE(MaxLessonCode(f.db(), BuildListCondition(0)), QStringLiteral("Z00000"));
        QCOMPARE(MaxLessonCode(f.db(), BuildListCondition(17)), QStringLiteral("Z000000"));
    }

    // A lesson is the range between its first and last place, both left out.
    void openLesson() {
        QList<PlanFixture::Row> rows;
        for (const char* code : {"Z003999", "Z003001", "Z002005", "Z003000", "Z012345", "Z003998"})
            rows.append(
                {QStringLiteral("word ") + QLatin1String(code), {}, QLatin1String(code), true});
        rows.append({QStringLiteral("plain")});
        PlanFixture f(rows);
        f.state.JanWord.ListCondition = BuildListCondition(9);
        const QString code = MaxLessonCode(f.db(), f.state.JanWord.ListCondition);
        QCOMPARE(code, QStringLiteral("Z012345"));
        OpenLesson(f.state, f.dm.TntWord_Q, QStringLiteral("第 3 课"), code);
        QCOMPARE(f.listWords(), (QStringList{"word Z003001", "word Z003998"}));
        QVERIFY(f.state.ScrollDisplayEnabled);

        // All lessons of a list keep its condition; of every word (list 16)
        // the condition becomes " 1=1 ". Both order by lesson.
        OpenLesson(f.state, f.dm.TntWord_Q, QStringLiteral("全部课程"), code);
        QCOMPARE(f.state.JanWord.ListCondition, QStringLiteral(" IsInSAT5000Words = True "));
        QCOMPARE(f.listWords().size(), 7);
        QCOMPARE(f.listWords().first(), QStringLiteral("plain"));
        QCOMPARE(f.listWords().last(), QStringLiteral("word Z012345"));
        f.state.JanWord.ListCondition = BuildListCondition(16);
        OpenLesson(f.state, f.dm.TntWord_Q, QStringLiteral("全部课程"), code);
        QCOMPARE(f.state.JanWord.ListCondition, QStringLiteral(" 1=1 "));
        QCOMPARE(f.listWords().size(), 7);
    }
};

QTEST_GUILESS_MAIN(TestUnitsAndLessons)
#include "tst_unitsandlessons.moc"
