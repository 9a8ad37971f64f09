/*
 * Adds the four practice buttons to a page and opens the matching window when one is clicked. Each
 * click handler first checks that the current list is open and has enough rows; if it does not,
 * the prompter shows the refusal and no window is made. run() calls the before-opening hook,
 * announces the window through windowOpened, runs it modally and then deletes it. The data module
 * and the sound players are set later through setters, so m_dm may still be null when listCount()
 * is called.
 */
#include "practice/ui/PracticeControls.h"

#include "common/Prompter.h"
#include "practice/ui/MatchGameWindow.h"
#include "practice/ui/SpellGameWindow.h"
#include "practice/ui/WordChoiceWindow.h"
#include "practice/ui/WordTestWindow.h"
#include "settings/AppState.h"
#include "store/WordDataModule.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>

namespace {
const QString kTooFewToTest = QStringLiteral("词库没有打开或单词太少, 不适合测试, 请重新选择   ");
const QString kTooFewToPlay = QStringLiteral("词库没有打开或单词太少, 不适合游戏, 请重新选择   ");
const QString kNoWords = QStringLiteral("词库没有打开或单词太少, 请重新选择   ");
} // namespace

// The QObject parent is the window, so this object is deleted along with that window.
PracticeControls::PracticeControls(AppState& state, Prompter& prompter, TimerFactory& timers,
                                   QWidget* window)
    : QObject(window), m_state(state), m_prompter(prompter), m_timers(timers), m_window(window) {}

void PracticeControls::setSoundPlayers(SoundPlayer* player, EffectPlayer* effects) {
    m_player = player;
    m_effects = effects;
}

void PracticeControls::addButtons(QWidget* page) {
    auto* box = new QGroupBox(QStringLiteral("练习"), page);
    box->setObjectName(QStringLiteral("Practice_Panel"));
    auto* row = new QHBoxLayout(box);
    // Each button is parented to the group box and added to its row in call order, which fixes the
    // left-to-right order of the four buttons.
    auto make = [box, row](const char* name, const QString& text) {
        auto* b = new QPushButton(text, box);
        b->setObjectName(QLatin1String(name));
        row->addWidget(b);
        return b;
    };
    SBtn_WordTest = make("SBtn_WordTest", QStringLiteral("单词测试"));
    SBtn_WordChoice = make("SBtn_WordChoice", QStringLiteral("单词选一选"));
    SBtn_LLK = make("SBtn_LLK", QStringLiteral("单词连连看"));
    SBtn_PPK = make("SBtn_PPK", QStringLiteral("单词排排看"));
    row->addStretch(1);
    connect(SBtn_WordTest, &QAbstractButton::clicked, this, &PracticeControls::SBtn_WordTestClick);
    connect(SBtn_WordChoice, &QAbstractButton::clicked, this,
            &PracticeControls::SBtn_WordChoiceClick);
    connect(SBtn_LLK, &QAbstractButton::clicked, this, &PracticeControls::SBtn_LLKClick);
    connect(SBtn_PPK, &QAbstractButton::clicked, this, &PracticeControls::SBtn_PPKClick);
    // Inserts before the layout's last item. With three items it goes in at index 2, and with an
    // empty layout qMax keeps the index at 0. If the page has no box layout, the group box stays a
    // child of the page but is not laid out.
    if (auto* layout = qobject_cast<QBoxLayout*>(page->layout()))
        layout->insertWidget(qMax(0, layout->count() - 1), box);
}

int PracticeControls::listCount() const {
    // Returns 0 when there is no data module, no connection or no active query, so checkList
    // refuses in each of those cases.
    if (!m_dm || !m_dm->isConnected() || !m_dm->TntWord_Q.isActive())
        return 0;
    return m_dm->TntWord_Q.recordCount();
}

bool PracticeControls::checkList(int more, const QString& message) {
    // The test is strictly greater than more. checkList(29) needs at least 30 words, checkList(3)
    // needs 4, checkList(1) needs 2, and checkList(0) needs 1.
    if (listCount() > more)
        return true;
    m_prompter.warning(QStringLiteral("提示"), message);
    return false;
}

void PracticeControls::run(QWidget* window) {
    if (m_beforeOpening)
        m_beforeOpening();
    // Delete-on-close is switched off so that closing the window does not free it; the delete
    // below is then the only one.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    // Emitted before exec(), so listeners get the window while it is still alive and can drive it
    // during its modal loop.
    Q_EMIT windowOpened(window);
    // A widget that is not a QDialog is not run at all; it is deleted straight away.
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->exec();
    delete window;
}

void PracticeControls::SBtn_WordTestClick() {
    if (!checkList(1, kTooFewToTest))
        return;
    run(new WordTestWindow(m_state, m_dm->database(), m_dm->TntWord_Q, m_timers, m_player,
                           m_prompter, m_window));
}

void PracticeControls::SBtn_WordChoiceClick() {
    // Needs at least four words and uses the testing message.
    if (!checkList(3, kTooFewToTest))
        return;
    run(new WordChoiceWindow(m_state, m_dm->TntWord_Q, m_timers, m_player, m_prompter, m_window));
}

void PracticeControls::SBtn_LLKClick() {
    // The match game needs at least thirty words and uses the game message.
    if (!checkList(29, kTooFewToPlay))
        return;
    run(new MatchGameWindow(m_state, m_dm->TntWord_Q, m_timers, m_player, m_effects, m_prompter,
                            m_window));
}

void PracticeControls::SBtn_PPKClick() {
    // The spelling game needs only one word.
    if (!checkList(0, kNoWords))
        return;
    run(new SpellGameWindow(m_state, m_dm->TntWord_Q, m_timers, m_player, m_effects, m_prompter,
                            m_window));
}
