/*
 * Builds the property page and keeps its controls in step with the current row of a CurrentList.
 * setContext connects the list's move, reset and row-change signals to loadBound, which runs only
 * while the page is visible. refresh also fills the meanings and the examples. While the code
 * fills the controls itself it sets m_loading, so that only the learner's typing reaches
 * onTextEdited, which writes the field into the row. postPending posts that edit when the field
 * loses focus, and on an SqlError cancels it, reloads the controls and emits postFailed. After
 * each layout pass the floating meaning box is placed again, until the learner has placed it.
 */
#include "learning/ui/PropertyPage.h"

#include "common/ui/FloatingMemo.h"
#include "common/ui/UiHelpers.h"
#include "learning/WordEditing.h"
#include "settings/AppState.h"
#include "store/CurrentList.h"
#include "store/Database.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The index is the level letter's offset from 'A': the button with id i emits 'A' + i, and
// loadBound maps the stored letter back to i.
const char* const kLevels[] = {"已掌握", "模糊", "新词"};

// The counters are shown and never written from this page, hence read-only.
QLineEdit* counter(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    return edit;
}

// Tab moves the focus rather than inserting a tab, and the height is capped at four text lines.
QPlainTextEdit* memo(QWidget* parent, const char* name) {
    auto* edit = new QPlainTextEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setTabChangesFocus(true);
    edit->setMaximumHeight(edit->fontMetrics().lineSpacing() * 4);
    return edit;
}

// loadBound runs after every move of the list, including the row change that the learner's own
// typing causes. Setting text that is equal to what is shown would move the cursor, so it is
// skipped.
void setTextKeepingCursor(QLineEdit* edit, const QString& text) {
    if (edit->text() != text)
        edit->setText(text);
}

// setPlainText would also move the cursor and emit textChanged again, so equal text is left alone.
void setTextKeepingCursor(QPlainTextEdit* edit, const QString& text) {
    if (edit->toPlainText() != text)
        edit->setPlainText(text);
}

} // namespace

PropertyPage::PropertyPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Property_TS"));

    Definition_Lab = new QLabel(QStringLiteral("定义:"), this);
    Definition_Lab->setObjectName(QStringLiteral("Definition_Lab"));
    EnglishDefinition_Lab = new QLabel(QStringLiteral("俄语解释:"), this);
    EnglishDefinition_Lab->setObjectName(QStringLiteral("EnglishDefinition_Lab"));
    Definition_Mmo = new QTextEdit(this);
    Definition_Mmo->setObjectName(QStringLiteral("Definition_Mmo"));
    Definition_Mmo->setReadOnly(true);
    Definition_Mmo->setAcceptRichText(false);

    Example_Lab = new QLabel(QStringLiteral("例句:"), this);
    Example_Lab->setObjectName(QStringLiteral("Example_Lab"));
    // Filled from the row or the example table, never written back: read-only
    // so that nothing typed here can look saved.
    ExampleItems_RichEdit = new QTextEdit(this);
    ExampleItems_RichEdit->setObjectName(QStringLiteral("ExampleItems_RichEdit"));
    ExampleItems_RichEdit->setReadOnly(true);
    ExampleItems_RichEdit->setAcceptRichText(false);

    // Clicks on these labels are caught in eventFilter and show or hide the box below them.
    for (QLabel* toggle : {Definition_Lab, Example_Lab}) {
        toggle->setCursor(Qt::PointingHandCursor);
        toggle->installEventFilter(this);
    }

    ShowCount_Edt = counter(this, "ShowCount_Edt");
    GREFrequency_Edt = counter(this, "GREFrequency_Edt");
    WordFrequencyLevel_Edt = counter(this, "WordFrequencyLevel_Edt");
    auto* counters = new QFormLayout;
    counters->addRow(QStringLiteral("学习次数: "), ShowCount_Edt);
    counters->addRow(QStringLiteral("已考次数: "), GREFrequency_Edt);
    counters->addRow(QStringLiteral("词频级别: "), WordFrequencyLevel_Edt);

    LearnLevel_Grp = new QGroupBox(QStringLiteral(" 单词级别  "), this);
    LearnLevel_Grp->setObjectName(QStringLiteral("LearnLevel_Grp"));
    LearnLevel_Grp->setToolTip(QStringLiteral("数字键盘快捷键: 1,2,3  "));
    m_levels = new QButtonGroup(this);
    auto* levelLayout = new QVBoxLayout(LearnLevel_Grp);
    for (int i = 0; i < 3; ++i) {
        auto* item = new QRadioButton(QString::fromUtf8(kLevels[i]), LearnLevel_Grp);
        // Names the buttons LearnLevel_A, LearnLevel_B and LearnLevel_C.
        item->setObjectName(QStringLiteral("LearnLevel_%1").arg(QChar(u'A' + i)));
        m_levels->addButton(item, i);
        levelLayout->addWidget(item);
        m_levelButtons << item;
    }
    // A click on button id 1 emits "B".
    connect(m_levels, &QButtonGroup::idClicked, this,
            [this](int id) { Q_EMIT levelChosen(QString(QChar(u'A' + id))); });

    SynonymWords_Mmo = memo(this, "SynonymWords_Mmo");
    MemoryHelp_Mmo = memo(this, "MemoryHelp_Mmo");
    auto* notes = new QFormLayout;
    notes->addRow(QStringLiteral("同义词:"), SynonymWords_Mmo);
    notes->addRow(QStringLiteral("记忆:"), MemoryHelp_Mmo);
    // Each editor is paired with the field it edits, so one lambda serves both.
    const std::pair<QPlainTextEdit*, QString> editable[] = {
        {SynonymWords_Mmo, QStringLiteral("SynonymWords")},
        {MemoryHelp_Mmo, QStringLiteral("MemoryHelp")}};
    for (const auto& [editor, field] : editable) {
        connect(editor, &QPlainTextEdit::textChanged, this,
                [this, editor, field] { onTextEdited(editor, field); });
        // The filter sees FocusOut, which is what posts the edit.
        editor->installEventFilter(this);
    }

    auto* definitionHead = new QHBoxLayout;
    definitionHead->addWidget(Definition_Lab);
    definitionHead->addWidget(EnglishDefinition_Lab);
    definitionHead->addStretch(1);

    m_side = new QVBoxLayout;
    m_side->addLayout(counters);
    // The level items need little width: the meaning box starts beside them.
    auto* levelRow = new QHBoxLayout;
    levelRow->addWidget(LearnLevel_Grp);
    levelRow->addStretch(1);
    m_side->addLayout(levelRow);
    m_side->addLayout(notes);
    m_side->addStretch(1);

    auto* texts = new QVBoxLayout;
    texts->addLayout(definitionHead);
    texts->addWidget(Definition_Mmo, 1);
    texts->addWidget(Example_Lab);
    texts->addWidget(ExampleItems_RichEdit, 2);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(texts, 3);
    layout->addLayout(m_side, 1);

    // Over the layout, not in it: the learner places it. Made last, so it
    // stays above the other controls.
    NativeMeanings_Mmo = new FloatingMemo(this);
    NativeMeanings_Mmo->setObjectName(QStringLiteral("NativeMeanings_Mmo"));

    // Without a list this clears and disables the bound controls.
    loadBound();
}

