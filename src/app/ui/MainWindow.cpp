/*
 * Builds and runs the main window: the word card and its two bars sit above a tab widget of pages,
 * most of them LazyPage holders that are built and wired through bindPage when first shown. The
 * constructor's order matters: timers first, then the widgets, then the settings (which fill
 * m_state and m_settings), then the subsystems, with auto-play before Pronunciation, and the
 * wiring last. After construction the caller hands in the data module and the speech servers,
 * which are passed on to the subsystems; the stored list opens only on the first show. Navigation
 * and the card follow m_dm->TntWord_Q, or RootWord_Q while the root page is shown, and all parts
 * share m_state. Keys and window dragging arrive through an application-wide event filter, and
 * closing writes the settings unless the word file is damaged.
 */
#include "app/ui/MainWindow.h"

#include "app/ui/LazyPage.h"

#include "common/FileLookup.h"
#include "common/Prompter.h"
#include "common/Timer.h"
#include "common/ui/FontConvert.h"
#include "common/ui/MarkupLabel.h"
#include "enrichment/ui/ImagesPage.h"
#include "enrichment/ui/RootPage.h"
#include "enrichment/ui/RootsController.h"
#include "enrichment/ui/SameRootPage.h"
#include "enrichment/ui/WebLookupControls.h"
#include "export/ui/ExportControls.h"
#include "learning/AutoPlay.h"
#include "learning/Levels.h"
#include "learning/Navigation.h"
#include "learning/WordShow.h"
#include "learning/ui/EditPage.h"
#include "learning/ui/GridPopupMenu.h"
#include "learning/ui/ListPage.h"
#include "learning/ui/NavigationBar.h"
#include "learning/ui/PropertyPage.h"
#include "learning/ui/SearchPage.h"
#include "learning/ui/WordBar.h"
#include "learning/ui/WordCardPanel.h"
#include "maintenance/ui/BatchControls.h"
#include "maintenance/ui/ExportPage.h"
#include "maintenance/ui/ListExportControls.h"
#include "maintenance/ui/MaintenanceControls.h"
#include "periphery/ui/AboutPage.h"
#include "periphery/ui/PeripheryControls.h"
#include "plan/ui/PlanControls.h"
#include "practice/ui/PracticeControls.h"
#include "settings/AppState.h"
#include "settings/IniFile.h"
#include "settings/Languages.h"
#include "settings/ui/SettingsPage.h"
#include "sound/MeaningRules.h"
#include "sound/Mp3Info.h"
#include "sound/Pronunciation.h"
#include "sound/SoundPlayer.h"
#include "sound/ui/PronunciationControls.h"
#include "sound/ui/SpeechEngineControls.h"
#include "sound/ui/VoicePage.h"
#include "store/CurrentList.h"
#include "store/Database.h"
#include "store/Dataset.h"
#include "store/GridLayouts.h"
#include "store/ListStatements.h"
#include "store/WordDataModule.h"
#include "video/ui/VideoControls.h"
#include "video/ui/VideoPage.h"

#include <QAbstractItemView>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// The settings file's name; every reader and writer here prefixes it with m_state.AppDir.
const QString kSettingsFile = QStringLiteral("Quorvel.ini");

// Tall pages scroll instead of forcing the window's height.
QWidget* scrollable(QWidget* page) {
    // The area starts under the page's parent, and setWidget then moves the page inside it, so the
    // caller must add the returned area rather than the page.
    auto* area = new QScrollArea(page->parentWidget());
    area->setObjectName(page->objectName() + QStringLiteral("_Scroll"));
    area->setWidget(page);
    // The page is stretched to the area's size; scroll bars appear only when the page needs more
    // room than the area has.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    return area;
}
} // namespace

MainWindow::MainWindow(AppState& state, Prompter& prompter, TimerFactory* timers, QWidget* parent)
    : QMainWindow(parent), m_state(state), m_prompter(prompter) {
    // With no factory given, the window makes its own and owns it; a factory that is passed in is
    // only used, and must outlive the window.
    if (!timers) {
        m_ownTimers = std::make_unique<QtTimerFactory>();
        timers = m_ownTimers.get();
    }
    // Set before buildWindow, because the card panel is built on these timers.
    m_timers = timers;
    setObjectName(QStringLiteral("ABCDFORM"));
    setWindowTitle(QStringLiteral("Quorvel4.52"));
    // All widgets have to exist before the settings are read, since ReadMainSettings loads the
    // bars, the pages and the card directly.
    buildWindow();
    m_card->clearLines();
    m_periphery = new PeripheryControls(m_state, m_prompter, this);
    // This fills m_settings and m_state, including LanguageId and the alphabet line that the next
    // steps read.
    ReadMainSettings();
    m_periphery->load(m_settings); // skins; the caption bar can go only without them
    // The language: its alphabet line (in JanWord) and its Chinese name.
    m_languageName = LanguageById(m_state.LanguageId).name;
    buildLetterMenu();
    composeListSubsystems();
    AutoPlayController::Hooks hooks;
    // The step reports whether the list actually moved: on the last of 5 records next() leaves
    // recordNo at 5, so the hook returns false.
    hooks.stepToNext = [this] {
        if (!m_dm || m_dm->TntWord_Q.isEmpty())
            return false;
        CurrentList& list = m_dm->TntWord_Q;
        const int before = list.recordNo();
        list.next();
        return list.recordNo() != before;
    };
    // This reads the Next button, which UpdateNavigationState disables once the list is at its
    // end.
    hooks.atLastWord = [this] { return !m_wordBar->Next_Btn->isEnabled(); };
    hooks.rootPageShown = [this] { return rootPageShown(); };
    // m_pronunciation is read only when the hook runs, so it can safely be created after the
    // controller.
    hooks.startWordSound = [this] { return m_pronunciation->StartWordSound(); };
    m_autoPlay = new AutoPlayController(*m_timers, m_state, hooks, this);
    // The word's sound sequence runs on auto-play's Sound_Timer and hands
    // back to it when done.
    m_pronunciation = new Pronunciation(m_state.JanWord, m_autoPlay->Sound_Timer(), this);
    m_pronunciation->setDurationFunction(
        [this](const QString& path) { return Mp3DurationMs(path, m_prompter); });
    connect(m_pronunciation, &Pronunciation::sequenceEnded, m_autoPlay,
            &AutoPlayController::soundSequenceEnded);
    // The speed combo's text is the number of seconds per word; text that is not a number gives 0.
    m_autoPlay->setSecondsPerWord(m_navBar->Speed_Cbo->currentText().toInt());
    composeMediaSubsystems();
    wireControls();
    // Made last: it needs the tab widget and the card's label. Lazy pages call m_roots->bindPage
    // only when they are built, which can happen only after construction.
    m_roots = new RootsController(
        m_state, m_prompter, m_card->Root1ShortMeanings_Lab, Word_PC,
        {[this](Dataset& d) { ShowFoundWord(d); }, [this](const QString& m) { reportError(m); }},
        this);
    // The filter is set on the whole application so that key releases reach eventFilter from
    // whichever child has focus; the destructor removes it again.
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
}

