/*
 * Checks the batch maintenance tools against a seven-word table. Each tool runs through a
 * BatchScope that holds the database, a FakePrompter recording questions and notes, the list's
 * word ids and a progress callback. The tests expect list tools to ask first, change only the
 * listed rows, report progress per row and undo all their work when stopped or when one row's
 * value is refused. Typed forms, field names and ranges are checked, and refused input throws
 * BatchError with the table left as it was. Table-wide tools are given an empty id list.
 */
#include "fakes/FakePrompter.h"
#include "maintenance/BatchTools.h"
#include "store/Database.h"
#include "store/Schema.h"

#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

// Seven words: ids 1..7 in table order. The list tests work on rows 2..5.
struct Seed {
    const char* word;
    const char* meaning; // nullptr for NULL
    const char* level;
    int showCount;
    int lesson;
};
// Row 4's meaning is NULL and row 5's is empty text; rows 3 to 5 repeat cat, row 6 is the only
// lesson, and row 7's word has blanks around it. LearnLevel alternates A and B, and ShowCount runs
// from 3 to 9.
const Seed kSeed[] = {
    {"apple", "xaaa yAAA", "A", 3, 0}, {"book", "xaaa yAAA", "B", 4, 0}, {"cat", "AAA", "A", 5, 0},
    {"cat", nullptr, "B", 6, 0},       {"cat", "", "A", 7, 0},           {"dog", "aaa", "B", 8, 1},
    {"  egg ", "蛋", "A", 9, 0},
};

struct Words {
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
    FakePrompter prompter;
    Words() {
        db = std::make_unique<Database>(dir.filePath(QStringLiteral("Quorvel.dll")),
                                        Database::OpenMode::Create, 0);
        schema::create(*db);
        // Every row starts with IsChanged 1, and IsInCET_4 is id % 2, so the odd rows 1, 3, 5 and
        // 7 are flagged.
        Statement insert = db->prepare(
            QStringLiteral("INSERT INTO Words (WordID, Word, NativeMeanings, LearnLevel, "
                           "ShowCount, IsLesson, IsChanged, IsInCET_4) "
                           "VALUES (?1, ?2, ?3, ?4, ?5, ?6, 1, ?7)"));
        int id = 1;
        for (const Seed& s : kSeed) {
            // A null meaning binds an empty QVariant, which stores NULL.
            insert.bind(1, id)
                .bind(2, QString::fromUtf8(s.word))
                .bind(3, s.meaning ? QVariant(QString::fromUtf8(s.meaning)) : QVariant())
                .bind(4, QString::fromUtf8(s.level))
                .bind(5, s.showCount)
                .bind(6, s.lesson)
                .bind(7, id % 2);
            insert.run();
            insert.reset();
            ++id;
        }
    }
    // The default list is rows 2 to 5, with no progress callback; an empty list serves as a closed
    // list and for tools that work on the whole table.
    BatchScope scope(QVector<qint64> ids = {2, 3, 4, 5}) {
        return BatchScope{*db, prompter, std::move(ids), {}};
    }
    // One column of every row in table order ("-" for NULL).
    QStringList column(const QString& name) const {
        QStringList out;
        // The name goes in brackets as an SQL identifier.
        Statement st =
            db->prepare(QStringLiteral("select [%1] from Words order by rowid").arg(name));
        while (st.step())
            out << (st.isNull(0) ? QStringLiteral("-") : st.text(0));
        return out;
    }
    // One string per schema column, holding that column's rows joined by |: a snapshot of the
    // whole table to compare before and after a tool.
    QStringList everything() const {
        QStringList out;
        for (const QString& c : schema::wordsColumns())
            out << column(c).join(QLatin1Char('|'));
        return out;
    }
};

QStringList split(const char* text) {
    return QString::fromUtf8(text).split(QLatin1Char(','));
}

using Tool = std::function<BatchOutcome(const BatchScope&)>;

} // namespace

// Registers Tool with Qt's type system, so a data table can hold different tools in one column.
Q_DECLARE_METATYPE(Tool)