void PropertyPage::setLanguageName(const QString& name) {
    EnglishDefinition_Lab->setText(name + QStringLiteral("解释:"));
}

// The old list is disconnected first, so that only one list drives the page. m_list is a QPointer,
// so it reads null if the list is destroyed.
void PropertyPage::setContext(CurrentList& list, AppState& state, Database* db) {
    if (m_list)
        disconnect(m_list, nullptr, this, nullptr);
    m_list = &list;
    m_state = &state;
    m_db = db;
    // Only the bound controls follow every move; the examples wait for refresh().
    const auto follow = [this] {
        if (isVisible())
            loadBound();
    };
    connect(&list, &CurrentList::afterScroll, this, follow);
    connect(&list, &CurrentList::rowsReset, this, follow);
    // recordNo() counts from 1 and row from 0. With recordNo() 5, only a change to row 4 reloads
    // the page.
    connect(&list, &CurrentList::rowChanged, this, [this, follow](int row) {
        if (m_list && row == m_list->recordNo() - 1)
            follow();
    });
    loadBound();
}

// True only with a bound, active list that has a record to show.
bool PropertyPage::hasRow() const {
    return m_list && m_list->isActive() && !m_list->isEmpty();
}

// The two meaning boxes are filled only here, not on every move of the list. The examples come
// last because they depend on the shown word.
void PropertyPage::refresh() {
    loadBound();
    m_loading = true;
    Definition_Mmo->setPlainText(hasRow() ? m_list->text(QStringLiteral("EnglishMeanings"))
                                          : QString());
    NativeMeanings_Mmo->setPlainText(hasRow() ? m_list->text(QStringLiteral("NativeMeanings"))
                                              : QString());
    m_loading = false;
    loadExamples();
}

// With no row the examples are cleared. Otherwise they come from the example table when LanguageId
// is 1, and from the row's ExampleItems field for any other language. The word is then marked in
// whatever text was set.
void PropertyPage::loadExamples() {
    if (!hasRow()) {
        ExampleItems_RichEdit->clear();
        return;
    }
    const QString word = m_state ? m_state->JanWord.Word : QString();
    if (m_state && m_state->LanguageId == 1) {
        // The database given to setContext comes first, the list's own database second.
        Database* db = m_db ? m_db : m_list->database();
        if (!db)
            return;
        const std::optional<ExampleRows> rows = LookupExamples(*db, word);
        if (!rows)
            return; // no example table, or the lookup failed: keep what is shown
        ExampleItems_RichEdit->setPlainText(ExampleText(*rows));
    } else {
        ExampleItems_RichEdit->setPlainText(m_list->text(QStringLiteral("ExampleItems")));
    }
    HighlightOccurrences(ExampleItems_RichEdit, word);
}