void MainWindow::buildWindow() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_upper = new QWidget(central);
    auto* upperLayout = new QVBoxLayout(m_upper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    upperLayout->setSpacing(0);
    // m_timers was set before buildWindow ran, so the card receives a valid factory.
    m_card = new WordCardPanel(*m_timers, m_upper);
    m_wordBar = new WordBar(m_upper);
    m_navBar = new NavigationBar(m_upper);
    // Stretch 1 gives the card all the extra height, while the two bars keep their natural size.
    upperLayout->addWidget(m_card, 1);
    upperLayout->addWidget(m_wordBar);
    upperLayout->addWidget(m_navBar);

    Word_PC = new QTabWidget(central);
    Word_PC->setObjectName(QStringLiteral("Word_PC"));
    // The images, voice and settings pages are built at once, because ReadMainSettings loads the
    // voice and settings pages during construction; the other tabs are lazy.
    m_imagesPage = new ImagesPage(Word_PC);
    m_voicePage = new VoicePage(Word_PC);
    m_settingsPage = new SettingsPage(Word_PC);
    m_settingsPage->setSettingsFile(m_state.AppDir + kSettingsFile);
    // Every lazy tab reports its new page to bindPage, which gives the page what it would have had
    // at start.
    auto lazy = [this](const char* name, LazyPage::Factory make) {
        auto* tab = new LazyPage(QLatin1String(name), std::move(make), Word_PC);
        connect(tab, &LazyPage::built, this, &MainWindow::bindPage);
        return tab;
    };
    m_propertyTab = lazy("Property_TS", [](QWidget* p) { return new PropertyPage(p); });
    m_sameRootTab = lazy("RootWords_TS", [](QWidget* p) { return new SameRootPage(p); });
    // The edit page is wrapped in a scroll area, so builtAs<QScrollArea> on this tab returns the
    // area, and the EditPage is that area's widget.
    m_editTab =
        lazy("Edit_TS", [this](QWidget* p) { return scrollable(new EditPage(p, &m_prompter)); });
    m_listTab = lazy("List_TS", [](QWidget* p) { return new ListPage(p); });
    // This runs on the export tab's first show, after construction, so the plan, export,
    // list-export, web-lookup, practice and batch parts all exist by then and can add their
    // buttons.
    m_exportTab = lazy("Export_TS", [this](QWidget* p) {
        auto* page = new ExportPage(p);
        // The export result editor takes any length of text.
        page->Export_RichEdit->setMaximumBlockCount(0);
        m_plan->addGroupingButton(page->Menu_Panel);
        m_export->addToExportPage(page->ExportMp3_Btn, page->Menu_Panel);
        m_listExport->attachPage(page);
        m_webLookup->addScrollPositionButton(page->Menu_Panel);
        m_practice->addButtons(page);
        m_batch->attachExportPage(page);
        return page;
    });
    m_searchTab = lazy("Search_TS", [](QWidget* p) { return new SearchPage(p); });
    m_rootTab = lazy("Root_TS", [](QWidget* p) { return new RootPage(p); });
    m_videoTab = lazy("Video_TS", [this](QWidget* p) {
        auto* page = new VideoPage(p);
        m_video->attachPage(page);
        return page;
    });
    m_aboutTab = lazy("About_TS", [](QWidget* p) { return new AboutPage(p); });
    // The order of these tabs sets the indices that the ...PageIndex constants are compared with;
    // adding or moving a tab must keep those constants in agreement.
    Word_PC->addTab(m_propertyTab, QStringLiteral("属性"));
    Word_PC->addTab(m_imagesPage, QStringLiteral("Images"));
    Word_PC->addTab(m_sameRootTab, QStringLiteral("同根词"));
    Word_PC->addTab(m_editTab, QStringLiteral("编辑"));
    Word_PC->addTab(m_listTab, QStringLiteral("列表"));
    Word_PC->addTab(m_exportTab, QStringLiteral("导出"));
    Word_PC->addTab(m_searchTab, QStringLiteral("查找"));
    Word_PC->addTab(m_rootTab, QStringLiteral("词根"));
    Word_PC->addTab(m_voicePage, QStringLiteral("语音"));
    Word_PC->addTab(m_videoTab, QStringLiteral("视频"));
    // The settings page is scrollable too, but it is wrapped here when it is added, not through a
    // lazy factory.
    Word_PC->addTab(scrollable(m_settingsPage), QStringLiteral("设置"));
    Word_PC->addTab(m_aboutTab, QStringLiteral("关于"));

    m_splitter = new QSplitter(Qt::Vertical, central);
    m_splitter->addWidget(m_upper);
    m_splitter->addWidget(Word_PC);
    // Extra height goes to the card part and the pages in the ratio 2:3.
    m_splitter->setStretchFactor(0, 2);
    m_splitter->setStretchFactor(1, 3);
    // Neither part can be dragged down to nothing; hiding the pages is left to setExtended.
    m_splitter->setChildrenCollapsible(false);
    layout->addWidget(m_splitter);
    setCentralWidget(central);
}

