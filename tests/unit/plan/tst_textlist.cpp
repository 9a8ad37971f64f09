// Text-file word lists: import and restore on a small database, the list's
// rows (blank lines, words on two lines), lessons and headings, refusals.
#include "PlanFixture.h"

#include "learning/WordShow.h"
#include "plan/TextList.h"
#include "store/CurrentList.h"

#include <QTest>

namespace {

// Every row of Words as the round trips must leave it.
struct Snapshot {
    // Each row is "WordID|Word|meaning|IsText", with a null meaning shown as <null> and a null
    // IsText as 0. A restore that turns '' into null, or leaves IsText set, therefore makes two
    // snapshots differ.
    QStringList rows;
    bool operator==(const Snapshot&) const = default;
};

// Reads every row of Words in rowid order, so comparing two snapshots checks the row count, the
// order and all four columns at once.
Snapshot snapshot(Database& db) {
    Snapshot s;
    Statement st = db.prepare(QStringLiteral(
        "select WordID, Word, coalesce(NativeMeanings, '<null>'), coalesce(IsText, 0) "
        "from Words order by rowid"));
    while (st.step())
        s.rows << QStringLiteral("%1|%2|%3|%4").arg(st.text(0), st.text(1), st.text(2), st.text(3));
    return s;
}

QVariant value(Database& db, const QString& sql) {
    return db.scalar(sql);
}

// The lesson file of most tests: headings, a blank line, a word in other
// case, a repeated word, a word the database has only as a lesson row.
const QString kLessonFile = QStringLiteral("第1课\n"
                                           "Вода|水\n"
                                           "\n"
                                           "новый|新\n"
                                           "вода|水2\n"
                                           "город|城\n"
                                           "книга|\n"
                                           "Unit 3\n"
                                           "урок|课\n"
                                           "Units|x\n");

// Five words, the fourth a lesson row coded A01001. WordIDs run 1 to 5, so new words from the file
// start at 6, as importWithFileMeanings checks.
struct TextFixture : PlanFixture {
    TextFixture()
        : PlanFixture({{QStringLiteral("вода")},
                       {QStringLiteral("город")},
                       {QStringLiteral("книга")},
                       {QStringLiteral("урок"), {}, QStringLiteral("A01001"), true},
                       {QStringLiteral("стол")}}) {
        // вода gets a meaning that the import replaces, so its backup can be checked against 水旧.
        db().exec(QStringLiteral("update Words set NativeMeanings = '水旧' where Word = 'вода'"));
        // An empty string rather than null, so the backup shows whether '' survives exactly; the
        // file's empty meaning for книга is stored as null.
        db().exec(QStringLiteral("update Words set NativeMeanings = '' where Word = 'книга'"));
        // стол is absent from the file, so its meaning and IsText must stay as they are.
        db().exec(QStringLiteral("update Words set NativeMeanings = '桌子' where Word = 'стол'"));
        // A list choice other than the one an import sets (2, 22, 4 and the file name), so the
        // switch is visible afterwards.
        state.WordListIndex = 9;
        state.StyleType = 0;
        state.SortStyle = 0;
        state.WordListName = QStringLiteral("全部单词");
    }
    // Creates WordList under the temporary folder and returns the path even when the file cannot
    // be opened. The bytes are written unchanged, so line ends and encoding are the test's own.
    QString writeFile(const QString& name, const QByteArray& bytes) {
        QDir(dir.path()).mkpath(QStringLiteral("WordList"));
        const QString path = dir.filePath(QStringLiteral("WordList/") + name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
        return path;
    }
    // fileMeanings true takes the meanings from the file's second column; false keeps the
    // database's, as rowsOfTheList and roundTrips check.
    bool open(const QString& name, bool fileMeanings) {
        return OpenTextList(state, db(), prompter, name, fileMeanings);
    }
    void openAll() {
        const TextLessons lessons = BuildTextLessons(db(), state.LanguageId);
        OpenTextLesson(state, dm.TntWord_Q, lessons.bounds.first(), kTextListEnd);
    }
    QString meaningOf(const QString& word) {
        Statement st = db().prepare(
            QStringLiteral("select coalesce(NativeMeanings, '<null>') from Words where Word = ?1 "
                           "and IsLesson = False"));
        st.bind(1, word);
        return st.step() ? st.text(0) : QStringLiteral("<none>");
    }
};

} // namespace

class TestTextList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void importWithFileMeanings() {
        TextFixture f;
        f.writeFile(QStringLiteral("l.txt"), kLessonFile.toUtf8());
        QVERIFY(f.open(QStringLiteral("l.txt"), true));
        Database& db = f.db();
        // Known words keep their WordID, take the first line's number and
        // meaning, and their own is backed up exactly.
        QCOMPARE(value(db, "select WordID from Words where Word = 'вода'").toInt(), 1);
        QCOMPARE(value(db, "select SortNo from Words where Word = 'вода'").toInt(), 10002);
        QCOMPARE(f.meaningOf(QStringLiteral("вода")), QStringLiteral("水"));
        QCOMPARE(value(db, "select MeanBak from Words where Word = 'вода'").toString(),
                 QStringLiteral("水旧"));
        QCOMPARE(f.meaningOf(QStringLiteral("город")), QStringLiteral("城"));
        // город had no meaning, so its backup stays null.
        QVERIFY(value(db, "select MeanBak from Words where Word = 'город'").isNull());
        // "книга|" carries an empty meaning, which is stored as null, while the old '' is backed
        // up as ''.
        QCOMPARE(f.meaningOf(QStringLiteral("книга")), QStringLiteral("<null>"));
        QCOMPARE(value(db, "select MeanBak from Words where Word = 'книга'").toString(), QString());
        QCOMPARE(value(db, "select IsText from Words where Word = 'стол'").toInt(), 0);
        // New words once each, headings among them, numbered after the
        // greatest WordID; the lesson row's word is new to the word lists.
        QCOMPARE(value(db, "select group_concat(WordID || ':' || Word || ':' || SortNo, ' ') from "
                           "(select * from Words where WordID > 5 order by WordID)")
                     .toString(),
                 QStringLiteral("6:第1课:10001 7:новый:10004 8:Unit 3:10008 9:урок:10009 "
                                "10:Units:10010"));
        // One TWord row per file line, the blank line included: ten lines give ten rows.
        QCOMPARE(value(db, "select count(*) from TWord").toInt(), 10);
        // ID1 3 is the blank third line, which has no word.
        QVERIFY(value(db, "select LsWord from TWord where ID1 = 3").isNull());
        // The list choice.
        QCOMPARE(f.state.StyleType, 2);
        QCOMPARE(f.state.WordListIndex, 22);
        QCOMPARE(f.state.SortStyle, 4);
        QCOMPARE(f.state.WordListName, QStringLiteral("l.txt"));
        QCOMPARE(f.state.WordListFileName, f.dir.filePath(QStringLiteral("WordList/l.txt")));
        // schema.ini beside the file.
        IniFile schema(f.dir.filePath(QStringLiteral("WordList/schema.ini")));
        // The section is named after the file and describes it as |-delimited UTF-8.
        QCOMPARE(schema.readString("l.txt", "format", {}), QStringLiteral("Delimited(|)"));
        QCOMPARE(schema.readString("l.txt", "CharacterSet", {}), QStringLiteral("Utf8"));
        QCOMPARE(schema.readString("l.txt", "Col2", {}), QStringLiteral("Mean Text Width 128"));
    }

