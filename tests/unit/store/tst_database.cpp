/*
 * Tests the SQLite-backed word store. A helper builds a demo database in a temporary directory by
 * creating the schema and loading the demo-small fixture. Each test then opens that file either
 * directly through Database or through WordDataModule::connectDatabase. The cases cover the column
 * and table set, the added SQL functions, per-row random keys, language-aware word comparison and
 * its index, upgrading an older file, refusing unusable files, Dataset navigation and editing, and
 * the module's scroll and morpheme-group wiring. Each test creates its own QTemporaryDir and
 * AppState, so files and flags do not carry over between tests.
 */
#include "fakes/TestPaths.h"
#include "settings/AppState.h"
#include "store/Database.h"
#include "store/DemoData.h"
#include "store/Schema.h"
#include "store/WordDataModule.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

namespace {

QString makeDemoDatabase(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("Quorvel.dll"));
    Database db(path, Database::OpenMode::Create, 0);
    db.exec(QStringLiteral("PRAGMA encoding = 'UTF-16le'"));
    schema::create(db);
    // The demo-small fixture supplies the rows the counts below rely on, such as two words flagged
    // for CET_4 and five with IsLesson false.
    loadDemoData(db, fixturePath(QStringLiteral("demo-small")));
    return path;
}

// Runs sql and collects column 0 of each row as text, in the order the statement yields them; a
// query with no rows gives an empty list.
QStringList words(Database& db, const QString& sql) {
    Statement st = db.prepare(sql);
    QStringList out;
    while (st.step())
        out << st.text(0);
    return out;
}

// Returns the whole file, or an empty array when it cannot be opened, so a missing file and an
// empty file compare equal.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// QtTest runs each private slot as one test. A slot ending in _data fills the rows for the slot of
// the same name without that suffix.
class TestDatabase : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void schemaHasEveryColumn();
    void jetFunctions_data();
    void jetFunctions();
    void randomKeysDifferPerRow();
    void wordsCompareByLanguage();
    void languageChangeRebuildsIndexes();
    void olderDatabaseIsUpgraded();
    void unusableDatabaseIsRefused_data();
    void unusableDatabaseIsRefused();
    void datasetMovesAndEdits();
    void scrollShowsWordOnlyWhenEnabled();
    void morphemeGroupSelectsItsWords();
};

// Fails on any dropped or renamed Words column, any missing side table, or a user_version that
// differs from schema::kVersion.
void TestDatabase::schemaHasEveryColumn() {
    QTemporaryDir dir;
    Database db(makeDemoDatabase(dir), Database::OpenMode::ExistingReadWrite);
    const QStringList columns = db.columns(QStringLiteral("Words"));
    for (const char* name : {"WordID",
                             "Word",
                             "PhoneticSymbol",
                             "WordSex",
                             "NativeMeanings",
                             "EnglishMeanings",
                             "LearnLevel",
                             "ShowCount",
                             "IsChanged",
                             "WaveFileName",
                             "MeanFileName",
                             "Prefix",
                             "Prefix_",
                             "Root",
                             "Root_",
                             "Suffix_",
                             "Suffix",
                             "MemoryHelp",
                             "SynonymWords",
                             "ExampleItems",
                             "Lesson",
                             "IsLesson",
                             "RandomNo",
                             "SortNo",
                             "IsText",
                             "MeanBak",
                             "Length",
                             "GREFrequency",
                             "WordFrequencyLevel",
                             "IsInUserList1",
                             "IsInUserList4",
                             "IsInCET_4",
                             "IsInCET_6",
                             "IsInTOEFL",
                             "IsInGMAT",
                             "IsInTaiSha",
                             "IsInRainbowBible",
                             "IsInRedBook",
                             "IsInGREFrequency",
                             "IsInBarronEnglish",
                             "IsInSAT5000Words",
                             "IsInAWL570",
                             "IsInNETEM",
                             "IsInNCE_1",
                             "IsInNCE_2",
                             "IsInNCE_3",
                             "IsInNCE_4"})
        QVERIFY2(columns.contains(QLatin1String(name)), name);
    for (const char* table : {"FactorGroup", "WordFactor", "example", "Setup"})
        QVERIFY2(db.hasTable(QLatin1String(table)), table);
    QCOMPARE(db.scalar(QStringLiteral("PRAGMA user_version")).toInt(), schema::kVersion);
    // Statements spell list flags both ways; the database does not mind.
    QCOMPARE(db.scalar(QStringLiteral("select count(*) from Words where IsInCet_4 = True")).toInt(),
             2);
    // IsLesson=False written without spaces must parse the same as the spaced form. It finds the
    // same five words that wordsCompareByLanguage orders.
    QCOMPARE(db.scalar(QStringLiteral("select count(*) from Words where IsLesson=False")).toInt(),
             5);
}