void MainWindow::wireControls() {
    WordBar* bar = m_wordBar;
    // Every bar button is enabled here, and Pause is turned off again just below, so auto-play
    // starts out stopped; runningChanged keeps Run and Pause opposite from then on.
    for (QToolButton* b :
         {bar->Run_Btn, bar->Pause_Btn, bar->Prior_Btn, bar->Next_Btn, bar->Help_Btn})
        b->setEnabled(true);
    bar->Pause_Btn->setEnabled(false);
    bar->JumpTo_Edt->setEnabled(true);
    bar->WordLevel_Btn->setToolTip(QStringLiteral("改变单词级别"));
    connect(bar->Run_Btn, &QToolButton::clicked, m_autoPlay, &AutoPlayController::StartAutoPlay);
    connect(bar->Pause_Btn, &QToolButton::clicked, m_autoPlay, &AutoPlayController::StopAutoPlay);
    connect(m_autoPlay, &AutoPlayController::runningChanged, this, [this](bool running) {
        m_wordBar->Run_Btn->setEnabled(!running);
        m_wordBar->Pause_Btn->setEnabled(running);
    });
    // These buttons only move the list; they do not redraw the card themselves.
    connect(bar->Next_Btn, &QToolButton::clicked, this, [this] {
        if (m_dm)
            m_dm->TntWord_Q.next();
    });
    connect(bar->Prior_Btn, &QToolButton::clicked, this, [this] {
        if (m_dm)
            m_dm->TntWord_Q.prior();
    });
    // Each click moves the current word on to the level that NextLevel gives for its present
    // level.
    connect(bar->WordLevel_Btn, &QToolButton::clicked, this,
            [this] { SetWordLevel(NextLevel(m_state.JanWord.LearnLevel)); });
    connect(bar->Help_Btn, &QToolButton::clicked, this, &MainWindow::openHelp);
    connect(bar->JumpTo_Edt, &QLineEdit::returnPressed, this, &MainWindow::jumpTo);
    bar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(bar, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { showWordBarMenu(m_wordBar->mapToGlobal(pos)); });
    // Both bars are watched so that eventFilter can drag the window by them.
    for (QWidget* w : {static_cast<QWidget*>(m_wordBar), static_cast<QWidget*>(m_navBar)})
        w->installEventFilter(this);

    NavigationBar* nav = m_navBar;
    for (QWidget* w :
         {static_cast<QWidget*>(nav->Extension_Chk), static_cast<QWidget*>(nav->Sound_Chk),
          static_cast<QWidget*>(nav->Speed_Cbo), static_cast<QWidget*>(nav->SoundTimes_Cbo)})
        w->setEnabled(true);
    // Auto-play takes the speed again each time the combo changes, in the same way the constructor
    // first set it.
    connect(nav->Speed_Cbo, &QComboBox::currentIndexChanged, this,
            [this] { m_autoPlay->setSecondsPerWord(m_navBar->Speed_Cbo->currentText().toInt()); });
    connect(nav->Extension_Chk, &QCheckBox::clicked, this, &MainWindow::setExtended);
    connect(nav->Filter_Cbo, &QComboBox::currentIndexChanged, this, &MainWindow::ApplyLevelFilter);
    connect(nav->Filter_Chk, &QCheckBox::clicked, this, &MainWindow::ApplyLevelFilter);
    // The bar widgets that PronunciationControls drives; the speed combo is shared with auto-play.
    PronunciationControls::BarControls soundBar;
    soundBar.Sound_Btn = bar->Sound_Btn;
    soundBar.MP3INFO_Btn = bar->MP3INFO_Btn;
    soundBar.Sound_Chk = nav->Sound_Chk;
    soundBar.SoundTimes_Cbo = nav->SoundTimes_Cbo;
    soundBar.Speed_Cbo = nav->Speed_Cbo;
    m_soundControls =
        new PronunciationControls(*m_pronunciation, *m_voicePage, soundBar, m_state.JanWord,
                                  m_prompter, m_state.AppDir + kSettingsFile, this);
    connect(m_soundControls, &PronunciationControls::voicePageWanted, this,
            [this] { Word_PC->setCurrentIndex(VoicePageIndex); });
    m_speechControls =
        new SpeechEngineControls(*m_voicePage, m_state, m_prompter, m_languageName, this);
    connect(nav->ShowTitle_Chk, &QCheckBox::clicked, this, &MainWindow::setTitleShown);

    connect(m_card, &WordCardPanel::menuRequested, this, &MainWindow::showCardMenu);
    connect(m_card, &WordCardPanel::optionsToggled, m_settingsPage, &SettingsPage::setCardOptions);
    // The meaning line is swapped only while the list has records, because JanWord holds a current
    // word's meanings only then.
    connect(m_settingsPage, &SettingsPage::cardOptionsChanged, this, [this](const CardOptions& o) {
        m_card->setOptions(o);
        // The meaning line shows the other meaning at once.
        if (m_dm && m_dm->TntWord_Q.recordCount() > 0)
            m_card->Meanings_Lab->setText3(o.useLocalDefinition ? m_state.JanWord.NativeMeanings
                                                                : m_state.JanWord.EnglishMeanings);
    });
    connect(m_settingsPage, &SettingsPage::cardAppearanceChanged, this,
            [this](const CardAppearance& a) {
                m_card->setAppearance(a);
                applyPageFonts(a);
            });
    // propertyPage() stays null until its tab has been shown once, so a page that is not built yet
    // is skipped here; bindPage refreshes it when it is built.
    connect(Word_PC, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == PropertyPageIndex && propertyPage() && m_dm &&
            m_dm->TntWord_Q.recordCount() > 0)
            propertyPage()->refresh();
    });
}

PropertyPage* MainWindow::propertyPage() const {
    // This never builds the page; it returns null until the tab has been shown.
    return m_propertyTab->builtAs<PropertyPage>();
}

// The card's fonts that other controls share: the word font's face on the
// jump and search edits, the root meanings font on the same-root grid, the
// phonetic font on the phonetic edit. Pages not built yet get them in
// bindPage.
void MainWindow::applyPageFonts(const CardAppearance& a) {
    // Only the font families are copied, so the jump edit keeps its own size and style.
    QFont jumpFont = m_wordBar->JumpTo_Edt->font();
    jumpFont.setFamilies(toQFont(a.word).families());
    m_wordBar->JumpTo_Edt->setFont(jumpFont);
    if (auto* s = m_searchTab->builtAs<SearchPage>())
        s->setWordFont(a.word);
    if (auto* r = m_sameRootTab->builtAs<SameRootPage>())
        r->setRootMeaningsFont(a.rootMeanings);
    // The edit tab's built widget is the scroll area that scrollable made, not the EditPage.
    if (auto* area = m_editTab->builtAs<QScrollArea>())
        static_cast<EditPage*>(area->widget())->setPhoneticFont(a.phoneticSymbol);
}

