/*
 * Shows the main window over a data folder prepared in a temporary directory and checks the
 * effects of the first show: the first-show signal, the tab captions, the default page, which
 * buttons are enabled, the position label, pages that are built only when first shown, and the
 * settings written on close. The other tests write ini values before the window is built: one
 * checks that the stored page and last word are restored, the other that a malformed colour stops
 * reading with one error box while values read earlier stay in effect.
 */
#include "app/ui/MainWindow.h"
#include "fakes/FakePrompter.h"
#include "settings/AppState.h"
#include "settings/DataFolder.h"
#include "settings/IniFile.h"
#include "store/WordDataModule.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

class TestMainWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startsAndClosesOffscreen();
    void storedPictureSetsListPage();
    void badColourStopsReadingWithErrorBox();
};

namespace {

// Members are built in declaration order, so the directory exists before the state uses its path,
// and the state exists before dm is built with it. The constructor prepares the data folder before
// connecting to its database file.
struct Fixture {
    QTemporaryDir dir;
    AppState state;
    FakePrompter prompter;
    WordDataModule dm{state};

    Fixture() {
        state.AppDir = dir.path() + QLatin1Char('/');
        const QString problem = PrepareDataFolder(state.AppDir);
        if (!problem.isEmpty())
            qFatal("%s", qPrintable(problem));
        dm.connectDatabase(state.AppDir + QStringLiteral("Quorvel.dll"), 0);
    }
    QString ini() const { return state.AppDir + QStringLiteral("Quorvel.ini"); }
};

} // namespace

void TestMainWindow::startsAndClosesOffscreen() {
    Fixture f;
    MainWindow w(f.state, f.prompter);
    w.setDataModule(&f.dm);
    // The spy is attached before show so that it catches the single first-show signal.
    QSignalSpy shown(&w, &MainWindow::firstShowCompleted);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(shown.count(), 1);

    QTabWidget* tabs = w.findChild<QTabWidget*>(QStringLiteral("Word_PC"));
    QVERIFY(tabs);
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i);
    QCOMPARE(captions, (QStringList{"属性", "Images", "同根词", "编辑", "列表", "导出", "查找",
                                    "词根", "语音", "视频", "设置", "关于"}));
    // With no ActivePage stored, the window opens on tab 5.
    QCOMPARE(tabs->currentIndex(), 5); // no ActivePage stored yet
    QCOMPARE(w.windowTitle(), QStringLiteral("澜舟 V4.59 --《 》"));
    // What works is enabled; buttons of features still to come are not, nor
    // the review button without a plan.
    for (const char* name :
         {"Run_Btn", "Next_Btn", "Help_Btn", "WordLevel_Btn", "Sound_Btn", "SelectWords_Btn",
          "MMyNote_Btn", "ImportList_Btn", "WordList_Btn", "ClearWordLevel_Btn", "DeleteWord_Btn",
          "SBtn_WordTest", "SBtn_WordChoice", "SBtn_LLK", "SBtn_PPK"}) {
        auto* b = w.findChild<QAbstractButton*>(QLatin1String(name));
        QVERIFY2(b && b->isEnabled(), name);
    }
    for (const char* name : {"Pause_Btn", "Prior_Btn", "MP3INFO_Btn", "EEbb_Btn"}) {
        auto* b = w.findChild<QAbstractButton*>(QLatin1String(name));
        QVERIFY2(b && !b->isEnabled(), name);
    }
    // The stored list (list 0 by default) is open on its first word.
    const QString position = w.findChild<QLabel*>(QStringLiteral("WordIndex_Lab"))->text();
    // The label reads "1 of N = P% " with a trailing space; the regular expression accepts any
    // positive count and any percentage.
    QVERIFY2(QRegularExpression(QStringLiteral("^1 of [1-9][0-9]* = [0-9.]+% $"))
                 .match(position)
                 .hasMatch(),
             qPrintable(position));
    // Pages are built when first shown, with what they would have had at start:
    // the edit page's list names, the search grid's language column.
    QVERIFY(!w.findChild<QAbstractButton*>(QStringLiteral("IsInCET_4_Chk")));
    tabs->setCurrentIndex(MainWindow::EditPageIndex);
    auto* firstList = w.findChild<QAbstractButton*>(QStringLiteral("IsInCET_4_Chk"));
    QVERIFY(firstList);
    QCOMPARE(firstList->text(), QStringLiteral("俄语四级"));
    tabs->setCurrentIndex(MainWindow::SearchPageIndex);
    auto* grid = w.findChild<QTableView*>(QStringLiteral("SearchWord_DBGrid"));
    QVERIFY(grid && grid->model());
    QCOMPARE(grid->model()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("俄语解释"));

    // Tab 10 is left open so that close records 10 as ActivePage.
    tabs->setCurrentIndex(10);
    QVERIFY(w.close());
    IniFile ini(f.ini());
    QCOMPARE(ini.readString(QStringLiteral("Run"), QStringLiteral("LastWord"), QString()),
             f.dm.TntWord_Q.text(QStringLiteral("Word")));
    // This is the fixture's first run, so the run counter reads 1.
    QCOMPARE(ini.readInteger(QStringLiteral("Run"), QStringLiteral("RunTimes"), -1), 1);
    QCOMPARE(ini.readInteger(QStringLiteral("Run"), QStringLiteral("ActivePage"), -1), 10);
    QVERIFY(f.prompter.messages.isEmpty());
}

