// The learning window's subsystems that open lists, practise, export,
// maintain, record and look up: each is its own controller, created here
// and handed the window's widgets and callbacks.
#include "app/ui/MainWindow.h"

#include "app/ui/LazyPage.h"
#include "common/Prompter.h"
#include "enrichment/ui/ImagesPage.h"
#include "enrichment/ui/WebLookupControls.h"
#include "export/ui/ExportControls.h"
#include "learning/AutoPlay.h"
#include "learning/WordShow.h"
#include "learning/ui/EditPage.h"
#include "learning/ui/NavigationBar.h"
#include "learning/ui/PropertyPage.h"
#include "learning/ui/SearchPage.h"
#include "learning/ui/WordBar.h"
#include "learning/ui/WordCardPanel.h"
#include "maintenance/ui/BatchControls.h"
#include "maintenance/ui/ListExportControls.h"
#include "maintenance/ui/MaintenanceControls.h"
#include "plan/ui/PlanControls.h"
#include "practice/ui/PracticeControls.h"
#include "settings/AppState.h"
#include "settings/ui/SettingsPage.h"
#include "sound/Pronunciation.h"
#include "sound/ui/VoicePage.h"
#include "store/CurrentList.h"
#include "store/WordDataModule.h"
#include "video/ui/VideoControls.h"
#include "video/ui/VideoPage.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

#include <tuple>

// Needs the word bar, navigation bar, voice page, settings page and timer factory to exist
// already, since their widgets are read here directly. It also creates m_plan before m_export and
// m_maintenance before m_batch, because the later one in each pair takes the earlier one's buttons
// or calls into it.
void MainWindow::composeListSubsystems() {
    Lesson_PopMenu = new QMenu(this);
    Lesson_PopMenu->setObjectName(QStringLiteral("Lesson_PopMenu"));
    WordUnit_PopMenu = new QMenu(this);
    WordUnit_PopMenu->setObjectName(QStringLiteral("WordUnit_PopMenu"));
    PlanControls::Hooks planHooks;
    // The plan controls reach the window only through these hooks: they open lists, refresh the
    // caption and report errors without knowing the window.
    planHooks.openWordList = [this](const QString& source) { OpenWordList(source); };
    planHooks.updateCaption = [this] { UpdateCaption(); };
    // When a list starts opening, the caption is refreshed and auto-play is told, so m_autoPlay
    // must be set before any list is opened through the plan.
    planHooks.listOpening = [this] {
        UpdateCaption();
        m_autoPlay->listOpened();
    };
    planHooks.listOpened = [this] { showOpenedList(); };
    planHooks.reportError = [this](const QString& message) { reportError(message); };
    m_plan =
        new PlanControls(m_state, m_prompter,
                         {m_wordBar->SelectWords_Btn, m_wordBar->EEbb_Btn, m_wordBar->JumpTo_Edt},
                         WordUnit_PopMenu, Lesson_PopMenu, std::move(planHooks), this);
    // The lesson callback reads m_plan only when it is called, and m_plan was created just above,
    // so the export controls can open a lesson by its caption.
    m_export = new ExportControls(
        m_state, m_prompter,
        {m_wordBar->JumpTo_Edt, m_navBar->Sound_Chk, m_voicePage->CheckBox7, m_voicePage->ComboBox1,
         m_voicePage->SpeedButton6},
        [this](const QString& caption) { return m_plan->OpenLesson(caption); }, this);
    // The list export gets the current list through a getter because the data module arrives later
    // through setDataModule; until then the getter returns null.
    m_listExport = new ListExportControls(
        m_state, m_prompter, [this] { return m_dm ? &m_dm->TntWord_Q : nullptr; }, this);
    // Expects at least four user list names, taken by index. Each list-name box is updated only if
    // its page is already built; pages that are not yet built are skipped here.
    MaintenanceControls::Hooks mh{[this](const QStringList& system, const QStringList& user) {
        m_systemListNames = system;
        // The four user names are stored in order as UserListName_1 to UserListName_4, so they are
        // kept in the settings.
        std::tie(m_settings.UserListName_1, m_settings.UserListName_2, m_settings.UserListName_3,
                 m_settings.UserListName_4) = std::tuple(user[0], user[1], user[2], user[3]);
        // The edit page gets the first six system names and the search page the first eight. With
        // ten names, for example, the edit page sees indexes 0–5; mid() on a shorter list returns
        // the whole list.
        if (auto* area = m_editTab->builtAs<QScrollArea>()) {
            static_cast<EditPage*>(area->widget())->setSystemListNames(system.mid(0, 6));
            static_cast<EditPage*>(area->widget())->setUserListNames(user);
        }
        if (auto* s = m_searchTab->builtAs<SearchPage>())
            s->setSystemListNames(system.mid(0, 8));
    }};
    mh.updateCaption = [this] { UpdateCaption(); };
    mh.reportError = [this](const QString& message) { reportError(message); };
    m_maintenance = new MaintenanceControls(m_state, m_prompter, m_wordBar->MMyNote_Btn, mh, this);
    // The maintenance group goes in before the settings layout's last item: with five items it is
    // inserted at index 4. The layout is cast without a check, so it must be a QBoxLayout.
    auto* settingsLayout = static_cast<QBoxLayout*>(m_settingsPage->layout());
    settingsLayout->insertWidget(settingsLayout->count() - 1, m_maintenance->group());
    // Batch changes act on the maintenance group's four buttons and reach the data module through
    // a getter, so a module set later is still seen.
    m_batch = new BatchControls(
        m_state, m_prompter,
        {m_maintenance->ClearShowTimes_Btn, m_maintenance->ClearWordLevel_Btn,
         m_maintenance->ClearEditFlag_Btn, m_maintenance->DeleteWord_Btn},
        m_navBar->Sound_Chk,
        {[this] { return m_dm; }, [this](const QString& message) { reportError(message); },
         [this] {
             // After a batch change the position label is always refreshed, even with no module or
             // an empty list. The card is refilled from the current record only when one exists,
             // with the voice page's CheckBox7 passed to FillJanWord.
             UpdateNavigationState();
             if (!m_dm || m_dm->TntWord_Q.isEmpty())
                 return;
             FillJanWord(m_dm->TntWord_Q, m_state, m_voicePage->CheckBox7->isChecked());
             RenderWordCard();
         }},
        this);
    // The practice windows share the window's timer factory, and auto-play is stopped before any
    // of them opens.
    m_practice = new PracticeControls(m_state, m_prompter, *m_timers, this);
    m_practice->setBeforeOpening([this] { m_autoPlay->StopAutoPlay(); });
}

