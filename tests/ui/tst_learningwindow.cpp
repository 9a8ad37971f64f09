/*
 * Drives the main learning window end to end against fakes. The Window fixture writes a temporary
 * data folder with a word database and a settings file, connects the data module, and builds the
 * window with fake prompter, timers, sound players and speech servers. Word and meaning sounds are
 * logged in heard with the fake clock's time. Each test acts through buttons, keys, menus or
 * direct calls. It then checks the current word, the position label, stored columns such as
 * LearnLevel, ShowCount and Setup rows, the prompter's messages and what was played or spoken.
 * Timed behaviour moves only through timers.advance on the factory handed to the window, so delays
 * are checked to the millisecond.
 */
#include "app/ui/MainWindow.h"
#include "common/ui/FloatingMemo.h"
#include "fakes/FakePrompter.h"
#include "fakes/FakeSound.h"
#include "fakes/FakeTimers.h"
#include "fakes/TestPaths.h"
#include "learning/AutoPlay.h"
#include "learning/Levels.h"
#include "learning/ui/GridPopupMenu.h"
#include "learning/ui/ListPage.h"
#include "common/ui/MarkupLabel.h"
#include "learning/ui/WordCardPanel.h"
#include "settings/AppState.h"
#include "settings/IniFile.h"
#include "settings/ui/SettingsPage.h"
#include "sound/ui/PronunciationControls.h"
#include "store/CurrentListModel.h"
#include "store/Database.h"
#include "store/Dataset.h"
#include "store/DatasetModel.h"
#include "store/GridLayouts.h"
#include "store/Schema.h"
#include "store/WordDataModule.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A data folder with a word database of the given words (all in list 0) and
// a settings file that opens list 0 in word order.
struct Window {
    // Holds the data folder for the fixture's lifetime; AppDir points into it and it is removed
    // when the fixture goes.
    QTemporaryDir dir;
    // Shared with the data module and the window; tests read the current word, levels and folders
    // back from state.JanWord.
    AppState state;
    FakePrompter prompter;
    FakeTimerFactory timers;
    // Declared after state because members are built in declaration order and the module takes
    // state at construction.
    WordDataModule dm{state};
    FakeSoundPlayer player;
    FakeEffectPlayer effects;
    FakeSpeechServer wordVoice;
    FakeSpeechServer meaningVoice;
    // What was heard, with the fake clock's time: "1100 play б.mp3",
    // "100 word а", "3450 meaning 义0".
    QStringList heard;
    // Declared last, so it is destroyed first, before the data module and fakes it was given.
    std::unique_ptr<MainWindow> w;

    // prepare puts files into the data folder before the window is built.
    explicit Window(const QStringList& words, const QList<QPair<QString, QString>>& ini = {},
                    const std::function<void(const QString&)>& prepare = {}) {
        // The trailing slash matters: every other path is built by appending a file name straight
        // to AppDir.
        state.AppDir = dir.path() + QLatin1Char('/');
        // Runs before the database, the settings and the window exist, so files it adds are
        // present when the window starts.
        if (prepare)
            prepare(state.AppDir);
        // Each hook logs with the fake clock's current time, giving entries such as "1100 play
        // б.mp3" that tests compare in order.
        player.onPlay = [this](const QString& path) {
            heard << QStringLiteral("%1 play %2").arg(timers.now()).arg(QFileInfo(path).fileName());
        };
        wordVoice.onSpeak = [this](const QString& text) {
            heard << QStringLiteral("%1 word %2").arg(timers.now()).arg(text);
        };
        meaningVoice.onSpeak = [this](const QString& text) {
            heard << QStringLiteral("%1 meaning %2").arg(timers.now()).arg(text);
        };
        const QString path = state.AppDir + QStringLiteral("Quorvel.dll");
        {
            // The block ends this Database object before dm connects to the same file.
            Database db(path, Database::OpenMode::Create);
            schema::create(db);
            // Every word gets the same phonetic symbol, word class, a show count of 0 and list
            // membership 1; only id, word and meaning vary.
            Statement insert = db.prepare(QStringLiteral(
                "INSERT INTO Words (WordID, Word, PhoneticSymbol, WordSex, NativeMeanings, "
                "ShowCount, IsInCET_4) VALUES (?1, ?2, '1', '名', ?3, 0, 1)"));
            for (int i = 0; i < words.size(); ++i) {
                // Ids start at 1 while meanings use the zero-based index, so the second word is id
                // 2 with meaning 义1.
                insert.bind(1, i + 1).bind(2, words.at(i)).bind(3, QStringLiteral("义%1").arg(i));
                insert.run();
                // The statement is reset after each run so it can be bound and run again for the
                // next word.
                insert.reset();
            }
        }
        IniFile settings(state.AppDir + QStringLiteral("Quorvel.ini"));
        // These three keys are written first, so an ini entry with the same key, applied after
        // them, overrides them.
        settings.writeString(QStringLiteral("Run"), QStringLiteral("StyleType"),
                             QStringLiteral("0"));
        settings.writeString(QStringLiteral("Run"), QStringLiteral("ShowTipAtStartUp"),
                             QStringLiteral("0"));
        // Skins restyle the whole application; they have tests of their own.
        settings.writeString(QStringLiteral("Run"), QStringLiteral("UseSkin"), QStringLiteral("0"));
        // "Key" is a key of [Run], "Section/Key" one of another section.
        for (const auto& [key, value] : ini) {
            // "TTS/PauseTime" splits into section TTS and key PauseTime; a key without a slash
            // goes to [Run].
            const QStringList path = key.split(QLatin1Char('/'));
            settings.writeString(path.size() > 1 ? path.first() : QStringLiteral("Run"),
                                 path.last(), value);
        }
        // Connected before the window is built, so the window opens its list from this database at
        // startup.
        dm.connectDatabase(path, 0);
        w = std::make_unique<MainWindow>(state, prompter, &timers);
        w->setDataModule(&dm);
        w->setSoundPlayers(&player, &effects);
        w->setSpeechServers(&wordVoice, &meaningVoice);
        w->show();
        w->activateWindow();
        // A window that does not become active only logs a warning; tests that need focus set it
        // themselves.
        if (!QTest::qWaitForWindowActive(w.get()))
            qWarning("window not active");
    }
    // Looks widgets up by object name anywhere under the window; returns null when no child of
    // that type has the name.
    template <typename T> T* find(const char* name) const {
        return w->findChild<T*>(QLatin1String(name));
    }
    // The position label reads like "2 of 2 = 100.00% ", trailing blank included.
    QString label() const { return find<QLabel>("WordIndex_Lab")->text(); }
    QString level(const QString& word) {
        Statement st =
            dm.database().prepare(QStringLiteral("select LearnLevel from Words where Word = ?1"));
        st.bind(1, word);
        // "?" marks a word that has no row, which cannot be mistaken for a stored level.
        return st.step() ? st.text(0) : QStringLiteral("?");
    }
    // Levels by word, then the list opened again in word order.
    void setLevels(const QList<QPair<QString, QString>>& levels) {
        Statement st = dm.database().prepare(
            QStringLiteral("update Words set LearnLevel = ?2 where Word = ?1"));
        for (const auto& [word, level] : levels) {
            st.bind(1, word).bind(2, level);
            st.run();
            st.reset();
        }
        // Reopening the list makes the window's current list read the levels just stored.
        w->OpenWordList(QStringLiteral("Words"));
    }
    ListPage* listPage() const {
        // The list page is made current before the ListPage is looked up among the window's
        // children.
        w->pages()->setCurrentIndex(MainWindow::ListPageIndex);
        return w->findChild<ListPage*>();
    }
    QString word() const { return state.JanWord.Word; }
    int showCount(const QString& word) {
        Statement st =
            dm.database().prepare(QStringLiteral("select ShowCount from Words where Word = ?1"));
        st.bind(1, word);
        // Returns -1 for a word that has no row, since 0 is a real count.
        return st.step() ? int(st.integer(0)) : -1;
    }
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Keys go to the focused control as a user's would, so an edit with focus gets them before
        // the window's shortcuts.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : w.get();
        QTest::keyPress(target, Qt::Key(key), modifiers);
        QTest::keyRelease(target, Qt::Key(key), modifiers);
    }
};

