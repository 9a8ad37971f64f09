#include "learning/Levels.h"
#include "settings/AppState.h"
#include "settings/Languages.h"
#include "store/CurrentList.h"
#include "store/CurrentListModel.h"
#include "store/Database.h"
#include "store/Dataset.h"
#include "store/ListStatements.h"
#include "store/Schema.h"
#include "store/WordDataModule.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Words with every kind of level: the three letters, NULL, empty, a lower
// case letter no item names, and edited words among them. In word order:
// а б в г д е ж з.
struct Row {
    const char* word;
    QVariant level;
    int changed;
};
const Row kRows[] = {
    {"г", QStringLiteral("A"), 0}, {"а", QStringLiteral("B"), 1}, {"е", QVariant(), 0},
    {"в", QStringLiteral("C"), 0}, {"б", QStringLiteral(""), 1},  {"д", QStringLiteral("A"), 1},
    {"ж", QStringLiteral("B"), 0}, {"з", QStringLiteral("x"), 0},
};

struct Words {
    QTemporaryDir dir;
    AppState state;
    WordDataModule dm{state};
    CurrentList& list = dm.TntWord_Q;

    Words() {
        const QString path = dir.filePath(QStringLiteral("Quorvel.dll"));
        {
            Database db(path, Database::OpenMode::Create);
            schema::create(db);
            Statement insert = db.prepare(
                QStringLiteral("INSERT INTO Words (WordID, Word, LearnLevel, IsChanged, ShowCount, "
                               "IsInCET_4) VALUES (?1, ?2, ?3, ?4, ?5, 1)"));
            int id = 1;
            for (const Row& r : kRows) {
                insert.bind(1, id)
                    .bind(2, QString::fromUtf8(r.word))
                    .bind(3, r.level)
                    .bind(4, r.changed)
                    .bind(5, 100 - id); // ShowCount: the reverse of the insert order
                insert.run();
                insert.reset();
                ++id;
            }
        }
        dm.connectDatabase(path, 0);
        state.JanWord.Alphabet = LanguageById(0).alphabet;
        state.WordListIndex = 0;
        state.SortStyle = 0;
        OpenCurrentListStatement(state, list, QStringLiteral("Words"));
    }
    QString words() const {
        QStringList words;
        for (int row = 0; row < list.recordCount(); ++row)
            words << list.valueAt(row, list.fieldIndex(QStringLiteral("Word"))).toString();
        return words.join(QLatin1Char(' '));
    }
    QString current() const { return list.text(QStringLiteral("Word")); }
};

} // namespace

class TestLevels : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void filterItems_data();
    void filterItems();
    void filterKeepsTheListsOrder();
    void filterFollowsReopening();
    void currentWordStaysWhenItPasses();
    void filterMenuTags();
    void applyingShowsTheWordOnce();
    void storeWordLevel();
    void modelFollowsTheFilter();
};

void TestLevels::filterItems_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("words");
    QTest::newRow("0 已掌握") << 0 << "г д";
    QTest::newRow("1 模糊") << 1 << "а ж";
    QTest::newRow("2 新词") << 2 << "в";
    // Without a level (NULL "е", empty "б") and with an unknown one ("з"):
    // kept by every "is not" item.
    QTest::newRow("3 模糊或新词") << 3 << "а б в е ж з";
    QTest::newRow("4 模糊或已掌握") << 4 << "а б г д е ж з";
    QTest::newRow("5 已掌握或新词") << 5 << "б в г д е з";
    QTest::newRow("6 编辑过的单词") << 6 << "а б д";
    QTest::newRow("no item: every word") << -1 << "а б в г д е ж з";
}

void TestLevels::filterItems() {
    QFETCH(int, item);
    QFETCH(QString, words);
    QCOMPARE(LevelFilterItems().size(), 7);
    if (item >= 0)
        QVERIFY(!LevelFilterItems().at(item).isEmpty());
    Words w;
    w.list.setRowFilter(LevelFilterCondition(item));
    QCOMPARE(w.words(), words);
    QCOMPARE(w.list.unfilteredCount(), 8);
    // A walk and a jump by word go over the filtered rows only.
    QStringList walked;
    w.list.walk({QStringLiteral("Word")}, [&](const CurrentList::WalkRow& row) {
        walked << row.value(0).toString();
        return true;
    });
    QCOMPARE(walked.join(QLatin1Char(' ')), words);
    QCOMPARE(w.list.locate(QStringLiteral("в")), words.contains(QStringLiteral("в")));
    w.list.setRowFilter(QString());
    QCOMPARE(w.words(), QStringLiteral("а б в г д е ж з"));
}