// A page built on first show gets what it would have been given at start.
void MainWindow::bindPage(QWidget* page) {
    auto report = [this](const QString& message) { reportError(message); };
    // Every built page goes to the roots and periphery controls first, whatever its type.
    m_roots->bindPage(page);
    m_periphery->bindPage(page);
    if (auto* p = qobject_cast<PropertyPage*>(page)) {
        p->setLanguageName(m_languageName);
        connect(p, &PropertyPage::levelChosen, this, &MainWindow::SetWordLevel);
        connect(p, &PropertyPage::postFailed, this, report);
        // Without a data module the page is left without a list; setDataModule gives it one later.
        if (m_dm) {
            p->setContext(m_dm->TntWord_Q, m_state, &m_dm->database());
            if (m_dm->TntWord_Q.recordCount() > 0)
                p->refresh();
        }
    } else if (auto* area = qobject_cast<QScrollArea*>(page)) {
        if (auto* e = qobject_cast<EditPage*>(area->widget())) {
            // The edit page receives the first six system list names, the search page the first
            // eight.
            e->setSystemListNames(m_systemListNames.mid(0, 6));
            e->setUserListNames({m_settings.UserListName_1, m_settings.UserListName_2,
                                 m_settings.UserListName_3, m_settings.UserListName_4});
            e->setPhoneticFont(m_settingsPage->cardAppearance().phoneticSymbol);
            connect(e, &EditPage::postFailed, this, report);
            if (m_dm)
                e->setContext(m_dm->TntWord_Q);
        }
    } else if (auto* l = qobject_cast<ListPage*>(page)) {
        l->appearance()->setServices(gridMenuServices());
        connect(l, &ListPage::levelChosen, this, &MainWindow::SetWordLevel);
        connect(l, &ListPage::filterChosen, this, &MainWindow::chooseLevelFilter);
        m_export->setGridMenuItem(l->ExportMp3_Item);
        if (m_dm)
            l->setList(m_dm->TntWord_Q);
        // The level items follow the position, count and level that the last UpdateNavigationState
        // or SetWordLevel stored.
        l->setLevelItemsEnabled(
            ComputeNavigationState(m_navPosition, m_navCount, m_navLevel).levelItemsEnabled);
        restoreGridLayouts(l);
    } else if (auto* s = qobject_cast<SearchPage*>(page)) {
        s->setSystemListNames(m_systemListNames.mid(0, 8));
        s->setLanguageName(m_languageName);
        s->setWordFont(m_settingsPage->cardAppearance().word);
        if (m_dm)
            s->setResults(m_dm->TntQuery_Q);
        // A clicked result shows the search query's current record on the card, without moving the
        // main list.
        connect(s, &SearchPage::wordClicked, this, [this] { ShowFoundWord(m_dm->TntQuery_Q); });
        // With the maintainer's tools out, a found word goes to the edit page.
        connect(s, &SearchPage::wordReleased, this, [this](const QString& word) {
            const auto* tools = m_exportTab->builtAs<ExportPage>();
            // A released word moves the main list only while the export page is built with its
            // tool panel shown; if locate finds nothing or throws, the tab stays as it was.
            if (word.isEmpty() || !m_dm || !tools || !tools->toolPanelShown())
                return;
            try {
                if (m_dm->TntWord_Q.locate(word))
                    Word_PC->setCurrentIndex(EditPageIndex);
            } catch (const SqlError&) {
                // The list stays where it was.
            }
        });
        attachGridPopupMenu(s->SearchWord_DBGrid, GridLayouts::searchGrid(), gridMenuServices());
        restoreGridLayouts(s);
    } else if (auto* r = qobject_cast<SameRootPage*>(page)) {
        if (m_dm)
            r->setDataset(m_dm->TntSameRootWord_Q);
        attachGridPopupMenu(r->SameRootWord_DBGRID, GridLayouts::sameRootGrid(),
                            gridMenuServices());
        restoreGridLayouts(r);
    }
}

void MainWindow::buildLetterMenu() {
    // One checkable item per alphabet character, in an exclusive group. For an alphabet of four
    // characters this gives "ALL" followed by the three letters, with data 1 to 4.
    PreChar_PopMenu = new QMenu(this);
    PreChar_PopMenu->setObjectName(QStringLiteral("PreChar_PopMenu"));
    auto* group = new QActionGroup(PreChar_PopMenu);
    const QString& alphabet = m_state.JanWord.Alphabet;
    for (int i = 0; i < alphabet.size(); ++i) {
        // The first character is the language's tag: it stands for every word.
        const QString letter = i == 0 ? QStringLiteral("ALL") : QString(alphabet.at(i));
        QAction* item = PreChar_PopMenu->addAction(letter);
        item->setCheckable(true);
        item->setData(i + 1);
        group->addAction(item);
        // The item's text becomes OpenWordList's source: "ALL" has more than one character and so
        // counts as a whole list, while a single letter does not.
        connect(item, &QAction::triggered, this, [this, letter] { OpenWordList(letter); });
    }
}

void MainWindow::showCardMenu(int third, const QPoint& globalPos) {
    // third picks the menu: 0 the letter menu, 1 the lesson menu, and any other value the unit
    // menu. An empty menu is not shown at all.
    QMenu* menu = third == 0 ? PreChar_PopMenu : (third == 1 ? Lesson_PopMenu : WordUnit_PopMenu);
    if (!menu->isEmpty())
        menu->popup(globalPos);
}

void MainWindow::showWordBarMenu(const QPoint& globalPos) {
    // A new menu is built on each request and deleted when it closes. First and last are enabled
    // in the same way as Prior and Next, so at the first word "第一个单词" is greyed out.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* first = menu->addAction(QStringLiteral("第一个单词"));
    first->setEnabled(m_wordBar->Prior_Btn->isEnabled());
    QAction* last = menu->addAction(QStringLiteral("最后一个单词"));
    last->setEnabled(m_wordBar->Next_Btn->isEnabled());
    connect(first, &QAction::triggered, this, [this] {
        if (m_dm)
            m_dm->TntWord_Q.first();
    });
    connect(last, &QAction::triggered, this, [this] {
        if (m_dm)
            m_dm->TntWord_Q.last();
    });
    menu->popup(globalPos);
}