// A recording of word in the default audio folder, under its first letter.
void addRecording(const QString& appDir, const QString& word) {
    // The file lands at WordAudio/<first letter>/<word>.mp3, e.g. WordAudio/к/кот.mp3 for кот.
    const QString folder = appDir + QStringLiteral("WordAudio/") + word.left(1);
    QDir().mkpath(folder);
    QFile::copy(fixturePath(QStringLiteral("mp3/cbr32_16k_mono.mp3")), // 2088 ms
                folder + QLatin1Char('/') + word + QStringLiteral(".mp3"));
}

} // namespace

class TestLearningWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void oneWordList();
    void showingCountsAndFillsTheCard();
    void autoPlayWalksAtTheChosenPace();
    void delayedMeaning();
    void keysFollowTheTable();
    void jumpEdit();
    void cardClickTogglesALine();
    void resetButtons();
    void foundWordLeavesTheListAlone();
    void extensionLeavesOnlyTheCard();
    void unknownListIndexOpensAnEmptyList();
    void cardFontsReachThePages_data();
    void cardFontsReachThePages();
    void meaningMemoLeavesTheKeys();
    void settingsGroupsOpenTheSettingsFile();
    void keysAndButtonPlayTheWord();
    void autoPlayWaitsForTheSoundSequence();
    void soundControlsAreLive();
    void meaningRulesOfTheStudiedLanguage();
    void meaningFolderAndPauseAreKept();
    void levelEntryPointsAndSounds();
    void levelThatCannotBeStored();
    void levelColours();
    void filterOnTheNavigationBar();
    void autoPlayStopsAtTheFilteredListsEnd();
    void layoutsAreRestoredAtEveryShow();
    void sameRootGridMenu();
};

// A one-word list: both step buttons are off at its ends but auto-play can still be started.
void TestLearningWindow::oneWordList() {
    Window t({QStringLiteral("кот")});
    QCOMPARE(t.label(), QStringLiteral("1 of 1 = 100.00% "));
    QVERIFY(!t.find<QAbstractButton>("Prior_Btn")->isEnabled());
    QVERIFY(!t.find<QAbstractButton>("Next_Btn")->isEnabled());
    QVERIFY(t.find<QAbstractButton>("Run_Btn")->isEnabled());
    // The root page looks in the lists the settings name (by default lists 0
    // to 3 and the four personal lists).
    QVERIFY(t.dm.rootListCondition().startsWith(QStringLiteral("( IsInCet_4 = True  or ")));
    QVERIFY(t.dm.rootListCondition().endsWith(QStringLiteral(" IsInUserList4 = True ) and ")));
}

void TestLearningWindow::showingCountsAndFillsTheCard() {
    Window t({QStringLiteral("вода"), QStringLiteral("дом")});
    QCOMPARE(t.word(), QStringLiteral("вода"));
    // Opening the list shows вода and counts that showing once.
    QCOMPARE(t.showCount(QStringLiteral("вода")), 1);
    MarkupLabel* word = t.w->card()->RichWord_Lab;
    // The word label splits the word over five parts; joined, they give the whole word.
    QCOMPARE(word->text1() + word->text2() + word->text3() + word->text4() + word->text5(),
             QStringLiteral("вода"));
    QCOMPARE(t.w->card()->Meanings_Lab->text3(), QStringLiteral("义0"));
    // The sound key is the word itself, which is what recordings are looked up by.
    QCOMPARE(t.state.JanWord.WordSoundKey, QStringLiteral("вода"));
    t.find<QAbstractButton>("Next_Btn")->click();
    QCOMPARE(t.word(), QStringLiteral("дом"));
    QCOMPARE(t.showCount(QStringLiteral("дом")), 1);
    QCOMPARE(t.label(), QStringLiteral("2 of 2 = 100.00% "));
    // Moves made while the card is not to be refreshed count nothing.
    t.state.ScrollDisplayEnabled = false;
    t.dm.TntWord_Q.first();
    QCOMPARE(t.showCount(QStringLiteral("вода")), 1);
}

void TestLearningWindow::autoPlayWalksAtTheChosenPace() {
    // Speed item 2 is 3 seconds per word.
    Window t({"а", "б", "в", "г"}, {{QStringLiteral("SpeedSecondsPerWord"), QStringLiteral("2")},
                                    {QStringLiteral("PlaySound"), QStringLiteral("0")}});
    t.find<QAbstractButton>("Run_Btn")->click();
    QVERIFY(t.find<QAbstractButton>("Pause_Btn")->isEnabled());
    // The first step comes 1000 ms after Run; the word is still а at 999 ms.
    t.timers.advance(999);
    QCOMPARE(t.word(), QStringLiteral("а"));
    t.timers.advance(1);
    QCOMPARE(t.word(), QStringLiteral("б"));
    // Later steps take the chosen 3000 ms: б holds from 1000 to 3999 and в comes at 4000.
    t.timers.advance(2999);
    QCOMPARE(t.word(), QStringLiteral("б"));
    t.timers.advance(1);
    QCOMPARE(t.word(), QStringLiteral("в"));
    // г arrives at 7000 and, being the last word, ends auto-play at once.
    t.timers.advance(3000);
    QCOMPARE(t.word(), QStringLiteral("г"));
    // The last word stops auto-play at once.
    QVERIFY(t.find<QAbstractButton>("Run_Btn")->isEnabled());
    QVERIFY(!t.find<QAbstractButton>("Pause_Btn")->isEnabled());
    // A minute later nothing has moved, so no timer is left running.
    t.timers.advance(60000);
    QCOMPARE(t.word(), QStringLiteral("г"));
    // Started again on the last word: the first tick finds no next word and stops.
    t.find<QAbstractButton>("Run_Btn")->click();
    QVERIFY(t.w->autoPlay().isRunning());
    t.timers.advance(1000);
    QVERIFY(!t.w->autoPlay().isRunning());
    QVERIFY(t.find<QAbstractButton>("Run_Btn")->isEnabled());
    QVERIFY(!t.find<QAbstractButton>("Pause_Btn")->isEnabled());
    QCOMPARE(t.word(), QStringLiteral("г"));
}