class TestBatchTools : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void caption();
    void forms_data();
    void forms();
    void listWalks_data();
    void listWalks();
    void walkAnsweredNo();
    void stopRollsBack();
    void replace_data();
    void replace();
    void refusedFields_data();
    void refusedFields();
    void failingLastRowRollsBack_data();
    void failingLastRowRollsBack();
    void assignField();
    void randomNumbers();
    void wordWidths();
    void lessonMarks_data();
    void lessonMarks();
    void repeatedWords();
    void deleteEmpty_data();
    void deleteEmpty();
    void deleteRepeats();
    void tidySimilar_data();
    void tidySimilar();
};

void TestBatchTools::caption() {
    // Progress is position over count with one decimal: 1 of 3 gives 33.3%, 250 of 250 gives
    // 100.0%.
    QCOMPARE(BatchCaption(1, 3), QStringLiteral("正在处理第: 1 个单词, 进度: 33.3% "));
    QCOMPARE(BatchCaption(250, 250), QStringLiteral("正在处理第: 250 个单词, 进度: 100.0% "));
}

void TestBatchTools::forms_data() {
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fits");
    const int replace = int(BatchForm::Replace);
    const int assign = int(BatchForm::Assign);
    // These rows show Replace needing four lines and Assign three; a final newline adds no line,
    // but empty lines before it count.
    QTest::newRow("four lines") << replace << QStringLiteral("Word\na\nb\nc") << true;
    QTest::newRow("final empty line not counted")
        << replace << QStringLiteral("Word\na\nb\nc\n") << true;
    // Word\na\nb\n is three lines once the final empty one is dropped, one short of four.
    QTest::newRow("empty fourth line is no line")
        << replace << QStringLiteral("Word\na\nb\n") << false;
    QTest::newRow("two lines") << replace << QStringLiteral("Word\na") << false;
    QTest::newRow("empty") << replace << QString() << false;
    QTest::newRow("inner empty lines count") << assign << QStringLiteral("\n\n\n") << true;
    // Four lines are one too many for Assign.
    QTest::newRow("five lines") << assign << QStringLiteral("a\nb\nc\nd\n") << false;
}

void TestBatchTools::forms() {
    QFETCH(int, form);
    QFETCH(QString, text);
    QFETCH(bool, fits);
    // ReadForm gives the lines only when their number equals FormLineCount for that form.
    const auto lines = ReadForm(BatchForm(form), text);
    QCOMPARE(lines.has_value(), fits);
    if (fits)
        QCOMPARE(lines->size(), FormLineCount(BatchForm(form)));
    // Templates: the delete form is written one line short on purpose, the
    // others fit their own form; lines keep their blanks.
    QVERIFY(ReadForm(BatchForm::Replace, FormTemplate(BatchForm::Replace)));
    QVERIFY(ReadForm(BatchForm::Assign, FormTemplate(BatchForm::Assign)));
    QCOMPARE(FormLines(FormTemplate(BatchForm::DeleteEmpty)).size(), 2);
    QCOMPARE(FormLines(FormTemplate(BatchForm::LessonMarks, true)).first(),
             QStringLiteral("增加课程标志"));
    QCOMPARE(FormLines(FormTemplate(BatchForm::LessonMarks, false)).first(),
             QStringLiteral("取消课程标志"));
    // FormLines keeps leading and trailing blanks.
    QCOMPARE(FormLines(QStringLiteral(" a \n")), QStringList{QStringLiteral(" a ")});
}

void TestBatchTools::listWalks_data() {
    QTest::addColumn<Tool>("tool");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("note");
    // Rows 2 to 5 change; rows 1, 6 and 7 keep their values.
    QTest::newRow("levels") << Tool(ClearLevels) << QStringLiteral("LearnLevel")
                            << split("A,C,C,C,C,B,A") << QStringLiteral("真要清除单词的显示级别?  ")
                            << QStringLiteral("清除单词的显示级别已经完成!     ");
    QTest::newRow("counts") << Tool(ClearShowCounts) << QStringLiteral("ShowCount")
                            << split("3,0,0,0,0,8,9")
                            << QStringLiteral("真要清除单词的显示的次数吗?  ")
                            << QStringLiteral("单词显示次数已经清除!         ");
    QTest::newRow("edit flags") << Tool(ClearEditFlags) << QStringLiteral("IsChanged")
                                << split("1,0,0,0,0,1,1")
                                << QStringLiteral("真要清除当前列表单词被编辑过的标志吗?  ")
                                << QStringLiteral("单词编辑标志已经清除!         ");
}

