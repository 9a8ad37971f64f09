/*
 * Builds the import dialog, links the options that depend on each other, and drives a WordImport
 * from a zero-interval timer. Import_BtnClick splits the text, reads choices() and begins the
 * import. runSlice then calls step repeatedly for about 30 ms per timer tick, appends the reported
 * lines and refreshes the counter at most every 100 ms. endImport finishes or aborts the import,
 * keeps or trims the shown lines, and resets it. A non-null m_import is the single running state
 * that the buttons, the close box and done all check, and done also writes a changed personal list
 * name to the settings file.
 */
#include "maintenance/ui/ImportDialog.h"

#include "common/Prompter.h"
#include "maintenance/ListNames.h"
#include "maintenance/WordImport.h"
#include "maintenance/WordListFile.h"
#include "settings/AppState.h"
#include "settings/IniFile.h"
#include "settings/MainSettings.h"
#include "store/Database.h"
#include "store/ListStatements.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Sets the object name and returns the same pointer, so a widget can be created, named and stored
// in one expression.
template <typename W> W* named(W* w, const char* name) {
    w->setObjectName(QLatin1String(name));
    return w;
}

// A slice of the import takes about this long, so that the dialog answers
// its events several times in each tenth of a second.
constexpr int kSliceMs = 30;
// The number of lines handed to each step call. runSlice calls step again until it reports done or
// the slice time runs out, so the slice length, not this number, bounds each pause.
constexpr int kLinesPerStep = 200;

} // namespace