void TestLearningWindow::delayedMeaning() {
    // Item 4 of the delay choice is 2.5 seconds.
    Window t({"а", "б"}, {{QStringLiteral("DefinitionShowDealyIndex"), QStringLiteral("4")}});
    MarkupLabel* meaning = t.w->card()->Meanings_Lab;
    QVERIFY(!meaning->showWordText());
    // The meaning stays hidden until exactly 2500 ms after the word is shown.
    t.timers.advance(2499);
    QVERIFY(!meaning->showWordText());
    t.timers.advance(1);
    QVERIFY(meaning->showWordText());
    // Each new word hides the meaning again and restarts the 2500 ms wait from its own showing.
    t.find<QAbstractButton>("Next_Btn")->click();
    QVERIFY(!meaning->showWordText());
    t.timers.advance(2500);
    QVERIFY(meaning->showWordText());
}

void TestLearningWindow::keysFollowTheTable() {
    Window t({"а", "б", "в"});
    t.w->activateWindow();
    // Focus is put on a check box, which does not take these keys, so they reach the window's
    // handling.
    t.find<QCheckBox>("Sound_Chk")->setFocus();
    t.key(Qt::Key_Plus, Qt::KeypadModifier);
    QCOMPARE(t.word(), QStringLiteral("б"));
    t.key(Qt::Key_Minus, Qt::KeypadModifier);
    QCOMPARE(t.word(), QStringLiteral("а"));
    // Keypad 1 stores level A on the current word.
    t.key(Qt::Key_1, Qt::KeypadModifier);
    QCOMPARE(t.dm.TntWord_Q.text(QStringLiteral("LearnLevel")), QStringLiteral("A"));
    // Space toggles auto-play; F5 only starts it and F6 only stops it.
    t.key(Qt::Key_Space);
    QVERIFY(t.w->autoPlay().isRunning());
    t.key(Qt::Key_Space);
    QVERIFY(!t.w->autoPlay().isRunning());
    t.key(Qt::Key_F5);
    QVERIFY(t.w->autoPlay().isRunning());
    t.key(Qt::Key_F6);
    QVERIFY(!t.w->autoPlay().isRunning());
    // In an edit control Space types a blank and the keypad types too.
    QLineEdit* jump = t.find<QLineEdit>("JumpTo_Edt");
    jump->clear();
    jump->setFocus();
    QVERIFY(jump->hasFocus());
    // QTest::keyClick is sent straight to the edit here, so Space types a blank there instead of
    // starting auto-play.
    QTest::keyClick(jump, Qt::Key_Space);
    QCOMPARE(jump->text(), QStringLiteral(" "));
    QVERIFY(!t.w->autoPlay().isRunning());
    // With the edit focused, keypad plus is typed into it, so the word stays а.
    t.key(Qt::Key_Plus, Qt::KeypadModifier);
    QCOMPARE(t.word(), QStringLiteral("а"));
    // Other keys stay with the control even with the keypad flag, which
    // macOS sets on the arrow keys.
    QComboBox* speed = t.find<QComboBox>("Speed_Cbo");
    speed->setFocus();
    QVERIFY(speed->hasFocus());
    const int item = speed->currentIndex();
    // Keypad Down moves the combo one item down and keypad Up moves it back, the same as plain
    // arrows.
    t.key(Qt::Key_Down, Qt::KeypadModifier);
    QCOMPARE(speed->currentIndex(), item + 1);
    t.key(Qt::Key_Up, Qt::KeypadModifier);
    QCOMPARE(speed->currentIndex(), item);
}

void TestLearningWindow::jumpEdit() {
    Window t({"банан", "вода", "дом", "дорога"});
    QLineEdit* jump = t.find<QLineEdit>("JumpTo_Edt");
    // A number, trimmed of blanks, jumps to that position: 3 gives the third word, дом.
    jump->setText(QStringLiteral(" 3 "));
    Q_EMIT jump->returnPressed();
    QCOMPARE(t.word(), QStringLiteral("дом"));
    // Text is matched as a case-blind prefix: "ДОР" skips дом and lands on дорога.
    jump->setText(QStringLiteral("ДОР"));
    Q_EMIT jump->returnPressed();
    QCOMPARE(t.word(), QStringLiteral("дорога"));
    jump->setText(QStringLiteral("яблоко"));
    Q_EMIT jump->returnPressed(); // no such word: the position stays
    QCOMPARE(t.word(), QStringLiteral("дорога"));
    QVERIFY(t.prompter.messages.isEmpty());
    // A number past the four words gives one message with this caption and text instead of moving.
    jump->setText(QStringLiteral("99"));
    Q_EMIT jump->returnPressed();
    QCOMPARE(t.prompter.messages.size(), 1);
    QCOMPARE(t.prompter.messages.first().caption, QStringLiteral("提示"));
    QCOMPARE(t.prompter.messages.first().text,
             QStringLiteral("操作错误! 单词库还没有打开呢?     "));
}

void TestLearningWindow::cardClickTogglesALine() {
    Window t({"а"});
    MarkupLabel* word = t.w->card()->RichWord_Lab;
    auto* box = t.find<QCheckBox>("ShowWord_Chk");
    QVERIFY(word->showWordText());
    // Clicking the card's word hides it and unchecks ShowWord_Chk, so box and card stay in step.
    QTest::mouseClick(word, Qt::LeftButton);
    QVERIFY(!word->showWordText());
    QVERIFY(!box->isChecked());
    box->setChecked(true); // and the box shows it again
    QVERIFY(word->showWordText());
}

void TestLearningWindow::resetButtons() {
    Window t({"а"});
    auto* page = t.w->findChild<SettingsPage*>();
    page->ResetFonts();
    page->ResetColors();
    // The window is closed before the file is read, so the values compared are the ones it saved
    // on closing.
    t.w->close();
    IniFile ini(t.state.AppDir + QStringLiteral("Quorvel.ini"));
    auto font = [&ini](const char* key) {
        return ini.readString(QStringLiteral("FontAndColor"), QLatin1String(key), QString());
    };
    QCOMPARE(font("PhoneticBracketFont"), QStringLiteral("(0,Arial,16,255,255,0,-)"));
    QCOMPARE(font("PhoneticSymbolFont"), QStringLiteral("(0,Arial Unicode MS,14,0,255,0,-)"));
    QCOMPARE(font("WordFont"), QStringLiteral("(0,Times New Roman,36,0,128,0,-B)"));
    QCOMPARE(font("WordMeaningsFont"), QStringLiteral("(0,Times New Roman,11,255,255,255,-)"));
    QCOMPARE(font("RootMeaningsFont"), QStringLiteral("(0,Times New Roman,11,128,128,128,-)"));
    QCOMPARE(font("WordBackgroundColor"), QStringLiteral("(0,0,0)"));
    QCOMPARE(font("WordRootTextColor"), QStringLiteral("(255,0,0)"));
    QCOMPARE(font("WordSexColor"), QStringLiteral("(0,0,250)"));
}

void TestLearningWindow::foundWordLeavesTheListAlone() {
    // 允许TTS语音: a word without recording is spoken.
    Window t({"вода", "дом"}, {{QStringLiteral("PlayTTSDisable"), QStringLiteral("1")}});
    // A search result from another dataset is shown without moving the current list.
    Dataset& found = t.dm.TntQuery_Q;
    found.setStatement(QStringLiteral("select * from Words where Word = 'дом'"));
    found.open();
    t.w->ShowFoundWord(found);
    QCOMPARE(t.word(), QStringLiteral("дом"));
    QCOMPARE(t.w->card()->RichWord_Lab->text5(), QStringLiteral("дом"));
    // The card shows дом, but its show count stays 0 and the list stays on record 1, as the
    // label's 1 of 2 shows.
    QCOMPARE(t.showCount(QStringLiteral("дом")), 0);
    QCOMPARE(t.dm.TntWord_Q.recordNo(), 1);
    QCOMPARE(t.label(), QStringLiteral("1 of 2 = 50.00% "));
    // Pronounced once, at once, without the repeat timer.
    QCOMPARE(t.wordVoice.spoken, QStringList{QStringLiteral("дом")});
}