    void rowsOfTheList() {
        TextFixture f;
        f.writeFile(QStringLiteral("l.txt"), kLessonFile.toUtf8());
        // Database meanings, so the row values come from Words, not from the file.
        QVERIFY(f.open(QStringLiteral("l.txt"), false));
        f.openAll();
        CurrentList& list = f.dm.TntWord_Q;
        QCOMPARE(f.listWords(), (QStringList{"第1课", "вода", "", "новый", "вода", "город", "книга",
                                             "Unit 3", "урок", "Units"}));
        // The database's meanings.
        QCOMPARE(list.valueAt(1, list.fieldIndex("NativeMeanings")).toString(),
                 QStringLiteral("水旧"));
        // The blank line: an empty row nothing is written to.
        QVERIFY(list.moveTo(3));
        QVERIFY(!list.value("WordID").isValid());
        CountShowing(list);
        // Setting a level on the blank row is refused. The count query below shows that neither
        // this call nor CountShowing wrote to any word.
        QVERIFY(!SetWordLevel(list, f.state, QStringLiteral("A")));
        QCOMPARE(value(f.db(), "select count(*) from Words where ShowCount > 0 or "
                               "LearnLevel = 'A'")
                     .toInt(),
                 0);
        // One record on two rows: what is written on one shows on the other.
        QVERIFY(list.moveTo(2));
        // Counted once at position 2 and once at position 5. Both rows are the same Words record,
        // so the database holds 2 and position 2 shows 2 as well.
        CountShowing(list);
        QVERIFY(list.moveTo(5));
        QCOMPARE(list.value("ShowCount").toInt(), 1);
        CountShowing(list);
        QCOMPARE(value(f.db(), "select ShowCount from Words where Word = 'вода'").toInt(), 2);
        QVERIFY(list.moveTo(2));
        QCOMPARE(list.value("ShowCount").toInt(), 2);
        // Re-sorting by a column keeps the empty row.
        list.sortBy(QStringLiteral("Word"), true);
        // All ten rows, the blank one included, survive the sort.
        QCOMPARE(list.recordCount(), 10);
        // A letter of the whole text list.
        QVERIFY(list.locate(QStringLiteral("гор")));
    }