void MainWindow::setDataModule(WordDataModule* dm) {
    // dm is dereferenced below without a check, so it must not be null, and the subsystems used
    // below must already exist, which the constructor guarantees.
    m_dm = dm;
    // The lists the root page looks in, as the settings file names them.
    dm->setRootListCondition(BuildRootListCondition(m_settings.RootWordList));
    connect(dm, &WordDataModule::currentWordScrolled, this, &MainWindow::ShowCurrentWord);
    connect(dm, &WordDataModule::rootWordScrolled, this, &MainWindow::ShowRootWord);
    connect(&dm->TntWord_Q, &CurrentList::postFailed, this, &MainWindow::reportError);
    // Pages that are already built get the list now; pages built later get it in bindPage.
    if (auto* l = m_listTab->builtAs<ListPage>())
        l->setList(dm->TntWord_Q);
    if (auto* p = propertyPage())
        p->setContext(dm->TntWord_Q, m_state, &dm->database());
    if (auto* area = m_editTab->builtAs<QScrollArea>())
        static_cast<EditPage*>(area->widget())->setContext(dm->TntWord_Q);
    m_speechControls->setList(&dm->TntWord_Q);
    m_plan->setDataModule(dm);
    m_export->setList(&dm->TntWord_Q);
    m_maintenance->setDataModule(dm);
    m_webLookup->setList(&dm->TntWord_Q);
    m_practice->setDataModule(dm);
    m_roots->setDataModule(dm);
}

void MainWindow::setSpeechServers(SpeechServer* wordSpeech, SpeechServer* meaningSpeech) {
    // The window only keeps these pointers and passes the same pair on to pronunciation, speech
    // controls, plan and export.
    m_wordSpeech = wordSpeech;
    m_meaningSpeech = meaningSpeech;
    m_pronunciation->setSpeech(wordSpeech, meaningSpeech);
    m_speechControls->setSpeechServers(wordSpeech, meaningSpeech);
    m_plan->setSpeechServers(wordSpeech, meaningSpeech);
    m_export->setSpeechServers(wordSpeech, meaningSpeech);
}

bool MainWindow::rootPageShown() const {
    // While this is true, navigation follows RootWord_Q instead of the main list, and
    // RenderWordCard skips the web lookup and the property page.
    return Word_PC->currentIndex() == RootPageIndex;
}

void MainWindow::abandon() {
    // Once this is set, databaseDamaged stays true, so closeEvent writes no settings and posts
    // nothing.
    m_abandoned = true;
    m_autoPlay->StopAutoPlay();
    // What was typed into the current word cannot be stored any more.
    if (m_dm)
        m_dm->TntWord_Q.cancel();
}

bool MainWindow::databaseDamaged() const {
    return m_abandoned || (m_dm && m_dm->isConnected() && m_dm->database().damaged());
}

void MainWindow::OpenWordList(const QString& source) {
    // The caption and auto-play are updated even when no database is connected, before the early
    // return below.
    UpdateCaption();
    m_autoPlay->listOpened();
    if (!m_dm || !m_dm->isConnected())
        return;
    if (BuildListCondition(m_state.WordListIndex).isEmpty()) {
        // A list index no list has (a hand-edited or newer settings file):
        // say so once and show no words rather than a statement that fails.
        m_state.JanWord.ListCondition = BuildListCondition(-1);
        // The same bad index is reported only once; a different bad index is reported again.
        if (m_reportedListIndex != m_state.WordListIndex) {
            m_reportedListIndex = m_state.WordListIndex;
            m_prompter.information(QStringLiteral("提示"),
                                   QStringLiteral("没有序号为 %1 的单词列表，打开的是空列表。")
                                       .arg(m_state.WordListIndex));
        }
    }
    // A whole list: the unit menu for today's plan day and the lessons of
    // this list.
    if (source.size() >= 2)
        m_plan->rebuildMenus();
    // On a failed open the error is shown and the bars are brought up to date, but the card is not
    // drawn.
    try {
        // A whole text-file list is the file's lines, not a list of Words.
        if (m_state.StyleType == 2 && source.size() >= 2)
            m_plan->openWholeTextList();
        else
            OpenCurrentListStatement(m_state, m_dm->TntWord_Q, source);
    } catch (const SqlError& e) {
        reportError(e.message());
        UpdateNavigationState();
        return;
    }
    showOpenedList();
}

void MainWindow::showOpenedList() {
    // With records the current word is shown and Run enabled; with an empty or closed list only
    // the bars are updated.
    if (m_dm && m_dm->TntWord_Q.isActive() && m_dm->TntWord_Q.recordCount() > 0) {
        ShowCurrentWord();
        m_wordBar->Run_Btn->setEnabled(true);
    } else {
        UpdateNavigationState();
    }
}

void MainWindow::UpdateNavigationState() {
    // The figures come from the main list unless the root page is shown; when the root list is not
    // active there, the figures stored last time are kept.
    if (m_dm && !rootPageShown()) {
        m_navCount = m_dm->TntWord_Q.recordCount();
        m_navPosition = m_dm->TntWord_Q.recordNo();
        // Only the first letter of LearnLevel counts: a level stored as "B2" gives "B".
        m_navLevel =
            m_navCount > 0 ? m_dm->TntWord_Q.text(QStringLiteral("LearnLevel")).left(1) : QString();
    } else if (m_dm && m_dm->RootWord_Q.isActive()) {
        // The root page steps through its own word list.
        m_navCount = m_dm->RootWord_Q.recordCount();
        m_navPosition = m_dm->RootWord_Q.recordNo();
        m_navLevel = m_dm->RootWord_Q.text(QStringLiteral("LearnLevel")).left(1);
    }
    const int count = m_navCount;
    const NavigationState s = ComputeNavigationState(m_navPosition, count, m_navLevel);
    m_navBar->WordIndex_Lab->setText(s.label);
    m_wordBar->Prior_Btn->setEnabled(s.priorEnabled);
    m_wordBar->Next_Btn->setEnabled(s.nextEnabled);
    m_wordBar->WordLevel_Btn->setEnabled(s.wordButtonsEnabled);
    m_wordBar->MMyNote_Btn->setEnabled(s.wordButtonsEnabled);
    if (auto* l = m_listTab->builtAs<ListPage>())
        l->setLevelItemsEnabled(s.levelItemsEnabled);
    // The flag is only ever set here, never cleared: one non-empty list is enough to keep it on.
    if (count > 0)
        m_state.ScrollDisplayEnabled = true;
    // The card is cleared at the end, so ShowCurrentWord and ShowRootWord, which call this first,
    // draw it again afterwards.
    m_card->clearLines();
}