ImportDialog::ImportDialog(AppState& state, Prompter& prompter, Database& db,
                           const QString& settingsFile, const QString& tipFile, bool listOpen,
                           QWidget* parent)
    : QDialog(parent), m_state(state), m_prompter(prompter), m_db(db), m_settingsFile(settingsFile),
      m_slices(new QTimer(this)) {
    setObjectName(QStringLiteral("WordImport_Frm"));
    setWindowTitle(QStringLiteral("导入我的单词列表"));
    setModal(true);

    // The word column is always imported, so its box is checked and cannot be cleared.
    CheckBox1 = named(new QCheckBox(QStringLiteral("单词|"), this), "CheckBox1");
    CheckBox1->setChecked(true);
    CheckBox1->setEnabled(false);
    CheckBox2 = named(new QCheckBox(QStringLiteral("音标|"), this), "CheckBox2");
    CheckBox3 = named(new QCheckBox(QStringLiteral("词性|"), this), "CheckBox3");
    CheckBox4 = named(new QCheckBox(QStringLiteral("解释|"), this), "CheckBox4");
    CheckBox5 = named(new QCheckBox(QStringLiteral("课程"), this), "CheckBox5");
    CheckBox6 = named(new QCheckBox(QStringLiteral("其它"), this), "CheckBox6");
    ComboBox1 = named(new QComboBox(this), "ComboBox1");
    // The extra-column pair stays hidden until the new-words label is clicked; toggleExtraColumn
    // shows it.
    CheckBox6->hide();
    ComboBox1->hide();
    auto* switches = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(CheckBox1), static_cast<QWidget*>(CheckBox2),
                       static_cast<QWidget*>(CheckBox3), static_cast<QWidget*>(CheckBox4),
                       static_cast<QWidget*>(CheckBox5), static_cast<QWidget*>(CheckBox6),
                       static_cast<QWidget*>(ComboBox1)})
        switches->addWidget(w);
    switches->addStretch(1);

    NativeMeanings_Chk = named(new QCheckBox(QStringLiteral("将单词后面的文字视为中文定义"), this),
                               "NativeMeanings_Chk");
    NativeMeanings_Chk->setChecked(true);
    NativeMeanings_Chk->setToolTip(
        QStringLiteral("Local Definition is the definition of a word in your mother language"));
    EnglishMeanings_Chk = named(new QCheckBox(QStringLiteral("将单词后面的文字视为英文定义"), this),
                                "EnglishMeanings_Chk");
    Override_Chk = named(new QCheckBox(QStringLiteral("覆盖原有单词定义"), this), "Override_Chk");
    AllWordChk =
        named(new QCheckBox(QStringLiteral("以所有单词为模板导入(慎用!)"), this), "AllWordChk");
    QFont bold = AllWordChk->font();
    bold.setBold(true);
    AllWordChk->setFont(bold);
    AllWordChk->setChecked(true);
    CurrListAppend =
        named(new QCheckBox(QStringLiteral("以当前单词列表为模板"), this), "CurrListAppend");
    Append_Chk = named(new QCheckBox(QStringLiteral("新增单词"), this), "Append_Chk");
    // One mode is always chosen: without one there is nothing to look words up in.
    auto* modes = new QButtonGroup(this);
    modes->setExclusive(true);
    for (QCheckBox* b : {AllWordChk, CurrListAppend, Append_Chk})
        modes->addButton(b);
    ClearBeforeImport_Chk =
        named(new QCheckBox(QStringLiteral("在导入前先清空该列表"), this), "ClearBeforeImport_Chk");

    UserListGroup_Grp =
        named(new QGroupBox(QStringLiteral("  导入至  "), this), "UserListGroup_Grp");
    m_targets = new QButtonGroup(this);
    WordListName_Lab = named(new QLabel(QStringLiteral("设置其名称为:"), this), "WordListName_Lab");
    WordListName_Edt = named(new QLineEdit(this), "WordListName_Edt");

    auto* wordListLab = new QLabel(QStringLiteral("单词列表 (每行一个单词) :"), this);
    WordList_RichEdit = named(new QPlainTextEdit(this), "WordList_RichEdit");
    // A block count of 0 leaves the text areas unlimited, so long word lists and result lists keep
    // every line.
    WordList_RichEdit->setMaximumBlockCount(0);
    TheyNewWord_Lab =
        named(new QLabel(QStringLiteral("这些新单词已添加到词库中:"), this), "TheyNewWord_Lab");
    // The filter lets a click on this label show or hide the extra column controls.
    TheyNewWord_Lab->installEventFilter(this);
    NewWords_RichEdit = named(new QPlainTextEdit(this), "NewWords_RichEdit");
    NewWords_RichEdit->setReadOnly(true);
    NewWords_RichEdit->setMaximumBlockCount(0);
    ImportedWords_Lab = named(new QLabel(QStringLiteral("导入单词数:"), this), "ImportedWords_Lab");
    Tip_Memo = named(new QPlainTextEdit(this), "Tip_Memo");
    Tip_Memo->setReadOnly(true);
    Tip_Memo->setMaximumHeight(110);
    // The tip file is optional: when it cannot be read, the tip area stays empty.
    if (const auto tip = ReadWordListFile(tipFile))
        Tip_Memo->setPlainText(*tip);

    Load_Btn = named(new QPushButton(QStringLiteral("打开..."), this), "Load_Btn");
    Import_Btn = named(new QPushButton(QStringLiteral("导入(&I)"), this), "Import_Btn");
    Stop_Btn = named(new QPushButton(QStringLiteral("停止"), this), "Stop_Btn");
    // Stopping only applies during an import; setImportingControls switches this button.
    Stop_Btn->setEnabled(false);
    Close_Btn = named(new QPushButton(QStringLiteral("关闭(&C)"), this), "Close_Btn");

    // The target items: the current list first when it is a system list or
    // all words, then the four personal lists.
    IniFile ini(settingsFile);
    ini.beginBurst();
    m_targetList = ImportTargetsFor(listOpen ? state.WordListIndex : -1, state.StyleType == 2,
                                    ReadSysWordList(ini), ReadUserListNames(ini));
    ini.endBurst();
    m_listCondition = BuildListCondition(state.WordListIndex);
    auto* targetGrid = new QGridLayout(UserListGroup_Grp);
    // Button ids are the item indexes, so checkedId and idClicked map straight back into
    // m_targetList. Items go two per row; e.g. item 3 lands in row 1, column 1.
    for (int i = 0; i < m_targetList.names.size(); ++i) {
        auto* r = new QRadioButton(m_targetList.names.at(i), UserListGroup_Grp);
        r->setObjectName(QStringLiteral("UserListGroup_Item%1").arg(i));
        m_targets->addButton(r, i);
        targetGrid->addWidget(r, i / 2, i % 2);
    }

    auto* options = new QGridLayout;
    options->addWidget(NativeMeanings_Chk, 0, 0);
    options->addWidget(EnglishMeanings_Chk, 1, 0);
    options->addWidget(Override_Chk, 2, 0);
    options->addWidget(AllWordChk, 0, 1);
    options->addWidget(CurrListAppend, 1, 1);
    options->addWidget(Append_Chk, 2, 1);
    options->addWidget(ClearBeforeImport_Chk, 3, 1);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(WordListName_Lab);
    nameRow->addWidget(WordListName_Edt, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(UserListGroup_Grp);
    right->addLayout(nameRow);
    right->addLayout(options);
    right->addWidget(Tip_Memo);
    auto* texts = new QGridLayout;
    texts->addWidget(wordListLab, 0, 0);
    texts->addWidget(TheyNewWord_Lab, 0, 1);
    texts->addWidget(WordList_RichEdit, 1, 0);
    texts->addWidget(NewWords_RichEdit, 1, 1);
    texts->addWidget(ImportedWords_Lab, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Load_Btn);
    buttons->addStretch(1);
    buttons->addWidget(Import_Btn);
    buttons->addWidget(Stop_Btn);
    buttons->addWidget(Close_Btn);
    auto* upper = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addLayout(switches);
    left->addLayout(texts, 1);
    upper->addLayout(left, 3);
    upper->addLayout(right, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(upper, 1);
    layout->addLayout(buttons);
    resize(900, 560);

    // 解释| and 覆盖原有单词定义 are one option shown twice.
    connect(CheckBox4, &QCheckBox::toggled, Override_Chk, &QCheckBox::setChecked);
    connect(Override_Chk, &QCheckBox::toggled, CheckBox4, &QCheckBox::setChecked);
    // Native and English meanings exclude each other. Each lambda acts only when its box is
    // switched on, so clearing the other box does not bounce back.
    connect(NativeMeanings_Chk, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            EnglishMeanings_Chk->setChecked(false);
    });
    connect(EnglishMeanings_Chk, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            NativeMeanings_Chk->setChecked(false);
    });
    // Appending to the current list cannot be combined with clearing it first; choices() also
    // ignores the clear box while it is disabled.
    connect(CurrListAppend, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            ClearBeforeImport_Chk->setChecked(false);
        ClearBeforeImport_Chk->setEnabled(!on);
    });
    connect(m_targets, &QButtonGroup::idClicked, this, &ImportDialog::chooseTarget);
    connect(Load_Btn, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(
            this, QString(), QString(),
            QStringLiteral("Word List Files (*.wdl);;Text Files (*.txt);;Any File (*)"));
        if (!path.isEmpty())
            loadFile(path);
    });
    connect(Import_Btn, &QPushButton::clicked, this, &ImportDialog::Import_BtnClick);
    connect(Stop_Btn, &QPushButton::clicked, this, [this] {
        if (m_import)
            endImport(false, QString());
    });
    connect(Close_Btn, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_slices, &QTimer::timeout, this, &ImportDialog::runSlice);

    // The preselected item is applied by hand because setChecked does not emit idClicked.
    // m_nameAtOpening is read after this, so done can tell whether the user edited the name.
    chooseTarget(m_targetList.selected);
    if (QAbstractButton* b = m_targets->button(m_targetList.selected))
        b->setChecked(true);
    m_nameAtOpening = WordListName_Edt->text();
}