void TestLearningWindow::extensionLeavesOnlyTheCard() {
    Window t({"а", "б"});
    QCheckBox* extension = t.find<QCheckBox>("Extension_Chk");
    QWidget* pages = t.find<QWidget>("Word_PC");
    QVERIFY(extension->isChecked());
    QVERIFY(pages->isVisible());
    // Unchecking Extension hides the page control and shrinks the window so it ends at the
    // navigation bar, within 10 pixels.
    extension->click();
    QVERIFY(!pages->isVisible());
    QWidget* nav = t.find<QWidget>("WordNav_Pnl");
    QVERIFY(nav);
    // The card and its two bars fill the window, nothing else.
    const int navBottom = nav->mapTo(t.w.get(), QPoint(0, nav->height())).y();
    QVERIFY2(t.w->height() >= navBottom && t.w->height() <= navBottom + 10,
             qPrintable(QStringLiteral("%1 / %2").arg(t.w->height()).arg(navBottom)));
    extension->click();
    QVERIFY(pages->isVisible());
    // Checking it again restores the page control and the window's 800-pixel height, waited for
    // since the resize may arrive later.
    QTRY_COMPARE(t.w->height(), 800);
}

void TestLearningWindow::unknownListIndexOpensAnEmptyList() {
    // No list has index 42, so the window opens an empty list and names 42 in one message.
    Window t({"а", "б"}, {{QStringLiteral("WordListIndex"), QStringLiteral("42")}});
    QCOMPARE(t.label(), QStringLiteral("0 of 0 = 0.00% "));
    QCOMPARE(t.prompter.messages.size(), 1);
    QCOMPARE(t.prompter.messages.first().caption, QStringLiteral("提示"));
    QVERIFY(t.prompter.messages.first().text.contains(QStringLiteral("42")));
    // A letter of the same list says nothing more.
    t.w->OpenWordList(QStringLiteral("Б"));
    QCOMPARE(t.prompter.messages.size(), 1);
    QCOMPARE(t.label(), QStringLiteral("0 of 0 = 0.00% "));
}

void TestLearningWindow::cardFontsReachThePages_data() {
    QTest::addColumn<bool>("builtAtStart");
    QTest::addColumn<QString>("rootFont");
    QTest::addColumn<QString>("rootFace");
    QTest::addColumn<int>("rootSize");
    QTest::addColumn<bool>("rootColoured"); // the grid's text in the font's colour
    // Character set 16, everything else the default font.
    QTest::newRow("built at start, charset only") << true << "16"
                                                  << "Tahoma" << 8 << true;
    // The card's white would vanish on the grid's cells.
    QTest::newRow("built at start, white") << true << "(0,DejaVu Sans,12,255,255,255,-)"
                                           << "DejaVu Sans" << 12 << false;
    // Face and size are not checked in this row because the pages are built only after the reset.
    QTest::newRow("built after a change") << false << "16"
                                          << "" << 0 << false;
}

void TestLearningWindow::cardFontsReachThePages() {
    QFETCH(bool, builtAtStart);
    QFETCH(QString, rootFont);
    QFETCH(QString, rootFace);
    QFETCH(int, rootSize);
    QFETCH(bool, rootColoured);
    Window t({"а"}, {{QStringLiteral("FontAndColor/WordFont"),
                      QStringLiteral("(0,DejaVu Serif,36,0,250,0,B)")},
                     {QStringLiteral("FontAndColor/PhoneticSymbolFont"),
                      QStringLiteral("(0,DejaVu Sans Mono,13,255,255,255,-)")},
                     {QStringLiteral("FontAndColor/RootMeaningsFont"), rootFont}});
    QTabWidget* pages = t.w->pages();
    // Showing the search, same-root and edit pages builds them, so their fonts can be read.
    const auto build = [&] {
        for (int page : {MainWindow::SearchPageIndex, MainWindow::SameRootPageIndex,
                         MainWindow::EditPageIndex})
            pages->setCurrentIndex(page);
    };
    const auto search = [&] { return t.find<QLineEdit>("SearchWord_Edt"); };
    const auto phonetic = [&] { return t.find<QLineEdit>("PhoneticSymbol_Edt"); };
    const auto grid = [&] { return t.find<QTableView>("SameRootWord_DBGRID"); };
    // The search edit takes only the word font's face, so its size must stay the plain QLineEdit
    // size.
    const int editSize = QLineEdit().font().pointSize();
    // The grid's default text colour, expected when the root font's colour is not applied.
    const QColor gridText = QApplication::palette("QTableView").color(QPalette::Text);
    const auto textColour = [](QWidget* w) {
        return w->palette().color(QPalette::Active, QPalette::Text);
    };
    auto* jump = t.find<QLineEdit>("JumpTo_Edt");
    // The jump edit follows the word font's face as soon as the window is up.
    QCOMPARE(jump->font().families().first(), QStringLiteral("DejaVu Serif"));

    if (builtAtStart) {
        build();
        QCOMPARE(search()->font().families().first(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(search()->font().pointSize(), editSize); // the face alone
        QVERIFY(!search()->font().bold());
        QCOMPARE(phonetic()->font().families().first(), QStringLiteral("DejaVu Sans Mono"));
        QCOMPARE(phonetic()->font().pointSize(), 13);
        // The phonetic edit takes the face and size of the phonetic font but not its white.
        QVERIFY(textColour(phonetic()) != QColor(Qt::white)); // the card's colour stays there
        QCOMPARE(grid()->font().families().first(), rootFace);
        QCOMPARE(grid()->font().pointSize(), rootSize);
        // With the charset-only font the grid's text is black; with the white font it keeps the
        // table's default text colour.
        QCOMPARE(textColour(grid()), rootColoured ? QColor(Qt::black) : gridText);
    }

    // The settings page's reset: word "Times New Roman", phonetic "Arial
    // Unicode MS" 14, root meanings "Times New Roman" 11 in grey.
    t.w->findChild<SettingsPage*>()->ResetFonts();
    // In the last row the pages are built only now, so the reset values must also reach pages
    // built later.
    if (!builtAtStart)
        build();
    QCOMPARE(jump->font().families().first(), QStringLiteral("Times New Roman"));
    QCOMPARE(search()->font().families().first(), QStringLiteral("Times New Roman"));
    QCOMPARE(search()->font().pointSize(), editSize);
    QCOMPARE(phonetic()->font().families().first(), QStringLiteral("Arial Unicode MS"));
    QCOMPARE(phonetic()->font().pointSize(), 14);
    QCOMPARE(grid()->font().families().first(), QStringLiteral("Times New Roman"));
    QCOMPARE(grid()->font().pointSize(), 11);
    QCOMPARE(textColour(grid()), QColor(128, 128, 128));
}

void TestLearningWindow::meaningMemoLeavesTheKeys() {
    // ActivePage 0 opens the page where the floating meaning memo shows the current meaning.
    Window t({"а", "б"}, {{QStringLiteral("ActivePage"), QStringLiteral("0")}});
    auto* memo = t.find<FloatingMemo>("NativeMeanings_Mmo");
    QVERIFY(memo);
    QVERIFY(memo->isVisible());
    QCOMPARE(memo->toPlainText(), QStringLiteral("义0"));
    t.find<QAbstractButton>("Next_Btn")->click();
    QCOMPARE(memo->toPlainText(), QStringLiteral("义1"));

    // Dragged with the mouse, it takes no keys: Space still starts auto-play.
    auto* sound = t.find<QCheckBox>("Sound_Chk");
    sound->setFocus();
    const QRect before = memo->geometry();
    QWidget* inside = memo->viewport();
    // Pressing at (20,10) and moving to (-10,30) is a shift of (-30,+20), which the memo's
    // geometry follows.
    QTest::mousePress(inside, Qt::LeftButton, {}, QPoint(20, 10));
    QTest::mouseMove(inside, QPoint(-10, 30));
    QTest::mouseRelease(inside, Qt::LeftButton, {}, QPoint(20, 10));
    QCOMPARE(memo->geometry(), before.translated(-30, 20));
    // The memo took no focus while being dragged, so Space still reaches the window and starts
    // auto-play.
    QVERIFY(sound->hasFocus());
    t.key(Qt::Key_Space);
    QVERIFY(t.w->autoPlay().isRunning());
}

// Stands in for the desktop: records the files it is asked to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Every URL handed to open, in order, one per request.
    QList<QUrl> urls;
public Q_SLOTS:
    // Named "open" to match the method name given to QDesktopServices::setUrlHandler.
    void open(const QUrl& url) { urls << url; }
};

void TestLearningWindow::settingsGroupsOpenTheSettingsFile() {
    Window t({"а"});
    UrlCatcher catcher;
    // From here on, file URLs go to the catcher instead of the desktop.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    for (const char* group : {"WebSearch_Grp", "Directory_Grp"}) {
        QWidget* box = t.find<QWidget>(group);
        QVERIFY(box);
        QTest::mouseDClick(box, Qt::LeftButton, {}, QPoint(20, 5));
    }
    // The handler is removed before the checks, since a failing QCOMPARE returns at once and would
    // leave it installed.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(catcher.urls.size(), 2);
    // Each of the two groups opened the same settings file.
    for (const QUrl& url : std::as_const(catcher.urls))
        QCOMPARE(url.toLocalFile(), t.state.AppDir + QStringLiteral("Quorvel.ini"));
}

