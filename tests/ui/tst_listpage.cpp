/*
 * Runs the word list page against a demo database that is built fresh for each test. init creates
 * the schema and demo data in a temporary directory, opens that file through a WordDataModule,
 * binds a ListPage to the module's current list and installs stubbed menu services; cleanup
 * deletes these objects in reverse order. Each test opens the list with OpenCurrentListStatement
 * and then drives the grid with header clicks, selections, wheel, mouse and context-menu events or
 * menu actions. Results are read back from the model, from the list's record number, from pixels
 * grabbed off the viewport, or from rows written to the Setup table. A QAbstractItemModelTester
 * watches the model the whole time, so an inconsistent model signal fails whichever test caused
 * it.
 */
#include "common/ui/GridView.h"
#include "fakes/FakePrompter.h"
#include "fakes/TestPaths.h"
#include "learning/Levels.h"
#include "learning/ui/GridPopupMenu.h"
#include "learning/ui/ListPage.h"
#include "learning/ui/WordListDelegate.h"
#include "settings/AppState.h"
#include "settings/Languages.h"
#include "store/CurrentList.h"
#include "store/CurrentListModel.h"
#include "store/Database.h"
#include "store/DemoData.h"
#include "store/GridLayouts.h"
#include "store/ListStatements.h"
#include "store/Schema.h"
#include "store/WordDataModule.h"
#include "store/ui/FieldListDialog.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>

// QtTest creates one instance and runs the private slots in declaration order, calling init before
// each slot and cleanup after it, so every slot gets its own database and page while the plain
// members below carry over from one slot to the next.
class TestListPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void modelFollowsTheList();
    void titleClicksSortByTurns();
    void selectingARowMovesTheList();
    void cellsAreDrawnByPosition();
    void movedColumnsBecomeTheModelsOrder();
    void fontItemNamesTheSelectedColumn();
    void columnFontsAndTheGridsSize();
    void gridColour();
    void levelAndFilterItems();
    void savingNeedsTheRunningNumberFirst();
    void fieldListConfirmAndCancel_data();
    void fieldListConfirmAndCancel();
    void restoreRebindsTheColumns();

private:
    // Reads model column 2, which is the word in the designed column order; once columns have been
    // moved it returns whatever field sits in that position.
    QString wordAt(int row) const { return m_page->model()->index(row, 2).data().toString(); }
    // Right-clicks the cell and opens the grid's menu there, as a learner does.
    void rightClick(int row, int column);
    // Counts the saved layout rows for this grid; savingNeedsTheRunningNumberFirst expects 0
    // before a successful save and 9, one per column, after it.
    int storedRows() const {
        return m_dm->database()
            .scalar(QStringLiteral("select count(*) from Setup where F_name = 'WordList_DBGrid'"))
            .toInt();
    }
    // Replaces the appearance menu's dialogs with stubs so that no real dialog opens. It has to
    // run after m_page exists, because the services are handed to the page's appearance object.
    void useServices() {
        GridMenuServices services;
        services.database = [this] { return &m_dm->database(); };
        services.prompter = &m_prompter;
        // Records the font it was offered, so a test can check whether the column's own font or
        // the grid's font was proposed.
        services.chooseFont = [this](const QFont& initial, QWidget*) -> std::optional<QFont> {
            m_fontAsked = initial;
            // Zero or less stands for a cancelled dialog; columnFontsAndTheGridsSize sets 0 to
            // check that a cancel changes nothing.
            if (m_fontPoints <= 0)
                return std::nullopt;
            QFont f(QStringLiteral("DejaVu Serif"));
            f.setPointSize(m_fontPoints);
            return f;
        };
        // Always returns the same pale colour, which gridColour then expects to find as the grid's
        // Base colour.
        services.chooseColor = [](const QColor&, QWidget*) -> std::optional<QColor> {
            return QColor(250, 240, 200);
        };
        m_page->appearance()->setServices(services);
    }
    // Collects the messages the page shows and holds any preset answers; init clears both because
    // this member outlives each test.
    FakePrompter m_prompter;
    QFont m_fontAsked;
    // Size for the next font the stub returns; 0 makes the stub cancel.
    int m_fontPoints = 0;
    // The four pointers below are created in init and deleted in cleanup.
    QTemporaryDir* m_dir = nullptr;
    AppState* m_state = nullptr;
    WordDataModule* m_dm = nullptr;
    ListPage* m_page = nullptr;
};