void TestBatchTools::listWalks() {
    QFETCH(Tool, tool);
    QFETCH(QString, column);
    QFETCH(QStringList, after);
    QFETCH(QString, question);
    QFETCH(QString, note);
    Words w;
    QVector<int> positions;
    BatchScope scope = w.scope();
    // Records each call as position*10 + count, so 14, 24, 34, 44 means positions 1 to 4 of 4;
    // returning true lets the walk go on.
    scope.progress = [&](int position, int count) {
        positions << position * 10 + count;
        return true;
    };
    const BatchOutcome out = tool(scope);
    QVERIFY(out.ran);
    QCOMPARE(out.count, 4);
    QCOMPARE(w.column(column), after);
    QCOMPARE(positions, (QVector<int>{14, 24, 34, 44}));
    // Exactly two messages: the question before the walk and the note after it.
    QCOMPARE(w.prompter.messages.size(), 2);
    QCOMPARE(w.prompter.messages[0].kind, QStringLiteral("question"));
    QCOMPARE(w.prompter.messages[0].caption, QStringLiteral("警告"));
    QCOMPARE(w.prompter.messages[0].text, question);
    QCOMPARE(w.prompter.messages[1].kind, QStringLiteral("warning"));
    QCOMPARE(w.prompter.messages[1].caption, QStringLiteral("提示"));
    QCOMPARE(w.prompter.messages[1].text, note);

    // A closed list: nothing is asked.
    Words closed;
    // An empty id list counts as a closed list: the tool does not run and asks nothing.
    QVERIFY(!tool(closed.scope({})).ran);
    QVERIFY(closed.prompter.messages.isEmpty());
}

void TestBatchTools::walkAnsweredNo() {
    Words w;
    const QStringList before = w.everything();
    // The prompter answers No to the question; nothing else is asked and the table is unchanged.
    w.prompter.answers = {false};
    QVERIFY(!ClearLevels(w.scope()).ran);
    QCOMPARE(w.everything(), before);
    QCOMPARE(w.prompter.messages.size(), 1);
}

void TestBatchTools::stopRollsBack() {
    Words w;
    const QStringList before = w.everything();
    BatchScope scope = w.scope();
    // Returns false at position 3, so rows 2 and 3 are already cleared when BatchStopped is
    // thrown; the table must still match its snapshot.
    scope.progress = [](int position, int) { return position < 3; };
    QVERIFY_THROWS_EXCEPTION(BatchStopped, ClearShowCounts(scope));
    QCOMPARE(w.everything(), before);
    // No completion note for work that was undone.
    QCOMPARE(w.prompter.messages.size(), 1);
}

void TestBatchTools::replace_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QStringList>("log");
    // NativeMeanings of all seven rows in table order, with - for row 4's NULL and an empty string
    // for row 5.
    const QStringList meanings = {QStringLiteral("xaaa yAAA"),
                                  QStringLiteral("xaaa yAAA"),
                                  QStringLiteral("AAA"),
                                  QStringLiteral("-"),
                                  QString(),
                                  QStringLiteral("aaa"),
                                  QStringLiteral("蛋")};
    QStringList replaced = meanings;
    // Rows are picked by a case-sensitive find and then replaced ignoring case: among rows 2 to 5
    // only row 2 holds aaa, and both its aaa and AAA become bbb; row 6's aaa lies outside the
    // list.
    replaced[1] = QStringLiteral("xbbb ybbb");
    // Found with case, replaced without: only the list's row 2 holds "aaa".
    QTest::newRow("find with case, replace without")
        << QStringLiteral("NativeMeanings") << QStringLiteral("aaa") << QStringLiteral("bbb")
        << replaced << QStringList{QStringLiteral("xbbb ybbb")};
    QStringList upper = meanings;
    upper[1] = QStringLiteral("xb yb");
    upper[2] = QStringLiteral("b");
    // AAA is in rows 2 and 3, so row 2 becomes xb yb and row 3 becomes b.
    QTest::newRow("upper-case find")
        << QStringLiteral("NativeMeanings") << QStringLiteral("AAA") << QStringLiteral("b") << upper
        << QStringList{QStringLiteral("xb yb"), QStringLiteral("b")};
    // An empty find still runs and asks its question, but changes no row and logs nothing.
    QTest::newRow("empty find changes nothing")
        << QStringLiteral("NativeMeanings") << QString() << QStringLiteral("bbb") << meanings
        << QStringList();
    QTest::newRow("field name in any case")
        << QStringLiteral("nativemeanings") << QStringLiteral("aaa") << QStringLiteral("bbb")
        << replaced << QStringList{QStringLiteral("xbbb ybbb")};
}

