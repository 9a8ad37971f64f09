/*
 * Connects the toolbar buttons and the unit and lesson popup menus to the plan and list functions.
 * Each action reads the plan again from the WordUnit file, so edits to the file take effect
 * immediately. Every action that opens a list checks the data module's connection, stops both
 * speech servers, and runs inside the listOpening/listOpened hooks; a SqlError goes to
 * reportError. The review window is not modal to a loop of its own: reviewClosed finishes what
 * showReview began, storing the study day, rebuilding the unit menu and opening the day's units.
 * setDataModule must come before any action that needs the database.
 */
#include "plan/ui/PlanControls.h"

#include "common/Clock.h"
#include "common/Prompter.h"
#include "plan/PlanFile.h"
#include "plan/ReviewSchedule.h"
#include "plan/UnitsAndLessons.h"
#include "plan/ui/ReviewWindow.h"
#include "plan/ui/SelectWordDialog.h"
#include "settings/AppState.h"
#include "settings/IniFile.h"
#include "sound/SpeechServer.h"
#include "store/Database.h"
#include "store/ListStatements.h"
#include "store/WordDataModule.h"

#include <QActionGroup>
#include <QBoxLayout>
#include <QDesktopServices>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QUrl>

#include <utility>

// m_clock points to the owned system clock.
PlanControls::PlanControls(AppState& state, Prompter& prompter, const BarControls& bar,
                           QMenu* unitMenu, QMenu* lessonMenu, Hooks hooks, QWidget* window)
    : QObject(window), m_state(state), m_prompter(prompter), m_bar(bar), m_unitMenu(unitMenu),
      m_lessonMenu(lessonMenu), m_hooks(std::move(hooks)), m_window(window),
      m_systemClock(std::make_unique<SystemClock>()), m_clock(m_systemClock.get()) {
    m_bar.SelectWords_Btn->setEnabled(true);
    connect(m_bar.SelectWords_Btn, &QAbstractButton::clicked, this,
            &PlanControls::SelectWords_BtnClick);
    connect(m_bar.EEbb_Btn, &QAbstractButton::clicked, this, &PlanControls::EEbb_BtnClick);
    // Twenty lessons until the first list tells how many it has.
    buildLessonMenu(StartLessonCode);
}

PlanControls::~PlanControls() = default;

// Also decides whether the review button is enabled: it needs both a plan and a data module.
void PlanControls::setDataModule(WordDataModule* dm) {
    m_dm = dm;
    showPlanState(readPlan());
}

void PlanControls::setSpeechServers(SpeechServer* wordSpeech, SpeechServer* meaningSpeech) {
    m_wordSpeech = wordSpeech;
    m_meaningSpeech = meaningSpeech;
}

// qMax keeps the index at 0 for an empty layout. Otherwise the button goes just before the last
// item.
void PlanControls::addGroupingButton(QWidget* toolRow) {
    m_groupingButton = new QToolButton(toolRow);
    m_groupingButton->setObjectName(QStringLiteral("WordUnit_Btn"));
    m_groupingButton->setText(QStringLiteral("单词分组"));
    m_groupingButton->setToolTip(QStringLiteral("单词分组"));
    connect(m_groupingButton, &QToolButton::clicked, this, &PlanControls::WordUnit_BtnClick);
    // Before the row's closing stretch.
    if (auto* row = qobject_cast<QBoxLayout*>(toolRow->layout()))
        row->insertWidget(qMax(0, row->count() - 1), m_groupingButton);
}

QString PlanControls::planFilePath() const {
    return WordUnitIniPath(m_state.AppDir);
}

StudyPlan PlanControls::readPlan() const {
    IniFile ini(planFilePath());
    return ReadStudyPlan(ini, *m_clock);
}

void PlanControls::showPlanState(const StudyPlan& plan) {
    m_bar.EEbb_Btn->setEnabled(plan.exists && m_dm);
}

void PlanControls::stopSpeech() {
    if (m_wordSpeech)
        m_wordSpeech->Stop();
    if (m_meaningSpeech)
        m_meaningSpeech->Stop();
}