// Stores a page, a style, a list and an upper-case prefix of a last word, then expects the list
// page to be current and the last word to be found again.
void TestMainWindow::storedPictureSetsListPage() {
    Fixture f;
    IniFile ini(f.ini());
    ini.writeInteger(QStringLiteral("Run"), QStringLiteral("ActivePage"), 1);
    ini.writeInteger(QStringLiteral("Run"), QStringLiteral("StyleType"), 0);
    ini.writeInteger(QStringLiteral("Run"), QStringLiteral("WordListIndex"), 16);
    ini.writeString(QStringLiteral("Run"), QStringLiteral("LastWord"), QStringLiteral("МОЛО"));
    MainWindow w(f.state, f.prompter);
    w.setDataModule(&f.dm);
    w.show();
    QCOMPARE(w.pages()->currentIndex(), int(MainWindow::ListPageIndex));
    // The stored last word is found again, whatever its case.
    QVERIFY(f.dm.TntWord_Q.text(QStringLiteral("Word")).startsWith(QStringLiteral("моло")));
    // A record number above 1 shows the stored word was looked up rather than the list simply
    // opening on its first word.
    QVERIFY(f.dm.TntWord_Q.recordNo() > 1);
    // Hiding and showing again repeats the show steps but not the first-show work.
    QSignalSpy shown(&w, &MainWindow::firstShowCompleted);
    w.hide();
    w.show();
    QCOMPARE(shown.count(), 0);
}

// The error box appears while the window is being constructed, before any show or data module.
// WordListName, written before the bad colour, is still applied.
void TestMainWindow::badColourStopsReadingWithErrorBox() {
    Fixture f;
    IniFile ini(f.ini());
    ini.writeString(QStringLiteral("FontAndColor"), QStringLiteral("WordBackgroundColor"),
                    QStringLiteral("(1,2)"));
    ini.writeString(QStringLiteral("Run"), QStringLiteral("WordListName"), QStringLiteral("职称A"));
    MainWindow w(f.state, f.prompter);
    QCOMPARE(f.prompter.messages.size(), 1);
    QCOMPARE(f.prompter.messages.first().caption, QStringLiteral("错误"));
    QCOMPARE(f.prompter.messages.first().text, QStringLiteral("读取参数时时发生错误！    "));
    // What was read before the bad value stays in effect.
    QCOMPARE(f.state.WordListName, QStringLiteral("职称A"));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