void TestLearningWindow::keysAndButtonPlayTheWord() {
    // 禁止TTS语音: recordings only.
    Window t({"кот", "мышь"}, {{QStringLiteral("PlayTTSEnable"), QStringLiteral("1")}},
             [](const QString& appDir) { addRecording(appDir, QStringLiteral("кот")); });
    auto* info = t.find<QAbstractButton>("MP3INFO_Btn");
    // The info button stays off until a recording has been played for the word.
    QVERIFY(!info->isEnabled());
    auto* sound = t.find<QCheckBox>("Sound_Chk");
    sound->setFocus();
    // F10 plays the recording laid down by prepare; keypad 0 and Sound_Btn each play it once more.
    t.key(Qt::Key_F10);
    QCOMPARE(t.player.played.size(), 1);
    QCOMPARE(QFileInfo(t.player.played.first()).fileName(), QStringLiteral("кот.mp3"));
    QVERIFY(info->isEnabled());
    t.key(Qt::Key_0, Qt::KeypadModifier);
    QCOMPARE(t.player.played.size(), 2);
    t.find<QAbstractButton>("Sound_Btn")->click();
    QCOMPARE(t.player.played.size(), 3);

    // In the jump edit keypad 0 types.
    QLineEdit* jump = t.find<QLineEdit>("JumpTo_Edt");
    jump->clear();
    jump->setFocus();
    // In the jump edit keypad 0 types a digit and plays nothing, so the count stays 3.
    t.key(Qt::Key_0, Qt::KeypadModifier);
    QCOMPARE(jump->text(), QStringLiteral("0"));
    QCOMPARE(t.player.played.size(), 3);

    // The recording's information box.
    info->click();
    QCOMPARE(t.prompter.messages.size(), 1);
    QCOMPARE(t.prompter.messages.first().caption, QStringLiteral("提示"));
    QVERIFY(
        t.prompter.messages.first().text.startsWith(QStringLiteral("编码: MPEG 2 Layer III\r")));

    // A word without recording: nothing in this mode, and no information.
    sound->setFocus();
    // мышь has no recording and this mode allows none by speech, so F10 gives nothing and info
    // turns off.
    t.find<QAbstractButton>("Next_Btn")->click();
    t.key(Qt::Key_F10);
    QCOMPARE(t.player.played.size(), 3);
    QVERIFY(t.wordVoice.spoken.isEmpty());
    QVERIFY(!info->isEnabled());
}

void TestLearningWindow::autoPlayWaitsForTheSoundSequence() {
    // 3 seconds a word, said once, 允许TTS语音.
    Window t({"а", "б", "в"},
             {{QStringLiteral("SpeedSecondsPerWord"), QStringLiteral("2")},
              {QStringLiteral("SoundTimesPerWord"), QStringLiteral("0")},
              {QStringLiteral("PlayTTSDisable"), QStringLiteral("1")}},
             [](const QString& appDir) { addRecording(appDir, QStringLiteral("б")); });
    t.find<QAbstractButton>("Run_Btn")->click();
    // The clock is now at 6187, one millisecond before б's sequence ends at 1100 + 3000 + 2088 =
    // 6188.
    t.timers.advance(6187);
    // б's recording started at 1100 and lasts 3000 + 2088 ms: still б.
    QCOMPARE(t.word(), QStringLiteral("б"));
    // At 7187 б is still current; the next word is due 1000 ms after 6188.
    t.timers.advance(1000);
    QCOMPARE(t.word(), QStringLiteral("б"));
    // One second after the sequence ended the next word comes.
    t.timers.advance(1);
    // At 7188 в comes, and it is spoken 100 ms after showing, the same offset as а at 100.
    QCOMPARE(t.word(), QStringLiteral("в"));
    QVERIFY(t.w->autoPlay().isRunning());
    t.timers.advance(20000);
    // а is said when shown, б played, в spoken (3000 + 1 x 250 ms); after
    // the last word's sequence auto-play stops.
    QCOMPARE(t.heard, (QStringList{QStringLiteral("100 word а"), QStringLiteral("1100 play б.mp3"),
                                   QStringLiteral("7288 word в")}));
    QVERIFY(!t.w->autoPlay().isRunning());
    QVERIFY(t.find<QAbstractButton>("Run_Btn")->isEnabled());
    // When auto-play stops, the sound timer is stopped too, so nothing is said later.
    QVERIFY(!t.w->autoPlay().Sound_Timer().isActive());
}