// The unit menu is rebuilt even without a connection. With one, text lists (StyleType 2) get
// heading lessons and other lists get lessons from their greatest code. When that read fails, the
// old lesson menu and m_maxLessonCode stay.
void PlanControls::rebuildMenus() {
    const StudyPlan plan = readPlan();
    showPlanState(plan);
    // The menu follows the calendar: today's plan day, whether or not the
    // review window has been seen today.
    if (plan.exists)
        m_state.PlanDay = ComputePlanDay(plan, m_clock->today()).planDay;
    MakeWordUnit_PopMenu(plan, m_state.PlanDay);
    if (!m_dm || !m_dm->isConnected())
        return;
    if (m_state.StyleType == 2) {
        buildTextLessonMenu();
        return;
    }
    try {
        buildLessonMenu(
            MaxLessonCode(m_dm->database(), BuildListCondition(m_state.WordListIndex,
                                                               m_state.JanWord.ListCondition)));
    } catch (const SqlError&) {
        // The list's own statement fails the same way and says so.
    }
}

// Deleting the old groups together with the cleared actions keeps exclusivity to the current
// items. Each item's lambda copies its entry, so the caption and tag it passes do not depend on
// the entries vector outliving the menu.
void PlanControls::fillMenu(QMenu* menu, const MenuEntries& entries,
                            const std::function<void(const MenuEntry&)>& choose) {
    menu->clear();
    // Radio items: the entry chosen last stays checked.
    for (QActionGroup* old : menu->findChildren<QActionGroup*>(Qt::FindDirectChildrenOnly))
        delete old;
    auto* group = new QActionGroup(menu);
    for (const MenuEntry& entry : entries) {
        switch (entry.kind) {
        case MenuEntry::Kind::Separator:
            menu->addSeparator();
            break;
        case MenuEntry::Kind::Setup:
            connect(menu->addAction(entry.caption), &QAction::triggered, this,
                    &PlanControls::openPlanFile);
            break;
        case MenuEntry::Kind::Item: {
            QAction* item = menu->addAction(entry.caption);
            item->setCheckable(true);
            item->setData(entry.tag);
            group->addAction(item);
            connect(item, &QAction::triggered, this, [choose, entry] { choose(entry); });
            break;
        }
        }
    }
}

void PlanControls::MakeWordUnit_PopMenu(const StudyPlan& plan, int day) {
    fillMenu(m_unitMenu, MakeWordUnitMenu(plan, day),
             [this](const MenuEntry& entry) { OpenPlanUnits(entry.caption); });
}

// The code is kept for OpenLesson, which builds lesson bounds from it when an item is chosen.
void PlanControls::buildLessonMenu(const QString& maxLessonCode) {
    m_maxLessonCode = maxLessonCode;
    fillMenu(m_lessonMenu, BuildLessonMenu(maxLessonCode),
             [this](const MenuEntry& entry) { OpenLesson(entry.caption); });
}

// Resetting first means a failure leaves the default bounds {0, kTextListEnd}, so the fallback
// menu's tag 0 still opens the whole file.
void PlanControls::buildTextLessonMenu() {
    m_textLessons = TextLessons();
    try {
        m_textLessons = BuildTextLessons(m_dm->database(), m_state.LanguageId);
    } catch (const SqlError&) {
        // The list's own statement fails the same way and says so.
        m_textLessons.menu = {{QStringLiteral("   全部单词   "), 0},
                              {QStringLiteral("-"), 0, MenuEntry::Kind::Separator}};
    }
    fillMenu(m_lessonMenu, m_textLessons.menu,
             [this](const MenuEntry& entry) { Lesson2Click(entry.tag); });
}

void PlanControls::openWholeTextList() {
    if (!m_dm || !m_dm->isConnected())
        return;
    openTextRange(0);
}

