/*
 * Checks two helpers. DoOnFieldChange sets IsChanged in the record being edited in a CurrentList,
 * and LookupExamples with ExampleText fetches a word's example sentences and joins them. init
 * gives every test a fresh database of three words and four example rows and an open list ordered
 * by WordID, and cleanup frees them in reverse. The private helpers read the stored table
 * directly, so they show only what a post has written.
 */
#include "learning/WordEditing.h"
#include "store/CurrentList.h"
#include "store/Database.h"
#include "store/Schema.h"

#include <QTemporaryDir>
#include <QtTest>

class TestWordEditing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void markOnlyInsideAnEdit();
    void markIsPartOfTheEdit_data();
    void markIsPartOfTheEdit();
    void fieldErrorsThrow();
    void examples_data();
    void examples();
    void examplesWithoutTable();

private:
    // Reads one row's stored IsChanged straight from the table, so a pending edit in the list does
    // not show.
    int isChanged(int wordId) {
        return m_db
            ->scalar(QStringLiteral("select IsChanged from Words where WordID = %1").arg(wordId))
            .toInt();
    }
    QString memory(int wordId) {
        return m_db
            ->scalar(QStringLiteral("select MemoryHelp from Words where WordID = %1").arg(wordId))
            .toString();
    }

    // Made in init and freed in cleanup for each test: the list first, then the database, then the
    // directory holding its file.
    QTemporaryDir* m_dir = nullptr;
    Database* m_db = nullptr;
    CurrentList* m_list = nullptr;
};

void TestWordEditing::init() {
    m_dir = new QTemporaryDir;
    m_db =
        new Database(m_dir->filePath(QStringLiteral("Quorvel.dll")), Database::OpenMode::Create, 1);
    schema::create(*m_db);
    // Row 2's word holds a quote, doubled in the SQL literal, and row 3 has no MemoryHelp.
    m_db->exec(
        QStringLiteral("INSERT INTO Words (WordID, Word, MemoryHelp) VALUES (1, 'apple', 'red'), "
                       "(2, 'don''t', 'no'), (3, 'pear', NULL)"));
    // Two example rows share the spelling don't and must come back in this order; the dont row
    // differs only by the quote and must not be returned for don't.
    m_db->exec(QStringLiteral("INSERT INTO example (spelling, examplespell, examplemean) VALUES "
                              "('apple', 'An apple a day.', '一天一个苹果。'), "
                              "('don''t', 'Don''t go.', '别走。'), "
                              "('don''t', 'I don''t know.', '我不知道。'), "
                              "('dont', 'Wrong row.', '错。')"));
    m_list = new CurrentList(m_db, QStringLiteral("TntWord_Q"));
    // Ordered by WordID, so next() steps from row 1 to row 2 as the tests expect.
    m_list->setStatement(QStringLiteral("select * from Words order by WordID"));
    m_list->open();
}

void TestWordEditing::cleanup() {
    delete m_list;
    delete m_db;
    delete m_dir;
}

void TestWordEditing::markOnlyInsideAnEdit() {
    // In Browse state DoOnFieldChange opens no edit and marks no row.
    DoOnFieldChange(*m_list);
    QCOMPARE(m_list->state(), CurrentList::State::Browse);
    m_list->next();
    QCOMPARE(isChanged(1), 0);

    // Setting a field puts the list into Edit; only then does DoOnFieldChange set IsChanged, in
    // the pending record rather than the table.
    SetCurrentField(*m_list, QStringLiteral("MemoryHelp"), QStringLiteral("not"));
    QCOMPARE(m_list->state(), CurrentList::State::Edit);
    DoOnFieldChange(*m_list);
    QCOMPARE(isChanged(2), 0); // nothing is written before the post
    QVERIFY(m_list->value(QStringLiteral("IsChanged")).toBool());
}