// Requires m_card, m_autoPlay, m_pronunciation, the images page and the settings page to exist.
// The player and speech getters are read at call time, so players handed in later by
// setSoundPlayers or setSpeechServers still reach the video controls.
void MainWindow::composeMediaSubsystems() {
    m_video = new VideoControls(
        {&m_state, &m_prompter, m_card, m_autoPlay, m_pronunciation, m_navBar->Sound_Chk,
         [this] { return !m_dm || !m_dm->TntWord_Q.isActive() || m_dm->TntWord_Q.isEmpty(); },
         [this] { ShowCurrentWord(); }, [this] { return m_player; },
         [this] { return m_wordSpeech; }, [this] { return m_meaningSpeech; },
         [this] { return m_languageName; }},
        *m_timers, this);
    // Web lookups show their results on the images tab and read Quorvel.ini from AppDir.
    m_webLookup = new WebLookupControls(
        *m_imagesPage, Word_PC, ImagesPageIndex,
        {m_settingsPage->CutImg_Chk, m_settingsPage->WordWeb_Cbo,
         m_settingsPage->AddMyFavorite_Btn},
        m_state, m_settings, m_prompter, m_pronunciation->meaningRules(),
        m_state.AppDir + QStringLiteral("Quorvel.ini"), {[this](const QString& text) {
            // Text sent back switches to the property tab. The text is placed only if that lazily
            // built page exists.
            Word_PC->setCurrentIndex(PropertyPageIndex);
            if (propertyPage())
                propertyPage()->ExampleItems_RichEdit->setPlainText(text);
        }},
        this);
}

// Dereferences the subsystems created in composeListSubsystems and composeMediaSubsystems, so it
// must be called after both.
void MainWindow::setSoundPlayers(SoundPlayer* player, EffectPlayer* effects) {
    m_player = player;
    m_effects = effects;
    m_pronunciation->setPlayer(player);
    m_export->setEffectPlayer(effects);
    m_imagesPage->setEffectPlayer(effects);
    m_practice->setSoundPlayers(player, effects);
}

void MainWindow::reportError(const QString& message) {
    if (!databaseDamaged())
        m_prompter.error(QStringLiteral("错误"), message);
}
