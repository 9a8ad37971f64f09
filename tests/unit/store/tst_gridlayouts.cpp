/*
 * Tests how grid column layouts are saved to and restored from the Setup table, and how
 * DatasetModel presents a Dataset's rows. The Store fixture gives each test a fresh schema in a
 * temporary file, a FakePrompter that records questions and returns scripted answers, and a
 * GridLayouts bound to that database, plus helpers to count, dump and insert Setup rows directly.
 * SaveGridColumns asks the prompter first and replaces a grid's rows as one unit.
 * RestoreGridColumns walks the stored rows in F_Order and applies each one to the next designed
 * column. The model test runs QAbstractItemModelTester to catch breaks of the item-model contract.
 */
#include "fakes/FakePrompter.h"
#include "store/CurrentListModel.h"
#include "store/Database.h"
#include "store/Dataset.h"
#include "store/DatasetModel.h"
#include "store/GridLayouts.h"
#include "store/Schema.h"

#include <QAbstractItemModelTester>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Members are built in declaration order: dir exists before db opens its file, and db before
// layouts takes it. Reordering them would hand an unconstructed member to the next one.
struct Store {
    QTemporaryDir dir;
    Database db{dir.filePath(QStringLiteral("Quorvel.dll")), Database::OpenMode::Create};
    FakePrompter prompter;
    GridLayouts layouts{db};

    Store() { schema::create(db); }
    // Counts the Setup rows saved under grid; the name is bound as a parameter, not spliced into
    // the SQL.
    int rows(const QString& grid) {
        Statement st = db.prepare(QStringLiteral("select count(*) from Setup where F_name = ?1"));
        st.bind(1, grid);
        st.step();
        return int(st.integer(0));
    }
    // name -> field|caption|width|visible|order|font, by field
    QStringList stored(const QString& grid) {
        // The six columns are joined with '|', so a NULL or empty font shows as an empty last
        // field, e.g. 'Word|old|10|1|0|'.
        Statement st = db.prepare(
            QStringLiteral("select F_FieldName, F_Caption, F_Width, F_Visible, F_Order, "
                           "F_DisplayFormat from Setup where F_name = ?1 order by F_Order"));
        st.bind(1, grid);
        QStringList rows;
        while (st.step()) {
            QStringList values;
            for (int c = 0; c < 6; ++c)
                values << st.text(c);
            rows << values.join(QLatin1Char('|'));
        }
        return rows;
    }
    // Writes one row as an earlier save would, always with F_ReadOnly 0 and F_Visible 1. width is
    // a QVariant so that a test can store non-numeric text.
    void insert(const QString& grid, const QString& field, const QString& caption,
                const QVariant& width, int order, const QString& font = QString()) {
        Statement st = db.prepare(QStringLiteral(
            "insert into Setup (F_name, F_FieldName, F_Caption, F_Width, F_ReadOnly, F_Visible, "
            "F_Order, F_DisplayFormat) values (?1, ?2, ?3, ?4, 0, 1, ?5, ?6)"));
        st.bind(1, grid)
            .bind(2, field)
            .bind(3, caption)
            .bind(4, width)
            .bind(5, order)
            .bind(6, font);
        st.run();
    }
};

// Maps each column to its field, with '-' for a column that has none, so column orders compare as
// plain string lists.
QStringList fields(const QList<GridColumn>& columns) {
    QStringList names;
    for (const GridColumn& c : columns)
        names << (c.field.isEmpty() ? QStringLiteral("-") : c.field);
    return names;
}

// The grid-wide font passed to every save; a column without a font of its own is stored with this
// one.
const FontSpec kGridFont{1, QStringLiteral("Tahoma"), 9, 0, false, false, false, false};

} // namespace

class TestGridLayouts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void savingTwiceKeepsOneRowPerColumn();
    void savingAsksFirst();
    void fewerRowsThanColumnsAreWrittenAnew();
    void valuesAreBound();
    void restoringWithoutRowsKeepsTheColumns();
    void restoringRebindsInTheStoredOrder();
    void rowsThatCannotBeAppliedAreSkipped();
    void savedLayoutComesBack();
    void datasetModel();
};