void TestWordEditing::markIsPartOfTheEdit_data() {
    QTest::addColumn<bool>("post");
    QTest::newRow("posted with the edit") << true;
    QTest::newRow("cancelled with the edit") << false;
}

void TestWordEditing::markIsPartOfTheEdit() {
    QFETCH(bool, post);
    m_list->next();
    SetCurrentField(*m_list, QStringLiteral("MemoryHelp"), QStringLiteral("not"));
    DoOnFieldChange(*m_list);
    // A second field joins the same pending edit.
    SetCurrentField(*m_list, QStringLiteral("Word"), QStringLiteral("do not"));
    DoOnFieldChange(*m_list);
    // post writes both fields and the mark together; cancel drops all three, so IsChanged stays 0
    // and the old values return.
    if (post)
        m_list->post();
    else
        m_list->cancel();
    QCOMPARE(m_list->state(), CurrentList::State::Browse);
    QCOMPARE(isChanged(2), post ? 1 : 0);
    QCOMPARE(memory(2), post ? QStringLiteral("not") : QStringLiteral("no"));
    QCOMPARE(m_list->text(QStringLiteral("Word")),
             post ? QStringLiteral("do not") : QStringLiteral("don't"));
    // Rows 1 and 3 must stay unmarked.
    QCOMPARE(isChanged(1) + isChanged(3), 0);
}

void TestWordEditing::fieldErrorsThrow() {
    // An unknown column name raises SqlError.
    QVERIFY_THROWS_EXCEPTION(
        SqlError, SetCurrentField(*m_list, QStringLiteral("NoSuchColumn"), QStringLiteral("x")));
    m_list->cancel();
    // A list with no rows: setting a field throws because there is no record to edit.
    CurrentList empty(m_db, QStringLiteral("Empty"));
    empty.setStatement(QStringLiteral("select * from Words where 0"));
    empty.open();
    QVERIFY_THROWS_EXCEPTION(SqlError,
                             SetCurrentField(empty, QStringLiteral("Word"), QStringLiteral("x")));
    DoOnFieldChange(empty); // no row, no edit: nothing happens
}

void TestWordEditing::examples_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("text");
    // Expected text is each example's sentence followed by its meaning, all joined by newlines,
    // and empty when there are none.
    QTest::newRow("plain") << "apple"
                           << "An apple a day.\n一天一个苹果。";
    // The lookup ignores case, so APPLE finds apple's row.
    QTest::newRow("any case") << "APPLE"
                              << "An apple a day.\n一天一个苹果。";
    QTest::newRow("quote, rows in order") << "don't"
                                          << "Don't go.\n别走。\nI don't know.\n我不知道。";
    QTest::newRow("no examples") << "pear"
                                 << "";
    // A quote that would end a pasted literal stays part of the word.
    QTest::newRow("quote cannot widen the lookup") << "x' or ''='"
                                                   << "";
    // % is matched literally, so it finds nothing rather than every row.
    QTest::newRow("no wildcard") << "%"
                                 << "";
}

void TestWordEditing::examples() {
    QFETCH(QString, word);
    QFETCH(QString, text);
    // A lookup that finds no rows still has a value; only a failed lookup has none.
    const std::optional<ExampleRows> rows = LookupExamples(*m_db, word);
    QVERIFY(rows.has_value());
    QCOMPARE(ExampleText(*rows), text);
}

void TestWordEditing::examplesWithoutTable() {
    // With no example table, or one lacking examplespell and examplemean, LookupExamples returns
    // no value instead of throwing.
    m_db->exec(QStringLiteral("DROP TABLE example"));
    QVERIFY(!LookupExamples(*m_db, QStringLiteral("apple")).has_value());
    m_db->exec(QStringLiteral("CREATE TABLE example (spelling TEXT, other TEXT)"));
    QVERIFY(!LookupExamples(*m_db, QStringLiteral("apple")).has_value());
}

QTEST_GUILESS_MAIN(TestWordEditing)
#include "tst_wordediting.moc"