    void roundTrips() {
        TextFixture f;
        Database& db = f.db();
        const Snapshot before = snapshot(db);
        f.writeFile(QStringLiteral("l.txt"), kLessonFile.toUtf8());
        QVERIFY(f.open(QStringLiteral("l.txt"), true));
        // The import changed Words, so the restore has something to undo.
        QVERIFY(snapshot(db) != before);
        const TextRestore done = RestoreTextMeanings(db);
        // removed counts the five added rows (IDs 6 to 10). restored counts the three known words
        // that took meanings from the file: вода, город and книга.
        QCOMPARE(done.removed, 5);
        QCOMPARE(done.restored, 3);
        // Equal snapshots mean the old meanings are back, книга's '' is still '', IsText is
        // cleared and the added rows are gone.
        QCOMPARE(snapshot(db), before);
        // A second restore changes nothing.
        QCOMPARE(RestoreTextMeanings(db).removed, 0);
        QCOMPARE(snapshot(db), before);

        // Import, restore, edit, import with the database's meanings,
        // restore: the edit stays.
        QVERIFY(f.open(QStringLiteral("l.txt"), true));
        RestoreTextMeanings(db);
        // An edit made after the restore, while no import is active.
        db.exec(QStringLiteral("update Words set NativeMeanings = '新水' where Word = 'вода'"));
        const Snapshot edited = snapshot(db);
        // Database meanings: this import leaves 新水 in place.
        QVERIFY(f.open(QStringLiteral("l.txt"), false));
        QCOMPARE(f.meaningOf(QStringLiteral("вода")), QStringLiteral("新水"));
        RestoreTextMeanings(db);
        // The restore after that import leaves the edit as it is.
        QCOMPARE(snapshot(db), edited);
        QCOMPARE(f.meaningOf(QStringLiteral("вода")), QStringLiteral("新水"));

        // A second import restores the first one's meanings before it marks.
        QVERIFY(f.open(QStringLiteral("l.txt"), true));
        QVERIFY(f.open(QStringLiteral("l.txt"), true));
        RestoreTextMeanings(db);
        QCOMPARE(snapshot(db), edited);
    }

    void refusedFileChangesNothing() {
        TextFixture f;
        f.writeFile(QStringLiteral("l.txt"), kLessonFile.toUtf8());
        QVERIFY(f.open(QStringLiteral("l.txt"), true));
        Database& db = f.db();
        const Snapshot before = snapshot(db);
        const QString nameBefore = f.state.WordListName;
        const QString fileBefore = f.state.WordListFileName;
        // A fixture that is not text, saved under a .txt name.
        QFile png(QStringLiteral(QUORVEL_FIXTURES "/textlist/picture.txt"));
        QVERIFY(png.open(QIODevice::ReadOnly));
        f.writeFile(QStringLiteral("picture.txt"), png.readAll());
        // Refused with one error message that names the full path. Words and the list choice stay
        // as the first import left them.
        QVERIFY(!f.open(QStringLiteral("picture.txt"), true));
        QCOMPARE(f.prompter.messages.size(), 1);
        QCOMPARE(f.prompter.messages.first().caption, QStringLiteral("错误"));
        QCOMPARE(f.prompter.messages.first().text,
                 QStringLiteral(" 文件无法读取或不是文本文件！\n") +
                     f.dir.filePath(QStringLiteral("WordList/picture.txt")));
        QCOMPARE(snapshot(db), before);
        QCOMPARE(f.state.WordListName, nameBefore);
        QCOMPARE(f.state.WordListFileName, fileBefore);
        // A missing file: nothing, silently.
        QVERIFY(!f.open(QStringLiteral("gone.txt"), true));
        QCOMPARE(f.prompter.messages.size(), 1);
        QCOMPARE(snapshot(db), before);
    }

