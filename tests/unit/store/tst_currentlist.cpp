/*
 * Tests the current word list, the CurrentList held in WordDataModule::TntWord_Q. They cover which
 * rows a statement opens for a word-list index, sort style and source (a letter, "ALL" or
 * "Words"), navigation and its scroll signal, and prefix locate. They also cover in-memory
 * re-sorting, edit and post, lazy row reading, walk, and reading a list ahead. makeDatabase builds
 * a fresh SQLite file for each test, and Opened connects AppState and the data module to it.
 * Opened::open sets the list index and sort, runs OpenCurrentListStatement and returns the Word
 * column.
 */
#include "settings/AppState.h"
#include "settings/Languages.h"
#include "store/Database.h"
#include "store/ListStatements.h"
#include "store/Schema.h"
#include "store/WordDataModule.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A word database made here: the five words of the letter checks, a lesson
// row, and optionally many filler words.
QString makeDatabase(const QTemporaryDir& dir, int languageId, const QStringList& words,
                     int fillers = 0) {
    // The file lives in the temporary directory and is removed with it.
    const QString path = dir.filePath(QStringLiteral("Quorvel.dll"));
    Database db(path, Database::OpenMode::Create, languageId);
    db.exec(QStringLiteral("PRAGMA encoding = 'UTF-16le'"));
    schema::create(db);
    // All inserts share one transaction, which keeps the 20000-filler databases quick to build.
    Transaction tx(db);
    Statement insert = db.prepare(QStringLiteral(
        "INSERT INTO Words (WordID, Word, NativeMeanings, ShowCount, IsInCET_4, IsInSAT5000Words) "
        "VALUES (?1, ?2, ?3, ?4, ?5, 1)"));
    // Ids start at 1 in list order, giving ShowCount 10 - id and IsInCET_4 id % 2. For kRussian,
    // Банк is id 1 (ShowCount 9, odd), Вода id 3 (ShowCount 7), and Ёж id 5 (ShowCount 5, the
    // lowest).
    int id = 1;
    for (const QString& w : words) {
        insert.bind(1, id)
            .bind(2, w)
            .bind(3, QStringLiteral("义%1").arg(id))
            .bind(4, 10 - id)
            .bind(5, id % 2);
        insert.run();
        // Resetting the statement lets it be bound and run again for the next word.
        insert.reset();
        ++id;
    }
    // Fillers carry ids after the words. Zero-padding to six digits makes text order match number
    // order, for example слово000299.
    for (int i = 0; i < fillers; ++i) {
        insert.bind(1, id)
            .bind(2, QStringLiteral("слово%1").arg(i, 6, 10, QLatin1Char('0')))
            .bind(3, QString())
            .bind(4, 0)
            .bind(5, 0);
        insert.run();
        insert.reset();
        ++id;
    }
    // Two lesson rows with large ids and IsLesson = 1. They appear only where lessons are asked
    // for.
    db.exec(QStringLiteral("INSERT INTO Words (WordID, Word, Lesson, IsLesson, IsInSAT5000Words) "
                           "VALUES (900000, 'Здравствуйте', 'K01001', 1, 1), "
                           "(900001, 'Привет', 'K01002', 1, 1)"));
    tx.commit();
    return path;
}

const QStringList kRussian = {QStringLiteral("Банк"), QStringLiteral("банан"),
                              QStringLiteral("Вода"), QStringLiteral("белый"),
                              QStringLiteral("Ёж")};

// Members are built in declaration order, so state exists before dm takes a reference to it, and
// dm is destroyed before the directory that holds its file.
struct Opened {
    QTemporaryDir dir;
    AppState state;
    WordDataModule dm{state};

    Opened(int languageId, const QStringList& words, int fillers = 0) {
        // The database is connected before the language and its alphabet are set on the state.
        dm.connectDatabase(makeDatabase(dir, languageId, words, fillers), languageId);
        state.LanguageId = languageId;
        state.JanWord.Alphabet = LanguageById(languageId).alphabet;
    }
    // Sets only the list index and sort style; the source picks a letter, "ALL" or "Words".
    QStringList open(int index, int sort, const QString& source) {
        state.WordListIndex = index;
        state.SortStyle = sort;
        OpenCurrentListStatement(state, dm.TntWord_Q, source);
        return words();
    }
    QStringList words() const {
        QStringList words;
        // Reads every row through valueAt, looking up the Word column on each row.
        const CurrentList& list = dm.TntWord_Q;
        for (int row = 0; row < list.recordCount(); ++row)
            words << list.valueAt(row, list.fieldIndex(QStringLiteral("Word"))).toString();
        return words;
    }
};

} // namespace