// The first save finds no layout and writes one row per designed column, nine in all. A second
// save, after moving, resizing and hiding, updates those same rows instead of adding more.
void TestGridLayouts::savingTwiceKeepsOneRowPerColumn() {
    Store s;
    QList<GridColumn> columns = CurrentListModel::designedColumns();
    const QString grid = GridLayouts::wordListGrid();
    QVERIFY(!s.layouts.GetGridColumns(grid, int(columns.size())));
    QVERIFY(s.layouts.SaveGridColumns(grid, columns, kGridFont, s.prompter));
    QCOMPARE(s.rows(grid), 9);
    QVERIFY(s.layouts.GetGridColumns(grid, int(columns.size())));
    // The running-number column has no field, so its row starts with an empty F_FieldName and has
    // order 0.
    QCOMPARE(s.stored(grid).first(), QStringLiteral("|序号|50|1|0|(1,Tahoma,9,0,0,0,-)"));

    // Moved, resized, hidden and given a font: the same rows change.
    columns.move(2, 5); // Word after NativeMeanings
    // After move(2, 5) the moved Word column sits at index 5, so width 222 applies to it, as the
    // Word row below shows.
    columns[5].width = 222;
    columns[3].visible = false;
    // A column's own font is stored in place of the grid font. Colour 0xFF0000 is written as
    // 0,0,255, lowest byte first.
    columns[4].font = FontSpec{0, QStringLiteral("Arial"), 14, 0xFF0000, true};
    QVERIFY(s.layouts.SaveGridColumns(grid, columns, kGridFont, s.prompter));
    QCOMPARE(s.rows(grid), 9);
    const QStringList rows = s.stored(grid);
    // The hidden column keeps its position and designed width; only F_Visible turns to 0.
    QCOMPARE(rows.at(3), QStringLiteral("WordSex|词性|60|0|3|(1,Tahoma,9,0,0,0,-)"));
    QCOMPARE(rows.at(4), QStringLiteral("NativeMeanings|中文解释|220|1|4|(0,Arial,14,0,0,255,-B)"));
    QCOMPARE(rows.at(5), QStringLiteral("Word|单词|222|1|5|(1,Tahoma,9,0,0,0,-)"));
    // Another grid's rows are its own.
    QVERIFY(!s.layouts.GetGridColumns(GridLayouts::sameRootGrid(), 1));
}

// A scripted 'no' makes SaveGridColumns return false and write nothing. Exactly one question is
// shown, with this caption and this text, trailing spaces included.
void TestGridLayouts::savingAsksFirst() {
    Store s;
    s.prompter.answers = {false};
    QVERIFY(!s.layouts.SaveGridColumns(GridLayouts::sameRootGrid(),
                                       CurrentListModel::designedColumns(), kGridFont, s.prompter));
    QCOMPARE(s.rows(GridLayouts::sameRootGrid()), 0);
    QCOMPARE(s.prompter.messages.size(), 1);
    QCOMPARE(s.prompter.messages.first().kind, QStringLiteral("question"));
    QCOMPARE(s.prompter.messages.first().caption, QStringLiteral("询问信息"));
    QCOMPARE(s.prompter.messages.first().text, QStringLiteral("真的要保存当前网格设置吗？    "));
}