// With no row every bound control is emptied and disabled, so nothing can be typed against a
// missing record.
void PropertyPage::loadBound() {
    const bool row = hasRow();
    // Filling the memos emits textChanged; m_loading makes onTextEdited ignore it, so the loaded
    // text is not written back.
    m_loading = true;
    const auto field = [&](const char* name) {
        return row ? m_list->text(QLatin1String(name)) : QString();
    };
    setTextKeepingCursor(ShowCount_Edt, field("ShowCount"));
    setTextKeepingCursor(GREFrequency_Edt, field("GREFrequency"));
    setTextKeepingCursor(WordFrequencyLevel_Edt, field("WordFrequencyLevel"));
    setTextKeepingCursor(SynonymWords_Mmo, field("SynonymWords"));
    setTextKeepingCursor(MemoryHelp_Mmo, field("MemoryHelp"));

    // A word never marked (or marked with anything else) shows no item.
    const QString level = field("LearnLevel").left(1);
    // "B..." gives 1, and an empty field gives -1. A letter such as "D" gives 3, which matches no
    // button, so no item is checked.
    const int checked = level.size() == 1 ? level.at(0).unicode() - u'A' : -1;
    // An exclusive group will not let its last checked button be unchecked, so exclusivity is off
    // while the states are set and turned on again afterwards.
    m_levels->setExclusive(false);
    for (int i = 0; i < m_levelButtons.size(); ++i)
        m_levelButtons.at(i)->setChecked(i == checked);
    m_levels->setExclusive(true);
    m_loading = false;

    for (QWidget* w :
         std::initializer_list<QWidget*>{ShowCount_Edt, GREFrequency_Edt, WordFrequencyLevel_Edt,
                                         LearnLevel_Grp, SynonymWords_Mmo, MemoryHelp_Mmo})
        w->setEnabled(row);
}

// The edited text goes into the current row's field, and DoOnFieldChange runs after it. If
// SqlError is thrown, the edit is cancelled and the controls are reloaded from the row, so the
// page shows what is stored.
void PropertyPage::onTextEdited(QPlainTextEdit* editor, const QString& field) {
    if (m_loading || !hasRow())
        return;
    try {
        SetCurrentField(*m_list, field, editor->toPlainText());
        DoOnFieldChange(*m_list);
    } catch (const SqlError& e) {
        // An older file without the column: nothing can be kept.
        m_list->cancel();
        loadBound();
        Q_EMIT postFailed(e.message());
    }
}

void PropertyPage::postPending() {
    // Only a row in Edit state has anything to post.
    if (!m_list || m_list->state() != CurrentList::State::Edit)
        return;
    try {
        m_list->post();
    } catch (const SqlError& e) {
        m_list->cancel();
        loadBound();
        Q_EMIT postFailed(e.message());
    }
}

// Beside the level items, as high as their group; a page too narrow for
// that gets the box at the foot of the side column.
void PropertyPage::placeMeaningMemo() {
    // Once the learner has moved or resized the box, its place is left alone.
    if (NativeMeanings_Mmo->isPlacedByUser())
        return;
    const QRect side = m_side->geometry();
    // Before the first layout pass the side column has no valid geometry.
    if (!side.isValid())
        return;
    const QRect group = LearnLevel_Grp->geometry();
    const int gap = std::max(0, m_side->spacing());
    // The corners are inclusive. With the group's right edge at 120, a gap of 6 and the side's
    // right edge at 300, the box spans x 127 to 300, which is 174 wide.
    QRect place(QPoint(group.right() + 1 + gap, group.top()), QPoint(side.right(), group.bottom()));
    if (place.width() < 2 * FloatingMemo::kMinimumSide) {
        const int height = std::max(group.height(), FloatingMemo::kMinimumSide);
        // bottom + 1 - height makes the box end on the side column's last pixel, and it is at
        // least kMinimumSide high.
        place = QRect(side.left(), side.bottom() + 1 - height, side.width(), height);
    }
    NativeMeanings_Mmo->setGeometry(place);
}

// The base handler runs first, so the layout has already placed the level group when the box is
// placed.
bool PropertyPage::event(QEvent* event) {
    const bool done = QWidget::event(event);
    // By now the layout has placed the controls the box must leave free.
    if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest ||
        event->type() == QEvent::Show)
        placeMeaningMemo();
    return done;
}

bool PropertyPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        // isVisibleTo(this) reads the box's own shown state relative to the page, so the toggle
        // works whatever the page's own visibility. The event is still passed on below.
        if (watched == Definition_Lab)
            Definition_Mmo->setVisible(!Definition_Mmo->isVisibleTo(this));
        else if (watched == Example_Lab)
            ExampleItems_RichEdit->setVisible(!ExampleItems_RichEdit->isVisibleTo(this));
    } else if (event->type() == QEvent::FocusOut &&
               (watched == SynonymWords_Mmo || watched == MemoryHelp_Mmo)) {
        // The context menu takes the focus for a moment; the edit goes on.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            postPending();
    }
    return QWidget::eventFilter(watched, event);
}

// follow() skips loading while the page is hidden, so showing it catches up with the current row.
void PropertyPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    loadBound();
}