class TestCurrentList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lettersAndOrders_data();
    void lettersAndOrders();
    void germanList();
    void emptyListOpensWithoutError();
    void movesAndScrollEvents();
    void locateByWordStart();
    void locateFirstMatchInListOrder_data();
    void locateFirstMatchInListOrder();
    void resortInMemory();
    void editSetPost();
    void readsRowsLazily();
    void walkReadsEveryRowInTheListsOrder_data();
    void walkReadsEveryRowInTheListsOrder();
    void walkEdgeCases();
    void listReadAheadIsTheSameList();
};

// Index 16 with a letter or "ALL" lists words, and a letter matches word starts regardless of
// case. Sort 0 is ascending and 1 descending. Index 0 holds only the odd-id (IsInCET_4) words.
// Sort 3 with "Words" gives the lesson rows, and -1 gives no list.
void TestCurrentList::lettersAndOrders_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("sort");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("Б ascending") << 16 << 0 << "Б" << QStringList{"банан", "Банк", "белый"};
    QTest::newRow("Б descending") << 16 << 1 << "Б" << QStringList{"белый", "Банк", "банан"};
    QTest::newRow("all words") << 16 << 0 << "ALL"
                               << QStringList{"банан", "Банк", "белый", "Вода", "Ёж"};
    QTest::newRow("list 0 only") << 0 << 0 << "Words" << QStringList{"Банк", "Вода", "Ёж"};
    QTest::newRow("lessons only with order 3")
        << 16 << 3 << "Words" << QStringList{"Здравствуйте", "Привет"};
    QTest::newRow("Я takes я words") << 16 << 0 << "Я" << QStringList{};
    QTest::newRow("no word list") << -1 << 0 << "Words" << QStringList{};
}

void TestCurrentList::lettersAndOrders() {
    QFETCH(int, index);
    QFETCH(int, sort);
    QFETCH(QString, source);
    QFETCH(QStringList, expected);
    Opened o(0, kRussian);
    QCOMPARE(o.open(index, sort, source), expected);
    // Opening a list leaves scroll display enabled.
    QVERIFY(o.state.ScrollDisplayEnabled);
}

void TestCurrentList::germanList() {
    // Language 6 is set up with German words, including ß and umlauts.
    Opened o(6, {QStringLiteral("Straße"), QStringLiteral("süß"), QStringLiteral("Tür"),
                 QStringLiteral("Apfel"), QStringLiteral("ähnlich"), QStringLiteral("Zug"),
                 QStringLiteral("Strassen")});
    // ß sorts as ss and umlauts as their base letters, so Straße comes before Strassen, süß falls
    // under S and ähnlich under A.
    QCOMPARE(o.open(16, 0, QStringLiteral("S")), (QStringList{"Straße", "Strassen", "süß"}));
    QCOMPARE(o.open(16, 0, QStringLiteral("A")), (QStringList{"ähnlich", "Apfel"}));
    QCOMPARE(o.open(16, 0, QStringLiteral("Z")), QStringList{"Zug"});
    // "Straß" reads as "strass", past "stras", yet "Strassen" follows it.
    o.open(16, 0, QStringLiteral("ALL"));
    // Strassen is the row found, even though Straße comes before it in the list.
    QVERIFY(o.dm.TntWord_Q.locate(QStringLiteral("stras")));
    QCOMPARE(o.dm.TntWord_Q.text(QStringLiteral("Word")), QStringLiteral("Strassen"));
}

void TestCurrentList::emptyListOpensWithoutError() {
    Opened o(0, kRussian);
    // Counts showings of the current word; the empty list must produce none.
    QSignalSpy shown(&o.dm, &WordDataModule::currentWordScrolled);
    QVERIFY(o.open(-1, 0, QStringLiteral("Words")).isEmpty());
    // An empty list reports record 0 and count 0, and gives an invalid value. next and locate then
    // do nothing.
    QCOMPARE(o.dm.TntWord_Q.recordNo(), 0);
    QCOMPARE(o.dm.TntWord_Q.recordCount(), 0);
    QVERIFY(!o.dm.TntWord_Q.value(QStringLiteral("Word")).isValid());
    o.dm.TntWord_Q.next();
    QVERIFY(!o.dm.TntWord_Q.locate(QStringLiteral("б")));
    QCOMPARE(shown.count(), 0);
}

