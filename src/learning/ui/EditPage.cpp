/*
 * Builds the word edit page: a form with one editor per column of kFields, a grid of
 * list-membership check boxes and a row of navigator buttons, all bound to the current row of the
 * CurrentList given by setContext. Data flows down through load, which fills every editor and box
 * under m_loading and enables them only when there is a row. It flows back up through onTextEdited
 * and onFlagToggled, which write single fields into the list. Moves, post and delete go through
 * the list and then reload; any SqlError is routed to failed, which cancels, reloads and emits
 * postFailed.
 */
#include "learning/ui/EditPage.h"

#include "common/Prompter.h"
#include "common/ui/FontConvert.h"
#include "learning/WordEditing.h"
#include "store/CurrentList.h"
#include "store/Database.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One form row: the Words column it binds, its caption, and whether it gets a multi-line plain
// text edit instead of a line edit.
struct FieldDef {
    const char* column;
    const char* caption;
    bool multiLine;
};
// The order here is the order of the form rows and of m_texts; the Prefix row must stay, since the
// constructor puts the morpheme heading before it and hooks both its editor and the Prefix_
// editor.
constexpr FieldDef kFields[] = {
    {"Word", "单词:", false},
    {"PhoneticSymbol", "音标", false},
    {"WordSex", "词性:", false},
    {"NativeMeanings", "中文解释", true},
    {"EnglishMeanings", "英语解释", true},
    {"Lesson", "课程", false},
    {"WaveFileName", "语音文件", false},
    {"MeanFileName", "解释语音", false},
    {"Prefix", "前缀一", false},
    {"Prefix_", "前缀二", false},
    {"Root", "词根一", false},
    {"Root_", "词根二", false},
    {"Suffix_", "后缀一", false},
    {"Suffix", "后缀二", false},
    {"MemoryHelp", "记忆", true},
    {"ExampleItems", "例句", true},
};
// Column names of the six system lists, in the order of systemListBoxes, so the names given to
// setSystemListNames must come in this order too.
const char* const kSystemFlags[] = {"IsInCET_4", "IsInCET_6",  "IsInTOEFL",
                                    "IsInGMAT",  "IsInTaiSha", "IsInRainbowBible"};

QString editorText(const QWidget* editor) {
    if (const auto* line = qobject_cast<const QLineEdit*>(editor))
        return line->text();
    // Every editor is built as either a QLineEdit or a QPlainTextEdit, so anything that is not a
    // line edit is taken as a plain text edit.
    return static_cast<const QPlainTextEdit*>(editor)->toPlainText();
}

// Leaves an editor alone when it already shows the text, so that the caret
// stays where the learner put it.
void setEditorText(QWidget* editor, const QString& text) {
    if (editorText(editor) == text)
        return;
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setText(text);
        // Shows the start of a text longer than the box rather than its end.
        line->setCursorPosition(0);
    } else {
        static_cast<QPlainTextEdit*>(editor)->setPlainText(text);
    }
}

bool isTrue(const QVariant& value) {
    // An invalid or null value reads as unchecked; otherwise any non-zero number, for example 1 or
    // -1, checks the box.
    return value.isValid() && !value.isNull() && value.toLongLong() != 0;
}

} // namespace