// An unknown tag does nothing. Without TWord the list opens with an empty extra condition, and the
// flag is set back to true on both the normal and the throwing path.
void PlanControls::openTextRange(int tag) {
    const auto range = m_textLessons.range(tag);
    if (!range)
        return;
    // Without the lines of an import (a database from elsewhere) the list
    // is empty.
    if (!m_dm->database().hasTable(QStringLiteral("TWord"))) {
        CurrentList& list = m_dm->TntWord_Q;
        list.setStatement(CurrentListStatement(BuildListCondition(-1), QString(),
                                               QStringLiteral(" "), QString()));
        m_state.ScrollDisplayEnabled = false;
        try {
            list.open();
        } catch (...) {
            m_state.ScrollDisplayEnabled = true;
            throw;
        }
        m_state.ScrollDisplayEnabled = true;
        return;
    }
    OpenTextLesson(m_state, m_dm->TntWord_Q, range->first, range->second);
}

// The tag is checked before speech stops and the hooks run, so a stale tag changes nothing.
// listOpened runs even after a reported error.
void PlanControls::Lesson2Click(int tag) {
    if (!m_dm || !m_dm->isConnected())
        return;
    const auto range = m_textLessons.range(tag);
    if (!range)
        return;
    stopSpeech();
    if (m_hooks.listOpening)
        m_hooks.listOpening();
    try {
        openTextRange(tag);
    } catch (const SqlError& e) {
        if (m_hooks.reportError)
            m_hooks.reportError(e.message());
    }
    if (m_hooks.listOpened)
        m_hooks.listOpened();
}

// The counts of restored and removed words are dropped; only an error is reported.
void PlanControls::restoreTextFileMeanings() {
    if (!m_dm || !m_dm->isConnected())
        return;
    try {
        RestoreTextMeanings(m_dm->database());
    } catch (const SqlError& e) {
        if (m_hooks.reportError)
            m_hooks.reportError(e.message());
    }
}

void PlanControls::openPlanFile() {
    // The plan file in the desktop's text editor.
    const QString path = planFilePath();
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        m_prompter.error(QStringLiteral("错误"), path);
}

void PlanControls::OpenPlanUnits(const QString& selection) {
    if (!m_dm || !m_dm->isConnected())
        return;
    stopSpeech();
    if (m_hooks.listOpening)
        m_hooks.listOpening();
    try {
        ::OpenPlanUnits(m_state, m_dm->TntWord_Q, readPlan(), selection);
    } catch (const SqlError& e) {
        if (m_hooks.reportError)
            m_hooks.reportError(e.message());
    }
    if (m_hooks.listOpened)
        m_hooks.listOpened();
}

// Returns false when there is no connection or the statement failed; the opened and opening hooks
// still run around a failure.
bool PlanControls::OpenLesson(const QString& caption) {
    if (!m_dm || !m_dm->isConnected())
        return false;
    stopSpeech();
    if (m_hooks.listOpening)
        m_hooks.listOpening();
    bool opened = true;
    try {
        ::OpenLesson(m_state, m_dm->TntWord_Q, caption, m_maxLessonCode);
    } catch (const SqlError& e) {
        opened = false;
        if (m_hooks.reportError)
            m_hooks.reportError(e.message());
    }
    if (m_hooks.listOpened)
        m_hooks.listOpened();
    return opened;
}

// The unit count is the jump box's text. Invalid input and write failures are reported inside
// DivideListIntoUnits, and the unit menu is not rebuilt here.
void PlanControls::WordUnit_BtnClick() {
    if (!m_dm || !m_dm->isConnected())
        return;
    IniFile ini(planFilePath());
    try {
        DivideListIntoUnits(m_dm->database(), ini, m_prompter, m_state.JanWord.ListCondition,
                            m_bar.JumpTo_Edt->text());
    } catch (const SqlError& e) {
        if (m_hooks.reportError)
            m_hooks.reportError(e.message());
    }
}