void TestCurrentList::movesAndScrollEvents() {
    Opened o(0, kRussian);
    o.open(16, 0, QStringLiteral("ALL"));
    CurrentList& list = o.dm.TntWord_Q;
    QSignalSpy shown(&o.dm, &WordDataModule::currentWordScrolled);
    // Records are numbered from 1, so next goes from банан (1) to Банк (2). Four moves succeed:
    // next, last, moveTo(2) and first. next at the end, prior at the start and both out-of-range
    // moveTo calls emit nothing, which gives the count of 4.
    list.next();
    QCOMPARE(list.text(QStringLiteral("Word")), QStringLiteral("Банк"));
    list.last();
    QCOMPARE(list.recordNo(), 5);
    list.next(); // at the end: nothing moves
    QVERIFY(list.eof());
    QCOMPARE(list.recordNo(), 5);
    QVERIFY(list.moveTo(2));
    QVERIFY(!list.moveTo(0));
    QVERIFY(!list.moveTo(6));
    list.first();
    list.prior();
    QVERIFY(list.bof());
    QCOMPARE(shown.count(), 4);
    // While the card is not to be refreshed, moves show nothing.
    o.state.ScrollDisplayEnabled = false;
    list.next();
    QCOMPARE(shown.count(), 4);
}

void TestCurrentList::locateByWordStart() {
    Opened o(0, kRussian);
    // Descending order, so Банк comes before банан.
    o.open(16, 1, QStringLiteral("ALL")); // Ёж, Вода, белый, Банк, банан
    CurrentList& list = o.dm.TntWord_Q;
    // Matching ignores case, and the first match in list order wins.
    QVERIFY(list.locate(QStringLiteral("БАН")));
    QCOMPARE(list.text(QStringLiteral("Word")), QStringLiteral("Банк")); // first in list order
    QVERIFY(list.locate(QStringLiteral("вод")));
    QCOMPARE(list.recordNo(), 2);
    QVERIFY(!list.locate(QStringLiteral("х")));
    // A failed locate leaves the position where it was.
    QCOMPARE(list.recordNo(), 2);
    // A prefix longer than any word matches nothing.
    QVERIFY(!list.locate(QStringLiteral("Водапровод")));
    // A lesson row is not in a word list, so it is not found.
    QVERIFY(!list.locate(QStringLiteral("Здрав")));
}

// е- and ё-words interleave in the word order: ёж < Ежевика < Ёлка < ель.
void TestCurrentList::locateFirstMatchInListOrder_data() {
    QTest::addColumn<int>("sort");
    QTest::addColumn<int>("fillers");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("expected"); // empty: not found, the list stays where it was
    QTest::addColumn<int>("recordNo");
    QTest::newRow("е past the ё-word before it") << 0 << 0 << "е"
                                                 << "Ежевика" << 3;
    QTest::newRow("е, reversed") << 1 << 0 << "е"
                                 << "если" << 2;
    QTest::newRow("ё among е-words") << 0 << 0 << "ё"
                                     << "ёж" << 2;
    QTest::newRow("ё, reversed") << 1 << 0 << "Ё"
                                 << "Ёлка" << 4;
    QTest::newRow("case ignored, accent not") << 0 << 0 << "ЕЛ"
                                              << "ель" << 5;
    QTest::newRow("nothing matches") << 0 << 0 << "х"
                                     << "" << 6;
    QTest::newRow("nothing between the е-words") << 0 << 0 << "ез"
                                                 << "" << 6;
    QTest::newRow("the only match is the last row") << 1 << 0 << "а"
                                                    << "а" << 7;
    // Descending with 300 fillers, the слово words come before ж-words, so слово000299 is row 1.
    QTest::newRow("many matches, the first in the list is the last in the word order")
        << 1 << 300 << "слово"
        << "слово000299" << 1;
}

