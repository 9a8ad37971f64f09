/*
 * Exercises the root features of the learning window against a throwaway word database: the card's
 * root line, the same-root page, the root browser page, the morpheme analysis panel and the dialog
 * that picks which lists the same-root search draws from. Each test builds a fresh Window, which
 * writes a database and an ini file into a temporary directory, connects the data module and shows
 * MainWindow with fake prompter, timers, sound and speech objects. Tests drive widgets by clicks,
 * key presses or emitted signals, then check the data module's cursors, AppState's current word,
 * stored column values and the captured speech. The range dialog is also tested on its own against
 * a bare ini file.
 */
#include "app/ui/MainWindow.h"
#include "enrichment/ui/MorphemePanel.h"
#include "enrichment/ui/RootListDialog.h"
#include "enrichment/ui/RootPage.h"
#include "enrichment/ui/RootRowsDelegate.h"
#include "enrichment/ui/SameRootPage.h"
#include "fakes/FakePrompter.h"
#include "fakes/FakeSound.h"
#include "fakes/FakeTimers.h"
#include "common/ui/MarkupLabel.h"
#include "learning/ui/WordCardPanel.h"
#include "settings/AppState.h"
#include "settings/IniFile.h"
#include "store/CurrentList.h"
#include "store/Database.h"
#include "store/DatasetModel.h"
#include "store/ListStatements.h"
#include "store/Schema.h"
#include "store/WordDataModule.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// Word, meaning, Root, Root_, in list 1 (IsInCET_4).
struct WordRow {
    const char* word;
    const char* meaning;
    const char* root;
    // A second root column; подводный has вод only here, which wordWithoutRootsShowsNothing relies
    // on.
    const char* root_;
    // Bound to IsInCET_4; the insert sets IsInUserList1 to 1 for every row regardless.
    int inList1;
};
// The words are chosen so ход is shared by выходить and ходить, вод by вода through Root and
// подводный through Root_, and дом has no root. ходить is the only same-root partner outside
// IsInCET_4, so once the range is narrowed to the first box the same-root page shows выходить
// alone.
const WordRow kWords[] = {
    {"выходить", "走出", "ход", "", 1},
    {"вода", "水", "вод", "", 1},
    {"дом", "房子", "", "", 1},
    {"ходить", "走", "ход", "", 0},
    {"подводный", "水下的", "под", "вод", 1},
};