// Each row pairs an expression with the value that selecting it should give. An invalid QVariant
// means the result must be SQL NULL.
void TestDatabase::jetFunctions_data() {
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("IIf true") << "IIf(1 = 1, 'a', 'b')" << QVariant("a");
    // A NULL condition takes the else branch, so IIf treats an unknown condition as false.
    QTest::newRow("IIf null is false") << "IIf(NULL, 'a', 'b')" << QVariant("b");
    QTest::newRow("IsNull") << "IsNull(NULL)" << QVariant(1);
    // An empty string is not NULL, so IsNull gives 0.
    QTest::newRow("IsNull text") << "IsNull('')" << QVariant(0);
    // Positions are 1-based and counted in characters: 'ЛОК' matches the lowercase 'лок' that
    // starts at the third letter.
    QTest::newRow("InStr ignores case") << "InStr('Молоко', 'ЛОК')" << QVariant(3);
    // The optional first argument is the 1-based start, so searching 'abcabc' from 4 finds the
    // second 'a' at position 4.
    QTest::newRow("InStr from start") << "InStr(4, 'abcabc', 'a')" << QVariant(4);
    QTest::newRow("InStr absent") << "InStr('abc', 'x')" << QVariant(0);
    // A fourth argument of 0 makes the compare exact. The lowercase 'a' at 1 is passed over and
    // the 'A' at 4 is found.
    QTest::newRow("InStr binary") << "InStr(1, 'abcA', 'A', 0)" << QVariant(4);
    QTest::newRow("LCase Cyrillic") << "LCase('ВОДА')" << QVariant("вода");
    // Two Han characters plus two Latin letters count as 4, not as their UTF-8 byte length.
    QTest::newRow("Len counts characters") << "Len('汉字ab')" << QVariant(4);
    QTest::newRow("Len null") << "Len(NULL)" << QVariant();
    // Only spaces are stripped. Trimming from the right stops at the tab, which leaves 'a b \t'.
    QTest::newRow("Trim blanks only") << "Trim('  a b \t ')" << QVariant("a b \t");
    // Int rounds toward minus infinity, so -2.5 becomes -3 and not the truncated -2.
    QTest::newRow("Int rounds down") << "Int(-2.5)" << QVariant(-3);
    QTest::newRow("Int positive") << "Int(7.9)" << QVariant(7);
    // Both calls must fall in [0, 1); the whole condition then evaluates to 1.
    QTest::newRow("Rnd range") << "Rnd(5) >= 0 and Rnd(5) < 1" << QVariant(1);
}

// An in-memory database is enough because no expression reads a table. Results are compared as
// text, so a numeric result matches its expected number whatever type the function returns.
void TestDatabase::jetFunctions() {
    QFETCH(QString, expression);
    QFETCH(QVariant, expected);
    Database db(QStringLiteral(":memory:"), Database::OpenMode::Create);
    const QVariant actual = db.scalar(QStringLiteral("select ") + expression);
    if (!expected.isValid())
        QVERIFY(!actual.isValid());
    else
        QCOMPARE(actual.toString(), expected.toString());
}

// Every row must carry a RandomNo within 1000000..1999999. More than three distinct values shows
// the keys were not all given one value.
void TestDatabase::randomKeysDifferPerRow() {
    QTemporaryDir dir;
    Database db(makeDemoDatabase(dir), Database::OpenMode::ExistingReadWrite);
    QCOMPARE(db.scalar(QStringLiteral("select count(*) from Words where RandomNo < 1000000 or "
                                      "RandomNo > 1999999 or RandomNo is null"))
                 .toInt(),
             0);
    QVERIFY(db.scalar(QStringLiteral("select count(distinct RandomNo) from Words")).toInt() > 3);
}