void TestCurrentList::locateFirstMatchInListOrder() {
    QFETCH(int, sort);
    QFETCH(int, fillers);
    QFETCH(QString, prefix);
    QFETCH(QString, expected);
    QFETCH(int, recordNo);
    Opened o(0,
             {QStringLiteral("ель"), QStringLiteral("жук"), QStringLiteral("ёж"),
              QStringLiteral("а"), QStringLiteral("если"), QStringLiteral("Ёлка"),
              QStringLiteral("Ежевика")},
             fillers);
    o.open(16, sort, QStringLiteral("ALL"));
    CurrentList& list = o.dm.TntWord_Q;
    // Row 6 is never where a successful locate ends, so a failed locate can be told apart from a
    // move.
    list.moveTo(6); // a row no locate below ends on
    const QString before = list.text(QStringLiteral("Word"));
    // locate's result must say whether a match was expected; the row reached is then checked by
    // text and number.
    QCOMPARE(list.locate(prefix), !expected.isEmpty());
    QCOMPARE(list.text(QStringLiteral("Word")), expected.isEmpty() ? before : expected);
    QCOMPARE(list.recordNo(), recordNo);
}

void TestCurrentList::resortInMemory() {
    Opened o(0, kRussian);
    o.open(16, 0, QStringLiteral("ALL"));
    CurrentList& list = o.dm.TntWord_Q;
    // Row 3 in ascending order is белый.
    list.moveTo(3); // белый
    QSignalSpy shown(&o.dm, &WordDataModule::currentWordScrolled);
    // false sorts descending: Ёж comes first. The current record follows its word, which is row 3
    // in the new order too.
    list.sortBy(QStringLiteral("Word"), false);
    QCOMPARE(list.text(QStringLiteral("Word")), QStringLiteral("белый"));
    QCOMPARE(list.recordNo(), 3);
    QCOMPARE(list.valueAt(0, list.fieldIndex(QStringLiteral("Word"))).toString(),
             QStringLiteral("Ёж"));
    // Ascending ShowCount puts Ёж first, with 10 - 5 = 5.
    list.sortBy(QStringLiteral("ShowCount"), true); // 10 - id: Ёж has the fewest
    QCOMPARE(list.valueAt(0, list.fieldIndex(QStringLiteral("Word"))).toString(),
             QStringLiteral("Ёж"));
    // The current word never changed, so re-sorting emits no scroll signal.
    QCOMPARE(shown.count(), 0); // same word, no new showing
    // A sort field that is not a plain column name throws SqlError.
    QVERIFY_THROWS_EXCEPTION(SqlError, list.sortBy(QStringLiteral("Word; DROP TABLE Words"), true));
    // Reopening restores the statement's own order and goes back to the first row.
    list.open(); // the statement's order again
    QCOMPARE(list.text(QStringLiteral("Word")), QStringLiteral("банан"));
}

void TestCurrentList::editSetPost() {
    Opened o(0, kRussian);
    o.open(16, 0, QStringLiteral("ALL"));
    CurrentList& list = o.dm.TntWord_Q;
    // Вода is row 4 ascending and has ShowCount 7, so the post stores 8.
    list.moveTo(4); // Вода
    list.edit();
    list.setValue(QStringLiteral("ShowCount"), list.value(QStringLiteral("ShowCount")).toInt() + 1);
    list.post();
    QCOMPARE(list.value(QStringLiteral("ShowCount")).toInt(), 8);
    list.edit();
    list.setValue(QStringLiteral("LearnLevel"), QStringLiteral("A"));
    // cancel drops the unposted LearnLevel both in the list and in the database, while the posted
    // ShowCount stays.
    list.cancel();
    QVERIFY(list.value(QStringLiteral("LearnLevel")).toString().isEmpty());
    Database& db = o.dm.database();
    QCOMPARE(db.scalar(QStringLiteral("select ShowCount from Words where Word = 'Вода'")).toInt(),
             8);
    QVERIFY(db.scalar(QStringLiteral("select LearnLevel from Words where Word = 'Вода'")).isNull());
}