// Owns everything one MainWindow needs for a test. Members are built in declaration order, so dm
// is built from an already constructed state; w is declared last and so destroyed first, before
// the fakes and the data module it was handed pointers to.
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
    // Every text given to wordVoice, appended by the onSpeak hook set in the constructor.
    QStringList spoken;
    std::unique_ptr<MainWindow> w;

    // When sysWordList is non-empty it is written as WordList/SysWordList before MainWindow is
    // constructed.
    explicit Window(const QString& sysWordList = QString()) {
        state.AppDir = dir.path() + QLatin1Char('/');
        const QString path = state.AppDir + QStringLiteral("Quorvel.dll");
        {
            Database db(path, Database::OpenMode::Create);
            schema::create(db);
            Statement insert = db.prepare(
                QStringLiteral("INSERT INTO Words (WordID, Word, NativeMeanings, Root, Root_, "
                               "IsInCET_4, IsInUserList1) VALUES (?1, ?2, ?3, ?4, ?5, ?6, 1)"));
            // Ids start at 1 and follow the order of kWords.
            int id = 1;
            for (const WordRow& r : kWords) {
                insert.bind(1, id++).bind(2, QString::fromUtf8(r.word));
                insert.bind(3, QString::fromUtf8(r.meaning)).bind(4, QString::fromUtf8(r.root));
                insert.bind(5, QString::fromUtf8(r.root_)).bind(6, r.inList1);
                insert.run();
                // Resetting lets the one prepared statement be rebound and run for the next row.
                insert.reset();
            }
            // Two groups of class R and one each of P and S; the tests expect morpheme button 1 to
            // list the R groups and button 2 the S group.
            db.exec(QStringLiteral(
                "INSERT INTO FactorGroup (GroupID, Class, FactorString, NativeMeanings) VALUES "
                "(1, 'R', 'ход-', '走'), (2, 'R', 'вод-', '水'), (3, 'P', 'вы-', '向外'), "
                "(4, 'S', '-ить', '动词后缀')"));
            // Links each group to the bare factor text that appears in the words' Root and Root_
            // columns.
            db.exec(QStringLiteral("INSERT INTO WordFactor (GroupID, Factor) VALUES (1, 'ход'), "
                                   "(2, 'вод'), (3, 'вы'), (4, 'ить')"));
        }
        IniFile ini(state.AppDir + QStringLiteral("Quorvel.ini"));
        for (const auto& [key, value] :
             QList<QPair<QString, QString>>{{"StyleType", "0"},
                                            {"SortStyle", "0"},
                                            {"WordListIndex", "0"},
                                            {"ShowTipAtStartUp", "0"},
                                            {"PlayTTSDisable", "1"}, // speak what has no recording
                                            {"UseSkin", "0"}})
            ini.writeString(QStringLiteral("Run"), key, value);
        if (!sysWordList.isEmpty())
            ini.writeString(QStringLiteral("WordList"), QStringLiteral("SysWordList"), sysWordList);
        wordVoice.onSpeak = [this](const QString& text) { spoken << text; };
        dm.connectDatabase(path, 0);
        w = std::make_unique<MainWindow>(state, prompter, &timers);
        w->setDataModule(&dm);
        w->setSoundPlayers(&player, &effects);
        w->setSpeechServers(&wordVoice, &meaningVoice);
        w->show();
        // A failed QVERIFY here returns from the constructor only; the failure is still recorded
        // against the running test.
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }
    template <typename T> T* find(const char* name) const {
        return w->findChild<T*>(QLatin1String(name));
    }
    MarkupLabel* rootLine() const { return w->card()->Root1ShortMeanings_Lab; }
    // Joins all five parts, so a test can check the line as a whole without knowing which part
    // holds a piece.
    QString rootLineText() const {
        const MarkupLabel* l = rootLine();
        return l->text1() + l->text2() + l->text3() + l->text4() + l->text5();
    }
    void page(int index) { w->pages()->setCurrentIndex(index); }
    // Moves dm.TntWord_Q to the word; the test fails if it is not found.
    void locate(const char* word) { QVERIFY(dm.TntWord_Q.locate(QString::fromUtf8(word))); }
    // Reads one column straight from the database, bypassing the datasets, and returns an invalid
    // QVariant when no row matches. The column name is spliced into the SQL text, so callers pass
    // fixed names.
    QVariant stored(const char* word, const char* column) {
        Statement st = dm.database().prepare(
            QStringLiteral("select %1 from Words where Word = ?1").arg(QLatin1String(column)));
        st.bind(1, QString::fromUtf8(word));
        return st.step() ? st.value(0) : QVariant();
    }
};

// Sorting makes the comparisons independent of the order the model returns rows in.
QStringList columnTexts(const QAbstractItemModel* model, int column = 0) {
    QStringList out;
    for (int row = 0; row < model->rowCount(); ++row)
        out << model->index(row, column).data().toString();
    std::sort(out.begin(), out.end());
    return out;
}

// Runs check on the next modal dialog of type T that opens, then closes it.
template <typename T> void onDialog(const std::function<void(T*)>& check) {
    QTimer::singleShot(0, [check] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        check(dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
}

} // namespace

class TestRootsWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cardLineAndSameRootPage();
    void wordWithoutRootsShowsNothing();
    void rootBrowser();
    void rootPageEditMarksThatWord();
    void analysisAndItsLinks();
    void rangeDialogButtons_data();
    void rangeDialogButtons();
    void rangeDialogOpensFromEveryControl();
    void rangeDialogWithFewListNames();
};

