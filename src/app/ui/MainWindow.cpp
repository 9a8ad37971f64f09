#include "app/ui/MainWindow.h"

#include "common/Prompter.h"

#include "enrichment/ui/ImagesPage.h"
#include "enrichment/ui/RootPage.h"
#include "enrichment/ui/SameRootPage.h"
#include "learning/ui/EditPage.h"
#include "learning/ui/ListPage.h"
#include "learning/ui/NavigationBar.h"
#include "learning/ui/PropertyPage.h"
#include "learning/ui/SearchPage.h"
#include "learning/ui/WordBar.h"
#include "learning/ui/WordCardPanel.h"
#include "maintenance/ui/ExportPage.h"
#include "periphery/ui/AboutPage.h"
#include "settings/AppState.h"
#include "settings/IniFile.h"
#include "settings/Languages.h"
#include "settings/ui/FontConvert.h"
#include "settings/ui/SettingsPage.h"
#include "sound/ui/VoicePage.h"
#include "store/CurrentList.h"
#include "store/Database.h"
#include "store/ListStatements.h"
#include "store/WordDataModule.h"
#include "video/ui/VideoPage.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
const QString kSettingsFile = QStringLiteral("Quorvel.ini");

// Tall pages scroll instead of forcing the window's height.
QWidget* scrollable(QWidget* page) {
    auto* area = new QScrollArea(page->parentWidget());
    area->setObjectName(page->objectName() + QStringLiteral("_Scroll"));
    area->setWidget(page);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    return area;
}
} // namespace

MainWindow::MainWindow(AppState& state, Prompter& prompter, QWidget* parent)
    : QMainWindow(parent), m_state(state), m_prompter(prompter) {
    setObjectName(QStringLiteral("ABCDFORM"));
    setWindowTitle(QStringLiteral("Quorvel4.52"));
    buildWindow();
    // The export result editor takes any length of text.
    m_exportPage->Result_Mmo->setMaximumBlockCount(0);
    m_card->clearLines();
    ReadMainSettings();
    m_navBar->ShowTitle_Chk->setEnabled(false);
    // The language: its alphabet line (in JanWord) and its Chinese name.
    m_languageName = LanguageById(m_state.LanguageId).name;
    buildLetterMenu();
    Lesson_PopMenu = new QMenu(this);
    Lesson_PopMenu->setObjectName(QStringLiteral("Lesson_PopMenu"));
    WordUnit_PopMenu = new QMenu(this);
    WordUnit_PopMenu->setObjectName(QStringLiteral("WordUnit_PopMenu"));
    connect(m_card, &WordCardPanel::menuRequested, this, &MainWindow::showCardMenu);
}

void MainWindow::buildLetterMenu() {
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
        connect(item, &QAction::triggered, this, [this, letter] { OpenWordList(letter); });
    }
}