void TestCurrentList::readsRowsLazily() {
    // 20000 fillers plus the five words make 20005 rows; the lesson rows are not counted. The
    // count is known without reading a row, and locate plus next read at most 128 rows.
    Opened o(0, kRussian, 20000);
    o.state.WordListIndex = 16;
    OpenCurrentListStatement(o.state, o.dm.TntWord_Q, QStringLiteral("ALL"));
    CurrentList& list = o.dm.TntWord_Q;
    QCOMPARE(list.recordCount(), 20005);
    QCOMPARE(list.rowsRead(), 0);
    QVERIFY(list.locate(QStringLiteral("слово010000")));
    QCOMPARE(list.text(QStringLiteral("Word")), QStringLiteral("слово010000"));
    list.next();
    QCOMPARE(list.text(QStringLiteral("Word")), QStringLiteral("слово010001"));
    QVERIFY(list.rowsRead() <= 128);
}

namespace {

// What the grid shows of the fields, row by row: the list's own reading.
QList<QVariantList> gridRows(const CurrentList& list, const QStringList& fields) {
    QList<QVariantList> rows;
    for (int row = 0; row < list.recordCount(); ++row) {
        QVariantList values;
        for (const QString& f : fields)
            values << list.valueAt(row, list.fieldIndex(f));
        rows << values;
    }
    return rows;
}

// The visitor checks that rows arrive in order, with row() equal to the number already collected.
// It also checks that text() is set only for string values. On a mismatch it returns false, ending
// the walk so the shortened result fails the comparison.
QList<QVariantList> walkedRows(CurrentList& list, const QStringList& fields,
                               CurrentList::WalkRead read = CurrentList::WalkRead::Auto) {
    QList<QVariantList> rows;
    list.walk(
        fields,
        [&](const CurrentList::WalkRow& r) {
            if (r.row() != rows.size())
                return false;
            QVariantList values;
            for (int i = 0; i < fields.size(); ++i) {
                // text() is a text field's text and nothing else's.
                const QVariant v = r.value(i);
                if (r.text(i) != (v.typeId() == QMetaType::QString ? v.toString() : QString()))
                    return false;
                values << v;
            }
            rows << values;
            return true;
        },
        read);
    return rows;
}

} // namespace

void TestCurrentList::walkReadsEveryRowInTheListsOrder_data() {
    QTest::addColumn<int>("sort");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("resortBy");
    QTest::addColumn<int>("read");
    // The walk modes are stored as ints in the data columns and cast back in the test.
    const int table = int(CurrentList::WalkRead::TableOrder);
    const int byRow = int(CurrentList::WalkRead::RowByRow);
    const int automatic = int(CurrentList::WalkRead::Auto);
    QTest::newRow("word order, table read") << 0 << "ALL"
                                            << "" << table;
    QTest::newRow("word order, row by row") << 0 << "ALL"
                                            << "" << byRow;
    QTest::newRow("reversed, either") << 1 << "ALL"
                                      << "" << automatic;
    QTest::newRow("random order, table read") << 2 << "ALL"
                                              << "" << table;
    QTest::newRow("re-sorted in memory, table read") << 0 << "ALL"
                                                     << "ShowCount" << table;
    QTest::newRow("re-sorted in memory, row by row") << 0 << "ALL"
                                                     << "ShowCount" << byRow;
    QTest::newRow("a letter, either") << 0 << "Б"
                                      << "" << automatic;
    QTest::newRow("lesson rows, either") << 3 << "Words"
                                         << "" << automatic;
}

void TestCurrentList::walkReadsEveryRowInTheListsOrder() {
    QFETCH(int, sort);
    QFETCH(QString, source);
    QFETCH(QString, resortBy);
    QFETCH(int, read);
    // 200 fillers give the walk enough rows for its read modes to matter.
    Opened o(0, kRussian, 200);
    o.open(16, sort, source);
    CurrentList& list = o.dm.TntWord_Q;
    if (!resortBy.isEmpty())
        list.sortBy(resortBy, false);
    QVERIFY(list.recordCount() > 0);
    const QStringList fields = {QStringLiteral("Word"), QStringLiteral("ShowCount"),
                                QStringLiteral("LearnLevel")};
    // Every read mode must give exactly the grid's rows in the grid's order, after a statement
    // sort or a re-sort in memory.
    QCOMPARE(walkedRows(list, fields, CurrentList::WalkRead(read)), gridRows(list, fields));
}

