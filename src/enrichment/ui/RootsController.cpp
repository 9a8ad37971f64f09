/*
 * Connects the root-related pages to the word database and the shared application state. The
 * window passes each page it builds to bindPage, which picks out the same-root page and the root
 * browser by type, the edit page by its scroll area's name, and any page holding the "N15" action.
 * setDataModule supplies the datasets, and bindDatasets attaches them to whichever pages are
 * already known, so pages and data module may arrive in either order. Refreshes run only with a
 * connected database and the affected page on the shown tab. Every SqlError is caught and passed
 * to the reportError hook.
 */
#include "enrichment/ui/RootsController.h"

#include "common/Prompter.h"
#include "enrichment/ui/MorphemePanel.h"
#include "enrichment/ui/RootListDialog.h"
#include "enrichment/ui/RootPage.h"
#include "enrichment/ui/SameRootPage.h"
#include "common/ui/MarkupLabel.h"
#include "settings/AppState.h"
#include "store/Database.h"
#include "store/Dataset.h"
#include "store/ListStatements.h"
#include "store/WordDataModule.h"

#include <QAbstractButton>
#include <QAction>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>

namespace {
const char* const kEditPage = "Edit_TS";
const char* const kRootPage = "Root_TS";
} // namespace

RootsController::RootsController(AppState& state, Prompter& prompter, MarkupLabel* rootLine,
                                 QTabWidget* pages, Hooks hooks, QObject* parent)
    : QObject(parent), m_state(state), m_prompter(prompter), m_rootLine(rootLine), m_pages(pages),
      m_hooks(std::move(hooks)) {
    // The settings page's two buttons; the page is built with the window.
    for (const char* name : {"SSameRoot_Btn", "RootWordsSetup_Btn"}) {
        // A button that is not found is skipped.
        if (auto* b = pages->findChild<QPushButton*>(QLatin1String(name))) {
            b->setEnabled(true);
            connect(b, &QPushButton::clicked, this, &RootsController::openRangeDialog);
        }
    }
    // Changing the page refreshes what the page shows of the word.
    connect(pages, &QTabWidget::currentChanged, this, [this] {
        refreshRootLine();
        refreshSameRootWords();
        refreshAnalysis();
    });
}

MorphemePanel* RootsController::morphemePanel() const {
    return m_panel;
}

RootPage* RootsController::rootPage() const {
    return m_rootPage;
}

void RootsController::setDataModule(WordDataModule* dm) {
    m_dm = dm;
    // From here on, each changed RootWord_Q row is flagged in Words through markRootWordChanged.
    connect(&dm->RootWord_Q, &Dataset::rowChanged, this, &RootsController::markRootWordChanged);
    bindDatasets();
}

void RootsController::bindDatasets() {
    if (!m_dm)
        return;
    // Pages not yet bound are skipped; RootPage::setDatasets ignores repeat calls, so rebinding
    // after each new page does not double the root browser's bindings.
    if (m_sameRootPage)
        m_sameRootPage->setDataset(m_dm->TntSameRootWord_Q);
    if (m_rootPage)
        m_rootPage->setDatasets(m_dm->TntRoot_Q, m_dm->RootWord_Q, m_dm->TntRootFactor_Q);
}

void RootsController::bindPage(QWidget* page) {
    if (auto* sameRoot = qobject_cast<SameRootPage*>(page)) {
        m_sameRootPage = sameRoot;
        // The hook gets TntSameRootWord_Q as a whole, positioned on the clicked row.
        connect(sameRoot, &SameRootPage::wordClicked, this, [this] {
            if (m_dm && m_hooks.showFoundWord)
                m_hooks.showFoundWord(m_dm->TntSameRootWord_Q);
        });
        bindDatasets();
        refreshSameRootWords();
    } else if (auto* root = qobject_cast<RootPage*>(page)) {
        bindRootPage(root);
    } else if (auto* area = qobject_cast<QScrollArea*>(page);
               area && area->widget() && area->widget()->objectName() == QLatin1String(kEditPage)) {
        // The analysis sits below the word's fields.
        auto* box = qobject_cast<QBoxLayout*>(area->widget()->layout());
        // Nothing is inserted without a box layout or when a panel already exists, so at most one
        // panel is ever made.
        if (!box || m_panel)
            return;
        m_panel = new MorphemePanel(area->widget());
        // Inserts before the layout's last item, so with 5 items the panel goes to index 4; an
        // empty layout gets index 0.
        box->insertWidget(qMax(0, box->count() - 1), m_panel);
        connect(m_panel, &MorphemePanel::analysisWanted, this, &RootsController::refreshAnalysis);
        connect(m_panel, &MorphemePanel::lineChosen, this, &RootsController::followLine);
        refreshAnalysis();
    } else if (auto* item = page ? page->findChild<QAction*>(QStringLiteral("N15")) : nullptr) {
        // The list grid's menu item.
        item->setEnabled(true);
        // The menu item opens the same range dialog as the settings buttons and the root browser's
        // button.
        connect(item, &QAction::triggered, this, &RootsController::openRangeDialog);
    }
}