// Builds the fixture: a demo database file, the state, the data module and the page bound to the
// module's current list.
void TestListPage::init() {
    m_dir = new QTemporaryDir;
    const QString path = m_dir->filePath(QStringLiteral("Quorvel.dll"));
    {
        // The block ends before the data module connects, so this creating handle is destroyed
        // before the same file is opened again.
        Database db(path, Database::OpenMode::Create);
        schema::create(db);
        loadDemoData(db, demoSourceDir());
    }
    m_state = new AppState;
    m_state->JanWord.Alphabet = LanguageById(0).alphabet;
    // modelFollowsTheList later sets this to -1 to get an empty list, so the value used here has
    // to select a list that holds words.
    m_state->WordListIndex = 16;
    m_state->SortStyle = 0;
    m_dm = new WordDataModule(*m_state);
    m_dm->connectDatabase(path, 0);
    m_page = new ListPage;
    m_page->setList(m_dm->TntWord_Q);
    // These members persist across tests on the single test object, so each test starts from an
    // empty prompter and a cancelling font stub.
    m_prompter.messages.clear();
    m_prompter.answers.clear();
    m_fontPoints = 0;
    useServices();
    // Parented to the page, so the tester is deleted with the page in cleanup and never outlives
    // the model it checks.
    new QAbstractItemModelTester(m_page->model(),
                                 QAbstractItemModelTester::FailureReportingMode::QtTest, m_page);
    // A real size and a visible window give visualRect and grab() actual geometry; the pixel and
    // click tests depend on it.
    m_page->resize(800, 400);
    m_page->show();
}

// The page goes first because it is bound to the module's list, the module goes before the state
// it was built with, and the directory goes last, which removes the database file.
void TestListPage::cleanup() {
    delete m_page;
    delete m_dm;
    delete m_state;
    delete m_dir;
}

// The model has nine fixed titles even before any statement runs. "Б" keeps only words beginning
// with that letter, in either case; "ALL" gives several hundred rows; and with WordListIndex -1
// even "ALL" gives none.
void TestListPage::modelFollowsTheList() {
    CurrentListModel* model = m_page->model();
    QCOMPARE(model->columnCount(), 9);
    QStringList titles;
    for (int c = 0; c < model->columnCount(); ++c)
        titles << model->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(titles, (QStringList{"序号", "单词级别", "单词", "音标", "词性", "中文解释",
                                  "英语解释", "学习次数", "课程"}));
    QCOMPARE(model->rowCount(), 0);
    OpenCurrentListStatement(*m_state, m_dm->TntWord_Q, QStringLiteral("Б"));
    QVERIFY(model->rowCount() > 5);
    // Running numbers start at 1, not 0.
    QCOMPARE(model->index(0, 0).data().toInt(), 1); // running number
    QVERIFY(wordAt(0).startsWith(QStringLiteral("б"), Qt::CaseInsensitive));
    OpenCurrentListStatement(*m_state, m_dm->TntWord_Q, QStringLiteral("ALL"));
    QVERIFY(model->rowCount() > 300);
    m_state->WordListIndex = -1;
    OpenCurrentListStatement(*m_state, m_dm->TntWord_Q, QStringLiteral("ALL"));
    QCOMPARE(model->rowCount(), 0);
}