// While m_select is set, another click does nothing. The dialog gets a null database when there is
// no connection, and planGenerated re-enables or disables the review button.
void PlanControls::SelectWords_BtnClick() {
    if (m_select)
        return;
    SelectWordDialog::Calls calls;
    calls.openWordList = [this](const QString& source) {
        if (m_hooks.openWordList)
            m_hooks.openWordList(source);
    };
    calls.restoreTextFileMeanings = [this] { restoreTextFileMeanings(); };
    calls.showReviewWindow = [this] { ShowReviewWindow(); };
    calls.planGenerated = [this] { showPlanState(readPlan()); };
    m_select = new SelectWordDialog(m_state, m_prompter,
                                    m_dm && m_dm->isConnected() ? &m_dm->database() : nullptr,
                                    *m_clock, std::move(calls), m_window);
    m_select->setAttribute(Qt::WA_DeleteOnClose);
    m_select->prepare();
    m_select->open();
}

// Returns false without a plan or a connection. Otherwise the unit menu is built for today's plan
// day before the window asks, and accepting it opens that day's units and then runs afterOpening.
bool PlanControls::openPlanAtStart(std::function<void()> afterOpening) {
    const StudyPlan plan = readPlan();
    showPlanState(plan);
    if (!plan.exists || !m_dm || !m_dm->isConnected())
        return false;
    // The card's unit menu is there while the window asks.
    MakeWordUnit_PopMenu(plan, ComputePlanDay(plan, m_clock->today()).planDay);
    ShowReviewWindow(std::move(afterOpening));
    return true;
}

void PlanControls::EEbb_BtnClick() {
    showReview(false, {});
}

void PlanControls::ShowReviewWindow(std::function<void()> afterOpening) {
    showReview(true, std::move(afterOpening));
}

// If the review texts cannot be built, the error is reported, PlanDay keeps its value and no
// window appears. Each call overwrites the pending opensUnits and afterOpening values, so only the
// last request is carried out.
void PlanControls::showReview(bool opensUnits, std::function<void()> afterOpening) {
    if (!m_dm || !m_dm->isConnected())
        return;
    stopSpeech();
    if (m_hooks.updateCaption)
        m_hooks.updateCaption();
    const StudyPlan plan = readPlan();
    ReviewTexts texts;
    try {
        texts = BuildReviewTexts(m_dm->database(), m_state, plan, m_clock->today());
    } catch (const SqlError& e) {
        if (m_hooks.reportError)
            m_hooks.reportError(e.message());
        return;
    }
    m_state.PlanDay = texts.planDay;
    if (!m_review) {
        // One window for the program's life.
        m_review = new ReviewWindow(m_window);
        connect(m_review, &QDialog::finished, this, &PlanControls::reviewClosed);
    }
    m_reviewOpensUnits = opensUnits;
    m_afterReview = std::move(afterOpening);
    m_review->setTexts(texts.label1, texts.memo1);
    // Not a loop of its own: the program goes on (and can be closed) while
    // it asks.
    m_review->open();
}

// The callback is taken out first, so a rejected window drops it and it can run at most once.
void PlanControls::reviewClosed(int result) {
    const std::function<void()> after = std::exchange(m_afterReview, {});
    if (result != QDialog::Accepted)
        return;
    {
        // Missed units are counted from the day studied last.
        IniFile ini(planFilePath());
        // The block ends ini's lifetime before the plan is read again for the menu.
        StoreLastStudyDay(ini, m_state.PlanDay);
    }
    const StudyPlan plan = readPlan();
    MakeWordUnit_PopMenu(plan, m_state.PlanDay);
    if (!m_reviewOpensUnits)
        return;
    // The day number is passed as the selection, the same as choosing that day from the unit menu.
    OpenPlanUnits(QString::number(m_state.PlanDay));
    if (after)
        after();
}

SelectWordDialog* PlanControls::selectWordDialog() const {
    return m_select;
}

// Rejecting the review window emits finished with a rejection, so reviewClosed drops any pending
// callback without storing a study day.
void PlanControls::closeWindows() {
    if (m_select)
        m_select->reject();
    if (m_review && m_review->isVisible())
        m_review->reject();
}