ImportDialog::~ImportDialog() = default;

void ImportDialog::chooseTarget(int item) {
    // A user-list number of zero marks a target that is not personal. Only personal lists can be
    // renamed, so the name box is enabled just for them.
    const bool personal = ImportTargetUserList(m_targetList, item) != 0;
    // QList::value gives an empty name for an index outside the list, such as -1 when no button is
    // checked.
    WordListName_Edt->setText(m_targetList.names.value(item));
    WordListName_Edt->setEnabled(personal);
    WordListName_Lab->setEnabled(personal);
}

bool ImportDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TheyNewWord_Lab && event->type() == QEvent::MouseButtonRelease)
        toggleExtraColumn();
    // The event is passed on rather than consumed, so the label's normal handling still runs.
    return QDialog::eventFilter(watched, event);
}

void ImportDialog::toggleExtraColumn() {
    const bool show = CheckBox6->isHidden();
    // Column names are fetched on the first show. A database error leaves the box empty, and the
    // fetch is tried again on the next show because count is still 0.
    if (show && ComboBox1->count() == 0) {
        try {
            ComboBox1->addItems(m_db.columns(QStringLiteral("Words")));
        } catch (const std::exception&) {
            // The box stays empty; the column cannot be chosen.
        }
    }
    CheckBox6->setVisible(show);
    ComboBox1->setVisible(show);
}

