/*
 * Tests the word search page, first on its own through Page and then inside MainWindow through
 * Window, both over the same five Russian words written by fill. Page binds a SearchPage to its
 * own Dataset, so a test reads the found rows and current record directly from it. Window connects
 * a WordDataModule and fake prompter, timers, sound and speech objects to a shown MainWindow.
 * Tests drive the search edit, the button, the field radio buttons, the grid and its menu, then
 * check the found words, the count label, the bound counters and boxes, the current word, speech,
 * the active page and the grid layout saved in the Setup table.
 */
#include "app/ui/MainWindow.h"
#include "fakes/FakePrompter.h"
#include "fakes/FakeSound.h"
#include "fakes/FakeTimers.h"
#include "common/ui/MarkupLabel.h"
#include "learning/ui/SearchPage.h"
#include "learning/ui/WordCardPanel.h"
#include "settings/AppState.h"
#include "settings/IniFile.h"
#include "store/CurrentList.h"
#include "store/Database.h"
#include "store/Dataset.h"
#include "store/DatasetModel.h"
#include "store/Schema.h"
#include "store/WordDataModule.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// The rows of a word database: word, meaning, part of speech, then the
// counters and the lists of the search page (IsInCET_4, IsInRedBook).
struct Row {
    const char* word;
    const char* meaning;
    const char* sex;
    int tested; // GREFrequency
    int shown;  // ShowCount
    double frequency;
    bool cet4;
    bool redBook;
};

// До* finds дом, дорога and добрый; Д?М finds дом and Дым despite case; д* finds all but вода. дом
// and добрый are the two IsInRedBook rows.
const QList<Row> kRows = {
    {"вода", "水", "名 阴", 0, 3, 1.5, true, false},
    {"дом", "房子", "名 阳", 2, 0, 4, true, true},
    {"дорога", "道路", "名 阴", 1, 0, 2, true, false},
    {"Дым", "烟", "名 阳", 0, 5, 3, true, false},
    {"добрый", "善良的", "形", 4, 1, 1, true, true},
};

// Creates the schema and inserts kRows with ids 1 to 5 in list order; PhoneticSymbol is '1' for
// every row.
void fill(Database& db) {
    schema::create(db);
    Statement insert = db.prepare(QStringLiteral(
        "INSERT INTO Words (WordID, Word, PhoneticSymbol, NativeMeanings, WordSex, GREFrequency, "
        "ShowCount, WordFrequencyLevel, IsInCET_4, IsInRedBook) VALUES "
        "(?1, ?2, '1', ?3, ?4, ?5, ?6, ?7, ?8, ?9)"));
    int id = 0;
    for (const Row& r : kRows) {
        insert.bind(1, ++id)
            .bind(2, QString::fromUtf8(r.word))
            .bind(3, QString::fromUtf8(r.meaning));
        insert.bind(4, QString::fromUtf8(r.sex)).bind(5, r.tested).bind(6, r.shown);
        insert.bind(7, r.frequency).bind(8, r.cet4).bind(9, r.redBook);
        insert.run();
        insert.reset();
    }
}

// The page alone on a small Russian word database.
struct Page {
    QTemporaryDir dir;
    // Declared after dir, so the temporary directory exists before the database file is created in
    // it.
    Database db{dir.filePath(QStringLiteral("Quorvel.dll")), Database::OpenMode::Create, 0};
    // The dataset the page fills; tests read results straight from it.
    Dataset results{&db, QStringLiteral("TntQuery_Q")};
    SearchPage page;

    Page() {
        fill(db);
        // Eight names; index 6 is the one whose box the tests treat as IsInRedBook.
        page.setSystemListNames({"俄语四级", "俄语六级", "3", "4", "5", "6", "红宝书", "GRE"});
        page.setResults(results);
        page.resize(900, 500);
        page.show();
    }
    // Searches with the Return key, as a user would.
    void search(const QString& text) {
        page.SearchWord_Edt->setText(text);
        QTest::keyClick(page.SearchWord_Edt, Qt::Key_Return);
    }
    // Joins the Word field of every record in the dataset's own order.
    QString found() const {
        QStringList words;
        for (int row = 0; row < results.recordCount(); ++row)
            words << results.valueAt(row, results.fieldIndex(QStringLiteral("Word"))).toString();
        return words.join(QLatin1Char(' '));
    }
    // Counters and the two bound list boxes, as one line.
    QString bound() const {
        return QStringLiteral("%1 %2 %3 %4%5")
            .arg(page.GREFrequency_DBText->text(), page.ShowCount_DBText->text(),
                 page.WordFrequencyLevel_DBText->text())
            .arg(page.listBoxes.at(0)->isChecked() ? 'x' : '-')
            .arg(page.listBoxes.at(6)->isChecked() ? 'x' : '-');
    }
};