void TestCurrentList::walkEdgeCases() {
    Opened o(0, kRussian);
    // Row ids far from the others, at both ends of their range.
    o.dm.database().exec(QStringLiteral("INSERT INTO Words (rowid, Word, IsInSAT5000Words) "
                                        "VALUES (9000000000000000000, 'Яма', 1), "
                                        "(-9000000000000000000, 'Яблоко', 1)"));
    o.open(16, 0, QStringLiteral("ALL")); // банан, Банк, белый, Вода, Ёж, Яблоко, Яма
    CurrentList& list = o.dm.TntWord_Q;
    const QStringList word = {QStringLiteral("Word")};
    QCOMPARE(walkedRows(list, word).mid(5),
             (QList<QVariantList>{{QStringLiteral("Яблоко")}, {QStringLiteral("Яма")}}));

    // A pending edit is written before the walk reads; the position stays.
    list.moveTo(2);
    list.edit();
    list.setValue(QStringLiteral("Word"), QStringLiteral("Банка"));
    QCOMPARE(walkedRows(list, word).at(1), QVariantList{QStringLiteral("Банка")});
    QCOMPARE(list.state(), RecordCursor::State::Browse);
    QCOMPARE(list.recordNo(), 2);

    // A row deleted behind the list's back reads as empty, either way.
    o.dm.database().exec(QStringLiteral("DELETE FROM Words WHERE Word = 'белый'"));
    for (auto read : {CurrentList::WalkRead::TableOrder, CurrentList::WalkRead::RowByRow}) {
        const QList<QVariantList> rows = walkedRows(list, word, read);
        QCOMPARE(rows.size(), 7);
        QVERIFY(!rows.at(2).at(0).isValid());
        QCOMPARE(rows.at(4), QVariantList{QStringLiteral("Ёж")});
        QCOMPARE(rows.at(6), QVariantList{QStringLiteral("Яма")});
    }

    // Reals and blobs come through as they are stored.
    o.dm.database().exec(QStringLiteral(
        "UPDATE Words SET GREFrequency = 2.5, MeanBak = x'00ff' WHERE Word = 'Вода'"));
    QCOMPARE(walkedRows(list, {QStringLiteral("GREFrequency"), QStringLiteral("MeanBak")}).at(3),
             (QVariantList{2.5, QByteArray("\x00\xff", 2)}));

    // The visitor ends the walk.
    int visited = 0;
    // The second call returns false, because 2 < 2 fails, so the walk stops after two rows.
    list.walk(word, [&](const CurrentList::WalkRow&) { return ++visited < 2; });
    QCOMPARE(visited, 2);

    // Only the list's own fields are read.
    QVERIFY_THROWS_EXCEPTION(SqlError, list.walk({QStringLiteral("Word; DROP TABLE Words")},
                                                 [](const CurrentList::WalkRow&) { return true; }));
    QVERIFY_THROWS_EXCEPTION(SqlError, list.walk({QStringLiteral("NoSuchField")},
                                                 [](const CurrentList::WalkRow&) { return true; }));

    // An empty list has nothing to visit.
    o.open(-1, 0, QStringLiteral("Words"));
    visited = 0;
    list.walk(word, [&](const CurrentList::WalkRow&) { return ++visited > 0; });
    QCOMPARE(visited, 0);
}

void TestCurrentList::listReadAheadIsTheSameList() {
    Opened o(0, kRussian);
    o.state.WordListIndex = 16;
    o.state.SortStyle = 1;
    // The statement the state would open is built, read ahead, then opened, and the list must use
    // that same text.
    const QString statement = CurrentListStatementFor(o.state, QStringLiteral("ALL"));
    o.dm.prefetchList(statement);
    OpenCurrentListStatement(o.state, o.dm.TntWord_Q, QStringLiteral("ALL"));
    QCOMPARE(o.dm.TntWord_Q.statement(), statement);
    QCOMPARE(o.words(), (QStringList{"Ёж", "Вода", "белый", "Банк", "банан"}));
    // Ids read before a change of the words are not used.
    o.dm.prefetchList(statement);
    o.dm.database().exec(QStringLiteral("UPDATE Words SET IsLesson = 1 WHERE Word = 'Ёж'"));
    OpenCurrentListStatement(o.state, o.dm.TntWord_Q, QStringLiteral("ALL"));
    QCOMPARE(o.dm.TntWord_Q.recordCount(), 4);
}

QTEST_GUILESS_MAIN(TestCurrentList)
#include "tst_currentlist.moc"