void TestBatchTools::replace() {
    QFETCH(QString, field);
    QFETCH(QString, find);
    QFETCH(QString, replacement);
    QFETCH(QStringList, after);
    QFETCH(QStringList, log);
    Words w;
    // out.lines holds each changed value after replacement, and count is their number.
    const BatchOutcome out = ReplaceInField(w.scope(), field, find, replacement);
    QVERIFY(out.ran);
    QCOMPARE(out.count, log.size());
    QCOMPARE(out.lines, log);
    QStringList stored = w.column(QStringLiteral("NativeMeanings"));
    QCOMPARE(stored, after);
    // The question quotes the field as typed, so the lower-case name shows as given.
    QCOMPARE(w.prompter.messages.first().text,
             QStringLiteral("真要把当前列表单词字段[%1]中的[%2]替换为[%3]吗?  ")
                 .arg(field, find, replacement));
}

void TestBatchTools::refusedFields_data() {
    QTest::addColumn<Tool>("tool");
    // Each row gives one tool a value it must refuse: a name followed by a statement, a blank
    // before a name, a comma list, a closing bracket, extra text after the delete head, two names
    // as one field, a range end that is no number, and the text-file flag of DeleteRepeatedWords.
    const QString injected = QStringLiteral("NativeMeanings; drop table Words");
    QTest::newRow("replace") << Tool([injected](const BatchScope& s) {
        return ReplaceInField(s, injected, QStringLiteral("a"), QStringLiteral("b"));
    });
    QTest::newRow("replace, blank before the name") << Tool([](const BatchScope& s) {
        return ReplaceInField(s, QStringLiteral(" Word"), QStringLiteral("a"), QStringLiteral("b"));
    });
    QTest::newRow("replace template's first line") << Tool([](const BatchScope& s) {
        return ReplaceInField(s, QStringLiteral("Word,MeanFileName,WaveFileName"),
                              QStringLiteral("a"), QStringLiteral("b"));
    });
    QTest::newRow("assign target") << Tool([injected](const BatchScope& s) {
        return AssignField(s, injected, QStringLiteral("Word"));
    });
    QTest::newRow("assign source") << Tool([](const BatchScope& s) {
        return AssignField(s, QStringLiteral("Word"), QStringLiteral("Word]"));
    });
    QTest::newRow("delete head") << Tool([](const BatchScope& s) {
        return DeleteEmptyRecords(s, QStringLiteral("Delete From Words where 1=1;"),
                                  QStringLiteral("Word"));
    });
    QTest::newRow("delete field") << Tool([injected](const BatchScope& s) {
        return DeleteEmptyRecords(s, QStringLiteral("Delete From Words"), injected);
    });
    QTest::newRow("delete template's second line") << Tool([](const BatchScope& s) {
        return DeleteEmptyRecords(s, QStringLiteral("Delete From Words"),
                                  QStringLiteral("Where Word NativeMeanings"));
    });
    QTest::newRow("lesson range") << Tool([](const BatchScope& s) {
        return SetLessonMarks(s, QStringLiteral("增加课程标志"), QStringLiteral("1"),
                              QStringLiteral("abc"), true);
    });
    QTest::newRow("text-file list")
        << Tool([](const BatchScope& s) { return DeleteRepeatedWords(s, true); });
}