void RootsController::bindRootPage(RootPage* page) {
    m_rootPage = page;
    connect(page, &RootPage::morphemeChosen, this, &RootsController::chooseMorpheme);
    connect(page, &RootPage::jumpRequested, this, &RootsController::jump);
    connect(page, &RootPage::wordEdited, this, &RootsController::editRootWord);
    connect(page, &RootPage::wordEditFinished, this, &RootsController::postRootWord);
    connect(page, &RootPage::statementFailed, this, &RootsController::report);
    connect(page->SpeedButton7, &QPushButton::clicked, this, &RootsController::openRangeDialog);
    bindDatasets();
}

bool RootsController::pageShown(const QWidget* page) const {
    const QWidget* current = m_pages->currentWidget();
    // A page counts as shown when it is the current tab or inside it and the tab widget is
    // visible; a null page never counts.
    return page && current && (current == page || current->isAncestorOf(page)) &&
           m_pages->isVisible();
}

void RootsController::wordShown(bool rootPageShown) {
    refreshRootLine();
    // With the root browser shown, only the root meaning line is refreshed.
    if (rootPageShown)
        return;
    refreshAnalysis();
    refreshSameRootWords();
}

void RootsController::refreshRootLine() {
    if (!m_rootLine)
        return;
    const TJanWord& jan = m_state.JanWord;
    RootMeaningLine line;
    // Without a connected database the line stays default-constructed, and its parts are written
    // to the label as they are.
    if (m_dm && m_dm->isConnected())
        line = RootMeanings(m_dm->database(), jan.Root, jan.Root_);
    // Roots in the roots' colour, meanings in the line's own, a blank
    // before each part after the first.
    const auto spaced = [](const QString& text) {
        // For example "root" becomes " root", while an empty part stays empty so no lone blank
        // appears.
        return text.isEmpty() ? text : QLatin1Char(' ') + text;
    };
    // The first part is always cleared, so the label shows only the two roots and their meanings.
    m_rootLine->setText1(QString());
    m_rootLine->setText2(line.root1);
    m_rootLine->setText3(spaced(line.meaning1));
    m_rootLine->setText4(spaced(line.root2));
    m_rootLine->setText5(spaced(line.meaning2));
}

void RootsController::refreshSameRootWords() {
    // The list is reopened only while the same-root page is shown; a tab change reruns this.
    if (!m_dm || !m_dm->isConnected() || !m_sameRootPage || !pageShown(m_sameRootPage))
        return;
    try {
        // The range comes from the data module's root list condition, which the range dialog sets.
        OpenSameRootWords(m_dm->TntSameRootWord_Q, m_dm->rootListCondition(), m_state.JanWord.Root,
                          m_state.JanWord.Root_);
    } catch (const SqlError& e) {
        report(e.message());
    }
}

void RootsController::refreshAnalysis() {
    if (!m_panel)
        return;
    // The panel's own analysisShown switch must also be on, besides a connected database and a
    // shown page.
    if (!m_dm || !m_dm->isConnected() || !pageShown(m_panel) || !m_panel->analysisShown())
        return;
    m_panel->setLines(AnalyseMorphemes(m_dm->database(), m_state.JanWord.Word));
}

void RootsController::chooseMorpheme(int kind) {
    // Kinds outside 0 to 2 are ignored and leave m_kind as it was.
    if (!m_dm || !m_dm->isConnected() || kind < 0 || kind > 2)
        return;
    // m_kind is stored before opening, so jump uses the new class even if opening fails.
    m_kind = kind;
    try {
        OpenMorphemeClass(*m_dm, m_state, MorphemeClass(kind));
    } catch (const SqlError& e) {
        report(e.message());
    }
}

void RootsController::jump(const QString& text) {
    if (!m_dm || m_kind < 0 || !m_dm->TntRoot_Q.isActive())
        return;
    try {
        // The typed text goes through JumpRootText with the current class and is searched in the
        // groups with the database's collation; a result of 0 or less leaves the group where it
        // was.
        const int at = LocateFactorString(m_dm->TntRoot_Q, m_dm->database().collation(),
                                          JumpRootText(text, MorphemeClass(m_kind)));
        if (at > 0)
            m_dm->TntRoot_Q.moveTo(at);
    } catch (const SqlError&) {
        // No group and a failing statement look the same: nothing happens.
    }
}