ImportChoices ImportDialog::choices() const {
    ImportChoices c;
    c.mode = CurrListAppend->isChecked()
                 ? ImportMode::CurrentList
                 : (Append_Chk->isChecked() ? ImportMode::Append : ImportMode::AllWords);
    // Clearing counts only while the box is enabled, that is, outside current-list mode.
    c.clearBeforeImport = ClearBeforeImport_Chk->isChecked() && ClearBeforeImport_Chk->isEnabled();
    c.phoneticSymbol = CheckBox2->isChecked();
    c.wordSex = CheckBox3->isChecked();
    c.meaning = CheckBox4->isChecked();
    // Overriding meanings requires the meaning column to be imported at all.
    c.overrideMeanings = CheckBox4->isChecked() && Override_Chk->isChecked();
    c.englishMeanings = EnglishMeanings_Chk->isChecked();
    c.lesson = CheckBox5->isChecked();
    // The extra column is used only while its controls are shown; hiding them drops the choice
    // even if the box stays checked.
    if (CheckBox6->isChecked() && !CheckBox6->isHidden())
        c.extraField = ComboBox1->currentText().trimmed();
    c.listCondition = m_listCondition;
    // checkedId is -1 when no target is checked, and that value is passed to ImportTargetFlag as
    // it is.
    c.targetFlagField = ImportTargetFlag(m_targetList, m_targets->checkedId(), m_listCondition);
    return c;
}

bool ImportDialog::loadFile(const QString& path) {
    const std::optional<QString> text = ReadWordListFile(path);
    if (!text) {
        m_prompter.error(QStringLiteral("错误"), WordListFileRefusal(path));
        return false;
    }
    WordList_RichEdit->setPlainText(*text);
    return true;
}

void ImportDialog::setImportingControls(bool running) {
    for (QWidget* w : {static_cast<QWidget*>(Import_Btn), static_cast<QWidget*>(Load_Btn),
                       static_cast<QWidget*>(Close_Btn), static_cast<QWidget*>(WordList_RichEdit)})
        w->setEnabled(!running);
    Stop_Btn->setEnabled(running);
    if (running)
        Stop_Btn->setFocus();
}

void ImportDialog::Import_BtnClick() {
    if (m_import)
        return;
    const QStringList lines = SplitWordListLines(WordList_RichEdit->toPlainText());
    if (!HasImportLines(lines)) {
        m_prompter.error(QStringLiteral("提示"), NoImportLinesMessage());
        return;
    }
    const ImportChoices c = choices();
    try {
        // Creating and beginning the import share one try block: if either throws, m_import is
        // cleared so the dialog is not left in the running state.
        m_import = std::make_unique<WordImport>(m_db, c, lines);
        m_import->begin();
    } catch (const ImportError& e) {
        m_import.reset();
        m_prompter.error(QStringLiteral("错误"), e.message());
        return;
    }
    // Kept for endImport, which stores it in the app state once the import commits.
    m_importFlag = c.targetFlagField;
    // characterCount includes a trailing paragraph separator, so minus one is the end of the
    // existing text; an empty area gives 1 - 1 = 0. endImport cuts the text from here after a
    // failed run.
    m_resultsStart = NewWords_RichEdit->document()->characterCount() - 1;
    setImportingControls(true);
    m_sinceShown.start();
    // An interval of 0 fires whenever the event loop is idle, so slices alternate with the
    // dialog's own events.
    m_slices->start(0);
}