void TestRootsWindow::cardLineAndSameRootPage() {
    Window win;
    win.locate("выходить");
    // text2 holds the Root value, text3 its group meaning with a leading space, and text4 stays
    // empty because выходить has no Root_.
    QCOMPARE(win.rootLine()->text2(), QStringLiteral("ход"));
    QCOMPARE(win.rootLine()->text3(), QStringLiteral(" 走"));
    QCOMPARE(win.rootLine()->text4(), QString());

    win.page(MainWindow::SameRootPageIndex);
    auto* page = win.w->findChild<SameRootPage*>();
    QVERIFY(page);
    // The tester checks the model's consistency for as long as it lives, across every later change
    // in this test.
    QAbstractItemModelTester tester(page->model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(columnTexts(page->model()), (QStringList{"выходить", "ходить"}));
    // The rows are painted by turns.
    QStyleOptionViewItem option;
    option.palette = page->SameRootWord_DBGRID->palette();
    auto* delegate = qobject_cast<RootRowsDelegate*>(page->SameRootWord_DBGRID->itemDelegate());
    QVERIFY(delegate);
    delegate->initStyleOption(&option, page->model()->index(1, 0));
    // Only row 1 is checked, the row that should carry the alternate background.
    QCOMPARE(option.backgroundBrush.color(), QColor(217, 232, 240));

    // A click previews the row: the card and its root line follow, the word
    // is pronounced, the list stays.
    int other = page->model()->index(0, 0).data().toString() == QStringLiteral("ходить") ? 0 : 1;
    QTableView* grid = page->SameRootWord_DBGRID;
    win.spoken.clear();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(page->model()->index(other, 0)).center());
    QCOMPARE(win.state.JanWord.Word, QStringLiteral("ходить"));
    QCOMPARE(win.rootLine()->text2(), QStringLiteral("ход"));
    QCOMPARE(win.spoken, QStringList{QStringLiteral("ходить")});
    // The list cursor stays on выходить; only the previewed word moves.
    QCOMPARE(win.dm.TntWord_Q.text(QStringLiteral("Word")), QStringLiteral("выходить"));
}

void TestRootsWindow::wordWithoutRootsShowsNothing() {
    Window win;
    // The page is shown before locating, so its model must follow changes of the current word, not
    // only be filled when the page opens.
    win.page(MainWindow::SameRootPageIndex);
    win.locate("дом");
    QCOMPARE(win.rootLineText().trimmed(), QString());
    QCOMPARE(win.w->findChild<SameRootPage*>()->model()->rowCount(), 0);
    // A root only in Root_ still finds its words.
    win.locate("подводный");
    QCOMPARE(columnTexts(win.w->findChild<SameRootPage*>()->model()),
             (QStringList{"вода", "подводный"}));
    // подводный's Root под has no group, yet вод from Root_ is shown in text4 with its meaning in
    // text5.
    QCOMPARE(win.rootLine()->text4(), QStringLiteral(" вод"));
    QCOMPARE(win.rootLine()->text5(), QStringLiteral(" 水"));
}

