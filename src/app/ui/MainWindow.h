#pragma once

#include "settings/MainSettings.h"

#include <QMainWindow>
#include <QStringList>

#include <memory>
#include <optional>

class AboutPage;
class AutoPlayController;
class BatchControls;
class Dataset;
class EffectPlayer;
class LazyPage;
class EditPage;
class ExportControls;
class ListExportControls;
class ExportPage;
class ImagesPage;
class ListPage;
class MaintenanceControls;
class NavigationBar;
class PeripheryControls;
class PlanControls;
class PracticeControls;
class Pronunciation;
class PronunciationControls;
class Prompter;
class PropertyPage;
class RootsController;
class QMenu;
class QSplitter;
class QTabWidget;
class RootPage;
class SameRootPage;
class SearchPage;
class SettingsPage;
class SoundPlayer;
class SpeechEngineControls;
class SpeechServer;
class TimerFactory;
class VideoControls;
class VideoPage;
class VoicePage;
class WebLookupControls;
class WordBar;
class WordCardPanel;
class WordDataModule;
struct AppState;
struct CardAppearance;
struct GridMenuServices;

// The learning window: the word card with its bars above the twelve tab pages.
// It composes the pages and hands them the shared state; what each part does
// lives with that part and its logic.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window and reads "Quorvel.ini" from AppDir; touches no
    // database. Timers come from timers (the event loop's when null).
    MainWindow(AppState& state, Prompter& prompter, TimerFactory* timers = nullptr,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // The data module opened after the window was built.
    void setDataModule(WordDataModule* dm);
    // The shared recording player and effect sounds, owned by the
    // application; until they are handed in nothing is played.
    void setSoundPlayers(SoundPlayer* player, EffectPlayer* effects);
    // WordSpeech (the studied language) and MeaningSpeech (Chinese); null
    // when there is no speech engine, and then nothing is spoken.
    void setSpeechServers(SpeechServer* wordSpeech, SpeechServer* meaningSpeech);
    SoundPlayer* soundPlayer() const { return m_player; }
    EffectPlayer* effectPlayer() const { return m_effects; }
    SpeechServer* wordSpeech() const { return m_wordSpeech; }
    SpeechServer* meaningSpeech() const { return m_meaningSpeech; }
    // The current word's pronunciation; the search and same-root rows call
    // PronounceFoundWord() through ShowFoundWord().
    Pronunciation& pronunciation() const { return *m_pronunciation; }

    // The page indexes stored as ActivePage.
    enum Page {
        PropertyPageIndex = 0,
        ImagesPageIndex,
        SameRootPageIndex,
        EditPageIndex,
        ListPageIndex,
        ExportPageIndex,
        SearchPageIndex,
        RootPageIndex,
        VoicePageIndex,
        VideoPageIndex,
        SettingsPageIndex,
        AboutPageIndex
    };

    // "澜舟 V4.59 --《" + WordListName + " 》"
    void UpdateCaption();
    // Opens the current list: a letter restricts it to words starting with
    // it, a longer text ("Words", "ALL", "WordTextFile") opens the whole source.
    void OpenWordList(const QString& source);
    // Shows the current list's word on the card and counts the showing.
    void ShowCurrentWord();
    // The root page's word on the card (no showing is counted).
    void ShowRootWord();
    // A row of the search results or the same-root list on the card, without
    // making it the current word.
    void ShowFoundWord(Dataset& dataset);
    // Fills the card from JanWord and starts what follows a shown word.
    void RenderWordCard();
    // The position label and the states that follow from it.
    void UpdateNavigationState();
    // The level's colour on the star button and the card frame.
    void SetWordLevelFrame(const QString& level);
    // Stores a level for the current word, with the sound of success or
    // failure.
    void SetWordLevel(const QString& level);
    // Filter_Chk and Filter_Cbo applied to the current list.
    void ApplyLevelFilter();

    // The word file turned out damaged: the window closes without writing
    // anything (no pending edit posted, no settings saved).
    void abandon();

    const MainSettings& settings() const { return m_settings; }
    QTabWidget* pages() const { return Word_PC; }
    QMenu* letterMenu() const { return PreChar_PopMenu; }
    AutoPlayController& autoPlay() const { return *m_autoPlay; }
    WordCardPanel* card() const { return m_card; }
    // The study plan's dialog, review window, unit and lesson menus.
    PlanControls& planControls() const { return *m_plan; }
    MaintenanceControls& maintenance() const { return *m_maintenance; }
    BatchControls& batchControls() const { return *m_batch; }
    // The four practice windows of the export page.
    PracticeControls& practiceControls() const { return *m_practice; }

Q_SIGNALS:
    // The show steps of the first show have all run.
    void firstShowCompleted();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    // Defined with the subsystems they create (MainWindowSubsystems.cpp).
    void composeListSubsystems();
    void composeMediaSubsystems();
    void wireControls();
    void ReadMainSettings();
    void SaveMainSettings();
    void runShowSteps();
    void applyLanguageCaptions();
    void buildLetterMenu();
    void openStoredList();
    void locateLastWord();
    // The card shows the opened list's first word, or the navigation an
    // empty list.
    void showOpenedList();
    void showCardMenu(int third, const QPoint& globalPos);
    void showWordBarMenu(const QPoint& globalPos);
    void jumpTo();
    void copyWordToClipboard();
    void openHelp();
    bool handleKey(int key, Qt::KeyboardModifiers modifiers);
    // Space and the keypad keys of the key table, which the window takes
    // from the focused control.
    static bool isWindowKey(int key, Qt::KeyboardModifiers modifiers);
    bool focusInEditControl() const;
    void setExtended(bool extended);
    void bindPage(QWidget* page);
    // A filter item of the list grid's menu: switch and choice, then applied.
    void chooseLevelFilter(int tag);
    // What the word grids' menus need from the window.
    GridMenuServices gridMenuServices();
    // The stored column layouts of the word grids within root.
    void restoreGridLayouts(QWidget* root);
    void applyPageFonts(const CardAppearance& appearance);
    void setTitleShown(bool shown);
    bool rootPageShown() const;
    // The error box of a statement that failed; nothing when the word file is
    // damaged (that is reported once, by the program's ending).
    void reportError(const QString& message);
    bool databaseDamaged() const;

    AppState& m_state;
    Prompter& m_prompter;
    std::unique_ptr<TimerFactory> m_ownTimers;
    TimerFactory* m_timers;
    WordDataModule* m_dm = nullptr;
    MainSettings m_settings;
    QString m_languageName;
    AutoPlayController* m_autoPlay = nullptr;
    Pronunciation* m_pronunciation = nullptr;
    PronunciationControls* m_soundControls = nullptr;
    SpeechEngineControls* m_speechControls = nullptr;
    PlanControls* m_plan = nullptr;
    ExportControls* m_export = nullptr;
    ListExportControls* m_listExport = nullptr;
    MaintenanceControls* m_maintenance = nullptr;
    BatchControls* m_batch = nullptr;
    VideoControls* m_video = nullptr;
    WebLookupControls* m_webLookup = nullptr;
    PracticeControls* m_practice = nullptr;
    RootsController* m_roots = nullptr;
    PeripheryControls* m_periphery = nullptr;
    SoundPlayer* m_player = nullptr;
    EffectPlayer* m_effects = nullptr;
    SpeechServer* m_wordSpeech = nullptr;
    SpeechServer* m_meaningSpeech = nullptr;

    WordCardPanel* m_card = nullptr;
    WordBar* m_wordBar = nullptr;
    NavigationBar* m_navBar = nullptr;
    QWidget* m_upper = nullptr;
    QSplitter* m_splitter = nullptr;
    QTabWidget* Word_PC = nullptr;
    // Pages that hold settings are built with the window; the others when
    // they are first shown.
    ImagesPage* m_imagesPage = nullptr;
    VoicePage* m_voicePage = nullptr;
    SettingsPage* m_settingsPage = nullptr;
    LazyPage* m_propertyTab = nullptr;
    LazyPage* m_sameRootTab = nullptr;
    LazyPage* m_editTab = nullptr;
    LazyPage* m_listTab = nullptr;
    LazyPage* m_exportTab = nullptr;
    LazyPage* m_searchTab = nullptr;
    LazyPage* m_rootTab = nullptr;
    LazyPage* m_videoTab = nullptr;
    LazyPage* m_aboutTab = nullptr;
    PropertyPage* propertyPage() const;
    QStringList m_systemListNames;
    QMenu* PreChar_PopMenu = nullptr;
    QMenu* Lesson_PopMenu = nullptr;
    QMenu* WordUnit_PopMenu = nullptr;
    int m_navPosition = 0; // the root page keeps these while its list is closed
    int m_navCount = 0;
    QString m_navLevel;
    QPoint m_dragOffset;
    bool m_dragging = false;
    bool m_abandoned = false;
    std::optional<int> m_reportedListIndex;
};