// A title click sorts by that column, and each further click on the same column flips the
// direction. Column 0 is ignored and leaves the next direction ascending.
void TestListPage::titleClicksSortByTurns() {
    OpenCurrentListStatement(*m_state, m_dm->TntWord_Q, QStringLiteral("ALL"));
    QHeaderView* header = m_page->WordList_DBGrid->horizontalHeader();
    const QString firstWord = wordAt(0);
    Q_EMIT header->sectionClicked(0); // the running number: nothing happens
    QCOMPARE(wordAt(0), firstWord);
    QVERIFY(m_page->nextSortAscending());

    Q_EMIT header->sectionClicked(2); // ascending by word
    // The first word stays on top after the ascending sort, because the statement already delivers
    // its rows ordered by word.
    QCOMPARE(wordAt(0), firstWord);
    // Only the sorted column's title is bold.
    QVERIFY(m_page->model()->headerData(2, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    QVERIFY(!m_page->model()->headerData(3, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    Q_EMIT header->sectionClicked(2); // then descending
    QVERIFY(wordAt(0) != firstWord);
    QCOMPARE(wordAt(m_page->model()->rowCount() - 1), firstWord);
    // Reopening restores the statement's order and plain titles.
    m_dm->TntWord_Q.open();
    QCOMPARE(wordAt(0), firstWord);
    QVERIFY(!m_page->model()->headerData(2, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
}

// The grid counts rows from 0 and the list counts records from 1: row 4 is record 5, and record 20
// is row 19.
void TestListPage::selectingARowMovesTheList() {
    OpenCurrentListStatement(*m_state, m_dm->TntWord_Q, QStringLiteral("ALL"));
    QTableView* grid = m_page->WordList_DBGrid;
    grid->selectRow(4);
    QCOMPARE(m_dm->TntWord_Q.recordNo(), 5);
    m_dm->TntWord_Q.moveTo(20);
    QCOMPARE(grid->currentIndex().row(), 19);
    // The wheel steps through the words: towards the learner is the next one.
    QWheelEvent down(QPointF(10, 10), grid->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(),
                     QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(grid->viewport(), &down);
    QCOMPARE(m_dm->TntWord_Q.recordNo(), 21);
    QWheelEvent up(QPointF(10, 10), grid->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(),
                   QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(grid->viewport(), &up);
    QCoreApplication::sendEvent(grid->viewport(), &up);
    QCOMPARE(m_dm->TntWord_Q.recordNo(), 19);
}

// The press and release select the cell first, then an explicit context-menu event at the same
// point opens the menu. Hiding it afterwards means the next call starts with the menu closed
// again.
void TestListPage::rightClick(int row, int column) {
    QTableView* grid = m_page->WordList_DBGrid;
    const QPoint at = grid->visualRect(m_page->model()->index(row, column)).center();
    QTest::mousePress(grid->viewport(), Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(grid->viewport(), Qt::RightButton, Qt::NoModifier, at);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(grid->viewport(), &menu);
    QVERIFY(m_page->PopupMenu1->isVisible());
    m_page->PopupMenu1->hide();
}

namespace {

// The text colour of a cell on white: its most covered pixel, which
// antialiasing leaves within a few steps of the pen.
bool inkIs(const QImage& image, const QRect& cell, const QColor& colour) {
    // Starting from white with depth 0 makes an all-white cell report white. Depth is how far a
    // pixel lies from white: pure white gives 0, and (0,128,0) gives 765 - 128 = 637.
    QColor ink = Qt::white;
    int deepest = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const int depth = 3 * 255 - c.red() - c.green() - c.blue();
            if (depth > deepest) {
                deepest = depth;
                ink = c;
            }
        }
    }
    // Each channel may differ by up to 40. For example, an antialiased pixel of (20,140,15) still
    // matches green (0,128,0).
    return std::abs(ink.red() - colour.red()) <= 40 &&
           std::abs(ink.green() - colour.green()) <= 40 &&
           std::abs(ink.blue() - colour.blue()) <= 40;
}

} // namespace

// Gives two Б-words level A and level B, finds their rows, selects the first row and grabs the
// viewport. The test then checks backgrounds at a corner pixel of each cell and the ink colour
// inside the cell.
void TestListPage::cellsAreDrawnByPosition() {
    Database& db = m_dm->database();
    db.exec(QStringLiteral("update Words set LearnLevel = 'A' where Word = 'билет'"));
    db.exec(QStringLiteral("update Words set LearnLevel = 'B' where Word = 'берег'"));
    OpenCurrentListStatement(*m_state, m_dm->TntWord_Q, QStringLiteral("Б"));
    QTableView* grid = m_page->WordList_DBGrid;
    CurrentListModel* model = m_page->model();
    // Both stay -1 if the words are missing, and the check below then fails.
    int fuzzy = -1;
    int mastered = -1;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QString word = model->index(row, 2).data().toString();
        if (word == QStringLiteral("берег"))
            fuzzy = row;
        else if (word == QStringLiteral("билет"))
            mastered = row;
    }
    // Requiring row 0 to be neither word matters because row 0 is selected and drawn on the
    // selected ground, while inkIs needs a white ground.
    QVERIFY(fuzzy > 0 && mastered > 0);
    m_dm->TntWord_Q.moveTo(1); // the first row is selected
    const QImage image = grid->viewport()->grab().toImage();
    const auto cell = [&](int row, int column) {
        // The inset keeps the grid lines out of the sampled area; the bottom-right pixel of the
        // inset rectangle is background, away from the text.
        return grid->visualRect(model->index(row, column)).adjusted(1, 1, -2, -2);
    };
    const QColor green(0, 128, 0);
    const QColor grey(100, 100, 100);
    const QColor orange(255, 128, 64);
    // The running number's ground, selected or not.
    QCOMPARE(image.pixelColor(cell(0, 0).bottomRight()), WordListDelegate::runningNumberGround());
    QCOMPARE(image.pixelColor(cell(fuzzy, 0).bottomRight()),
             WordListDelegate::runningNumberGround());
    // The selected row is orange but for its number.
    QCOMPARE(image.pixelColor(cell(0, 4).bottomRight()), WordListDelegate::selectedGround());
    QCOMPARE(image.pixelColor(cell(0, 1).bottomRight()), WordListDelegate::selectedGround());
    // The second and third columns in the level's colour on white; a word
    // without level in the new words' colour.
    for (int column : {1, 2}) {
        // The colour tests below expect level B in grey, level A in green and a word with no level
        // in orange, only in positions 1 and 2.
        QCOMPARE(image.pixelColor(cell(fuzzy, column).bottomRight()), QColor(Qt::white));
        QVERIFY(inkIs(image, cell(fuzzy, column), grey));
        QVERIFY(inkIs(image, cell(mastered, column), green));
    }
    QCOMPARE(model->index(1, 2).data().toString(), QStringLiteral("безопасность"));
    QVERIFY(inkIs(image, cell(1, 2), orange));
    // The colour is limited to positions 1 and 2: the phonetic and meaning columns of the same
    // rows are not drawn in it.
    QVERIFY(!inkIs(image, cell(fuzzy, 3), grey));
    QVERIFY(!inkIs(image, cell(mastered, 5), green));

    // By place, not by field: the phonetic symbols moved into the second
    // column take the level colour there.
    QList<GridColumn> columns = model->columns();
    // Moves PhoneticSymbol from position 3 to position 1 and applies the new order to the view.
    columns.move(3, 1);
    showGridColumns(grid, columns);
    const QImage moved = grid->viewport()->grab().toImage();
    QCOMPARE(model->columns().at(1).field, QStringLiteral("PhoneticSymbol"));
    QVERIFY(inkIs(moved, cell(mastered, 1), green));
    QVERIFY(inkIs(moved, cell(mastered, 2), green));
    QVERIFY(!inkIs(moved, cell(mastered, 3), green)); // the word, now fourth
}

// Dragging a header section reorders the model's columns instead of leaving a visual mapping in
// the view. The width, the selection and the bold sorted title all stay with their field.
void TestListPage::movedColumnsBecomeTheModelsOrder() {
    OpenCurrentListStatement(*m_state, m_dm->TntWord_Q, QStringLiteral("ALL"));
    QTableView* grid = m_page->WordList_DBGrid;
    QHeaderView* header = grid->horizontalHeader();
    // The width is set before the move so that the test can check it travels with the word column
    // to position 5.
    grid->setColumnWidth(2, 155);
    // Record 7 is grid row 6, which the test expects to stay current after the move.
    m_dm->TntWord_Q.moveTo(7);
    const QString first = wordAt(0);
    header->moveSection(2, 5); // the word after the Chinese meaning
    CurrentListModel* model = m_page->model();
    QCOMPARE(model->columns().at(5).field, QStringLiteral("Word"));
    QCOMPARE(model->columns().at(2).field, QStringLiteral("PhoneticSymbol"));
    for (int c = 0; c < model->columnCount(); ++c)
        QCOMPARE(header->visualIndex(c), c);
    QCOMPARE(grid->columnWidth(5), 155);
    QCOMPARE(model->index(0, 5).data().toString(), first);
    // The current word stays selected.
    QCOMPARE(grid->currentIndex().row(), 6);
    // The sorted title stays bold on its field.
    Q_EMIT header->sectionClicked(5);
    header->moveSection(5, 1);
    QVERIFY(model->headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    QVERIFY(!model->headerData(5, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
}

// The font item is named after the column that was right-clicked, and it is disabled for the
// running-number column.
void TestListPage::fontItemNamesTheSelectedColumn() {
    OpenCurrentListStatement(*m_state, m_dm->TntWord_Q, QStringLiteral("ALL"));
    QTableView* grid = m_page->WordList_DBGrid;
    QAction* font = m_page->appearance()->Font_Item;
    rightClick(3, 3);
    QCOMPARE(font->text(), QStringLiteral("音标 字体(&F)..."));
    QVERIFY(font->isEnabled());
    // The right button selects one cell and moves to its word.
    QCOMPARE(grid->selectionBehavior(), QAbstractItemView::SelectItems);
    // Right-clicking row 3 makes record 4 current, using the same off-by-one as a row selection.
    QCOMPARE(m_dm->TntWord_Q.recordNo(), 4);
    QCOMPARE(grid->currentIndex().column(), 3);
    rightClick(5, 0);
    QCOMPARE(font->text(), QStringLiteral("序号 字体(&F)..."));
    QVERIFY(!font->isEnabled());
    rightClick(5, 6);
    QCOMPARE(font->text(), QStringLiteral("英语解释 字体(&F)..."));
    // The keyboard's menu key opens it at the current cell.
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(1, 1),
                          grid->mapToGlobal(QPoint(1, 1)));
    QCoreApplication::sendEvent(grid, &key);
    QVERIFY(m_page->PopupMenu1->isVisible());
    QCOMPARE(font->text(), QStringLiteral("英语解释 字体(&F)..."));
    m_page->PopupMenu1->hide();
    // The left button selects whole rows again.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                      grid->visualRect(m_page->model()->index(2, 2)).center());
    QCOMPARE(grid->selectionBehavior(), QAbstractItemView::SelectRows);
}

// The grid's own font takes the largest point size among the columns. A column without its own
// font counts at the grid's size, and the chooser is offered the column's font if it has one,
// otherwise the grid's.
void TestListPage::columnFontsAndTheGridsSize() {
    OpenCurrentListStatement(*m_state, m_dm->TntWord_Q, QStringLiteral("ALL"));
    QTableView* grid = m_page->WordList_DBGrid;
    GridAppearance* appearance = m_page->appearance();
    const int gridSize = grid->font().pointSize();
    rightClick(1, 2);
    m_fontPoints = 18;
    appearance->Font_Item->trigger();
    QCOMPARE(m_fontAsked.pointSize(), gridSize); // the grid's font: no font of its own yet
    CurrentListModel* model = m_page->model();
    QCOMPARE(model->columns().at(2).font->face, QStringLiteral("DejaVu Serif"));
    QCOMPARE(model->columns().at(2).font->size, 18);
    QCOMPARE(grid->font().pointSize(), 18);
    // With an 18-point font the default row height grows above 22.
    QVERIFY(grid->verticalHeader()->defaultSectionSize() > 22);
    // A smaller font elsewhere: the largest stays the grid's size.
    rightClick(1, 5);
    m_fontPoints = 12;
    appearance->Font_Item->trigger();
    QCOMPARE(grid->font().pointSize(), 18);
    rightClick(1, 2);
    // Column 2 shrinks to 11, yet the grid keeps 18, because columns without a font of their own
    // count at the grid's current size.
    m_fontPoints = 11;
    appearance->Font_Item->trigger();
    QCOMPARE(m_fontAsked.pointSize(), 18); // the column's own font
    // Columns without their own font count at the grid's size (18 then).
    QCOMPARE(grid->font().pointSize(), 18);
    // Cancelled: nothing changes.
    m_fontPoints = 0;
    appearance->Font_Item->trigger();
    QCOMPARE(model->columns().at(2).font->size, 11);
    // A cell is drawn in its column's font, else in the grid's.
    struct Probe : GridColumnDelegate {
        using GridColumnDelegate::initStyleOption;
    } probe;
    const auto fontOf = [&](int column) {
        QStyleOptionViewItem option;
        option.font = grid->font(); // as the view hands it over
        probe.initStyleOption(&option, model->index(0, column));
        return option.font;
    };
    QCOMPARE(fontOf(2).pointSize(), 11);
    QCOMPARE(fontOf(2).family(), QStringLiteral("DejaVu Serif"));
    // Column 3 has no font of its own and keeps the grid's 18 points that it was handed.
    QCOMPARE(fontOf(3).pointSize(), 18);
}

// The colour item writes the chooser stub's colour into the grid palette's Base role.
void TestListPage::gridColour() {
    m_page->Color_Item->trigger();
    QCOMPARE(m_page->WordList_DBGrid->palette().color(QPalette::Base), QColor(250, 240, 200));
}

// Level items stay disabled until setLevelItemsEnabled is called; triggering one emits levelChosen
// with its letter. The filter items start with a no-filter entry followed by LevelFilterItems(),
// and triggering each one emits filterChosen with its position, so eight triggers end with index
// 7.
void TestListPage::levelAndFilterItems() {
    QSignalSpy levels(m_page, &ListPage::levelChosen);
    QSignalSpy filters(m_page, &ListPage::filterChosen);
    QStringList texts;
    for (QAction* item : m_page->LevelItems) {
        texts << item->text();
        QVERIFY(!item->isEnabled()); // no word yet
    }
    QCOMPARE(texts, (QStringList{"标记为 已掌握(&A)", "标记为 模糊(&B)", "标记为 新词(&C)"}));
    QCOMPARE(m_page->LevelItems[1]->data().toInt(), 200);
    // Item 2 is enabled here, which lets its trigger below emit the letter "C".
    m_page->setLevelItemsEnabled({true, false, true});
    m_page->LevelItems[2]->trigger();
    QCOMPARE(levels.takeFirst().first().toString(), QStringLiteral("C"));
    texts.clear();
    for (QAction* item : m_page->FilterItems) {
        texts << item->text();
        item->trigger();
    }
    QCOMPARE(texts.first(), QStringLiteral("不过滤"));
    QCOMPARE(texts.mid(1), LevelFilterItems());
    QCOMPARE(filters.size(), 8);
    QCOMPARE(filters.at(7).first().toInt(), 7);
    // Their features are still to come.
    QVERIFY(!m_page->ExportMp3_Item->isEnabled());
    QVERIFY(!m_page->N15->isEnabled());
    QCOMPARE(m_page->N15->text(), QStringLiteral("单词列表选择"));
}

// The save refuses with a single information message and stores nothing while the running number
// is not in position 0. After it is moved back, two saves bring the message count to 3, which
// means each save showed a question.
void TestListPage::savingNeedsTheRunningNumberFirst() {
    OpenCurrentListStatement(*m_state, m_dm->TntWord_Q, QStringLiteral("ALL"));
    QTableView* grid = m_page->WordList_DBGrid;
    QAction* save = m_page->appearance()->Save_Item;
    QCOMPARE(save->text(), QStringLiteral("保存当前设置"));
    grid->horizontalHeader()->moveSection(0, 2);
    save->trigger();
    QCOMPARE(m_prompter.messages.size(), 1);
    QCOMPARE(m_prompter.messages.first().kind, QStringLiteral("information"));
    QCOMPARE(m_prompter.messages.first().caption, QStringLiteral("提示"));
    QCOMPARE(m_prompter.messages.first().text,
             QStringLiteral("序号必须放到第一列才能保存表格设置!    "));
    QCOMPARE(storedRows(), 0);
    // Back in front, it is stored, twice into the same rows.
    grid->horizontalHeader()->moveSection(2, 0);
    save->trigger();
    save->trigger();
    QCOMPARE(m_prompter.messages.size(), 3);
    QCOMPARE(m_prompter.messages.last().kind, QStringLiteral("question"));
    // Still 9 rows after two saves, one per column: the second save replaced the rows instead of
    // adding to them.
    QCOMPARE(storedRows(), 9);
}

// Two rows, confirming and cancelling, named by the dialog's button captions.
void TestListPage::fieldListConfirmAndCancel_data() {
    QTest::addColumn<bool>("confirm");
    QTest::newRow("确定") << true;
    QTest::newRow("取消") << false;
}

// The dialog is modal and the assertions after trigger expect it to return only once the dialog
// has closed. A zero-delay timer therefore does the work inside the dialog's own event loop: it
// records every item's title and check state, swaps items 3 and 4, and clicks OK or Cancel. The
// locals captured by reference stay valid because trigger blocks until then.
void TestListPage::fieldListConfirmAndCancel() {
    QFETCH(bool, confirm);
    QTableView* grid = m_page->WordList_DBGrid;
    // Hiding column 4 first means the dialog has to show item 4 unchecked.
    grid->setColumnHidden(4, true);
    QStringList titles;
    QList<bool> checked;
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<FieldListDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("字段列表"));
        QListWidget* list = dialog->CheckListBox1;
        for (int i = 0; i < list->count(); ++i) {
            titles << list->item(i)->text();
            checked << (list->item(i)->checkState() == Qt::Checked);
        }
        list->item(3)->setCheckState(Qt::Unchecked);
        list->item(4)->setCheckState(Qt::Checked);
        (confirm ? dialog->OK_Btn : dialog->Cancel_Btn)->click();
    });
    m_page->appearance()->FieldList_Item->trigger();
    QCOMPARE(titles.size(), 9);
    QCOMPARE(titles.at(3), QStringLiteral("音标"));
    QCOMPARE(checked.at(3), true);
    QCOMPARE(checked.at(4), false);
    // Confirming applies the swapped checks to the grid and to gridColumns; cancelling leaves
    // column 3 shown and column 4 hidden.
    QCOMPARE(grid->isColumnHidden(3), confirm);
    QCOMPARE(grid->isColumnHidden(4), !confirm);
    QCOMPARE(gridColumns(grid).at(3).visible, !confirm);
}

// Writes three layout rows by hand: Word with a width of 200 in position 1, a field named Gone
// that the list lacks in position 2, and a hidden NativeMeanings in position 3. Restoring must
// keep the running number in front, bind each column to the list's data by field name and apply
// the widths, visibility and fonts.
void TestListPage::restoreRebindsTheColumns() {
    OpenCurrentListStatement(*m_state, m_dm->TntWord_Q, QStringLiteral("ALL"));
    Database& db = m_dm->database();
    db.exec(QStringLiteral(
        "insert into Setup (F_name, F_FieldName, F_Caption, F_Width, F_ReadOnly, F_Visible, "
        "F_Order, F_DisplayFormat) values "
        "('WordList_DBGrid', 'Word', '词', 200, 0, 1, 1, '(0,DejaVu Sans,14,0,0,0,-)'), "
        "('WordList_DBGrid', 'Gone', 'x', 10, 0, 1, 2, ''), "
        "('WordList_DBGrid', 'NativeMeanings', '义', 90, 0, 0, 3, '(0,DejaVu Sans,9,0,0,0,-)')"));
    QTableView* grid = m_page->WordList_DBGrid;
    // Column 2's width before the restore is the designed one, which the column for the unknown
    // field is expected to keep.
    const int designedWidth = grid->columnWidth(2);
    restoreGridLayout(grid, GridLayouts::wordListGrid(), db, QStringLiteral("俄语"));
    CurrentListModel* model = m_page->model();
    QCOMPARE(model->columns().at(0).caption, QStringLiteral("序号"));
    QCOMPARE(model->columns().at(1).field, QStringLiteral("Word"));
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("词"));
    QCOMPARE(grid->columnWidth(1), 200);
    const CurrentList& list = m_dm->TntWord_Q;
    // Column 1 shows the list's own Word value for row 0, so the restored column is rebound to
    // data and not just retitled.
    QCOMPARE(model->index(0, 1).data().toString(),
             list.valueAt(0, list.fieldIndex(QStringLiteral("Word"))).toString());
    QCOMPARE(model->columns().at(2).field, QStringLiteral("Word")); // the missing field's column
    QCOMPARE(grid->columnWidth(2), designedWidth);
    QCOMPARE(model->columns().at(3).field, QStringLiteral("NativeMeanings"));
    QVERIFY(grid->isColumnHidden(3));
    // The grid takes 14 points, the largest column font after the restore, which comes from the
    // Word row.
    QCOMPARE(grid->font().pointSize(), 14);
}

QTEST_MAIN(TestListPage)
#include "tst_listpage.moc"