void TestRootsWindow::rootBrowser() {
    Window win;
    win.page(MainWindow::RootPageIndex);
    auto* page = win.w->findChild<RootPage*>();
    QVERIFY(page);
    // Nothing chosen at start, nothing shown.
    QCOMPARE(page->morphemeButtons->checkedId(), -1);
    QCOMPARE(page->groupModel()->rowCount(), 0);
    QAbstractItemModelTester groups(page->groupModel(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester words(page->wordModel(),
                                   QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester factors(page->factorModel(),
                                     QAbstractItemModelTester::FailureReportingMode::QtTest);

    page->morphemeButtons->button(2)->click(); // 后缀
    QCOMPARE(columnTexts(page->groupModel()), QStringList{"-ить"});
    page->morphemeButtons->button(1)->click(); // 词根
    QCOMPARE(columnTexts(page->groupModel()), (QStringList{"вод-", "ход-"}));
    // The jump box finds a group by its beginning, in any case.
    page->JumpRoot_Edt->setText(QStringLiteral("ВО"));
    QTest::keyClick(page->JumpRoot_Edt, Qt::Key_Return);
    QCOMPARE(win.dm.TntRoot_Q.text(QStringLiteral("FactorString")), QStringLiteral("вод-"));
    QCOMPARE(columnTexts(page->wordModel()), (QStringList{"вода", "подводный"}));
    // The factor model lists the WordFactor rows of the chosen group, here its single вод.
    QCOMPARE(columnTexts(page->factorModel()), QStringList{"вод"});
    // The chosen word is on the card with its root line.
    QCOMPARE(win.state.JanWord.Word, win.dm.RootWord_Q.text(QStringLiteral("Word")));
    QVERIFY(win.rootLineText().contains(QStringLiteral("水")));
    // Edit 0 shows the chosen word's Word field.
    QCOMPARE(page->wordEdits.at(0)->text(), win.state.JanWord.Word);
}

void TestRootsWindow::rootPageEditMarksThatWord() {
    Window win;
    // Read first so the last check proves выходить's IsChanged is untouched, whatever its starting
    // value.
    const QVariant listWordChanged = win.stored("выходить", "IsChanged");
    win.page(MainWindow::RootPageIndex);
    auto* page = win.w->findChild<RootPage*>();
    page->morphemeButtons->button(1)->click();
    page->JumpRoot_Edt->setText(QStringLiteral("вод"));
    QTest::keyClick(page->JumpRoot_Edt, Qt::Key_Return);
    QLineEdit* meaning = page->wordEdits.at(4); // NativeMeanings
    // The word is read rather than assumed because the jump lands on whichever row RootWord_Q puts
    // first.
    const QString word = win.dm.RootWord_Q.text(QStringLiteral("Word"));
    meaning->setFocus();
    meaning->selectAll();
    QTest::keyClicks(meaning, QStringLiteral("water"));
    QTest::keyClick(meaning, Qt::Key_Return);
    QCOMPARE(win.stored(word.toUtf8().constData(), "NativeMeanings").toString(),
             QStringLiteral("water"));
    QCOMPARE(win.stored(word.toUtf8().constData(), "IsChanged").toInt(), 1);
    QCOMPARE(win.stored("выходить", "IsChanged"), listWordChanged);
    // No prompt may appear while saving the edit.
    QVERIFY(win.prompter.messages.isEmpty());
}

void TestRootsWindow::analysisAndItsLinks() {
    Window win;
    win.locate("выходить");
    win.page(MainWindow::EditPageIndex);
    auto* panel = win.w->findChild<MorphemePanel*>();
    QVERIFY(panel);
    const QStringList lines =
        panel->Words_RichEdit->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.mid(0, 3).size(), 3);
    // The three morpheme lines are checked only for the arrow, not their order.
    QCOMPARE(QStringList(lines.mid(0, 3)).filter(QStringLiteral(" --> ")).size(), 3);
    // After the morphemes comes the same-root word ходить with its meaning.
    QCOMPARE(lines.mid(3), QStringList{QStringLiteral("ходить ==> 走")});
    // SpeedButton3 hides the box and shows it again.
    panel->SpeedButton3->click();
    QVERIFY(!panel->analysisShown());
    panel->SpeedButton3->click();
    QVERIFY(panel->analysisShown());

    // A word line previews the word; a morpheme line opens its group.
    win.spoken.clear();
    const int wordLine = 3;
    // The link carries a line number; the test uses the index in lines, which was split without
    // empty parts, so 3 is the ходить line.
    Q_EMIT panel->Words_RichEdit->anchorClicked(QUrl(QStringLiteral("line:%1").arg(wordLine)));
    QCOMPARE(win.state.JanWord.Word, QStringLiteral("ходить"));
    QCOMPARE(win.spoken, QStringList{QStringLiteral("ходить")});
    QCOMPARE(win.dm.TntWord_Q.text(QStringLiteral("Word")), QStringLiteral("выходить"));
    // Found by its text since its place among the three morpheme lines is not fixed.
    const int factorLine = int(lines.indexOf(QStringLiteral("ход --> 走")));
    QVERIFY(factorLine >= 0);
    Q_EMIT panel->Words_RichEdit->anchorClicked(QUrl(QStringLiteral("line:%1").arg(factorLine)));
    // A morpheme link switches to the root page with the R button checked and TntRoot_Q on the
    // matching group.
    QCOMPARE(win.w->pages()->currentIndex(), int(MainWindow::RootPageIndex));
    auto* page = win.w->findChild<RootPage*>();
    QCOMPARE(page->morphemeButtons->checkedId(), 1);
    QCOMPARE(win.dm.TntRoot_Q.text(QStringLiteral("FactorString")), QStringLiteral("ход-"));
}

void TestRootsWindow::rangeDialogButtons_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("confirm");
    // The cancel row expects an empty string, the readString default, since no RootWordList is
    // written.
    QTest::addColumn<QString>("stored"); // what RootWordList holds afterwards
    QTest::newRow("select all") << "SelectAll_Btn" << true << "11111111111111111111";
    QTest::newRow("select none") << "SelectNone_Btn" << true << "00000000000000000000";
    // Each of the 20 default flags 11110000000000001111 is flipped.
    QTest::newRow("invert") << "Invert_Btn" << true << "00001111111111110000";
    QTest::newRow("cancel keeps the file") << "Invert_Btn" << false << "";
}

void TestRootsWindow::rangeDialogButtons() {
    QFETCH(QString, button);
    QFETCH(bool, confirm);
    QFETCH(QString, stored);
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Quorvel.ini"));
    // The dialog reads its names and writes its flags through the given ini file.
    RootListDialog dialog(ini);
    QSignalSpy chosen(&dialog, &RootListDialog::flagsChosen);
    dialog.show();
    // The flags the dialog starts with when the ini file holds no RootWordList.
    QCOMPARE(dialog.flags(), QStringLiteral("11110000000000001111"));
    QCOMPARE(dialog.boxes.at(16)->text(), QStringLiteral("①My List 1"));
    dialog.findChild<QPushButton*>(button)->click();
    (confirm ? dialog.OK_Btn : dialog.Cancel_Btn)->click();
    QVERIFY(!dialog.isVisible());
    // flagsChosen is emitted once on OK and not at all on cancel.
    QCOMPARE(chosen.count(), confirm ? 1 : 0);
    QCOMPARE(IniFile(ini).readString(QStringLiteral("WordList"), QStringLiteral("RootWordList"),
                                     QString()),
             stored);
}

void TestRootsWindow::rangeDialogOpensFromEveryControl() {
    Window win;
    // Closing with OK leaves the dialog hidden, so onDialog's reject is skipped.
    const auto chooseFirstListOnly = [](RootListDialog* d) {
        d->SelectNone_Btn->click();
        d->boxes.at(0)->setChecked(true);
        d->OK_Btn->click();
    };
    // From the settings page.
    onDialog<RootListDialog>(chooseFirstListOnly);
    win.find<QPushButton>("SSameRoot_Btn")->click();
    // The data module's condition must equal what BuildRootListCondition makes from the chosen
    // flags.
    QCOMPARE(win.dm.rootListCondition(), BuildRootListCondition("10000000000000000000"));
    // The same-root page draws from the new range at once.
    win.page(MainWindow::SameRootPageIndex);
    win.locate("выходить");
    QCOMPARE(columnTexts(win.w->findChild<SameRootPage*>()->model()), QStringList{"выходить"});
    // The other three controls open the same dialog.
    win.page(MainWindow::ListPageIndex);
    // The action is checked while the list page is shown, then triggered from the root page.
    QAction* item = win.find<QAction>("N15");
    QVERIFY(item && item->isEnabled());
    win.page(MainWindow::RootPageIndex);
    // Each opener gets its own onDialog; seen is set only if the dialog reads back the flags saved
    // above.
    for (const auto& open : QList<std::function<void()>>{
             [&] { item->trigger(); },
             [&] { win.w->findChild<RootPage*>()->SpeedButton7->click(); },
             [&] { win.find<QPushButton>("RootWordsSetup_Btn")->click(); }}) {
        bool seen = false;
        onDialog<RootListDialog>([&seen](RootListDialog* d) {
            seen = d->flags() == QStringLiteral("10000000000000000000");
        });
        open();
        QVERIFY(seen);
    }
}

// SysWordList is split on commas: the empty third name leaves the box with its marker alone, and
// so do boxes past the four names given.
void TestRootsWindow::rangeDialogWithFewListNames() {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Quorvel.ini"));
    IniFile(ini).writeString(QStringLiteral("WordList"), QStringLiteral("SysWordList"),
                             QStringLiteral("俄语四级,俄语六级,,研究生入学"));
    RootListDialog dialog(ini);
    dialog.show();
    QCOMPARE(dialog.boxes.at(0)->text(), QStringLiteral("⑴俄语四级"));
    QCOMPARE(dialog.boxes.at(2)->text(), QStringLiteral("⑶"));
    QCOMPARE(dialog.boxes.at(3)->text(), QStringLiteral("⑷研究生入学"));
    QCOMPARE(dialog.boxes.at(15)->text(), QStringLiteral("⒃"));
}

QTEST_MAIN(TestRootsWindow)
#include "tst_roots.moc"