// Counts the Enter keys that reach a widget.
class EnterCounter : public QObject {
public:
    int count = 0;

protected:
    // Returning false only counts the key and lets it go on to its target.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return)
            ++count;
        return false;
    }
};

// The learning window on the same words, all in list 0; a word without a
// recording is spoken (允许TTS语音).
struct Window {
    QTemporaryDir dir;
    AppState state;
    FakePrompter prompter;
    FakeTimerFactory timers;
    WordDataModule dm{state};
    FakeSoundPlayer player;
    FakeEffectPlayer effects;
    FakeSpeechServer wordVoice;
    FakeSpeechServer meaningVoice;
    std::unique_ptr<MainWindow> w;

    Window() {
        state.AppDir = dir.path() + QLatin1Char('/');
        const QString path = state.AppDir + QStringLiteral("Quorvel.dll");
        {
            Database db(path, Database::OpenMode::Create);
            fill(db);
        }
        IniFile settings(state.AppDir + QStringLiteral("Quorvel.ini"));
        settings.writeString(QStringLiteral("Run"), QStringLiteral("StyleType"),
                             QStringLiteral("0"));
        settings.writeString(QStringLiteral("Run"), QStringLiteral("ShowTipAtStartUp"),
                             QStringLiteral("0"));
        settings.writeString(QStringLiteral("Run"), QStringLiteral("PlayTTSDisable"),
                             QStringLiteral("1"));
        dm.connectDatabase(path, 0);
        w = std::make_unique<MainWindow>(state, prompter, &timers);
        w->setDataModule(&dm);
        w->setSoundPlayers(&player, &effects);
        w->setSpeechServers(&wordVoice, &meaningVoice);
        w->show();
        w->activateWindow();
        // If the window cannot be made active the test only warns and goes on.
        if (!QTest::qWaitForWindowActive(w.get()))
            qWarning("window not active");
    }
    // Switches to the search page before looking it up.
    SearchPage* searchPage() {
        w->pages()->setCurrentIndex(MainWindow::SearchPageIndex);
        return w->findChild<SearchPage*>();
    }
    // Returns -1 when no row has the word.
    int showCount(const QString& word) {
        Statement st =
            dm.database().prepare(QStringLiteral("select ShowCount from Words where Word = ?1"));
        st.bind(1, word);
        return st.step() ? int(st.integer(0)) : -1;
    }
};