EditPage::EditPage(QWidget* parent, Prompter* prompter) : QWidget(parent), m_prompter(prompter) {
    setObjectName(QStringLiteral("Edit_TS"));

    auto* navigatorBox = new QWidget(this);
    navigatorBox->setObjectName(QStringLiteral("DBNavigator1"));
    auto* navigator = new QHBoxLayout(navigatorBox);
    navigator->setContentsMargins(0, 0, 0, 0);
    // Creates a tool button in the navigator row, named so it can be found by object name, and
    // returns it so the caller keeps the pointer.
    const auto navButton = [&](const char* name, const char* glyph) {
        auto* b = new QToolButton(navigatorBox);
        b->setObjectName(QLatin1String(name));
        b->setText(QString::fromUtf8(glyph));
        navigator->addWidget(b);
        return b;
    };
    nbFirst = navButton("nbFirst", "|◀");
    nbPrior = navButton("nbPrior", "◀");
    nbNext = navButton("nbNext", "▶");
    nbLast = navButton("nbLast", "▶|");
    nbDelete = navButton("nbDelete", "━");
    nbDelete->setToolTip(QStringLiteral("删除"));
    // Hidden at first; only the double-click on the Prefix editor in eventFilter shows it.
    nbDelete->hide();
    nbPost = navButton("nbPost", "✔");
    nbCancel = navButton("nbCancel", "✘");
    navigator->addStretch(1);
    // Each arrow hands a CurrentList member function to navigate, which does the move and its
    // error handling in one place.
    connect(nbFirst, &QToolButton::clicked, this, [this] { navigate(&CurrentList::first); });
    connect(nbPrior, &QToolButton::clicked, this, [this] { navigate(&CurrentList::prior); });
    connect(nbNext, &QToolButton::clicked, this, [this] { navigate(&CurrentList::next); });
    connect(nbLast, &QToolButton::clicked, this, [this] { navigate(&CurrentList::last); });
    connect(nbDelete, &QToolButton::clicked, this, &EditPage::deleteCurrentWord);
    connect(nbPost, &QToolButton::clicked, this, &EditPage::onPost);
    connect(nbCancel, &QToolButton::clicked, this, &EditPage::onCancel);

    auto* form = new QFormLayout;
    for (const FieldDef& f : kFields) {
        const QString column = QLatin1String(f.column);
        QWidget* editor = nullptr;
        if (f.multiLine) {
            auto* memo = new QPlainTextEdit(this);
            memo->setObjectName(column + QStringLiteral("_Mmo"));
            memo->setTabChangesFocus(true);
            // Caps a long text box at about five lines of its current font.
            memo->setMaximumHeight(memo->fontMetrics().lineSpacing() * 5);
            editor = memo;
        } else {
            editor = new QLineEdit(this);
            editor->setObjectName(column + QStringLiteral("_Edt"));
        }
        // The morphemes start under a heading of their own.
        if (column == QLatin1String("Prefix")) {
            Morpheme_Lab = new QLabel(QStringLiteral("词素:"), this);
            Morpheme_Lab->setObjectName(QStringLiteral("Morpheme_Lab"));
            form->addRow(Morpheme_Lab);
        }
        auto* label = new QLabel(QString::fromUtf8(f.caption), this);
        label->setObjectName(column + QStringLiteral("_Lab"));
        form->addRow(label, editor);
        // Kept in m_texts for loading and writing back, and in m_bound for enabling together with
        // the row.
        m_texts.append({column, editor});
        m_bound << editor;
    }
    for (const Binding& b : std::as_const(m_texts)) {
        // Captures the binding by value, so each handler keeps its own column and editor.
        const auto edited = [this, b] { onTextEdited(b); };
        if (auto* line = qobject_cast<QLineEdit*>(b.editor))
            connect(line, &QLineEdit::textChanged, this, edited);
        else
            connect(static_cast<QPlainTextEdit*>(b.editor), &QPlainTextEdit::textChanged, this,
                    edited);
    }

    // Found by the object names given in the loop above, column plus "_Lab".
    Word_Lab = findChild<QLabel*>(QStringLiteral("Word_Lab"));
    WordSex_Lab = findChild<QLabel*>(QStringLiteral("WordSex_Lab"));
    const QList<QWidget*> watched = {Morpheme_Lab, Word_Lab, WordSex_Lab,
                                     editorFor(QStringLiteral("Prefix")),
                                     editorFor(QStringLiteral("Prefix_"))};
    // installEventFilter is called on each entry, so the two labels and two editors must exist,
    // which holds while Word, WordSex, Prefix and Prefix_ stay in kFields.
    for (QWidget* w : watched)
        w->installEventFilter(this);

    auto* lists = new QGroupBox(QStringLiteral("单词列表"), this);
    auto* grid = new QGridLayout(lists);
    int i = 0;
    for (const char* flag : kSystemFlags) {
        auto* box = new QCheckBox(QString::number(i + 1), lists);
        box->setObjectName(QLatin1String(flag) + QStringLiteral("_Chk"));
        // Three boxes per row: box i goes to row i / 3, column i % 3, so the six system lists fill
        // rows 0 and 1; the fifth (i = 4) lands at row 1, column 1.
        grid->addWidget(box, i / 3, i % 3);
        systemListBoxes << box;
        m_flags.append({box, QLatin1String(flag)});
        ++i;
    }
    for (int u = 1; u <= 4; ++u) {
        auto* box = new QCheckBox(QStringLiteral("My List %1").arg(u), lists);
        box->setObjectName(QStringLiteral("IsInUserList%1_Chk").arg(u));
        // User lists sit two per row below them: u = 3 goes to row 2 + 1 = 3, column 0.
        grid->addWidget(box, 2 + (u - 1) / 2, (u - 1) % 2);
        userListBoxes << box;
        m_flags.append({box, QStringLiteral("IsInUserList%1").arg(u)});
    }
    for (const auto& [box, column] : std::as_const(m_flags)) {
        connect(box, &QCheckBox::toggled, this,
                [this, box = box, column = column] { onFlagToggled(box, column); });
        m_bound << box;
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(navigatorBox);
    layout->addLayout(form);
    layout->addWidget(lists);
    layout->addStretch(1);

    // No list is set yet, so this leaves every control empty and disabled and the navigator off.
    load();
}

void EditPage::setSystemListNames(const QStringList& names) {
    // Stops at the shorter of the two lists; extra names are ignored and boxes without a name keep
    // their number caption.
    for (int i = 0; i < systemListBoxes.size() && i < names.size(); ++i) {
        systemListBoxes[i]->setText(names.at(i));
        systemListBoxes[i]->setToolTip(names.at(i));
    }
}

void EditPage::setUserListNames(const QStringList& names) {
    for (int i = 0; i < userListBoxes.size() && i < names.size(); ++i)
        userListBoxes[i]->setText(names.at(i));
}

void EditPage::setContext(CurrentList& list) {
    if (m_list)
        disconnect(m_list, nullptr, this, nullptr);
    m_list = &list;
    // A hidden page is filled when it is shown, so that walks over the whole
    // list (exports, batch tools) do not fill controls nobody sees.
    const auto follow = [this] {
        if (isVisible())
            load();
    };
    connect(&list, &CurrentList::afterScroll, this, follow);
    connect(&list, &CurrentList::rowsReset, this, follow);
    connect(&list, &CurrentList::rowChanged, this, [this, follow](int row) {
        // rowChanged gives a 0-based row and recordNo is 1-based: with recordNo 5, only a change
        // to row 4 reloads.
        if (m_list && row == m_list->recordNo() - 1)
            follow();
    });
    // Filled at once even while hidden; later changes wait for showEvent.
    load();
}

QWidget* EditPage::editorFor(const QString& column) const {
    for (const Binding& b : m_texts) {
        // The match ignores case, so "prefix" finds the Prefix editor.
        if (b.column.compare(column, Qt::CaseInsensitive) == 0)
            return b.editor;
    }
    return nullptr;
}

void EditPage::setPhoneticFont(const FontSpec& font) {
    // Relies on the PhoneticSymbol editor existing, which kFields provides.
    QWidget* edit = editorFor(QStringLiteral("PhoneticSymbol"));
    const QFont phonetic = toQFont(font);
    QFont f = edit->font();
    // Only the families are taken, and the size only when positive; weight, style and the rest
    // stay the edit's own.
    f.setFamilies(phonetic.families());
    if (font.size > 0)
        f.setPointSize(font.size);
    edit->setFont(f);
}

bool EditPage::hasRow() const {
    return m_list && m_list->isActive() && !m_list->isEmpty();
}

void EditPage::load() {
    const bool row = hasRow();
    // Setting text or a check state emits textChanged or toggled; m_loading makes those handlers
    // ignore this fill, so loading never writes back to the row or starts an edit.
    m_loading = true;
    for (const Binding& b : std::as_const(m_texts))
        setEditorText(b.editor, row ? m_list->text(b.column) : QString());
    for (const auto& [box, column] : std::as_const(m_flags))
        box->setChecked(row && isTrue(m_list->value(column)));
    m_loading = false;
    // Enabled after the fill, so an empty list leaves every bound control disabled.
    for (QWidget* w : std::as_const(m_bound))
        w->setEnabled(row);
    updateNavigator();
}

void EditPage::updateNavigator() {
    const bool row = hasRow();
    const bool editing = row && m_list->state() == CurrentList::State::Edit;
    // As a data navigator: backwards until the list is at its start, forwards
    // until at its end, post and cancel only while there is an edit.
    nbFirst->setEnabled(row && !m_list->bof());
    nbPrior->setEnabled(row && !m_list->bof());
    nbNext->setEnabled(row && !m_list->eof());
    nbLast->setEnabled(row && !m_list->eof());
    nbPost->setEnabled(editing);
    nbCancel->setEnabled(editing);
}

void EditPage::onTextEdited(const Binding& binding) {
    if (m_loading || !hasRow())
        return;
    try {
        // Each change, down to a single keystroke, writes the editor's whole text into the field.
        // A SqlError from the write or from DoOnFieldChange goes to failed, which drops the
        // pending edit.
        SetCurrentField(*m_list, binding.column, editorText(binding.editor));
        DoOnFieldChange(*m_list);
    } catch (const SqlError& e) {
        failed(e.message());
        return;
    }
    // The write may have put the list into edit, which switches post and cancel on.
    updateNavigator();
}

void EditPage::onFlagToggled(QCheckBox* box, const QString& column) {
    if (m_loading || !hasRow())
        return;
    // A list membership is not an edit of the word itself: IsChanged stays.
    try {
        // Stored as 1 or 0, which isTrue reads back as checked or not; unlike onTextEdited, no
        // DoOnFieldChange follows.
        SetCurrentField(*m_list, column, box->isChecked() ? 1 : 0);
    } catch (const SqlError& e) {
        failed(e.message());
        return;
    }
    updateNavigator();
}

void EditPage::navigate(void (CurrentList::*move)()) {
    if (!hasRow())
        return;
    try {
        // Moving posts a pending edit first; the list reports the move.
        (m_list->*move)();
    } catch (const SqlError& e) {
        failed(e.message());
        return;
    }
    // A move that went nowhere (at either end) still changes the ends and
    // may have posted.
    load();
}

void EditPage::onPost() {
    if (!hasRow())
        return;
    try {
        // A failed post goes to failed, which cancels it: the typed changes are lost and the
        // stored row is shown again.
        m_list->post();
    } catch (const SqlError& e) {
        failed(e.message());
        return;
    }
    load();
}

void EditPage::onCancel() {
    if (!hasRow())
        return;
    // The reload then shows the row as the list holds it after the cancel.
    m_list->cancel();
    load();
}

void EditPage::failed(const QString& message) {
    // Cancelling first makes the reload show the stored row instead of the failed edit; postFailed
    // is emitted last, once the page matches the list.
    if (m_list)
        m_list->cancel();
    load();
    Q_EMIT postFailed(message);
}

bool EditPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        // Without a prompter the button stays hidden, since deleteCurrentWord could not ask.
        if (watched == editorFor(QStringLiteral("Prefix")))
            nbDelete->setVisible(m_prompter != nullptr);
        else if (watched == editorFor(QStringLiteral("Prefix_")))
            nbDelete->hide();
    } else if (event->type() == QEvent::MouseButtonRelease &&
               (watched == Morpheme_Lab || watched == Word_Lab || watched == WordSex_Lab)) {
        QWidget* phonetic = editorFor(QStringLiteral("PhoneticSymbol"));
        // Toggles the editor and its caption together; the caption is looked up by its object name
        // "PhoneticSymbol_Lab".
        const bool show = phonetic->isHidden();
        phonetic->setVisible(show);
        findChild<QLabel*>(QStringLiteral("PhoneticSymbol_Lab"))->setVisible(show);
    }
    // The event is always passed on, so double-clicks and clicks still reach the editors and
    // labels.
    return QWidget::eventFilter(watched, event);
}

void EditPage::deleteCurrentWord() {
    if (!hasRow() || !m_prompter)
        return;
    // Read before asking, so the question names the word that will be deleted.
    const QString word = m_list->text(QStringLiteral("Word"));
    if (!m_prompter->question(QStringLiteral("警告"),
                              QStringLiteral("真要删除单词“%1”吗?  ").arg(word)))
        return;
    try {
        // Runs only after the learner confirms; the reload then shows whichever row the list lands
        // on.
        DeleteCurrentWord(*m_list);
    } catch (const SqlError& e) {
        failed(e.message());
        return;
    }
    load();
}

void EditPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Catches up on row changes skipped while hidden, since the handlers connected in setContext
    // load only when the page is visible.
    load();
}