void TestBatchTools::refusedFields() {
    QFETCH(Tool, tool);
    Words w;
    const QStringList before = w.everything();
    try {
        tool(w.scope());
        QFAIL("not refused");
    } catch (const BatchError& e) {
        QVERIFY(!e.message().isEmpty());
    }
    // A refused tool must leave every column as it was.
    QCOMPARE(w.everything(), before);
    // A refused form is refused before anything is asked; the lesson range
    // is checked after its question, which shows the lines as they are.
    for (const auto& m : w.prompter.messages)
        QVERIFY(m.text.startsWith(QStringLiteral("真要将序号为1-abc的单词增加课程标志吗?")));
}

void TestBatchTools::failingLastRowRollsBack_data() {
    QTest::addColumn<Tool>("tool");
    QTest::addColumn<QVector<qint64>>("ids");
    QTest::addColumn<QString>("word");
    // The list's last word holds the value the column refuses.
    QTest::newRow("replace into a number") << Tool([](const BatchScope& s) {
        return ReplaceInField(s, QStringLiteral("ShowCount"), QStringLiteral("7"),
                              QStringLiteral("seven"));
    }) << QVector<qint64>{2, 3, 4, 5} << QStringLiteral("cat");
    // Row 3's flag 1 reads as True, so True→Yes reaches row 3 (cat) and is refused.
    QTest::newRow("replace into a flag") << Tool([](const BatchScope& s) {
        return ReplaceInField(s, QStringLiteral("IsInCET_4"), QStringLiteral("True"),
                              QStringLiteral("Yes"));
    }) << QVector<qint64>{2, 3} << QStringLiteral("cat");
    // Rows 4 (NULL) and 5 ('') are written as NULL before row 3's text stops it.
    QTest::newRow("assign text to a number") << Tool([](const BatchScope& s) {
        return AssignField(s, QStringLiteral("ShowCount"), QStringLiteral("NativeMeanings"));
    }) << QVector<qint64>{4, 5, 3} << QStringLiteral("cat");
}

void TestBatchTools::failingLastRowRollsBack() {
    QFETCH(Tool, tool);
    QFETCH(QVector<qint64>, ids);
    QFETCH(QString, word);
    Words w;
    const QStringList before = w.everything();
    try {
        tool(w.scope(ids));
        QFAIL("not refused");
    } catch (const BatchError& e) {
        // The error must name the failing word in “ ” quotes, and the snapshot comparison after it
        // shows the rows already written were undone.
        QVERIFY2(e.message().contains(QStringLiteral("“%1”").arg(word)), qPrintable(e.message()));
    }
    QCOMPARE(w.everything(), before);
}

void TestBatchTools::assignField() {
    Words w;
    // A number into a text column, and NULL as empty text.
    BatchOutcome out =
        AssignField(w.scope(), QStringLiteral("MeanFileName"), QStringLiteral("ShowCount"));
    // ShowCount 4 to 7 of rows 2 to 5 becomes text; MeanFileName of the other rows stays NULL.
    QCOMPARE(out.count, 4);
    QCOMPARE(w.column(QStringLiteral("MeanFileName")), split("-,4,5,6,7,-,-"));
    // Row 4's NULL meaning and row 5's empty one both arrive as empty text.
    out = AssignField(w.scope(), QStringLiteral("WaveFileName"), QStringLiteral("NativeMeanings"));
    QCOMPARE(w.column(QStringLiteral("WaveFileName")),
             QStringList({"-", "xaaa yAAA", "AAA", "", "", "-", "-"}));
    // Flags read as the import writes them, and go back as numbers.
    out = AssignField(w.scope(), QStringLiteral("MemoryHelp"), QStringLiteral("IsInCET_4"));
    // IsInCET_4 values 0 and 1 are written as False and True.
    QCOMPARE(w.column(QStringLiteral("MemoryHelp")), split("-,False,True,False,True,-,-"));
    out = AssignField(w.scope(), QStringLiteral("IsText"), QStringLiteral("MemoryHelp"));
    // Assigning that text back to the flag IsText gives 0 for False and 1 for True, and rows
    // outside the list keep 0.
    QCOMPARE(w.column(QStringLiteral("IsText")), split("0,0,1,0,1,0,0"));
    QCOMPARE(w.prompter.messages.first().text,
             QStringLiteral("真要把当前列表单词字段[ShowCount]中值赋给[MeanFileName]吗?  "));
}