void TestDatabase::wordsCompareByLanguage() {
    QTemporaryDir dir;
    Database db(makeDemoDatabase(dir), Database::OpenMode::ExistingReadWrite, 0);
    // Plain code-point order would put every capital before the lowercase words and Ё before all
    // of them. This list interleaves the cases and puts Ё after В.
    QCOMPARE(words(db, QStringLiteral("select Word from Words where IsLesson=False order by word")),
             (QStringList{QStringLiteral("банан"), QStringLiteral("Банк"), QStringLiteral("белый"),
                          QStringLiteral("Вода"), QStringLiteral("Ёж")}));
    // A letter range takes both cases.
    QCOMPARE(
        words(db, QStringLiteral("select Word from Words where word >= 'Б' and word < 'В' "
                                 "order by word DESC")),
        (QStringList{QStringLiteral("белый"), QStringLiteral("Банк"), QStringLiteral("банан")}));
    // Equality ignores case as well: 'вОДА' finds the stored 'Вода'.
    QCOMPARE(words(db, QStringLiteral("select Word from Words where Word = 'вОДА'")),
             QStringList{QStringLiteral("Вода")});
    // The word index serves ordered reads.
    QStringList plan;
    // Column 3 of EXPLAIN QUERY PLAN is the detail text. The check passes when any plan row names
    // an index.
    Statement explain = db.prepare(QStringLiteral(
        "explain query plan select Word from Words where IsInCET_4 = True order by word"));
    while (explain.step())
        plan << explain.text(3);
    QVERIFY2(plan.join(QLatin1Char(' ')).contains(QLatin1String("INDEX")),
             qPrintable(plan.join(';')));
}