void RootsController::editRootWord(const QString& field, const QString& text) {
    if (!m_dm)
        return;
    Dataset& words = m_dm->RootWord_Q;
    if (!words.isActive() || words.isEmpty())
        return;
    try {
        // Each keystroke puts the row into Edit and sets the field; the row stays there until
        // postRootWord.
        words.edit();
        words.setValue(field, text);
    } catch (const SqlError& e) {
        // Cancelling drops the pending change so the dataset is not left half-edited.
        words.cancel();
        report(e.message());
    }
}

void RootsController::postRootWord() {
    // Only a pending edit is posted; leaving a box without typing does nothing.
    if (!m_dm || m_dm->RootWord_Q.state() != Dataset::State::Edit)
        return;
    try {
        m_dm->RootWord_Q.post();
    } catch (const SqlError& e) {
        m_dm->RootWord_Q.cancel();
        report(e.message());
    }
}

void RootsController::markRootWordChanged(int row) {
    // The word edited on the root page is marked as the learner's own edit.
    const qint64 id = m_dm ? m_dm->RootWord_Q.rowIdOf(row) : -1;
    // A negative id, which includes having no data module, leaves nothing to mark.
    if (id < 0)
        return;
    try {
        Statement st = m_dm->database().prepare(
            QStringLiteral("UPDATE Words SET IsChanged = True WHERE rowid = ?1"));
        st.bind(1, id);
        st.run();
    } catch (const SqlError& e) {
        report(e.message());
    }
}

void RootsController::followLine(const MorphemeLine& line) {
    if (!m_dm || !m_dm->isConnected())
        return;
    try {
        // A word line opens that exact spelling in InnerQuery_Q and shows it through the hook
        // without changing tabs; when no row matches, nothing is shown.
        if (line.kind == MorphemeLine::Word) {
            Dataset& word = m_dm->InnerQuery_Q;
            // The query is closed and its parameters cleared before the new statement so old
            // values are not reused.
            word.close();
            word.clearParameters();
            word.setStatement(QStringLiteral("select * from Words where Word = :Word"));
            word.setParameter(QStringLiteral("Word"), line.text);
            word.open();
            if (!word.isEmpty() && m_hooks.showFoundWord)
                m_hooks.showFoundWord(word);
            return;
        }
        // A morpheme: the root browser on its class and group.
        const int kind = line.groupClass.compare(QLatin1String("P"), Qt::CaseInsensitive) == 0 ? 0
                         : line.groupClass.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0
                             ? 2
                             : 1;
        // Each tab whose name starts with Root_TS becomes current in turn, so with several the
        // last one stays shown.
        for (int i = 0; i < m_pages->count(); ++i) {
            if (m_pages->widget(i)->objectName().startsWith(QLatin1String(kRootPage)))
                m_pages->setCurrentIndex(i);
        }
        if (m_rootPage) {
            // The radio is checked only to show the class; setChecked emits no idClicked, so
            // chooseMorpheme is called directly below.
            if (QAbstractButton* b = m_rootPage->morphemeButtons->button(kind))
                b->setChecked(true);
        }
        chooseMorpheme(kind);
        Dataset& groups = m_dm->TntRoot_Q;
        const int field = groups.fieldIndex(QStringLiteral("GroupID"));
        // Searches the group rows in order for the line's GroupID and moves to the first match as
        // record row + 1; with no match the group stays where it is.
        for (int row = 0; row < groups.recordCount(); ++row) {
            if (groups.valueAt(row, field).toLongLong() == line.groupId) {
                groups.moveTo(row + 1);
                break;
            }
        }
    } catch (const SqlError& e) {
        report(e.message());
    }
}

void RootsController::openRangeDialog() {
    // The dialog is modal, uses Quorvel.ini in the application directory, and is destroyed when
    // exec returns.
    RootListDialog dialog(m_state.AppDir + QStringLiteral("Quorvel.ini"), m_pages->window());
    connect(&dialog, &RootListDialog::flagsChosen, this,
            [this](const QString& flags, bool written) {
                if (m_dm)
                    m_dm->setRootListCondition(BuildRootListCondition(flags));
                if (!written)
                    m_prompter.error(QStringLiteral("错误"), QStringLiteral("设置文件无法写入：") +
                                                                 m_state.AppDir +
                                                                 QStringLiteral("Quorvel.ini"));
                refreshSameRootWords();
            });
    dialog.exec();
}

void RootsController::report(const QString& message) {
    // Without a reportError hook, failures are dropped without notice.
    if (m_hooks.reportError)
        m_hooks.reportError(message);
}