void ImportDialog::runSlice() {
    if (!m_import)
        return;
    QElapsedTimer slice;
    slice.start();
    bool done = false;
    try {
        // With 8 ms per step, four steps run: elapsed is 0, 8, 16 and 24 before each, and 32 ends
        // the slice.
        while (!done && slice.elapsed() < kSliceMs)
            done = m_import->step(kLinesPerStep);
    } catch (const ImportError& e) {
        // An error in mid-slice ends the run as rolled back and shows the message.
        endImport(false, e.message());
        return;
    }
    appendResults(m_import->takeResults());
    // The counter label changes at most every 100 ms; endImport writes the final count in any
    // case.
    if (m_sinceShown.elapsed() >= 100) {
        ImportedWords_Lab->setText(ImportCounterText(m_import->counts()));
        m_sinceShown.restart();
    }
    if (done)
        endImport(true, QString());
}

void ImportDialog::endImport(bool committed, const QString& error) {
    // The timer stops first, so no slice can run while the import finishes or after it is reset.
    m_slices->stop();
    QString failure = error;
    if (committed) {
        try {
            // A failed commit turns the run into a failure: its shown lines are removed and its
            // message is shown like any other error.
            m_import->finish();
        } catch (const ImportError& e) {
            committed = false;
            failure = e.message();
        }
    } else {
        m_import->abort();
    }
    // The counts are read here because m_import is reset below.
    ImportedWords_Lab->setText(ImportCounterText(m_import->counts()));
    if (committed) {
        appendResults(m_import->takeResults());
        // The list's flag is remembered, not the all-words list's lack of one.
        if (!m_importFlag.isEmpty())
            m_state.WordListField = m_importFlag;
    } else {
        // Nothing was imported: the lines of this run go again.
        QTextCursor cursor(NewWords_RichEdit->document());
        // The start is clamped to the current end so setPosition never receives a position beyond
        // the document; everything from there to the end is this run's output.
        cursor.setPosition(
            std::min(m_resultsStart, NewWords_RichEdit->document()->characterCount() - 1));
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    // The import is reset and the controls are restored before the signal or prompt, so
    // importing() is already false when anything reacts.
    m_import.reset();
    setImportingControls(false);
    if (committed)
        emit imported();
    else if (!failure.isEmpty())
        m_prompter.error(QStringLiteral("错误"), failure);
}

void ImportDialog::appendResults(const QStringList& lines) {
    // appendPlainText starts a new paragraph, so the joined lines follow the existing text with no
    // blank line between; an empty batch adds nothing.
    if (!lines.isEmpty())
        NewWords_RichEdit->appendPlainText(lines.join(QLatin1Char('\n')));
}

void ImportDialog::closeEvent(QCloseEvent* event) {
    // The window's close box stops a running import instead of leaving it.
    if (m_import) {
        // Ignoring the close event keeps the dialog open so the rolled-back state can be seen; a
        // second close then closes it.
        endImport(false, QString());
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void ImportDialog::done(int result) {
    if (m_import) {
        // Escape while importing: stop, and stay open to show it.
        endImport(false, QString());
        return;
    }
    // n is the personal list number, or 0 for any other target.
    const int n = ImportTargetUserList(m_targetList, m_targets->checkedId());
    const QString name = WordListName_Edt->text().trimmed();
    // An emptied box keeps the old name.
    if (n != 0 && WordListName_Edt->text() != m_nameAtOpening && !name.isEmpty()) {
        IniFile ini(m_settingsFile);
        // The rename is announced only when the settings write succeeds.
        if (WriteUserListName(ini, n, name))
            emit userListRenamed(n, name);
    }
    QDialog::done(result);
}