void TestLearningWindow::soundControlsAreLive() {
    Window t({"а", "б", "в"}, {{QStringLiteral("PlaySound"), QStringLiteral("0")}});
    auto* sound = t.find<QCheckBox>("Sound_Chk");
    auto* never = t.find<QCheckBox>("CheckBox2");
    auto* only = t.find<QCheckBox>("CheckBox4");
    // Sound switched on with no mode: the voice page comes up to choose one.
    t.w->pages()->setCurrentIndex(MainWindow::ListPageIndex);
    // Turning sound on with no mode chosen switches to the voice page.
    sound->click();
    QCOMPARE(t.w->pages()->currentIndex(), int(MainWindow::VoicePageIndex));

    // The two mode boxes exclude each other: checking CheckBox4 unchecks CheckBox2.
    never->click();
    only->click();
    QVERIFY(!never->isChecked());
    QVERIFY(only->isChecked());
    // Three repeats by the engine alone.
    t.find<QComboBox>("SoundTimes_Cbo")->setCurrentIndex(2);
    t.find<QAbstractButton>("Next_Btn")->click();
    // The 30 seconds are well past three repeats, so б is spoken exactly three times and no more.
    t.timers.advance(30000);
    QCOMPARE(t.wordVoice.spoken,
             (QStringList{QStringLiteral("б"), QStringLiteral("б"), QStringLiteral("б")}));

    // Sound off: a shown word is not pronounced.
    sound->click();
    t.find<QAbstractButton>("Next_Btn")->click();
    // With sound off, showing в starts no sound timer and nothing more is spoken.
    QVERIFY(!t.w->autoPlay().Sound_Timer().isActive());
    t.timers.advance(30000);
    QCOMPARE(t.wordVoice.spoken.size(), 3);
    // Clearing 仅TTS语音 leaves no mode: F10 says nothing.
    sound->click();
    only->click();
    t.key(Qt::Key_F10);
    QCOMPARE(t.wordVoice.spoken.size(), 3);
}

void TestLearningWindow::meaningRulesOfTheStudiedLanguage() {
    // 禁止TTS语音 and 朗读中文解释(简): the word is silent, its shortened
    // meaning spoken after it.
    Window t({"а"},
             {{QStringLiteral("PlayTTSEnable"), QStringLiteral("1")},
              {QStringLiteral("PlayMeanings2"), QStringLiteral("1")},
              {QStringLiteral("SoundTimesPerWord"), QStringLiteral("0")}},
             [](const QString& appDir) {
                 // Rules are kept per language section; only the Russian one applies here, turning
                 // 义0 into 意思0.
                 IniFile rules(appDir + QStringLiteral("WordSetup.ini"));
                 rules.writeString(QStringLiteral("English"), QStringLiteral("1"),
                                   QStringLiteral("义|sense"));
                 rules.writeString(QStringLiteral("Russian"), QStringLiteral("1"),
                                   QStringLiteral("义|意思"));
             });
    // The meaning is spoken once, with no word sound and no recording before it.
    t.timers.advance(30000);
    QCOMPARE(t.meaningVoice.spoken, QStringList{QStringLiteral("意思0")});
    QVERIFY(t.wordVoice.spoken.isEmpty());
    QVERIFY(t.player.played.isEmpty());
}

void TestLearningWindow::meaningFolderAndPauseAreKept() {
    Window t({"а"}, {{QStringLiteral("TTS/PauseTime"), QStringLiteral("30")},
                     {QStringLiteral("TTS/RealMeanCheck"), QStringLiteral("1")}});
    // The pause slider and the real-meaning box come from the TTS section written at start.
    auto* pause = t.find<QSlider>("janTracker7");
    QCOMPARE(pause->value(), 30);
    auto* real = t.find<QCheckBox>("CheckBox7");
    QVERIFY(real->isChecked());
    // The real-meaning box keeps its stored check even though it is disabled.
    QVERIFY(!real->isEnabled()); // only RealMeanEnable offers it

    auto* controls = t.w->findChild<PronunciationControls*>();
    QVERIFY(controls);
    QStringList asked;
    QString answer;
    // Stands in for the folder dialog: records the title and start folder it was given and returns
    // answer.
    controls->setFolderChooser([&](const QString& title, const QString& start) {
        asked << title << start;
        return answer;
    });
    auto* button = t.find<QAbstractButton>("SpeedButton22");
    QVERIFY(button->isEnabled());
    const QString before = t.state.JanWord.MeanDirectory;
    // The first click gets an empty answer, which leaves MeanDirectory as it was.
    button->click();
    QCOMPARE(asked, (QStringList{QStringLiteral("请选择一个目录"), before}));
    QCOMPARE(t.state.JanWord.MeanDirectory, before);
    QTemporaryDir chosen;
    answer = chosen.path();
    button->click();
    // A chosen folder is stored with a trailing slash, both in state and in the WorkPah section of
    // the settings file.
    QCOMPARE(t.state.JanWord.MeanDirectory, chosen.path() + QLatin1Char('/'));
    IniFile ini(t.state.AppDir + QStringLiteral("Quorvel.ini"));
    QCOMPARE(ini.readString(QStringLiteral("WorkPah"), QStringLiteral("MeanDirectory"), QString()),
             chosen.path() + QLatin1Char('/'));

    // The slider's new value is written when the window closes.
    pause->setValue(25);
    t.w->close();
    QCOMPARE(ini.readInteger(QStringLiteral("TTS"), QStringLiteral("PauseTime"), 0), 25);
}

void TestLearningWindow::levelEntryPointsAndSounds() {
    Window t({"а", "б", "в"}, {{QStringLiteral("ActivePage"), QStringLiteral("4")}});
    ListPage* list = t.listPage();
    QVERIFY(list);
    // One character per level item, '1' when enabled, e.g. "101" when the middle item is off.
    const auto itemsEnabled = [&] {
        QString states;
        for (QAction* item : list->LevelItems)
            states += item->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return states;
    };
    QCOMPARE(itemsEnabled(), QStringLiteral("111")); // a word without level
    t.find<QCheckBox>("Sound_Chk")->setFocus();

    // The numeric keypad.
    t.key(Qt::Key_2, Qt::KeypadModifier);
    QCOMPARE(t.level(QStringLiteral("а")), QStringLiteral("B"));
    QCOMPARE(t.state.JanWord.LearnLevel, QStringLiteral("B"));
    QCOMPARE(t.effects.played, QStringList{QStringLiteral("SetLearnLevel.wav")});
    QCOMPARE(itemsEnabled(), QStringLiteral("101"));
    // The list grid's menu.
    list->LevelItems[2]->trigger();
    QCOMPARE(t.level(QStringLiteral("а")), QStringLiteral("C"));
    QCOMPARE(itemsEnabled(), QStringLiteral("110"));
    // The star button's cycle, from C round to C.
    auto* star = t.find<QAbstractButton>("WordLevel_Btn");
    QStringList cycle;
    // Each star click moves one level on and wraps: from C it goes A, B, C.
    for (int i = 0; i < 3; ++i) {
        star->click();
        cycle << t.level(QStringLiteral("а"));
    }
    QCOMPARE(cycle, (QStringList{"A", "B", "C"}));
    // A word without level counts as A and gets B.
    t.find<QAbstractButton>("Next_Btn")->click();
    QCOMPARE(t.word(), QStringLiteral("б"));
    QCOMPARE(itemsEnabled(), QStringLiteral("111"));
    // б has no level; the star treats it as A and gives B.
    star->click();
    QCOMPARE(t.level(QStringLiteral("б")), QStringLiteral("B"));
    // The level group of the property page.
    t.w->pages()->setCurrentIndex(MainWindow::PropertyPageIndex);
    auto* group = t.find<QGroupBox>("LearnLevel_Grp");
    QVERIFY(group);
    group->findChild<QRadioButton*>(QStringLiteral("LearnLevel_A"))->click();
    QCOMPARE(t.level(QStringLiteral("б")), QStringLiteral("A"));
    // Seven level sounds: keypad, menu, three star clicks, the star on б and the radio button.
    QCOMPARE(t.effects.played.size(), 7);
    QCOMPARE(t.effects.played.count(QStringLiteral("SetLearnLevel.wav")), 7);

    // An empty list: the items are off and nothing is stored or heard.
    t.state.WordListIndex = -1;
    t.w->OpenWordList(QStringLiteral("Words"));
    QCOMPARE(itemsEnabled(), QStringLiteral("000"));
    t.find<QCheckBox>("Sound_Chk")->setFocus();
    t.key(Qt::Key_3, Qt::KeypadModifier);
    list->LevelItems[0]->trigger();
    QCOMPARE(t.effects.played.size(), 7);
}