void TestDatabase::languageChangeRebuildsIndexes() {
    QTemporaryDir dir;
    const QString path = makeDemoDatabase(dir);
    {
        // The inner block closes this connection before the module opens the same file.
        Database db(path, Database::OpenMode::ExistingReadWrite, 0);
        db.exec(
            QStringLiteral("insert into Words (Word) values ('Zebra'), ('ähnlich'), ('Apfel')"));
    }
    AppState state;
    WordDataModule dm(state);
    // After connecting, the Collation row must start with 'de/'. integrity_check must also pass,
    // and it fails if an index is still ordered by the previous collation.
    dm.connectDatabase(path, 6); // German
    Database& db = dm.database();
    QVERIFY(db.scalar(QStringLiteral("select Value from QuorvelMeta where Key='Collation'"))
                .toString()
                .startsWith(QLatin1String("de/")));
    // Under German rules 'ähnlich' falls within 'A'..'B' and sorts before 'Apfel' (h before p).
    // 'Zebra' lies outside the range.
    QCOMPARE(words(db, QStringLiteral("select Word from Words where Word >= 'A' and Word < 'B' "
                                      "order by Word")),
             (QStringList{QStringLiteral("ähnlich"), QStringLiteral("Apfel")}));
    QCOMPARE(db.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

// Builds a minimal file in an older layout and checks what connectDatabase does to it. Missing
// columns and tables must be added, the extra Notes column must keep its data, user_version must
// rise to kVersion, and words must sort the language-aware way.
void TestDatabase::olderDatabaseIsUpgraded() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Quorvel.dll"));
    {
        // A file of an earlier release: no MeanBak, SortNo, IsText, plain text
        // order, and a column of the user's own.
        Database db(path, Database::OpenMode::Create);
        db.exec(QStringLiteral(
            "CREATE TABLE Words (WordID INTEGER, Word TEXT, NativeMeanings TEXT, IsLesson INTEGER, "
            "IsInCET_4 INTEGER, Notes TEXT)"));
        db.exec(
            QStringLiteral("INSERT INTO Words VALUES (1, 'вода', '水', 0, 1, 'x'), "
                           "(2, 'Банк', '银行', 0, 1, NULL), (3, 'абрикос', '杏', 0, 0, NULL)"));
        db.exec(QStringLiteral("CREATE TABLE FactorGroup (GroupID INTEGER, FactorString TEXT, "
                               "NativeMeanings TEXT, Class TEXT)"));
    }
    AppState state;
    WordDataModule dm(state);
    // Only this call touches the old file; schema::create is never run on it here.
    dm.connectDatabase(path, 0);
    Database& db = dm.database();
    const QStringList columns = db.columns(QStringLiteral("Words"));
    for (const char* name : {"MeanBak", "SortNo", "IsText", "Notes", "IsInNCE_4"})
        QVERIFY2(columns.contains(QLatin1String(name)), name);
    QCOMPARE(db.scalar(QStringLiteral("PRAGMA user_version")).toInt(), schema::kVersion);
    // In plain code-point order 'Банк' would come first, because Б precedes every lowercase
    // letter. The case-insensitive order puts 'абрикос' first.
    QCOMPARE(
        words(db, QStringLiteral("select Word from Words order by Word")),
        (QStringList{QStringLiteral("абрикос"), QStringLiteral("Банк"), QStringLiteral("вода")}));
    QCOMPARE(db.scalar(QStringLiteral("select Notes from Words where WordID = 1")).toString(),
             QStringLiteral("x"));
    // The added IsText column must be filled as False for all three existing rows; rows left NULL
    // would not be counted.
    QCOMPARE(db.scalar(QStringLiteral("select count(*) from Words where IsText = False")).toInt(),
             3);
    QVERIFY(db.hasTable(QStringLiteral("WordFactor")));
}

// content chooses how the file is made. An empty array means no file. The byte strings 'valid' and
// 'empty' are markers the test reads. Any other bytes are written to the file as they are. reason
// is a substring the error message must contain.
void TestDatabase::unusableDatabaseIsRefused_data() {
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::addColumn<bool>("lockIt");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << QByteArray() << false << "not found";
    // 4096 bytes of 'x' give a file SQLite cannot read as a database.
    QTest::newRow("damaged") << QByteArray(4096, 'x') << false << "not a database";
    // A valid demo file held by a second connection inside an exclusive transaction.
    QTest::newRow("locked") << QByteArray("valid") << true << "locked";
    QTest::newRow("no word table") << QByteArray("empty") << false << "no word table";
}

// Every case must throw SqlError with the expected reason, leave the module disconnected, change
// no byte of the file and create no file where there was none.
void TestDatabase::unusableDatabaseIsRefused() {
    QFETCH(QByteArray, content);
    QFETCH(bool, lockIt);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Quorvel.dll"));
    if (content == "valid") {
        path = makeDemoDatabase(dir);
    } else if (content == "empty") {
        Database db(path, Database::OpenMode::Create);
        db.exec(QStringLiteral("CREATE TABLE Other (x)"));
    } else if (!content.isEmpty()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // A raw sqlite3 connection holds the lock apart from any Database object. BEGIN EXCLUSIVE
    // takes the lock at once rather than at the first write.
    sqlite3* locker = nullptr;
    if (lockIt) {
        QCOMPARE(sqlite3_open(path.toUtf8().constData(), &locker), SQLITE_OK);
        QCOMPARE(sqlite3_exec(locker, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    // The snapshot is taken after the file is prepared and locked, so the comparison below sees
    // only what connectDatabase wrote.
    const QByteArray before = fileBytes(path);
    AppState state;
    WordDataModule dm(state);
    QString message;
    // Failure is expected as SqlError. Any other exception type escapes this catch and fails the
    // test.
    try {
        dm.connectDatabase(path, 0);
    } catch (const SqlError& e) {
        message = e.message();
    }
    // The lock is released before the checks because a failing QVERIFY returns early and would
    // leave the connection open.
    if (locker) {
        sqlite3_exec(locker, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(locker);
    }
    QVERIFY2(message.contains(reason), qPrintable(message));
    QVERIFY(!dm.isConnected());
    QCOMPARE(fileBytes(path), before); // nothing written
    // For the missing case the file must still be absent, which shows that connecting does not
    // create it.
    QCOMPARE(QFile::exists(path), !content.isEmpty());
}

// Drives a Dataset over the demo words. open lands on record 1 and fires afterScroll once. next at
// the end fires nothing. moveTo refuses numbers out of range. post writes through and cancel
// reverts. Moving away posts a pending edit.
void TestDatabase::datasetMovesAndEdits() {
    QTemporaryDir dir;
    Database db(makeDemoDatabase(dir), Database::OpenMode::ExistingReadWrite);
    Dataset ds(&db, QStringLiteral("Temp"));
    // The statement arrives as lines, including a blank one and stray spaces; joined, they must
    // still form valid SQL.
    ds.setStatementLines({QStringLiteral(" select  * from Words where  1 = 1 "),
                          QStringLiteral(" "),
                          QStringLiteral(" and IsLesson=False order by word")});
    QSignalSpy scrolled(&ds, &Dataset::afterScroll);
    ds.open();
    QCOMPARE(ds.recordCount(), 5);
    // Record numbers are 1-based.
    QCOMPARE(ds.recordNo(), 1);
    // Field names match regardless of case: 'word' here and 'Word' below read the same column.
    QCOMPARE(ds.text(QStringLiteral("word")), QStringLiteral("банан"));
    QCOMPARE(scrolled.count(), 1);
    // last moves and scrolls, which brings the spy to 2; the next call that follows adds nothing.
    ds.last();
    QCOMPARE(ds.text(QStringLiteral("Word")), QStringLiteral("Ёж"));
    ds.next(); // already at the end: no move, no scroll
    QVERIFY(ds.eof());
    QCOMPARE(ds.recordNo(), 5);
    QCOMPARE(scrolled.count(), 2);
    // moveTo reports whether it moved. Record 4 of 5 exists and 6 does not, and the failed call
    // leaves the cursor on 4.
    QVERIFY(ds.moveTo(4));
    QVERIFY(!ds.moveTo(6));
    QCOMPARE(ds.text(QStringLiteral("Word")), QStringLiteral("Вода"));

    ds.edit();
    ds.setValue(QStringLiteral("ShowCount"), ds.value(QStringLiteral("ShowCount")).toInt() + 1);
    ds.post();
    ds.edit();
    ds.setValue(QStringLiteral("NativeMeanings"), QStringLiteral("丢弃"));
    // cancel drops the unposted NativeMeanings change, both in the dataset and on disk. The
    // ShowCount bump posted before it stays, taking the value from 0 to 1.
    ds.cancel();
    QCOMPARE(ds.text(QStringLiteral("NativeMeanings")), QStringLiteral("水"));
    QCOMPARE(db.scalar(QStringLiteral("select ShowCount from Words where Word = 'Вода'")).toInt(),
             1);
    QCOMPARE(db.scalar(QStringLiteral("select NativeMeanings from Words where Word = 'Вода'"))
                 .toString(),
             QStringLiteral("水"));

    // Moving away posts a pending edit, as a data-aware grid does.
    ds.edit();
    ds.setValue(QStringLiteral("LearnLevel"), QStringLiteral("B"));
    ds.first();
    QCOMPARE(
        db.scalar(QStringLiteral("select LearnLevel from Words where Word = 'Вода'")).toString(),
        QStringLiteral("B"));

    // An aggregate row has no table row to write back to. The dataset reports it as not editable,
    // and edit throws SqlError.
    Dataset counts(&db, QStringLiteral("Temp"));
    counts.setStatement(QStringLiteral("select count(*) as N from Words"));
    counts.open();
    QVERIFY(!counts.isEditable());
    QVERIFY_THROWS_EXCEPTION(SqlError, counts.edit());
}

// currentWordScrolled fires when TntWord_Q moves, but only while state.ScrollDisplayEnabled is
// true. The flag is read at each scroll, not when the query opens.
void TestDatabase::scrollShowsWordOnlyWhenEnabled() {
    QTemporaryDir dir;
    const QString path = makeDemoDatabase(dir);
    AppState state;
    WordDataModule dm(state);
    dm.connectDatabase(path, 0);
    QSignalSpy shown(&dm, &WordDataModule::currentWordScrolled);
    dm.TntWord_Q.setStatement(
        QStringLiteral("select * from Words where IsLesson=False order by word"));
    state.ScrollDisplayEnabled = false;
    // open also scrolls to the first row, yet with the flag off neither it nor the following next
    // may emit.
    dm.TntWord_Q.open();
    dm.TntWord_Q.next();
    QCOMPARE(shown.count(), 0);
    state.ScrollDisplayEnabled = true;
    dm.TntWord_Q.next();
    QCOMPARE(shown.count(), 1);
    dm.TntWord_Q.setStatement(QStringLiteral("select * from Words where 1 = 2"));
    dm.TntWord_Q.open(); // an empty list leaves the card alone
    QCOMPARE(shown.count(), 1);
}

// With morpheme kind 1, moving TntRoot_Q moves RootWord_Q and TntRootFactor_Q to the current
// group's words and factor string. The detail datasets follow the master's cursor.
void TestDatabase::morphemeGroupSelectsItsWords() {
    QTemporaryDir dir;
    const QString path = makeDemoDatabase(dir);
    AppState state;
    WordDataModule dm(state);
    dm.connectDatabase(path, 0);
    dm.setMorphemeKind(1);
    dm.TntRoot_Q.open(); // group 1: вод
    QCOMPARE(dm.RootWord_Q.recordCount(), 1);
    QCOMPARE(dm.RootWord_Q.text(QStringLiteral("Word")), QStringLiteral("Вода"));
    QCOMPARE(dm.TntRootFactor_Q.text(QStringLiteral("Factor")), QStringLiteral("вод"));
    dm.TntRoot_Q.next();
    QCOMPARE(dm.RootWord_Q.text(QStringLiteral("Word")), QStringLiteral("белый"));
    // A group without a number selects group 0 without failing.
    dm.database().exec(QStringLiteral("insert into FactorGroup (FactorString) values ('x')"));
    // The inserted row has no GroupID. Reopening and moving to the last group must give an empty
    // word list rather than an error.
    dm.TntRoot_Q.open();
    dm.TntRoot_Q.last();
    QCOMPARE(dm.RootWord_Q.recordCount(), 0);
}

// No GUI application object is needed; these tests touch only the store.
QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