void TestBatchTools::randomNumbers() {
    Words w;
    // DrawRandomNumbers runs with an empty id list and fills RandomNo in every row, as the range
    // check on all seven values shows.
    QVERIFY(DrawRandomNumbers(w.scope({})).ran);
    const QStringList first = w.column(QStringLiteral("RandomNo"));
    QVERIFY(DrawRandomNumbers(w.scope({})).ran);
    const QStringList second = w.column(QStringLiteral("RandomNo"));
    QVERIFY(first != second);
    for (const QString& n : first + second) {
        QVERIFY2(n.toLongLong() >= 1000000 && n.toLongLong() <= 1899999, qPrintable(n));
    }
    QCOMPARE(w.prompter.messages.last().text,
             QStringLiteral("当前列表中单词显示的随机数已经生成!   "));
}

void TestBatchTools::wordWidths() {
    Words w;
    const BatchOutcome out = SetWordWidths(w.scope({}));
    QCOMPARE(out.count, 7); // Length was NULL everywhere
    // Words are trimmed: "  egg " becomes egg, and its Length is 3.
    QCOMPARE(w.column(QStringLiteral("Word")).last(), QStringLiteral("egg"));
    QCOMPARE(w.column(QStringLiteral("Length")), split("5,4,3,3,3,3,3"));
    // A second run counts 0, so rows whose Length is already set are not counted again.
    QCOMPARE(SetWordWidths(w.scope({})).count, 0);
    // This tool neither asks nor posts a note.
    QVERIFY(w.prompter.messages.isEmpty());
}

void TestBatchTools::lessonMarks_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<bool>("mark");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("set") << QStringLiteral("2") << QStringLiteral("4") << true << true
                         << split("0,1,1,1,0,1,0");
    // The range reaches rows outside the list: 5 to 9 also clears row 6, which is not among rows 2
    // to 5, and the blank before 9 is accepted.
    QTest::newRow("clear") << QStringLiteral("5") << QStringLiteral(" 9") << false << true
                           << split("0,0,0,0,0,0,0");
    // Answering No leaves row 6 as the only lesson.
    QTest::newRow("no") << QStringLiteral("1") << QStringLiteral("9") << true << false
                        << split("0,0,0,0,0,1,0");
    // The question still shows what is no range; No changes nothing.
    QTest::newRow("no range, no") << QStringLiteral("x") << QStringLiteral("y") << true << false
                                  << split("0,0,0,0,0,1,0");
}

void TestBatchTools::lessonMarks() {
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(bool, mark);
    QFETCH(bool, answer);
    QFETCH(QStringList, after);
    Words w;
    // One answer for the one question; the same title is passed in every row and appears in the
    // question whether mark is true or false.
    w.prompter.answers = {answer};
    const BatchOutcome out =
        SetLessonMarks(w.scope(), QStringLiteral("增加课程标志"), first, last, mark);
    // ran follows the answer, and after No an invalid range such as x-y throws nothing.
    QCOMPARE(out.ran, answer);
    QCOMPARE(w.column(QStringLiteral("IsLesson")), after);
    QCOMPARE(w.prompter.messages.size(), 1);
    QCOMPARE(w.prompter.messages[0].text,
             QStringLiteral("真要将序号为%1-%2的单词增加课程标志吗?  ").arg(first, last));
}

void TestBatchTools::repeatedWords() {
    Words w;
    // Across the whole table only cat repeats; details give the word and its count, separated by a
    // tab.
    BatchOutcome out = FindRepeatedWords(w.scope({}));
    QCOMPARE(out.lines, QStringList{QStringLiteral("cat")});
    QCOMPARE(out.details, QStringList{QStringLiteral("cat\t3")});
    QVERIFY(w.prompter.messages.isEmpty());
    // Appending each WordID makes every word unique.
    w.db->exec(QStringLiteral("update Words set Word = 'cat' || WordID"));
    QVERIFY(FindRepeatedWords(w.scope({})).lines.isEmpty());
}