void TestLearningWindow::levelThatCannotBeStored() {
    Window t({"а", "б"});
    t.dm.database().exec(
        QStringLiteral("CREATE TRIGGER NoLevels BEFORE UPDATE OF LearnLevel ON Words "
                       "BEGIN SELECT RAISE(ABORT, 'levels are locked'); END"));
    // The trigger aborts the update: the error sound plays, no level is stored in the database or
    // in state, and the list is back in browse state.
    t.w->SetWordLevel(QStringLiteral("A"));
    QCOMPARE(t.effects.played, QStringList{QStringLiteral("BSound.wav")});
    QVERIFY(t.level(QStringLiteral("а")).isEmpty());
    QVERIFY(t.state.JanWord.LearnLevel.isEmpty());
    QCOMPARE(t.dm.TntWord_Q.state(), CurrentList::State::Browse);
    QVERIFY(t.prompter.messages.isEmpty()); // no message
}

void TestLearningWindow::levelColours() {
    Window t({"а", "б"});
    auto* star = t.find<QAbstractButton>("WordLevel_Btn");
    const auto frame = [&] { return t.w->card()->palette().color(QPalette::Window); };
    const auto starColour = [&] { return star->palette().color(QPalette::ButtonText); };
    // The card's frame takes the level's colour, and the star button's text shows the same colour.
    QCOMPARE(frame(), QColor(255, 128, 64)); // no level yet
    t.w->SetWordLevel(QStringLiteral("A"));
    QCOMPARE(frame(), QColor(0, 128, 0));
    QCOMPARE(starColour(), QColor(0, 128, 0));
    t.w->SetWordLevel(QStringLiteral("B"));
    QCOMPARE(frame(), QColor(100, 100, 100));
    // Without the level frame the card keeps its background; the star still
    // shows the level.
    t.w->pages()->setCurrentIndex(MainWindow::SettingsPageIndex);
    auto* box = t.find<QCheckBox>("ShowWordLevelFrame_Chk");
    // With the level frame off, the card keeps its own background while the star still changes
    // colour.
    box->click();
    QVERIFY(!box->isChecked());
    const QColor background = frame();
    QVERIFY(background != QColor(100, 100, 100));
    t.w->SetWordLevel(QStringLiteral("C"));
    QCOMPARE(frame(), background);
    QCOMPARE(starColour(), QColor(255, 128, 64));
}

void TestLearningWindow::filterOnTheNavigationBar() {
    Window t({"а", "б", "в", "г", "д"}, {{QStringLiteral("ActivePage"), QStringLiteral("4")}});
    // а is A, б and г are B, д is set to empty and в is left as inserted.
    t.setLevels({{"а", "A"}, {"б", "B"}, {"г", "B"}, {"д", ""}});
    auto* box = t.find<QComboBox>("Filter_Cbo");
    auto* on = t.find<QCheckBox>("Filter_Chk");
    QCOMPARE(box->toolTip(), QStringLiteral("学习级别"));
    QCOMPARE(on->text(), QStringLiteral("过虑"));
    QCOMPARE(on->toolTip(), QStringLiteral("仅显示这一级别的单词...."));
    QCOMPARE(box->count(), 7);
    // Seven filter items, none chosen when the list opens.
    QCOMPARE(box->currentIndex(), -1);
    // Choosing an item alone filters nothing; the keyboard chooses too.
    box->setFocus();
    // The keyboard chooses too: Down on an unchosen box selects item 0.
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(box->currentIndex(), 0);
    // Choosing an item alone keeps all five words; only the check box turns the filter on.
    box->setCurrentIndex(1);
    QCOMPARE(t.label(), QStringLiteral("1 of 5 = 20.00% "));
    const int shownBefore = t.showCount(QStringLiteral("а"));
    // Item 1 keeps б and г, so б is first of two and Prior is off.
    on->click();
    QCOMPARE(t.label(), QStringLiteral("1 of 2 = 50.00% "));
    QCOMPARE(t.word(), QStringLiteral("б"));
    QVERIFY(!t.find<QAbstractButton>("Prior_Btn")->isEnabled());
    t.find<QAbstractButton>("Next_Btn")->click();
    QCOMPARE(t.word(), QStringLiteral("г"));
    QCOMPARE(t.label(), QStringLiteral("2 of 2 = 100.00% "));
    QVERIFY(!t.find<QAbstractButton>("Next_Btn")->isEnabled());
    // The grid shows the filtered list, numbered from 1.
    ListPage* list = t.listPage();
    // Column 2 of the grid holds the word and the grid's current row follows the window's
    // position.
    QCOMPARE(list->model()->rowCount(), 2);
    QCOMPARE(list->model()->index(1, 2).data().toString(), QStringLiteral("г"));
    QCOMPARE(list->WordList_DBGrid->currentIndex().row(), 1);
    // Another item, the word kept when it passes: "模糊或新词" keeps the
    // words without level.
    box->setCurrentIndex(3);
    QCOMPARE(t.word(), QStringLiteral("г"));
    QCOMPARE(t.label(), QStringLiteral("3 of 4 = 75.00% "));
    // Reopening the list keeps the filter.
    t.w->OpenWordList(QStringLiteral("Words"));
    QCOMPARE(t.label(), QStringLiteral("1 of 4 = 25.00% "));
    QCOMPARE(t.word(), QStringLiteral("б"));
    // The grid menu's items set the switch and the choice.
    list->FilterItems[1]->trigger(); // 已掌握
    QVERIFY(on->isChecked());
    QCOMPARE(box->currentIndex(), 0);
    QCOMPARE(t.word(), QStringLiteral("а"));
    QCOMPARE(t.label(), QStringLiteral("1 of 1 = 100.00% "));
    // Landing on а through the filter counts one more showing of it.
    QCOMPARE(t.showCount(QStringLiteral("а")), shownBefore + 1);
    list->FilterItems[0]->trigger(); // 不过滤
    QVERIFY(!on->isChecked());
    QCOMPARE(box->currentIndex(), 0);
    QCOMPARE(t.label(), QStringLiteral("1 of 5 = 20.00% "));
    // Nothing passes: an empty list.
    list->FilterItems[3]->trigger(); // 新词
    QCOMPARE(t.label(), QStringLiteral("0 of 0 = 0.00% "));
    QVERIFY(!t.find<QAbstractButton>("WordLevel_Btn")->isEnabled());
    for (QAction* item : list->LevelItems)
        QVERIFY(!item->isEnabled());
}