void MainWindow::ShowCurrentWord() {
    // Navigation is updated first, even when there is no word to show, so the bars match an empty
    // list.
    UpdateNavigationState();
    if (!m_dm)
        return;
    CurrentList& list = m_dm->TntWord_Q;
    if (!list.isActive() || list.isEmpty())
        return;
    // While the root page is shown the main list's word stops auto-play.
    if (rootPageShown())
        m_autoPlay->StopAutoPlay();
    // JanWord is filled before counting and drawing, and both of those read it.
    FillJanWord(list, m_state, m_voicePage->CheckBox7->isChecked());
    CountShowing(list);
    RenderWordCard();
}

void MainWindow::ShowRootWord() {
    // The card is cleared first, so an empty root list leaves it blank without touching
    // navigation.
    m_card->clearLines();
    if (!m_dm || m_dm->RootWord_Q.isEmpty())
        return;
    UpdateNavigationState();
    FillJanWordFromRootWord(m_dm->RootWord_Q, m_state);
    RenderWordCard();
}

void MainWindow::ShowFoundWord(Dataset& dataset) {
    // This works for any active dataset, such as the search query or the same-root list;
    // navigation is not updated and nothing is counted, but the word is pronounced.
    if (!dataset.isActive())
        return;
    m_card->clearLines();
    FillJanWordFromFoundWord(dataset, m_state);
    m_card->RenderWordCard(m_state.JanWord, m_state.LanguageId);
    SetWordLevelFrame(m_state.JanWord.LearnLevel);
    m_pronunciation->PronounceFoundWord();
    m_roots->foundWordShown();
}

void MainWindow::RenderWordCard() {
    m_card->RenderWordCard(m_state.JanWord, m_state.LanguageId);
    SetWordLevelFrame(m_state.JanWord.LearnLevel);
    // Auto-play and the roots are told on every draw; the web lookup and the property page are
    // told only when the root page is not shown.
    m_autoPlay->wordShown();
    m_roots->wordShown(rootPageShown());
    if (rootPageShown())
        return;
    m_webLookup->wordShown();
    if (Word_PC->currentIndex() == PropertyPageIndex && propertyPage())
        propertyPage()->refresh();
}

void MainWindow::SetWordLevelFrame(const QString& level) {
    m_card->SetWordLevelFrame(level);
    // The level's colour goes on the level button's text as well as on the card's frame.
    QPalette p = m_wordBar->WordLevel_Btn->palette();
    p.setColor(QPalette::ButtonText, toQColor(LevelColor(level)));
    m_wordBar->WordLevel_Btn->setPalette(p);
}

void MainWindow::SetWordLevel(const QString& level) {
    if (!m_dm || !m_dm->TntWord_Q.isActive() || m_dm->TntWord_Q.isEmpty())
        return;
    // The :: calls the free function of the same name, not this method. m_effects may still be
    // null, and then no sound plays.
    if (!::SetWordLevel(m_dm->TntWord_Q, m_state, level)) {
        if (m_effects)
            m_effects->playEffect(QStringLiteral("BSound.wav"));
        return;
    }
    if (m_effects)
        m_effects->playEffect(QStringLiteral("SetLearnLevel.wav"));
    SetWordLevelFrame(level);
    // The menu offers the other two levels now.
    m_navLevel = level;
    if (auto* l = m_listTab->builtAs<ListPage>())
        l->setLevelItemsEnabled(
            ComputeNavigationState(m_navPosition, m_navCount, level).levelItemsEnabled);
}

void MainWindow::ApplyLevelFilter() {
    if (!m_dm || !m_dm->isConnected())
        return;
    try {
        ::ApplyLevelFilter(m_dm->TntWord_Q, m_state, m_navBar->Filter_Chk->isChecked(),
                           m_navBar->Filter_Cbo->currentIndex(), [this] { ShowCurrentWord(); });
    } catch (const SqlError&) {
        // A filter that fails leaves the list as it was, without a message.
    }
}

void MainWindow::chooseLevelFilter(int tag) {
    // The combo's signals are blocked so that changing it does not set off a second filter run;
    // the single ApplyLevelFilter below runs after both changes. When the choice turns the filter
    // off, the combo keeps its item.
    const LevelFilterChoice choice = LevelFilterMenuChoice(tag);
    {
        const QSignalBlocker box(m_navBar->Filter_Cbo);
        m_navBar->Filter_Chk->setChecked(choice.on);
        if (choice.on)
            m_navBar->Filter_Cbo->setCurrentIndex(choice.item);
    }
    ApplyLevelFilter();
}

GridMenuServices MainWindow::gridMenuServices() {
    GridMenuServices services;
    // The database is looked up on each call, so a grid menu used while disconnected receives null
    // rather than a stale pointer.
    services.database = [this]() -> Database* {
        return m_dm && m_dm->isConnected() ? &m_dm->database() : nullptr;
    };
    services.prompter = &m_prompter;
    services.reportError = [this](const QString& message) { reportError(message); };
    return services;
}

void MainWindow::restoreGridLayouts(QWidget* root) {
    // Grids are found by object name anywhere under root: this is called with the whole window at
    // show and with each page as it is built. Without a connected database the grids stay as
    // built.
    for (const QString& name :
         {GridLayouts::wordListGrid(), GridLayouts::sameRootGrid(), GridLayouts::searchGrid()}) {
        for (QTableView* grid : root->findChildren<QTableView*>(name)) {
            if (m_dm && m_dm->isConnected())
                restoreGridLayout(grid, name, m_dm->database(), m_languageName);
        }
    }
    // The same-root grid lists root meanings at the size the learner chose
    // for them.
    if (auto* r = m_sameRootTab->builtAs<SameRootPage>())
        r->setRootMeaningsFont(m_settingsPage->cardAppearance().rootMeanings);
}

void MainWindow::jumpTo() {
    // The text is either a record number or a word prefix. A number outside the list makes moveTo
    // return false and is reported; a prefix that is not found is not reported.
    const JumpTarget target = ParseJump(m_wordBar->JumpTo_Edt->text());
    bool ok = m_dm && m_dm->TntWord_Q.isActive();
    try {
        if (ok && target.byNumber)
            ok = m_dm->TntWord_Q.moveTo(target.number);
        else if (ok)
            m_dm->TntWord_Q.locate(target.prefix); // no such word: the position stays
    } catch (const SqlError&) {
        ok = false;
    }
    // Focus leaves the jump edit, so Space and the keypad keys act on the window again instead of
    // being kept by an edit control.
    m_navBar->Sound_Chk->setFocus();
    // When the file is damaged, the damage box has already said enough.
    if (!ok && !databaseDamaged())
        m_prompter.information(QStringLiteral("提示"),
                               QStringLiteral("操作错误! 单词库还没有打开呢?     "));
}