void MainWindow::showCardMenu(int third, const QPoint& globalPos) {
    QMenu* menu = third == 0 ? PreChar_PopMenu : (third == 1 ? Lesson_PopMenu : WordUnit_PopMenu);
    if (!menu->isEmpty())
        menu->popup(globalPos);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildWindow() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* upper = new QWidget(central);
    auto* upperLayout = new QVBoxLayout(upper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    upperLayout->setSpacing(0);
    m_card = new WordCardPanel(upper);
    m_wordBar = new WordBar(upper);
    m_navBar = new NavigationBar(upper);
    upperLayout->addWidget(m_card, 1);
    upperLayout->addWidget(m_wordBar);
    upperLayout->addWidget(m_navBar);

    Word_PC = new QTabWidget(central);
    Word_PC->setObjectName(QStringLiteral("Word_PC"));
    m_propertyPage = new PropertyPage(Word_PC);
    m_imagesPage = new ImagesPage(Word_PC);
    m_sameRootPage = new SameRootPage(Word_PC);
    m_editPage = new EditPage(Word_PC);
    m_listPage = new ListPage(Word_PC);
    m_exportPage = new ExportPage(Word_PC);
    m_searchPage = new SearchPage(Word_PC);
    m_rootPage = new RootPage(Word_PC);
    m_voicePage = new VoicePage(Word_PC);
    m_videoPage = new VideoPage(Word_PC);
    m_settingsPage = new SettingsPage(Word_PC);
    m_aboutPage = new AboutPage(Word_PC);
    Word_PC->addTab(m_propertyPage, QStringLiteral("属性"));
    Word_PC->addTab(m_imagesPage, QStringLiteral("Images"));
    Word_PC->addTab(m_sameRootPage, QStringLiteral("同根词"));
    Word_PC->addTab(scrollable(m_editPage), QStringLiteral("编辑"));
    Word_PC->addTab(m_listPage, QStringLiteral("列表"));
    Word_PC->addTab(m_exportPage, QStringLiteral("导出"));
    Word_PC->addTab(m_searchPage, QStringLiteral("查找"));
    Word_PC->addTab(m_rootPage, QStringLiteral("词根"));
    Word_PC->addTab(m_voicePage, QStringLiteral("语音"));
    Word_PC->addTab(m_videoPage, QStringLiteral("视频"));
    Word_PC->addTab(scrollable(m_settingsPage), QStringLiteral("设置"));
    Word_PC->addTab(m_aboutPage, QStringLiteral("关于"));

    m_splitter = new QSplitter(Qt::Vertical, central);
    m_splitter->addWidget(upper);
    m_splitter->addWidget(Word_PC);
    m_splitter->setStretchFactor(0, 2);
    m_splitter->setStretchFactor(1, 3);
    layout->addWidget(m_splitter);
    setCentralWidget(central);
}

void MainWindow::setDataModule(WordDataModule* dm) {
    m_dm = dm;
    m_listPage->setList(dm->TntWord_Q);
    connect(dm, &WordDataModule::currentWordScrolled, this, &MainWindow::ShowCurrentWord);
}

void MainWindow::OpenWordList(const QString& source) {
    UpdateCaption();
    if (!m_dm || !m_dm->isConnected())
        return;
    try {
        // Text-file lists and study-plan units open as the whole list of the
        // stored list index until those sources exist.
        OpenCurrentListStatement(m_state, m_dm->TntWord_Q, source);
    } catch (const SqlError& e) {
        m_prompter.error(QStringLiteral("错误"), e.message());
        UpdateNavigationState();
        return;
    }
    if (m_dm->TntWord_Q.recordCount() > 0)
        ShowCurrentWord();
    else
        UpdateNavigationState();
}

void MainWindow::UpdateNavigationState() {
    const int count = m_dm ? m_dm->TntWord_Q.recordCount() : 0;
    const int position = m_dm ? m_dm->TntWord_Q.recordNo() : 0;
    if (count < 1) {
        m_navBar->WordIndex_Lab->setText(QString::asprintf("%d of %d = %.2f%s ", 0, 0, 0.0, "%"));
    } else {
        m_navBar->WordIndex_Lab->setText(QString::asprintf("%d of %d = %.2f%s ", position, count,
                                                           position * 100.0 / count, "%"));
        m_state.ScrollDisplayEnabled = true;
    }
    m_card->clearLines();
}

void MainWindow::ShowCurrentWord() {
    UpdateNavigationState();
    CurrentList& list = m_dm->TntWord_Q;
    if (!list.isActive() || list.isEmpty())
        return;
    TJanWord& jan = m_state.JanWord;
    jan.Word = list.text(QStringLiteral("Word")).trimmed();
    jan.PhoneticSymbol = list.text(QStringLiteral("PhoneticSymbol")).trimmed();
    jan.WordSex = list.text(QStringLiteral("WordSex")).trimmed();
    jan.NativeMeanings = list.text(QStringLiteral("NativeMeanings")).trimmed();
    jan.EnglishMeanings = list.text(QStringLiteral("EnglishMeanings")).trimmed();
    m_card->PhoneticSymbol_Lab->setText(jan.PhoneticSymbol);
    m_card->RichWord_Lab->setText(jan.Word);
    m_card->Meanings_Lab->setText(jan.NativeMeanings);
}

void MainWindow::openStoredList() {
    // Study-plan units and text-file lists open as the whole list until
    // those sources exist.
    OpenWordList(QStringLiteral("Words"));
    if (m_dm && m_dm->TntWord_Q.isActive() && !m_settings.LastWord.isEmpty())
        m_dm->TntWord_Q.locate(m_settings.LastWord);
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
    m_imagesPage->load(m_settings);
    m_voicePage->load(m_settings);
    m_settingsPage->load(m_settings);
    m_card->setBackgroundColor(toQColor(m_settings.WordBackgroundColor));
    // The word font's face is also the jump edit's.
    QFont jumpFont = m_wordBar->JumpTo_Edt->font();
    jumpFont.setFamilies(toQFont(m_settings.WordFont).families());
    m_wordBar->JumpTo_Edt->setFont(jumpFont);
    m_editPage->setUserListNames({m_settings.UserListName_1, m_settings.UserListName_2,
                                  m_settings.UserListName_3, m_settings.UserListName_4});
}

void MainWindow::SaveMainSettings() {
    MainSettings s = m_settings;
    collectFromState(m_state, s);
    s.ActivePage = Word_PC->currentIndex();
    // Position of the frame, size of the window's inside: what move() and
    // resize() took at start, so the bounds come back as they were.
    const bool normal = !isMaximized() && !isMinimized() && !isFullScreen();
    const QSize size = normal ? this->size() : normalGeometry().size();
    const QPoint topLeft = normal ? pos() : normalGeometry().topLeft();
    s.Width = size.width();
    s.Height = size.height();
    s.Top = topLeft.y();
    s.Left = topLeft.x();
    m_navBar->store(s);
    m_imagesPage->store(s);
    m_voicePage->store(s);
    m_settingsPage->store(s);
    IniFile ini(m_state.AppDir + kSettingsFile);
    // Write errors at exit are ignored: closing must not fail.
    ::SaveMainSettings(ini, s);
}

void MainWindow::UpdateCaption() {
    setWindowTitle(QStringLiteral("澜舟 V4.59") + QStringLiteral(" --《") + m_state.WordListName +
                   QStringLiteral(" 》"));
}

void MainWindow::applyLanguageCaptions() {
    const QString& l = m_languageName;
    m_searchPage->setLanguageName(l);
    m_propertyPage->setLanguageName(l);
    m_voicePage->setLanguageName(l);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        runShowSteps();
}

void MainWindow::runShowSteps() {
    UpdateCaption();
    applyLanguageCaptions();
    // A stored picture page opens the list page instead.
    int page = m_settings.ActivePage;
    if (page == ImagesPageIndex)
        page = ListPageIndex;
    if (page >= 0 && page < Word_PC->count())
        Word_PC->setCurrentIndex(page);

    IniFile ini(m_state.AppDir + kSettingsFile);
    const QStringList lists = ReadSysWordList(ini);
    m_editPage->setSystemListNames(lists.mid(0, 6));
    m_searchPage->setSystemListNames(lists.mid(0, 8));

    if (m_dm && m_dm->isConnected() && !m_dm->TntWord_Q.isActive()) {
        try {
            m_dm->TntWord_Q.open();
        } catch (const SqlError&) {
            // The first list opening below replaces the statement anyway.
        }
    }
    m_wordBar->JumpTo_Edt->setText(m_settings.LastWord);
    if (!m_state.FirstShowDone) {
        m_state.FirstShowDone = true;
        openStoredList();
        Q_EMIT firstShowCompleted();
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    SaveMainSettings();
    QMainWindow::closeEvent(event);
}