// Two old rows against nine columns means the save must write all nine anew. A trigger aborts the
// insert of Lesson partway through. The thrown SqlError must leave the two old rows intact, so
// removing the old rows and inserting the new ones are undone together.
void TestGridLayouts::fewerRowsThanColumnsAreWrittenAnew() {
    Store s;
    const QString grid = GridLayouts::wordListGrid();
    s.insert(grid, QStringLiteral("Word"), QStringLiteral("old"), 10, 0);
    s.insert(grid, QStringLiteral("Lesson"), QStringLiteral("old"), 10, 1);
    const QList<GridColumn> columns = CurrentListModel::designedColumns();
    // A saving that fails halfway stores nothing and keeps what was there.
    s.db.exec(QStringLiteral("CREATE TRIGGER NoLessons BEFORE INSERT ON Setup "
                             "WHEN new.F_FieldName = 'Lesson' "
                             "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    QVERIFY_THROWS_EXCEPTION(SqlError,
                             s.layouts.SaveGridColumns(grid, columns, kGridFont, s.prompter));
    QCOMPARE(s.stored(grid), (QStringList{"Word|old|10|1|0|", "Lesson|old|10|1|1|"}));
    s.db.exec(QStringLiteral("DROP TRIGGER NoLessons"));
    // Once the trigger is dropped, the same save succeeds and leaves nine rows, with Word at order
    // 2.
    QVERIFY(s.layouts.SaveGridColumns(grid, columns, kGridFont, s.prompter));
    QCOMPARE(s.rows(grid), 9);
    QCOMPARE(s.stored(grid).at(2).section(QLatin1Char('|'), 0, 1), QStringLiteral("Word|单词"));
}

// The grid name and the caption contain quotes and SQL text. Spliced into a statement, they would
// break the save or drop Words. Saving twice still leaves one row, and the caption comes back
// unchanged.
void TestGridLayouts::valuesAreBound() {
    Store s;
    const QString grid = QStringLiteral("x'); DROP TABLE Words; --");
    QList<GridColumn> columns = {{QStringLiteral("Word"), QStringLiteral("it's \"单词\" --"), 90}};
    QVERIFY(s.layouts.SaveGridColumns(grid, columns, kGridFont, s.prompter));
    QVERIFY(s.layouts.SaveGridColumns(grid, columns, kGridFont, s.prompter));
    QCOMPARE(s.rows(grid), 1);
    QVERIFY(s.db.hasTable(QStringLiteral("Words")));
    const GridLayouts::Restored r = s.layouts.RestoreGridColumns(grid, columns, QString());
    QCOMPARE(r.columns.first().caption, QStringLiteral("it's \"单词\" --"));
}

void TestGridLayouts::restoringWithoutRowsKeepsTheColumns() {
    Store s;
    const QList<GridColumn> columns = CurrentListModel::designedColumns();
    const GridLayouts::Restored r =
        s.layouts.RestoreGridColumns(GridLayouts::wordListGrid(), columns, QStringLiteral("俄语"));
    // With no rows stored, the designed columns come back unchanged and fontSize is 10.
    QVERIFY(r.columns == columns);
    QCOMPARE(r.fontSize, 10);
}

void TestGridLayouts::restoringRebindsInTheStoredOrder() {
    Store s;
    const QString grid = GridLayouts::wordListGrid();
    // Stored out of order; the running number's row (no field) is left out.
    s.insert(grid, QString(), QStringLiteral("序号"), 40, 0);
    s.insert(grid, QStringLiteral("Word"), QStringLiteral("词"), 150, 2,
             QStringLiteral("(0,Arial,12,0,0,255,B)"));
    s.insert(grid, QStringLiteral("EnglishMeanings"), QStringLiteral("英语解释"), 170, 3);
    s.insert(grid, QStringLiteral("LearnLevel"), QStringLiteral("级"), 30, 1);
    const QList<GridColumn> designed = CurrentListModel::designedColumns();
    const GridLayouts::Restored r =
        s.layouts.RestoreGridColumns(grid, designed, QStringLiteral("俄语"));
    // For the word-list grid, rows are applied in F_Order to designed columns starting at index 1,
    // past the fieldless running-number column. LearnLevel, Word and EnglishMeanings take slots 1
    // to 3, and slots from 4 on keep their designed fields, which is why EnglishMeanings appears
    // twice.
    QCOMPARE(fields(r.columns),
             (QStringList{"-", "LearnLevel", "Word", "EnglishMeanings", "WordSex", "NativeMeanings",
                          "EnglishMeanings", "ShowCount", "Lesson"}));
    QCOMPARE(r.columns.at(0).caption, QStringLiteral("序号"));
    QCOMPARE(r.columns.at(0).width, 50); // the running number stays as designed
    QCOMPARE(r.columns.at(1).caption, QStringLiteral("级"));
    QCOMPARE(r.columns.at(2).width, 150);
    QCOMPARE(r.columns.at(2).font->face, QStringLiteral("Arial"));
    QCOMPARE(r.columns.at(2).font->color, 0xFF0000u); // blue in the low bytes' order
    // Whatever title was stored, the language's own.
    QCOMPARE(r.columns.at(3).caption, QStringLiteral("俄语解释"));
    QCOMPARE(r.columns.at(4).caption, QStringLiteral("词性")); // not reached: as it was
    // fontSize is the largest stored size, but never below 10: Arial 12 gives 12 here, and Arial 8
    // gives 10 further down.
    QCOMPARE(r.fontSize, 12);

    // Other grids start at their first column.
    s.insert(GridLayouts::sameRootGrid(), QStringLiteral("NativeMeanings"), QStringLiteral("义"),
             200, 0, QStringLiteral("(0,Arial,8,0,0,0,-)"));
    // This grid has no running-number column, so the first stored row replaces column 0.
    const GridLayouts::Restored same = s.layouts.RestoreGridColumns(
        GridLayouts::sameRootGrid(), {{QStringLiteral("Word"), QStringLiteral("单词"), 90}},
        QStringLiteral("英语"));
    QCOMPARE(fields(same.columns), QStringList{"NativeMeanings"});
    QCOMPARE(same.fontSize, 10); // smaller sizes leave the least at 10
}

// Five rows meet four columns. Word applies to column 0. NoSuchField and the non-numeric width
// 'wide' are skipped, but they still use up columns 1 and 2, which keep their designed values.
// 'wordsex' matches without regard to case and is applied at column 3 as WordSex, and its size 16
// sets fontSize. Lesson finds no column left.
void TestGridLayouts::rowsThatCannotBeAppliedAreSkipped() {
    Store s;
    const QString grid = GridLayouts::searchGrid();
    s.insert(grid, QStringLiteral("Word"), QStringLiteral("a"), 10, 0);
    s.insert(grid, QStringLiteral("NoSuchField"), QStringLiteral("b"), 20, 1);
    s.insert(grid, QStringLiteral("WordSex"), QStringLiteral("c"), QStringLiteral("wide"), 2);
    s.insert(grid, QStringLiteral("wordsex"), QStringLiteral("d"), 40, 3,
             QStringLiteral("(0,Arial,16,0,0,0,-)"));
    s.insert(grid, QStringLiteral("Lesson"), QStringLiteral("e"), 50, 4);
    const QList<GridColumn> columns = {{QStringLiteral("PhoneticSymbol"), QStringLiteral("1"), 1},
                                       {QStringLiteral("PhoneticSymbol"), QStringLiteral("2"), 2},
                                       {QStringLiteral("PhoneticSymbol"), QStringLiteral("3"), 3},
                                       {QStringLiteral("PhoneticSymbol"), QStringLiteral("4"), 4}};
    const GridLayouts::Restored r = s.layouts.RestoreGridColumns(grid, columns, QString());
    // Each row takes the next column, applied or not; the fifth finds none.
    QCOMPARE(fields(r.columns),
             (QStringList{"Word", "PhoneticSymbol", "PhoneticSymbol", "WordSex"}));
    QCOMPARE(r.columns.at(1).caption, QStringLiteral("2"));
    QCOMPARE(r.columns.at(2).width, 3);
    QCOMPARE(r.columns.at(3).caption, QStringLiteral("d"));
    QCOMPARE(r.fontSize, 16);
}

// Restoring against the designed columns brings back the saved order and hidden flag. The meaning
// column's caption is rebuilt from the language passed in, so 'L' gives 'L解释'. A column saved
// without a font returns with the grid font as its own.
void TestGridLayouts::savedLayoutComesBack() {
    Store s;
    const QString grid = GridLayouts::wordListGrid();
    QList<GridColumn> columns = CurrentListModel::designedColumns();
    columns.move(8, 1); // Lesson second
    columns[3].visible = false;
    QVERIFY(s.layouts.SaveGridColumns(grid, columns, kGridFont, s.prompter));
    const GridLayouts::Restored r = s.layouts.RestoreGridColumns(
        grid, CurrentListModel::designedColumns(), QStringLiteral("L"));
    QCOMPARE(fields(r.columns), fields(columns));
    QVERIFY(!r.columns.at(3).visible);
    QCOMPARE(r.columns.at(7).caption, QStringLiteral("L解释"));
    QCOMPARE(r.columns.at(1).font, std::optional<FontSpec>(kGridFont));
}

// DatasetModel reads a Dataset through a column list. Before open it has no rows, and it follows a
// reopen with a new statement. It gives an invalid value for an unknown field and exposes
// LearnLevel under its own role. When the dataset closes it keeps the last row count but returns
// no data.
void TestGridLayouts::datasetModel() {
    Store s;
    s.db.exec(QStringLiteral("insert into Words (Word, NativeMeanings, LearnLevel) values "
                             "('кот', 'cat\nкошка', 'A'), ('пёс', 'dog', NULL)"));
    Dataset words(&s.db, QStringLiteral("TntSameRootWord_Q"));
    words.setStatement(QStringLiteral("select * from Words where Word = 'кот'"));
    DatasetModel model(words, {{QStringLiteral("Word"), QStringLiteral("单词"), 90},
                               {QStringLiteral("NativeMeanings"), QStringLiteral("中文解释"), 90},
                               {QStringLiteral("NoSuchField"), QStringLiteral("?"), 90}});
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 0);
    words.open();
    QCOMPARE(model.rowCount(), 1);
    // The stored newline in 'cat\nкошка' is shown as a space.
    QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("cat кошка"));
    QVERIFY(!model.index(0, 2).data().isValid());
    // LearnLevelRole reads the row's LearnLevel whatever field column 0 displays.
    QCOMPARE(model.index(0, 0).data(GridColumnsModel::LearnLevelRole).toString(),
             QStringLiteral("A"));
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("中文解释"));
    words.setStatement(QStringLiteral("select * from Words order by Word"));
    words.open();
    QCOMPARE(model.rowCount(), 2);
    // setColumns replaces the column set without reopening the dataset.
    model.setColumns({{QStringLiteral("LearnLevel"), QStringLiteral("级"), 40}});
    QCOMPARE(model.columnCount(), 1);
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("A"));
    // Even a default FontSpec counts as set: the column's optional font becomes engaged.
    model.setColumnFont(0, FontSpec{});
    QVERIFY(model.columns().first().font.has_value());
    // A closed dataset keeps the table's shape until it opens again.
    words.close();
    QCOMPARE(model.rowCount(), 2);
    QVERIFY(!model.index(0, 0).data().isValid());
}

QTEST_MAIN(TestGridLayouts)
#include "tst_gridlayouts.moc"