void MainWindow::copyWordToClipboard() {
    QApplication::clipboard()->setText(m_state.JanWord.Word);
}

void MainWindow::openHelp() {
    // HELP.CHM is looked for first, then HELP.htm, with any letter case; if neither is found or
    // opens, the error names the CHM path.
    QString help = findFileNoCase(m_state.AppDir + QStringLiteral("HELP/HELP.CHM"));
    if (help.isEmpty())
        help = findFileNoCase(m_state.AppDir + QStringLiteral("HELP/HELP.htm"));
    if (help.isEmpty() || !QDesktopServices::openUrl(QUrl::fromLocalFile(help)))
        m_prompter.error(QStringLiteral("错误"), m_state.AppDir + QStringLiteral("HELP/HELP.CHM"));
}

void MainWindow::setExtended(bool extended) {
    if (extended) {
        Word_PC->show();
        resize(width(), 800);
    } else {
        // Only the card and its bars remain: the pages go, and with them
        // their minimum height.
        const int upper = m_upper->height();
        Word_PC->hide();
        resize(width(), upper + m_splitter->handleWidth() + 3);
    }
}

void MainWindow::setTitleShown(bool shown) {
    const bool visible = isVisible();
    // Changing a window flag hides a visible window, so it is shown again; that show is not
    // spontaneous and runs runShowSteps once more.
    setWindowFlag(Qt::FramelessWindowHint, !shown);
    if (visible)
        show();
}

bool MainWindow::focusInEditControl() const {
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return false;
    const QString name = focus->objectName();
    // Edit controls are recognised by class or by name: a combo box named "Edit_Cbo" also counts.
    return qobject_cast<QLineEdit*>(focus) || qobject_cast<QTextEdit*>(focus) ||
           qobject_cast<QPlainTextEdit*>(focus) || name.contains(QLatin1String("Edit")) ||
           name.contains(QLatin1String("Edt"));
}

bool MainWindow::isWindowKey(int key, Qt::KeyboardModifiers modifiers) {
    // Space always counts; digits 0 to 3, plus and minus count only when they come from the
    // keypad.
    if (key == Qt::Key_Space)
        return true;
    if (!(modifiers & Qt::KeypadModifier))
        return false;
    switch (key) {
    case Qt::Key_0:
    case Qt::Key_1:
    case Qt::Key_2:
    case Qt::Key_3:
    case Qt::Key_Plus:
    case Qt::Key_Minus:
        return true;
    default:
        return false;
    }
}

bool MainWindow::handleKey(int key, Qt::KeyboardModifiers modifiers) {
    // The function keys act even inside edit controls; Space and the keypad keys act only outside
    // them. The return value says whether the key was used.
    const bool keypad = modifiers & Qt::KeypadModifier;
    switch (key) {
    case Qt::Key_F2:
        copyWordToClipboard();
        return true;
    case Qt::Key_F5:
        if (m_wordBar->Run_Btn->isEnabled())
            m_autoPlay->StartAutoPlay();
        return true;
    case Qt::Key_F6:
        if (m_wordBar->Pause_Btn->isEnabled())
            m_autoPlay->StopAutoPlay();
        return true;
    case Qt::Key_F9:
        m_plan->SelectWords_BtnClick();
        return true;
    case Qt::Key_F10:
        m_soundControls->playWord();
        return true;
    default:
        break;
    }
    if (focusInEditControl())
        return false;
    // Space stops auto-play while it runs, otherwise starts it if Run is enabled.
    if (key == Qt::Key_Space) {
        if (m_wordBar->Pause_Btn->isEnabled())
            m_autoPlay->StopAutoPlay();
        else if (m_wordBar->Run_Btn->isEnabled())
            m_autoPlay->StartAutoPlay();
        return true;
    }
    if (!keypad)
        return false;
    switch (key) {
    case Qt::Key_0:
        m_soundControls->playWord();
        return true;
    case Qt::Key_1:
        SetWordLevel(QStringLiteral("A"));
        return true;
    case Qt::Key_2:
        SetWordLevel(QStringLiteral("B"));
        return true;
    case Qt::Key_3:
        SetWordLevel(QStringLiteral("C"));
        return true;
    case Qt::Key_Plus:
        if (m_dm)
            m_dm->TntWord_Q.next();
        return true;
    case Qt::Key_Minus:
        if (m_dm)
            m_dm->TntWord_Q.prior();
        return true;
    default:
        return false;
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyRelease: {
        auto* widget = qobject_cast<QWidget*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        // Keys act when released anywhere in this window, once per release.
        if (widget && widget->window() == this && widget == QApplication::focusWidget() &&
            !key->isAutoRepeat())
            handleKey(key->key(), key->modifiers());
        else if (watched == this && !QApplication::focusWidget() && !key->isAutoRepeat())
            handleKey(key->key(), key->modifiers());
        break;
    }
    case QEvent::KeyPress: {
        // Space and the window's keypad keys are taken from the focused
        // control, except in edit controls. Other keys with the keypad flag
        // stay with the control: on macOS even the arrow keys carry it.
        auto* widget = qobject_cast<QWidget*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        // The press is swallowed, so the control never sees these keys, while the release still
        // reaches handleKey.
        if (widget && widget->window() == this && isWindowKey(key->key(), key->modifiers()) &&
            !focusInEditControl())
            return true;
        break;
    }
    case QEvent::MouseButtonDblClick:
        // Seen once, as the application's event: a filter on the label as
        // well would toggle the panels back at once.
        if (watched == m_wordBar->Jumpto_Lab)
            m_exportTab->pageAs<ExportPage>()->toggleToolPanels();
        break;
    case QEvent::MouseButtonPress:
        if (watched == m_wordBar || watched == m_navBar) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                // The bars move the window, which may have no caption bar.
                m_dragging = true;
                // The offset is taken from the frame's corner, so the window keeps its position
                // under the pointer while it is dragged.
                m_dragOffset = mouse->globalPosition().toPoint() - frameGeometry().topLeft();
            }
        }
        break;
    case QEvent::MouseMove:
        if (m_dragging && (watched == m_wordBar || watched == m_navBar))
            move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - m_dragOffset);
        break;
    case QEvent::MouseButtonRelease:
        // Any button release anywhere ends a drag.
        m_dragging = false;
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::openStoredList() {
    // A plan asks first (the review window) and opens today's unit on OK.
    if (m_state.StyleType == 1 && m_plan->openPlanAtStart([this] { locateLastWord(); }))
        return;
    OpenWordList(m_state.StyleType == 2 ? QStringLiteral("WordTextFile") : QStringLiteral("Words"));
    locateLastWord();
}