void TestBatchTools::deleteEmpty_data() {
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("words");
    // The head must read Delete From Words in any case and spacing, and the field name is matched
    // ignoring case; NULL and empty text both count as empty, so rows 4 and 5 go.
    QTest::newRow("template head")
        << QStringLiteral("Delete From Words") << QStringLiteral("NativeMeanings")
        << split("apple,book,cat,dog,  egg ");
    QTest::newRow("head in other case and blanks")
        << QStringLiteral("  delete   from words ") << QStringLiteral("nativemeanings")
        << split("apple,book,cat,dog,  egg ");
    // No Word is empty, so nothing is deleted.
    QTest::newRow("nothing empty") << QStringLiteral("Delete From Words") << QStringLiteral("Word")
                                   << split("apple,book,cat,cat,cat,dog,  egg ");
}

void TestBatchTools::deleteEmpty() {
    QFETCH(QString, head);
    QFETCH(QString, field);
    QFETCH(QStringList, words);
    Words w;
    const BatchOutcome out = DeleteEmptyRecords(w.scope({}), head, field);
    // The count is the rows deleted: seven minus those left.
    QCOMPARE(out.count, 7 - words.size());
    QCOMPARE(w.column(QStringLiteral("Word")), words);
    QCOMPARE(w.prompter.messages.first().text,
             QStringLiteral("真要删除单词列表中字段[%1]中为空的记录吗?  ").arg(field));
    QCOMPARE(w.prompter.messages.last().text, QStringLiteral("删除空记录完成！    "));
}

void TestBatchTools::deleteRepeats() {
    Words w;
    // In word order the three cats follow each other: two go, the first stays.
    BatchOutcome out = DeleteRepeatedWords(w.scope({1, 2, 3, 4, 5, 6, 7}), false);
    QCOMPARE(out.count, 2);
    // details give each deleted row's id and word.
    QCOMPARE(out.details, QStringList({"4\tcat", "5\tcat"}));
    QCOMPARE(w.column(QStringLiteral("Word")), split("apple,book,cat,dog,  egg "));
    // Apart, or differing in case, they are no repeats.
    Words apart;
    apart.db->exec(QStringLiteral("update Words set Word = 'Cat' where rowid = 4"));
    // Only neighbours in list order whose words match with case count as repeats: row 4 is now
    // Cat, so rows 4 and 5 differ, and the two 3s are not adjacent.
    QCOMPARE(DeleteRepeatedWords(apart.scope({3, 1, 4, 5, 6, 3}), false).count, 0);
    QCOMPARE(apart.prompter.messages.first().text,
             QStringLiteral(" 请谨慎操作！！！\n\n 真要删除当列表中重复的单词吗！   "));
}

void TestBatchTools::tidySimilar_data() {
    // Each row gives similar-forms lines, in groups split by empty lines, and what
    // TidySimilarForms keeps; in the first row the second book and dog go, while the first line,
    // book\tx, stays.
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("tidied");
    // The list is CET-4: apple, cat (row 3), cat (row 5),   egg .
    QTest::newRow("unknown words go, the first line stays")
        << QStringList({"book\tx", "apple\t1", "book\t2", "cat\t3", "", "dog\t4"})
        << QStringList({"book\tx", "apple\t1", "cat\t3", ""});
    // apple loses dog and is left alone, so its line goes too, while cat and CAT stay together.
    QTest::newRow("a group left with one word goes")
        << QStringList({"head", "", "apple\t1", "dog\t2", "", "cat\ta", "CAT\tb", ""})
        << QStringList({"head", "", "", "cat\ta", "CAT\tb", ""});
    // Lines without a tab, a one-letter word and a blank-only word are all kept as they are.
    QTest::newRow("lines without a tab and short words stay")
        << QStringList({"head", "apple", "b\t1", "  \t2"})
        << QStringList({"head", "apple", "b\t1", "  \t2"});
}

void TestBatchTools::tidySimilar() {
    QFETCH(QStringList, lines);
    QFETCH(QStringList, tidied);
    Words w;
    // The condition text picks which rows count as known words; here it is the IsInCET_4 flag set
    // on rows 1, 3, 5 and 7.
    QCOMPARE(TidySimilarForms(*w.db, QStringLiteral(" IsInCet_4 = True "), lines), tidied);
}

QTEST_GUILESS_MAIN(TestBatchTools)
#include "tst_batchtools.moc"
