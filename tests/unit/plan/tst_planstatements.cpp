// The texts the plan builds: unit range clauses, several units joined, the
// lesson statement and menu, the plan file's keys and dates.
#include "plan/PlanFile.h"
#include "plan/PlanStatements.h"
#include "plan/UnitsAndLessons.h"
#include "settings/JanWord.h"
#include "store/TextCollation.h"

#include <QtTest>

// Qt data-driven tests for the texts the plan code builds. Each slot ending in _data fills rows
// that QtTest feeds, one at a time, to the slot of the same name without the suffix, which reads
// the columns back with QFETCH in the order they were added.
class TestPlanStatements : public QObject {
    Q_OBJECT

private slots:
    // Styles 0 and 1 bound Word, style 2 bounds RandomNo by integers, and style 3 bounds Lesson.
    // Any value or style the code cannot use yields "(1 = 2)", which matches no row, so a bad unit
    // selects nothing instead of failing the query.
    void unitRangeClause_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("clause");
        QTest::newRow("by word") << "а-важный" << 0 << "(Word >= 'а' and word <= 'важный')";
        // The bounds are ordered before they are written, so a descending plan's "важный-а" gives
        // the same clause as "а-важный" in style 0.
        QTest::newRow("descending plan swaps")
            << "важный-а" << 1 << "(Word >= 'а' and word <= 'важный')";
        // The order ignores case under the collation: "а" sorts before "Б", so the pair is swapped
        // even though the text had "Б" first.
        QTest::newRow("swap ignores case") << "Б-а" << 0 << "(Word >= 'а' and word <= 'Б')";
        QTest::newRow("apostrophes doubled")
            << "d'Artagnan-o'clock" << 0 << "(Word >= 'd''Artagnan' and word <= 'o''clock')";
        // Every quote in a bound is doubled, so the tail ") or (1=1" stays inside the string
        // literal and never becomes SQL.
        QTest::newRow("quote cannot end the text")
            << "a-b') or (1=1" << 0 << "(Word >= 'a' and word <= 'b'') or (1=1')";
        QTest::newRow("random numbers")
            << "1000001-1899999" << 2 << "((RandomNo >= 1000001) and (RandomNo <= 1899999))";
        // Blanks around the numbers are trimmed before they are read, so " 12 - 34 " still gives
        // 12 and 34.
        QTest::newRow("random numbers, blanks")
            << " 12 - 34 " << 2 << "((RandomNo >= 12) and (RandomNo <= 34))";
        QTest::newRow("random numbers, words") << "abc-def" << 2 << "(1 = 2)";
        // Only whole numbers are accepted for RandomNo. Text, a trailing statement, a fraction or
        // a field name all give the empty match.
        QTest::newRow("random numbers, statement") << "1-2) or (1=1" << 2 << "(1 = 2)";
        QTest::newRow("random numbers, fraction") << "1.5-9" << 2 << "(1 = 2)";
        QTest::newRow("random numbers, Null written") << "BeginRandomNo-5" << 2 << "(1 = 2)";
        QTest::newRow("lessons") << "K01001-K01018" << 3
                                 << "((Lesson >= 'K01001') and (Lesson <= 'K01018'))";
        QTest::newRow("lessons, apostrophe")
            << "K'1-K2" << 3 << "((Lesson >= 'K''1') and (Lesson <= 'K2'))";
        QTest::newRow("no dash") << "абв" << 0 << "(1 = 2)";
        // Style 4 names no column, so even a well-formed pair selects nothing.
        QTest::newRow("no order") << "а-б" << 4 << "(1 = 2)";
    }
    void unitRangeClause() {
        QFETCH(QString, value);
        QFETCH(int, style);
        QFETCH(QString, clause);
        // The collation is what decides which bound is lower when the pair is ordered.
        const TextCollation russian(0);
        // An empty lookup stores no words, so SplitUnitValue splits at the first dash.
        QCOMPARE(UnitRangeClause(SplitUnitValue(value, {}), style, russian), clause);
    }

    // A missing unit selects no word either.
    void missingUnit() {
        const TextCollation russian(0);
        // Styles 0 to 3 cover every style that builds a real clause, and none of them turns an
        // absent unit into a match.
        for (int style = 0; style <= 3; ++style)
            QCOMPARE(UnitRangeClause(std::nullopt, style, russian), QStringLiteral("(1 = 2)"));
    }

    // Words holding "-": the split with stored words on both sides wins.
    void splitUnitValue_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        // The lookup reports whether a candidate is a stored word. Among the dash positions, the
        // one where both halves are stored is chosen.
        QTest::newRow("plain") << "а-б" << QStringList{} << "а"
                               << "б";
        QTest::newRow("hyphenated first word")
            << "по-русски-язык" << QStringList{"по-русски", "язык"} << "по-русски"
            << "язык";
        QTest::newRow("hyphenated last word")
            << "а-по-русски" << QStringList{"а", "по-русски"} << "а"
            << "по-русски";
        // Here "по" is stored too, but "русски-по-английски" is not, so the first dash loses to
        // the split whose two halves are both stored.
        QTest::newRow("both hyphenated")
            << "по-русски-по-английски" << QStringList{"по-русски", "по-английски", "по"}
            << "по-русски"
            << "по-английски";
        // With no stored word on either side, the split falls back to the first dash.
        QTest::newRow("nothing stored: first dash") << "по-русски-язык" << QStringList{} << "по"
                                                    << "русски-язык";
        // An empty first bound is still a split; only the absence of a dash is a failure.
        QTest::newRow("empty first") << "-б" << QStringList{} << ""
                                     << "б";
    }
    void splitUnitValue() {
        QFETCH(QString, value);
        QFETCH(QStringList, stored);
        QFETCH(QString, first);
        QFETCH(QString, last);
        const auto bounds =
            SplitUnitValue(value, [&](const QString& v) { return stored.contains(v); });
        // Every row here has a dash, so a missing result is itself a failure.
        QVERIFY(bounds);
        QCOMPARE(bounds->first, first);
        QCOMPARE(bounds->last, last);
    }

    // An empty list gives an empty string, so nothing is appended to the query. Otherwise the
    // clauses are joined by " OR ", wrapped once more in brackets, and prefixed by " and ".
    void combineUnitClauses_data() {
        QTest::addColumn<QStringList>("clauses");
        QTest::addColumn<QString>("combined");
        QTest::newRow("none") << QStringList{} << "";
        QTest::newRow("one") << QStringList{"(Word >= 'a' and word <= 'b')"}
                             << " and ((Word >= 'a' and word <= 'b'))";
        QTest::newRow("two by word")
            << QStringList{"(Word >= 'a' and word <= 'b')", "(Word >= 'c' and word <= 'd')"}
            << " and ((Word >= 'a' and word <= 'b') OR (Word >= 'c' and word <= 'd'))";
        QTest::newRow("random numbers")
            << QStringList{"((RandomNo >= 1) and (RandomNo <= 2))", "(1 = 2)"}
            << " and (((RandomNo >= 1) and (RandomNo <= 2)) OR (1 = 2))";
    }
    void combineUnitClauses() {
        QFETCH(QStringList, clauses);
        QFETCH(QString, combined);
        QCOMPARE(CombineUnitClauses(clauses), combined);
    }

    // Some statements come back as a QStringList of pieces rather than one string. The list
    // condition is inserted exactly as given, blanks included, which is why "where  1 = 1 " has
    // two spaces.
    void statements() {
        QCOMPARE(RandomNumberStatement(),
                 QStringLiteral("update Words set RandomNo=Int((999999 - 100000 + 1) * "
                                "Rnd(WordID) + 1000000)\nwhere RandomNo is Null"));
        QCOMPARE(
            PlanGenerationStatement(QStringLiteral(" IsInSAT5000Words = True "),
                                    QStringLiteral(" and IsLesson=False order by word")),
            (QStringList{"select word,PhoneticSymbol,lesson,Islesson,RandomNo from Words where ",
                         " IsInSAT5000Words = True ", " and IsLesson=False order by word"}));
        QCOMPARE(
            ListWordCountStatement(QStringLiteral(" IsInCet_4 = True ")),
            QStringLiteral("select count(word) as WordCount from Words Where  IsInCet_4 = True "));
        const QString range = QStringLiteral(" and ((Word >= 'a' and word <= 'b'))");
        // The counting statement for style 0 keeps only non-lesson rows, while the level count for
        // style 3 keeps only lesson rows and groups them by LearnLevel.
        QCOMPARE(UnitWordCountStatement(QStringLiteral(" 1 = 1 "), range, 0),
                 QStringLiteral("select Count(*) as SumWord From Words where  1 = 1  and ((Word >= "
                                "'a' and word <= 'b')) and IsLesson=False"));
        QCOMPARE(UnitLevelCountStatement(QStringLiteral(" 1 = 1 "), range, 3),
                 (QStringList{"select LearnLevel, Count(LearnLevel) as SumWord from Words where ",
                              " 1 = 1 ", range + " and IsLesson=True", " Group by LearnLevel"}));
        QCOMPARE(PlanUnitsStatement(QStringLiteral(" 1 = 1 "), range,
                                    QStringLiteral(" and IsLesson=False order by word")),
                 (QStringList{"select * from Words Where  1 = 1 ", range,
                              " and IsLesson=False order by word"}));
        QCOMPARE(MaxLessonStatement(QStringLiteral(" 1 = 1 ")),
                 (QStringList{"select max(Lesson) as MaxLesson from Words ", " where  1 = 1 "}));
    }

    // The lesson a caption names, against the greatest code of the list.
    void lessonStatement_data() {
        // The lesson range is the code minus its last five characters, then the caption's number
        // as two digits, then 000 to 999, with both ends exclusive. For "Z012345" and lesson 3
        // that gives prefix "Z0" and the range 'Z003000' to 'Z003999'.
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("listCondition");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("lesson 3") << "第 3 课"
                                  << "Z012345"
                                  << " IsInSAT5000Words = True "
                                  << QStringList{"select    * from Words ",
                                                 "Where  IsInSAT5000Words = True ",
                                                 " and Lesson >'Z003000' and Lesson < 'Z003999'",
                                                 " Order by Lesson "};
        QTest::newRow("lesson 12")
            << "第 12 课"
            << "K12018"
            << " IsInSAT5000Words = True "
            << QStringList{"select    * from Words ", "Where  IsInSAT5000Words = True ",
                           " and Lesson >'K12000' and Lesson < 'K12999'", " Order by Lesson "};
        // With "全部课程" there is no lesson range. A condition of " 1 = 1 " is rewritten as "1=1",
        // while any other list condition is kept as it came.
        QTest::newRow("all lessons, every word")
            << "全部课程"
            << "Z012345"
            << " 1 = 1 "
            << QStringList{"select    * from Words ", "Where  1=1 ", " ", " Order by Lesson "};
        QTest::newRow("all lessons of a list")
            << "全部课程"
            << "Z012345"
            << " IsInCet_4 = True "
            << QStringList{"select    * from Words ", "Where  IsInCet_4 = True ", " ",
                           " Order by Lesson "};
        QTest::newRow("prefix with a quote")
            << "第 1 课"
            << "O'01001"
            << " 1 = 1 "
            << QStringList{"select    * from Words ", "Where  1 = 1 ",
                           " and Lesson >'O''01000' and Lesson < 'O''01999'", " Order by Lesson "};
    }
    void lessonStatement() {
        QFETCH(QString, caption);
        QFETCH(QString, code);
        QFETCH(QString, listCondition);
        QFETCH(QStringList, lines);
        TJanWord jan;
        jan.ListCondition = listCondition;
        QCOMPARE(LessonStatementFor(jan, caption, code), lines);
        // Building the statement also sets the order clause on the settings object, so callers
        // that read OrderClause afterwards depend on this side effect.
        QCOMPARE(jan.OrderClause, QStringLiteral(" Order by Lesson "));
    }

    void lessonMenu_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("captions");
        // The two digits after the prefix give the lesson count: for "Z012345" the digits are
        // "12", so lessons 1 to 12 are listed. A separator follows every fifth lesson, so there is
        // none after lesson 12.
        QTest::newRow("Z012345") << "Z012345"
                                 << QStringList{"全部课程", "-",       "第 1 课",  "第 2 课",
                                                "第 3 课",  "第 4 课", "第 5 课",  "-",
                                                "第 6 课",  "第 7 课", "第 8 课",  "第 9 课",
                                                "第 10 课", "-",       "第 11 课", "第 12 课"};
        QTest::newRow("no lessons") << "Z000000" << QStringList{"全部课程", "-"};
        QTest::newRow("short code") << "Z00000" << QStringList{"全部课程", "-"};
        // Lesson places that are not digits yield no lessons, only the head entry and its
        // separator.
        QTest::newRow("letters in the lesson places") << "K0A001" << QStringList{"全部课程", "-"};
        QTest::newRow("five lessons")
            << "K05003" << QStringList{"全部课程", "-",       "第 1 课", "第 2 课",
                                       "第 3 课",  "第 4 课", "第 5 课", "-"};
    }
    void lessonMenu() {
        QFETCH(QString, code);
        QFETCH(QStringList, captions);
        const MenuEntries entries = BuildLessonMenu(code);
        QStringList got;
        for (const MenuEntry& e : entries) {
            got << e.caption;
            // An entry is a separator exactly when its caption is "-", checked in both directions.
            QCOMPARE(e.kind == MenuEntry::Kind::Separator, e.caption == QLatin1String("-"));
        }
        QCOMPARE(got, captions);
        // The first lesson entry sits after the head and its separator and carries tag 1.
        if (captions.size() > 2)
            QCOMPARE(entries.at(2).tag, 1);
    }

    // Twenty is a multiple of five, so the start code's menu ends with a separator right after "第
    // 20 课".
    void startMenuHasTwentyLessons() {
        const MenuEntries entries = BuildLessonMenu(StartLessonCode);
        QCOMPARE(entries.last().caption, QStringLiteral("-"));
        QCOMPARE(entries.at(entries.size() - 2).caption, QStringLiteral("第 20 课"));
        QCOMPARE(entries.at(entries.size() - 2).tag, 20);
    }

    // Unit 1 is written "Unit 1"; every other unit is right-aligned in six places, and 123456
    // fills the width exactly.
    void planKeys() {
        QCOMPARE(UnitKey(1), QStringLiteral("Unit 1"));
        QCOMPARE(UnitKey(2), QStringLiteral("     2"));
        QCOMPARE(UnitKey(123456), QStringLiteral("123456"));
        QCOMPARE(PlanDayKey(14), QStringLiteral("D14"));
    }

    // Only year-first dates are read, with one separator kind used throughout and month and day in
    // one or two digits. Mixed separators, impossible days, day-first order and empty text all
    // give an invalid QDate.
    void learnDates_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("written") << "2024-03-01" << QDate(2024, 3, 1);
        QTest::newRow("y-M-d") << "2024-3-1" << QDate(2024, 3, 1);
        QTest::newRow("y/M/d") << "2024/12/31" << QDate(2024, 12, 31);
        QTest::newRow("y.M.d") << "2024.3.01" << QDate(2024, 3, 1);
        QTest::newRow("mixed separators") << "2024-3/1" << QDate();
        QTest::newRow("no such day") << "2024-02-30" << QDate();
        QTest::newRow("day first") << "01.03.2024" << QDate();
        QTest::newRow("empty") << "" << QDate();
    }
    void learnDates() {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QCOMPARE(ParseLearnDate(text), date);
        // For every readable date, the formatted text must parse back to the same day.
        if (date.isValid())
            QCOMPARE(ParseLearnDate(FormatLearnDate(date)), date);
    }
};

// The tests need no widgets, so they run without a GUI application.
QTEST_GUILESS_MAIN(TestPlanStatements)
#include "tst_planstatements.moc"