void TestLevels::filterKeepsTheListsOrder() {
    Words w;
    w.list.sortBy(QStringLiteral("ShowCount"), true); // з ж д б в е а г
    w.list.setRowFilter(LevelFilterCondition(3));
    QCOMPARE(w.words(), QStringLiteral("з ж б в е а"));
    // A sort while filtered orders the hidden rows too.
    w.list.sortBy(QStringLiteral("Word"), false);
    QCOMPARE(w.words(), QStringLiteral("з ж е в б а"));
    w.list.sortBy(QStringLiteral("Word"), true);
    QCOMPARE(w.words(), QStringLiteral("а б в е ж з"));
    w.list.setRowFilter(QString());
    QCOMPARE(w.words(), QStringLiteral("а б в г д е ж з"));
    // The random order of a list stays as it was drawn.
    w.state.SortStyle = 2;
    OpenCurrentListStatement(w.state, w.list, QStringLiteral("Words"));
    const QString drawn = w.words();
    w.list.setRowFilter(LevelFilterCondition(1));
    QStringList kept = drawn.split(QLatin1Char(' '));
    kept.removeIf([](const QString& word) {
        return word != QStringLiteral("а") && word != QStringLiteral("ж");
    });
    QCOMPARE(w.words(), kept.join(QLatin1Char(' ')));
}

void TestLevels::filterFollowsReopening() {
    Words w;
    w.list.setRowFilter(LevelFilterCondition(0));
    QCOMPARE(w.words(), QStringLiteral("г д"));
    // Edited meanwhile: the row stays until the filter is applied again.
    w.list.first();
    QVERIFY(StoreWordLevel(w.list, QStringLiteral("C")));
    QCOMPARE(w.words(), QStringLiteral("г д"));
    w.list.open();
    QCOMPARE(w.words(), QStringLiteral("д"));
    OpenCurrentListStatement(w.state, w.list, QStringLiteral("Words"));
    QCOMPARE(w.words(), QStringLiteral("д"));
    // A filter set while the list is closed applies when it opens.
    w.list.close();
    w.list.setRowFilter(LevelFilterCondition(2));
    QCOMPARE(w.list.recordCount(), 0);
    w.list.open();
    QCOMPARE(w.words(), QStringLiteral("в г"));
    QCOMPARE(w.list.recordNo(), 1);
}

void TestLevels::currentWordStaysWhenItPasses() {
    Words w;
    w.list.moveTo(4); // г, level A
    QSignalSpy scrolled(&w.list, &CurrentList::afterScroll);
    w.list.setRowFilter(LevelFilterCondition(4));
    QCOMPARE(w.current(), QStringLiteral("г"));
    QCOMPARE(w.list.recordNo(), 3); // а б г ...
    QCOMPARE(scrolled.count(), 1);
    w.list.setRowFilter(LevelFilterCondition(2)); // г is not new: the first row
    QCOMPARE(w.current(), QStringLiteral("в"));
    QCOMPARE(w.list.recordNo(), 1);
    w.list.setRowFilter(QString());
    QCOMPARE(w.current(), QStringLiteral("в"));
    QCOMPARE(w.list.recordNo(), 3);
    // Nothing passes: an empty list, and every row comes back.
    w.list.setRowFilter(QStringLiteral("LearnLevel = 'Q'"));
    QCOMPARE(w.list.recordCount(), 0);
    QCOMPARE(w.list.recordNo(), 0);
    QVERIFY_THROWS_EXCEPTION(SqlError, w.list.setRowFilter(QStringLiteral("NoSuchField = 1")));
    QCOMPARE(w.list.recordCount(), 0);
    w.list.setRowFilter(QString());
    QCOMPARE(w.list.recordCount(), 8);
}

void TestLevels::filterMenuTags() {
    QCOMPARE(LevelFilterMenuChoice(0).on, false);
    for (int tag = 1; tag <= 7; ++tag) {
        QVERIFY(LevelFilterMenuChoice(tag).on);
        QCOMPARE(LevelFilterMenuChoice(tag).item, tag - 1);
    }
    QVERIFY(LevelFilterCondition(7).isEmpty());
}