// Clicks the Word cell of a found row.
void clickRow(SearchPage* page, int row) {
    QTableView* grid = page->SearchWord_DBGrid;
    // The Word column is found by field name, so the click does not depend on column order.
    const int column = page->model()->columns().indexOf(
        *std::find_if(page->model()->columns().cbegin(), page->model()->columns().cend(),
                      [](const GridColumn& c) { return c.field == QLatin1String("Word"); }));
    // Scrolling first makes visualRect give a point inside the viewport.
    grid->scrollTo(page->model()->index(row, column));
    const QPoint at = grid->visualRect(page->model()->index(row, column)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

class TestSearchPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void enterSearchesAndCounts();
    void fieldsAndEmptyText();
    void boundCountersAndListBoxes();
    void gridColumns();
    void clickShowsAndPronouncesTheWord();
    void releaseWithToolsOutEditsTheWord();
    void gridMenuKeepsTheLayout();
};

void TestSearchPage::enterSearchesAndCounts() {
    Page p;
    QAbstractItemModelTester tester(p.page.model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(p.page.Fund_Lab->text(), QStringLiteral("找到: 0 个单词"));
    QCOMPARE(p.page.SearchWord_Edt->toolTip(), QStringLiteral("如: abo*,abo?t,关于* 等按回车键"));
    EnterCounter enters;
    p.page.installEventFilter(&enters);
    p.search(QStringLiteral("до*"));
    // The edit keeps the key, so the page's filter sees no Return.
    QCOMPARE(enters.count, 0); // the edit keeps the key
    QCOMPARE(p.found(), QStringLiteral("дом дорога добрый"));
    // After a search the label uses a tighter form than the one shown before any search.
    QCOMPARE(p.page.Fund_Lab->text(), QStringLiteral("找到:3个单词."));
    QCOMPARE(p.page.model()->rowCount(), 3);
    // The first found row becomes current.
    QCOMPARE(p.page.SearchWord_DBGrid->currentIndex().row(), 0);
    // The button searches the same way; nothing found is a count too.
    p.page.SearchWord_Edt->setText(QStringLiteral("Д?М"));
    p.page.BtnSearchWord->click();
    QCOMPARE(p.found(), QStringLiteral("дом Дым"));
    // A search that finds nothing still updates the label, with a zero count.
    p.search(QStringLiteral("щ*"));
    QCOMPARE(p.page.Fund_Lab->text(), QStringLiteral("找到:0个单词."));
    QCOMPARE(p.page.model()->rowCount(), 0);
}

void TestSearchPage::fieldsAndEmptyText() {
    Page p;
    auto* group = p.page.Search_Grp;
    QStringList items;
    for (auto* item : group->findChildren<QRadioButton*>())
        items << item->text();
    QCOMPARE(items, (QStringList{"单词", "解释", "词性"}));
    // Radio button 1 searches meanings; *的 matches only добрый.
    group->findChildren<QRadioButton*>().at(1)->click();
    p.search(QStringLiteral("*的"));
    QCOMPARE(p.found(), QStringLiteral("добрый"));
    group->findChildren<QRadioButton*>().at(2)->click();
    // Button 2 searches the part of speech; 名 阴 matches вода and дорога.
    p.search(QStringLiteral("名 阴"));
    QCOMPARE(p.found(), QStringLiteral("вода дорога"));
    QCOMPARE(p.page.Fund_Lab->text(), QStringLiteral("找到:2个单词."));
    // An empty text does nothing at all.
    p.search(QString());
    QCOMPARE(p.found(), QStringLiteral("вода дорога"));
    QCOMPARE(p.page.Fund_Lab->text(), QStringLiteral("找到:2个单词."));
}

void TestSearchPage::boundCountersAndListBoxes() {
    Page p;
    QCOMPARE(p.bound(), QStringLiteral("   --"));
    QCOMPARE(p.page.listBoxes.at(6)->text(), QStringLiteral("红宝书"));
    p.search(QStringLiteral("до*"));
    // дом is current: GREFrequency 2, ShowCount 0, WordFrequencyLevel 4, and both list boxes
    // ticked.
    QCOMPARE(p.bound(), QStringLiteral("2 0 4 xx"));
    // The grid's row moves the found word.
    p.page.SearchWord_DBGrid->setFocus();
    QTest::keyClick(p.page.SearchWord_DBGrid, Qt::Key_Down);
    // Down moves from row 0 to row 1, which the dataset reports as record number 2.
    QCOMPARE(p.results.recordNo(), 2);
    // дорога: 1, 0, 2, in IsInCET_4 but not IsInRedBook.
    QCOMPARE(p.bound(), QStringLiteral("1 0 2 x-"));
    // The list boxes only show: a click changes nothing.
    QCheckBox* redBook = p.page.listBoxes.at(6);
    // A click on a display-only box leaves both the box and the database unchanged.
    QTest::mouseClick(redBook, Qt::LeftButton);
    QVERIFY(!redBook->isChecked());
    QCOMPARE(
        p.db.scalar(QStringLiteral("select IsInRedBook from Words where Word = 'дорога'")).toInt(),
        0);
    // A search that finds nothing empties them.
    p.search(QStringLiteral("щ*"));
    QCOMPARE(p.bound(), QStringLiteral("   --"));
}

void TestSearchPage::gridColumns() {
    Page p;
    const QList<GridColumn>& columns = p.page.model()->columns();
    // Every column of the words, in the table's order.
    QCOMPARE(columns.size(), p.db.columns(QStringLiteral("Words")).size());
    QCOMPARE(columns.at(0).field, QStringLiteral("WordID"));
    QStringList titles;
    for (int i = 1; i <= 7; ++i)
        titles << columns.at(i).caption;
    QCOMPARE(titles,
             (QStringList{"单词", "音标", "词性", "中文解释", "俄语解释", "单词级别", "学习次数"}));
    // Changing the language name changes the caption of column 5.
    p.page.setLanguageName(QStringLiteral("英语"));
    QCOMPARE(p.page.model()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("英语解释"));
    // Lower-case дым still finds Дым, shown in column 1 with its part of speech in column 3.
    p.search(QStringLiteral("дым"));
    QCOMPARE(p.page.model()->data(p.page.model()->index(0, 1)).toString(), QStringLiteral("Дым"));
    QCOMPARE(p.page.model()->data(p.page.model()->index(0, 3)).toString(), QStringLiteral("名 阳"));
}

void TestSearchPage::clickShowsAndPronouncesTheWord() {
    Window t;
    // The window starts on the first word, вода.
    QCOMPARE(t.state.JanWord.Word, QStringLiteral("вода"));
    t.wordVoice.spoken.clear();
    SearchPage* page = t.searchPage();
    QVERIFY(page);
    page->SearchWord_Edt->setText(QStringLiteral("до*"));
    QTest::keyClick(page->SearchWord_Edt, Qt::Key_Return);
    QCOMPARE(page->Fund_Lab->text(), QStringLiteral("找到:3个单词."));
    // Row 1 of the до* results is дорога.
    clickRow(page, 1);
    QCOMPARE(t.state.JanWord.Word, QStringLiteral("дорога"));
    QCOMPARE(t.w->card()->RichWord_Lab->text5(), QStringLiteral("дорога"));
    QCOMPARE(t.wordVoice.spoken, QStringList{QStringLiteral("дорога")});
    // The list and the word's show count stay as they were; so does the page.
    QCOMPARE(t.showCount(QStringLiteral("дорога")), 0);
    QCOMPARE(t.dm.TntWord_Q.recordNo(), 1);
    QCOMPARE(t.w->pages()->currentIndex(), int(MainWindow::SearchPageIndex));
}

void TestSearchPage::releaseWithToolsOutEditsTheWord() {
    Window t;
    SearchPage* page = t.searchPage();
    page->SearchWord_Edt->setText(QStringLiteral("д*"));
    QTest::keyClick(page->SearchWord_Edt, Qt::Key_Return);
    QCOMPARE(page->Fund_Lab->text(), QStringLiteral("找到:4个单词."));
    // Double-clicking 转到 brings the maintainer's tools out.
    auto* jump = t.w->findChild<QLabel*>(QStringLiteral("Jumpto_Lab"));
    // The double-click toggles the tool panel; a second one below hides it again.
    QTest::mouseDClick(jump, Qt::LeftButton);
    auto* tools = t.w->findChild<QWidget*>(QStringLiteral("Menu_Panel"));
    QVERIFY(tools && !tools->isHidden());
    QCOMPARE(t.w->pages()->currentIndex(), int(MainWindow::SearchPageIndex));
    // With id order the д* results are дом, дорога, Дым, добрый, so row 2 is Дым.
    clickRow(page, 2); // Дым
    QCOMPARE(t.w->pages()->currentIndex(), int(MainWindow::EditPageIndex));
    QCOMPARE(t.dm.TntWord_Q.text(QStringLiteral("Word")), QStringLiteral("Дым"));
    QCOMPARE(t.w->findChild<QLineEdit*>(QStringLiteral("Word_Edt"))->text(), QStringLiteral("Дым"));
    // With the tools put away again a click only shows the word.
    QTest::mouseDClick(jump, Qt::LeftButton);
    // The previous click switched to the edit page, so the search page is shown again first.
    t.w->pages()->setCurrentIndex(MainWindow::SearchPageIndex);
    clickRow(page, 0); // дом
    QCOMPARE(t.state.JanWord.Word, QStringLiteral("дом"));
    QCOMPARE(t.w->pages()->currentIndex(), int(MainWindow::SearchPageIndex));
    // TntWord_Q stays where the edit click left it.
    QCOMPARE(t.dm.TntWord_Q.text(QStringLiteral("Word")), QStringLiteral("Дым"));
}

void TestSearchPage::gridMenuKeepsTheLayout() {
    Window t;
    SearchPage* page = t.searchPage();
    QTableView* grid = page->SearchWord_DBGrid;
    // The popup menu is a child of the grid, found by its object name.
    QVERIFY(grid->findChild<QMenu*>(QStringLiteral("Grid_PopupMenu")));
    // The layout is stored under the grid's own name.
    grid->setColumnHidden(0, true);
    // The prompter answers yes to the save confirmation.
    t.prompter.answers = {true};
    grid->findChild<QAction*>(QStringLiteral("SaveLayout_Item"))->trigger();
    Database& db = t.dm.database();
    // One Setup row per model column, stored under the grid's object name.
    QCOMPARE(db.scalar(QStringLiteral("select count(*) from Setup where F_name = "
                                      "'SearchWord_DBGrid'"))
                 .toInt(),
             page->model()->columnCount());
    QCOMPARE(db.scalar(QStringLiteral("select F_Visible from Setup where F_name = "
                                      "'SearchWord_DBGrid' and F_FieldName = 'WordID'"))
                 .toInt(),
             0);
    // And comes back at the window's next showing.
    grid->setColumnHidden(0, false);
    t.w->hide();
    t.w->show();
    QVERIFY(grid->isColumnHidden(0));
}

QTEST_MAIN(TestSearchPage)
#include "tst_searchpage.moc"