void MainWindow::locateLastWord() {
    // Nothing happens without an open list and a stored last word.
    if (m_dm && m_dm->TntWord_Q.isActive() && !m_settings.LastWord.isEmpty()) {
        try {
            m_dm->TntWord_Q.locate(m_settings.LastWord);
        } catch (const SqlError&) {
            // The list stays on its first word.
        }
    }
}

void MainWindow::ReadMainSettings() {
    IniFile ini(m_state.AppDir + kSettingsFile);
    ::ReadMainSettings(ini, m_state.AppDir, m_settings, m_prompter);
    applyToState(m_settings, m_state);
    // The extra list condition goes into the list statement: only the
    // filters the list dialog makes are taken from a file anyone can edit.
    AcceptRestoredListCondition(m_state);

    resize(m_settings.Width, m_settings.Height);
    move(m_settings.Left, m_settings.Top);
    m_navBar->load(m_settings);
    // A window stored too low for its pages starts with the card alone.
    Word_PC->setVisible(m_settings.Extension);
    m_voicePage->load(m_settings);
    // The settings page is loaded before the card takes its appearance and options from it.
    m_settingsPage->load(m_settings);
    m_card->setAppearance(m_settingsPage->cardAppearance());
    m_card->setOptions(m_settingsPage->cardOptions());
    applyPageFonts(m_settingsPage->cardAppearance());
}

void MainWindow::SaveMainSettings() {
    // The copy starts from the values that were read, so keys that no part stores are written back
    // unchanged.
    MainSettings s = m_settings;
    collectFromState(m_state, s);
    s.ActivePage = Word_PC->currentIndex();
    // Position of the frame, size of the window's inside: what move() and
    // resize() took at start, so the bounds come back as they were.
    const bool normal = !isMaximized() && !isMinimized() && !isFullScreen();
    // For a maximised window the size saved is the one it returns to when restored.
    const QSize size = normal ? this->size() : normalGeometry().size();
    const QPoint topLeft = normal ? pos() : normalGeometry().topLeft();
    s.Width = size.width();
    s.Height = size.height();
    s.Top = topLeft.y();
    s.Left = topLeft.x();
    m_navBar->store(s);
    s.CurrentRequestURLIndex = m_webLookup->favouriteIndex();
    m_voicePage->store(s);
    m_settingsPage->store(s);
    m_periphery->store(s);
    IniFile ini(m_state.AppDir + kSettingsFile);
    // Write errors at exit are ignored: closing must not fail.
    ::SaveMainSettings(ini, s);
}

void MainWindow::UpdateCaption() {
    // The caption names the open list; it replaces the constructor's title whenever a list opens
    // and on every show.
    setWindowTitle(QStringLiteral("澜舟 V4.59") + QStringLiteral(" --《") + m_state.WordListName +
                   QStringLiteral(" 》"));
}

void MainWindow::applyLanguageCaptions() {
    const QString& l = m_languageName;
    // Only built pages get the name here; the property and search pages built later get it in
    // bindPage.
    if (auto* s = m_searchTab->builtAs<SearchPage>())
        s->setLanguageName(l);
    if (auto* p = propertyPage())
        p->setLanguageName(l);
    m_voicePage->setLanguageName(l);
    m_speechControls->setLanguageName(l);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Shows from the window system, such as restoring from minimised, skip these steps; shows made
    // by the program, including the one in setTitleShown, run them.
    if (!event->spontaneous())
        runShowSteps();
}

void MainWindow::runShowSteps() {
    UpdateCaption();
    applyLanguageCaptions();
    restoreGridLayouts(this);
    // A stored picture page opens the list page instead.
    int page = m_settings.ActivePage;
    // A stored index outside the tab range leaves the current tab as it is.
    if (page == ImagesPageIndex)
        page = ListPageIndex;
    if (page >= 0 && page < Word_PC->count())
        Word_PC->setCurrentIndex(page);

    // The rules that shorten spoken meanings, for the studied language.
    LoadMeaningRules(m_state.AppDir, LanguageById(m_state.LanguageId).section,
                     m_pronunciation->meaningRules());

    IniFile ini(m_state.AppDir + kSettingsFile);
    m_systemListNames = ReadSysWordList(ini);
    if (auto* area = m_editTab->builtAs<QScrollArea>())
        static_cast<EditPage*>(area->widget())->setSystemListNames(m_systemListNames.mid(0, 6));
    if (auto* s = m_searchTab->builtAs<SearchPage>())
        s->setSystemListNames(m_systemListNames.mid(0, 8));

    // The list keeps the statement it has; the first show replaces it with
    // the stored list just below, so it is not run twice.
    if (m_state.FirstShowDone && m_dm && m_dm->isConnected() && !m_dm->TntWord_Q.isActive()) {
        try {
            m_dm->TntWord_Q.open();
        } catch (const SqlError& e) {
            reportError(e.message());
        }
    }
    m_wordBar->JumpTo_Edt->setText(m_settings.LastWord);
    // FirstShowDone makes this block run only once, even though runShowSteps runs on every
    // non-spontaneous show.
    if (!m_state.FirstShowDone) {
        m_periphery->showTipAtStart(); // at start only, not after a screen clipping
        m_state.FirstShowDone = true;
        openStoredList();
        // The stored list is already open when this is emitted; the caller's exit-after timer
        // starts from here.
        Q_EMIT firstShowCompleted();
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A dialog still asking is answered Cancel.
    m_plan->closeWindows();
    m_autoPlay->StopAutoPlay();
    // A speech-file run stops after the word it is rendering.
    m_speechControls->shutdown();
    if (databaseDamaged()) {
        // Nothing is written to or about a damaged word file.
        if (m_dm)
            m_dm->TntWord_Q.cancel();
        QMainWindow::closeEvent(event);
        return;
    }
    // Whatever was typed into the current word is kept.
    if (m_dm && m_dm->TntWord_Q.state() == CurrentList::State::Edit) {
        try {
            // A failed post throws away the typed changes, so closing still goes on and the
            // settings are still written.
            m_dm->TntWord_Q.post();
        } catch (const SqlError&) {
            m_dm->TntWord_Q.cancel();
        }
    }
    SaveMainSettings();
    QMainWindow::closeEvent(event);
}