void TestLevels::applyingShowsTheWordOnce() {
    Words w;
    w.state.ScrollDisplayEnabled = true;
    // The card is shown by the caller, once, and not by the move itself.
    QSignalSpy scrolled(&w.dm, &WordDataModule::currentWordScrolled);
    QStringList shown;
    auto show = [&] {
        QVERIFY(!w.state.ScrollDisplayEnabled);
        shown << w.current();
    };
    ApplyLevelFilter(w.list, w.state, true, 1, show);
    QCOMPARE(w.words(), QStringLiteral("а ж"));
    QCOMPARE(shown, QStringList{QStringLiteral("а")});
    QVERIFY(w.state.ScrollDisplayEnabled);
    QCOMPARE(scrolled.count(), 0);
    // Switched on without an item: every row.
    ApplyLevelFilter(w.list, w.state, true, -1, show);
    QCOMPARE(w.list.recordCount(), 8);
    ApplyLevelFilter(w.list, w.state, true, 6, show);
    QCOMPARE(w.words(), QStringLiteral("а б д"));
    ApplyLevelFilter(w.list, w.state, false, 6, show);
    QCOMPARE(w.list.recordCount(), 8);
    QCOMPARE(w.list.rowFilter(), QString());
    QCOMPARE(shown.size(), 4);
}

void TestLevels::storeWordLevel() {
    Words w;
    w.list.moveTo(5); // д
    QVERIFY(StoreWordLevel(w.list, QStringLiteral("B")));
    Database& db = w.dm.database();
    QCOMPARE(db.scalar(QStringLiteral("select LearnLevel from Words where Word = 'д'")).toString(),
             QStringLiteral("B"));
    // A row the database refuses to change: cancelled, nothing written.
    db.exec(QStringLiteral("CREATE TRIGGER NoLevels BEFORE UPDATE OF LearnLevel ON Words "
                           "BEGIN SELECT RAISE(ABORT, 'levels are locked'); END"));
    QVERIFY(!StoreWordLevel(w.list, QStringLiteral("C")));
    QCOMPARE(w.list.state(), CurrentList::State::Browse);
    QCOMPARE(w.list.text(QStringLiteral("LearnLevel")), QStringLiteral("B"));
    // The same through any dataset of Words, and nothing on an empty one.
    db.exec(QStringLiteral("DROP TRIGGER NoLevels"));
    Dataset one(&db, QStringLiteral("TntQuery_Q"));
    one.setStatement(QStringLiteral("select * from Words where WordID = :WordID"));
    one.setParameter(QStringLiteral(":WordID"), 1);
    one.open();
    QVERIFY(StoreWordLevel(one, QStringLiteral("C")));
    QCOMPARE(db.scalar(QStringLiteral("select LearnLevel from Words where WordID = 1")).toString(),
             QStringLiteral("C"));
    one.setParameter(QStringLiteral(":WordID"), 99);
    one.open();
    QVERIFY(!StoreWordLevel(one, QStringLiteral("C")));
}

void TestLevels::modelFollowsTheFilter() {
    Words w;
    CurrentListModel model(w.list);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    w.list.sortBy(QStringLiteral("ShowCount"), true);
    w.list.setRowFilter(LevelFilterCondition(0));
    QCOMPARE(model.rowCount(), 2);
    // The running number counts the rows as the grid shows them.
    QCOMPARE(model.index(0, 0).data().toInt(), 1);
    QCOMPARE(model.index(1, 0).data().toInt(), 2);
    QCOMPARE(model.index(0, 2).data().toString(), QStringLiteral("д"));
    QCOMPARE(model.index(1, 1).data(GridColumnsModel::LearnLevelRole).toString(),
             QStringLiteral("A"));
    w.list.setRowFilter(QString());
    QCOMPARE(model.rowCount(), 8);
    QVERIFY(!model.index(5, 1).data(GridColumnsModel::LearnLevelRole).isValid()); // е: NULL
    w.list.close();
    QCOMPARE(model.rowCount(), 0);
}

QTEST_MAIN(TestLevels)
#include "tst_levels.moc"