    // For language 0 the rows accept Unit, Lesson, 第 and LIST at the start, in any case, with a
    // digit somewhere after. They reject Units (no digit) and "my Unit 3" (not at the start). For
    // 7, Unit needs no digit but its case must match. For 30, "lesson 1" counts and "lekcija 1"
    // does not.
    void headings_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("heading");
        QTest::newRow("第N课") << "第3课 饮食" << 0 << true;
        QTest::newRow("Unit 3") << "Unit 3" << 0 << true;
        QTest::newRow("Lesson 12") << "Lesson 12" << 0 << true;
        QTest::newRow("any case, digit later") << "LIST of words 2" << 0 << true;
        QTest::newRow("Units without a digit") << "Units" << 0 << false;
        QTest::newRow("not at the start") << "my Unit 3" << 0 << false;
        QTest::newRow("a word beginning with list") << "listen" << 1 << false;
        QTest::newRow("Japanese: exact start") << "Unit" << 7 << true;
        QTest::newRow("Japanese: case counts") << "unit 3" << 7 << false;
        QTest::newRow("Korean: 第") << "第一课" << 11 << true;
        QTest::newRow("Croatian as Latin") << "lekcija 1" << 30 << false;
        QTest::newRow("Croatian Lesson") << "lesson 1" << 30 << true;
    }
    void headings() {
        QFETCH(QString, line);
        QFETCH(int, language);
        QFETCH(bool, heading);
        QCOMPARE(IsTextHeading(line, language), heading);
    }

    void lessons() {
        TextFixture f;
        f.writeFile(QStringLiteral("l.txt"), kLessonFile.toUtf8());
        QVERIFY(f.open(QStringLiteral("l.txt"), true));
        const TextLessons lessons = BuildTextLessons(f.db(), 0);
        QCOMPARE(lessons.bounds, (QVector<int>{1, 1, 8, kTextListEnd}));
        // The menu holds the whole list as entry 0, a separator, then each heading with its lesson
        // number, each caption indented by three spaces.
        QCOMPARE(lessons.menu, (MenuEntries{{"   全部单词   ", 0},
                                            {"-", 0, MenuEntry::Kind::Separator},
                                            {"   第1课", 1},
                                            {"   Unit 3", 2}}));
        OpenTextLesson(f.state, f.dm.TntWord_Q, lessons.range(2)->first, lessons.range(2)->second);
        QCOMPARE(f.listWords(), (QStringList{"Unit 3", "урок", "Units"}));
        // There is no third heading, so range(3) is empty.
        QVERIFY(!lessons.range(3));
    }

    void noHeadings() {
        TextFixture f;
        // Before any import there are no lines at all.
        QCOMPARE(BuildTextLessons(f.db(), 0).menu.size(), 2);
        // CRLF line ends and no | column.
        f.writeFile(QStringLiteral("w.txt"), QByteArray("вода\r\nгород\r\n"));
        QVERIFY(f.open(QStringLiteral("w.txt"), true)); // no meanings to take
        QCOMPARE(f.meaningOf(QStringLiteral("вода")), QStringLiteral("水旧"));
        const TextLessons lessons = BuildTextLessons(f.db(), 0);
        // No line is a heading, so the menu keeps its two entries and the whole list is every
        // line.
        QCOMPARE(lessons.headings(), 0);
        QCOMPARE(lessons.menu.size(), 2);
        f.openAll();
        QCOMPARE(f.listWords(), (QStringList{"вода", "город"}));
    }

    void manyHeadingsLongFile() {
        TextFixture f;
        // 250 lessons over 120 000 lines.
        QByteArray text;
        for (int line = 1; line <= 120000; ++line) {
            if (line % 480 == 1)
                text += "Lesson " + QByteArray::number(line / 480 + 1) + "\n";
            else
                text += "w" + QByteArray::number(line) + "\n";
        }
        f.writeFile(QStringLiteral("big.txt"), text);
        QVERIFY(f.open(QStringLiteral("big.txt"), false));
        const TextLessons lessons = BuildTextLessons(f.db(), 0);
        QCOMPARE(lessons.headings(), 250);
        QCOMPARE(lessons.menu.last().caption, QStringLiteral("   Lesson 250"));
        const auto last = lessons.range(250);
        OpenTextLesson(f.state, f.dm.TntWord_Q, last->first, last->second);
        CurrentList& list = f.dm.TntWord_Q;
        QCOMPARE(list.recordCount(), 480);
        list.last();
        QCOMPARE(list.text("Word"), QStringLiteral("w120000"));
    }
};

QTEST_GUILESS_MAIN(TestTextList)
#include "tst_textlist.moc"