void TestLearningWindow::autoPlayStopsAtTheFilteredListsEnd() {
    Window t({"а", "б", "в", "г", "д"},
             {{QStringLiteral("SpeedSecondsPerWord"), QStringLiteral("0")},
              {QStringLiteral("PlaySound"), QStringLiteral("0")}});
    // Filter item 2 keeps only б and в, the two C words.
    t.setLevels({{"б", "C"}, {"в", "C"}});
    t.find<QComboBox>("Filter_Cbo")->setCurrentIndex(2);
    t.find<QCheckBox>("Filter_Chk")->click();
    QCOMPARE(t.word(), QStringLiteral("б"));
    t.find<QAbstractButton>("Run_Btn")->click();
    // One step after 1000 ms reaches в, the last filtered word, and auto-play stops there rather
    // than moving on to г.
    t.timers.advance(1000);
    QCOMPARE(t.word(), QStringLiteral("в"));
    QVERIFY(!t.w->autoPlay().isRunning());
    t.timers.advance(5000);
    QCOMPARE(t.word(), QStringLiteral("в"));
}

void TestLearningWindow::layoutsAreRestoredAtEveryShow() {
    Window t({"а", "б"}, {{QStringLiteral("ActivePage"), QStringLiteral("4")}});
    ListPage* list = t.listPage();
    // Checks the grid's model for consistent signals and indexes while the layout is reapplied.
    QAbstractItemModelTester tester(list->model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QTableView* grid = list->WordList_DBGrid;
    // Restored once already: no rows, the grid's size is 10.
    QCOMPARE(grid->font().pointSize(), 10);
    // The first row, with an empty field name, is the running number's row; the other two give
    // columns their order, width and font.
    t.dm.database().exec(QStringLiteral(
        "insert into Setup (F_name, F_FieldName, F_Caption, F_Width, F_ReadOnly, F_Visible, "
        "F_Order, F_DisplayFormat) values "
        "('WordList_DBGrid', '', '序号', 40, 0, 1, 0, '(0,DejaVu Sans,20,0,0,0,-)'), "
        "('WordList_DBGrid', 'NativeMeanings', 'x', 300, 0, 1, 1, '(0,DejaVu Sans,13,0,0,0,-)'), "
        "('WordList_DBGrid', 'EnglishMeanings', 'x', 120, 0, 1, 2, '(0,DejaVu Sans,9,0,0,0,-)')"));
    // Hiding and showing again reapplies the stored layout, so rows added while the window was up
    // take effect.
    t.w->hide();
    t.w->show();
    QCOMPARE(list->model()->columns().at(1).field, QStringLiteral("NativeMeanings"));
    // The header for EnglishMeanings is not the stored caption 'x' but this fixed text.
    QCOMPARE(list->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("俄语解释"));
    QCOMPARE(list->model()->index(0, 1).data().toString(), QStringLiteral("义0"));
    // NativeMeanings gets its stored width of 300 and the grid takes that row's font size of 13.
    QCOMPARE(grid->columnWidth(1), 300);
    QCOMPARE(grid->font().pointSize(), 13); // the running number's row is not applied
    QCOMPARE(list->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("序号"));
    // Saved from the menu, through the window's message boxes: the three
    // rows there give way to one per column.
    list->appearance()->Save_Item->trigger();
    // Saving goes through a question box; after it the Setup table holds nine rows for this grid
    // instead of the three inserted.
    QCOMPARE(t.prompter.messages.last().caption, QStringLiteral("询问信息"));
    QCOMPARE(
        t.dm.database()
            .scalar(QStringLiteral("select count(*) from Setup where F_name = 'WordList_DBGrid'"))
            .toInt(),
        9);
}

void TestLearningWindow::sameRootGridMenu() {
    Window t({"а", "б"});
    // The rows put EnglishMeanings before Word, with captions E and W.
    t.dm.database().exec(QStringLiteral(
        "insert into Setup (F_name, F_FieldName, F_Caption, F_Width, F_ReadOnly, F_Visible, "
        "F_Order, F_DisplayFormat) values "
        "('SameRootWord_DBGRID', 'EnglishMeanings', 'E', 150, 0, 1, 0, '(0,DejaVu "
        "Sans,11,0,0,0,-)'), "
        "('SameRootWord_DBGRID', 'Word', 'W', 90, 0, 1, 1, '(0,DejaVu Sans,11,0,0,0,-)')"));
    t.w->pages()->setCurrentIndex(MainWindow::SameRootPageIndex);
    auto* grid = t.find<QTableView>("SameRootWord_DBGRID");
    QVERIFY(grid);
    auto* model = qobject_cast<DatasetModel*>(grid->model());
    QVERIFY(model);
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Restored when the page was built: rebound in the stored order.
    QCOMPARE(model->columns().at(0).field, QStringLiteral("EnglishMeanings"));
    QCOMPARE(model->columns().at(0).caption, QStringLiteral("俄语解释"));
    QCOMPARE(model->columns().at(1).field, QStringLiteral("Word"));
    QCOMPARE(grid->columnWidth(0), 150);
    Dataset& words = t.dm.TntSameRootWord_Q;
    // The dataset is opened after the model is bound, and the model picks up its two rows, sorted
    // by word.
    words.setStatement(QStringLiteral("select * from Words order by Word"));
    words.open();
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->index(1, 1).data().toString(), QStringLiteral("б"));

    auto* menu = grid->findChild<QMenu*>(QStringLiteral("Grid_PopupMenu"));
    QVERIFY(menu);
    auto* appearance = grid->findChild<GridAppearance*>();
    QVERIFY(appearance);
    const QPoint at = grid->visualRect(model->index(1, 1)).center();
    // A right press on the Word cell makes it current, so the menu's font item names column W.
    QTest::mousePress(grid->viewport(), Qt::RightButton, Qt::NoModifier, at);
    QContextMenuEvent open(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(grid->viewport(), &open);
    QVERIFY(menu->isVisible());
    menu->hide();
    // Selection stays per cell after the menu, as the press needs to pick a single column.
    QCOMPARE(grid->selectionBehavior(), QAbstractItemView::SelectItems);
    QCOMPARE(appearance->Font_Item->text(), QStringLiteral("W 字体(&F)..."));
    QVERIFY(appearance->Font_Item->isEnabled());
    GridMenuServices services = appearance->services();
    // Replaces the font dialog with a function that returns DejaVu Sans 15 without asking.
    services.chooseFont = [](const QFont&, QWidget*) -> std::optional<QFont> {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSize(15);
        return f;
    };
    appearance->setServices(services);
    appearance->Font_Item->trigger();
    // The chosen font goes to the current column only; the grid's font becomes 15 as well.
    QCOMPARE(model->columns().at(1).font->size, 15);
    QCOMPARE(grid->font().pointSize(), 15); // every column counts here
    appearance->Save_Item->trigger();
    // Saving writes the Word column's new font into its Setup row's display format.
    QCOMPARE(t.dm.database()
                 .scalar(QStringLiteral("select F_DisplayFormat from Setup where F_name = "
                                        "'SameRootWord_DBGRID' and F_FieldName = 'Word'"))
                 .toString(),
             QStringLiteral("(0,DejaVu Sans,15,0,0,0,-)"));
    // The menu holds three actions.
    QCOMPARE(menu->actions().size(), 3);
}

QTEST_MAIN(TestLearningWindow)
#include "tst_learningwindow.moc"
