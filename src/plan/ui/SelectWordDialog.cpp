/*
 * Provides the modal list-choice dialog, whose three stacked pages are switched by three radio
 * buttons: a database list with filters and an order, the Ebbinghaus study-plan page, and a
 * text-file list. prepare must run before each showing; it reads the list names, fills both list
 * boxes, shows the page for the current StyleType and restores the saved order. On pages 0 and 2,
 * OK confirms through ConfirmDatabaseList or ConfirmTextFile, which write the choice into AppState
 * and call back through m_calls. The plan page instead finishes through 背单词, which accepts and
 * asks for the review window. Values the dialog sets itself do not feed back, because only
 * user-driven signals are connected and the slider's signals are blocked while it is set.
 */
#include "plan/ui/SelectWordDialog.h"

#include "common/Prompter.h"
#include "plan/PlanFile.h"
#include "plan/TextList.h"
#include "settings/AppState.h"
#include "settings/IniFile.h"
#include "store/Database.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSlider>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kNoList = QStringLiteral(" 没有选择词库，请选择！       ");

// Sets the object name and returns the same widget, so that creating and naming a widget fit in
// one expression.
template <typename T> T* named(T* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Items run from "0" to "20", so an item's index equals its number, and filters() reads
// currentIndex as the value. selected is that index: 5 selects "5".
QComboBox* countBox(QWidget* parent, const char* name, int selected) {
    auto* box = named(new QComboBox(parent), name);
    for (int i = 0; i <= 20; ++i)
        box->addItem(QString::number(i));
    box->setCurrentIndex(selected);
    return box;
}

// The four order choices, captions set from the alphabet at every showing.
QGroupBox* orderGroup(QWidget* parent, const char* name, const QString& caption,
                      QButtonGroup*& group) {
    // Button ids 0 to 3 are the order values that orderChoice returns and that SortStyle stores.
    // Each button is named "<group>_<id>", and the group pointer is handed back through the
    // reference, owned by the box.
    auto* box = named(new QGroupBox(caption, parent), name);
    group = new QButtonGroup(box);
    auto* row = new QHBoxLayout(box);
    for (int i = 0; i < 4; ++i) {
        auto* choice = new QRadioButton(box);
        choice->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i));
        group->addButton(choice, i);
        row->addWidget(choice);
    }
    row->addStretch(1);
    return box;
}

} // namespace

SelectWordDialog::SelectWordDialog(AppState& state, Prompter& prompter, Database* db,
                                   const Clock& clock, Calls calls, QWidget* parent)
    : QDialog(parent), m_state(state), m_prompter(prompter), m_db(db), m_clock(clock),
      m_calls(std::move(calls)) {
    setObjectName(QStringLiteral("TfrmselectWord"));
    setWindowTitle(QStringLiteral("选择单词"));
    setModal(true);

    SelectWordList_Rdo =
        named(new QRadioButton(QStringLiteral("选择单词列表—从词库"), this), "SelectWordList_Rdo");
    LoadWords_Rdo =
        named(new QRadioButton(QStringLiteral("艾宾浩斯背单词"), this), "LoadWords_Rdo");
    SelectWords_Rdo =
        named(new QRadioButton(QStringLiteral("选择单词列表—从文件"), this), "SelectWords_Rdo");
    // Radio ids 0, 1 and 2 double as stacked-widget indices and StyleType values. switchPage uses
    // the id for both the page and the radio to check.
    auto* pages = new QButtonGroup(this);
    pages->addButton(SelectWordList_Rdo, 0);
    pages->addButton(LoadWords_Rdo, 1);
    pages->addButton(SelectWords_Rdo, 2);
    connect(pages, &QButtonGroup::idClicked, this, &SelectWordDialog::switchPage);

    // The pages must be added in radio-id order, or switchPage would show the wrong page.
    PageControl1 = named(new QStackedWidget(this), "PageControl1");
    PageControl1->addWidget(buildListPage());
    PageControl1->addWidget(buildPlanPage());
    PageControl1->addWidget(buildFilePage());

    Bottom_Pnl = named(new QWidget(this), "Bottom_Pnl");
    OK_Btn = named(new QPushButton(QStringLiteral("确认(&O)"), Bottom_Pnl), "OK_Btn");
    OK_Btn->setDefault(true);
    // OK stays disabled until a database list is chosen or the file page is shown.
    OK_Btn->setEnabled(false);
    Cancel_Btn = named(new QPushButton(QStringLiteral("取消(&C)"), Bottom_Pnl), "Cancel_Btn");
    connect(OK_Btn, &QPushButton::clicked, this, &SelectWordDialog::OK_BtnClick);
    connect(Cancel_Btn, &QPushButton::clicked, this, &QDialog::reject);
    auto* bottom = new QHBoxLayout(Bottom_Pnl);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addStretch(1);
    bottom->addWidget(OK_Btn);
    bottom->addWidget(Cancel_Btn);

    auto* radios = new QHBoxLayout;
    radios->addWidget(SelectWordList_Rdo);
    radios->addWidget(LoadWords_Rdo);
    radios->addWidget(SelectWords_Rdo);
    radios->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(radios);
    layout->addWidget(PageControl1);
    layout->addWidget(Bottom_Pnl);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Unit_Cbo offers the letters of the studied language (the alphabet
    // line without its tag).
    for (QChar letter : m_state.JanWord.Alphabet.mid(1))
        Unit_Cbo->addItem(QString(letter));
    // Selects the first letter, or nothing when the alphabet line holds only its tag.
    Unit_Cbo->setCurrentIndex(Unit_Cbo->count() > 0 ? 0 : -1);
    // Both order groups exist only once the pages are built, so their captions are set after them.
    rebuildOrderChoices();

    // What the learner does; values the dialog sets itself drive nothing.
    connect(WordList_Cbo, &QComboBox::activated, this, &SelectWordDialog::WordList_CboChange);
    connect(EbbComboBox, &QComboBox::activated, this, &SelectWordDialog::EbbComboBoxChange);
    connect(Edit2, &QLineEdit::textEdited, this, &SelectWordDialog::wordsEdited);
    connect(Edit3, &QLineEdit::textEdited, this, &SelectWordDialog::daysEdited);
    // valueChanged also fires on changes made in code, which is why every place that sets the
    // slider blocks its signals.
    connect(janTracker1, &QSlider::valueChanged, this, &SelectWordDialog::sliderMoved);
    connect(m_orderStyle, &QButtonGroup::idClicked, this, &SelectWordDialog::OrderStyle_GrpClick);
    connect(Option_Btn, &QPushButton::clicked, this, &SelectWordDialog::OptionClick);
    connect(SpeedButton2, &QPushButton::clicked, this, &SelectWordDialog::SpeedButton2Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &SelectWordDialog::SpeedButton1Click);
    // currentTextChanged fires both for typing and for setEditText, so any change to the file name
    // rechecks the file.
    connect(WordListFileName_Cbo, &QComboBox::currentTextChanged, this,
            &SelectWordDialog::CheckTextFile);
    connect(Load_Btn, &QPushButton::clicked, this, &SelectWordDialog::Load_BtnClick);
    connect(Edit_Btn, &QPushButton::clicked, this, &SelectWordDialog::Edit_BtnClick);

    // The chooser returns an empty string when cancelled. Otherwise it writes the chosen filter
    // through selectedFilter, which Load_BtnClick compares with fileFilters to tell a text file
    // from the other kinds.
    chooseFile = [this](QString* selectedFilter) {
        const QStringList filters = fileFilters();
        QFileDialog dialog(this, QStringLiteral("选择一个txt文件"), WordListFolder(m_state.AppDir));
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters(filters);
        dialog.setDefaultSuffix(QStringLiteral("txt"));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        *selectedFilter = dialog.selectedNameFilter();
        return dialog.selectedFiles().constFirst();
    };
    // Returns whether the desktop could open the file; false makes Edit_BtnClick report the path.
    openFile = [](const QString& path) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
}

// The order matters: Load_BtnClick treats the first entry as text files and the second as the
// Excel case.
QStringList SelectWordDialog::fileFilters() {
    return {QStringLiteral("Text Files (*.txt)"), QStringLiteral("Excel Files (*.xls)"),
            QStringLiteral("Any File (*.*)")};
}

QWidget* SelectWordDialog::buildListPage() {
    auto* page = named(new QWidget(PageControl1), "TabSheet1");
    WordList_Cbo = named(new QComboBox(page), "WordList_Cbo");
    WordList_Cbo->setMinimumWidth(180);
    Label3 = named(new QLabel(page), "Label3");

    Filters_Grp = named(new QGroupBox(QStringLiteral("  筛选  "), page), "Filters_Grp");
    LearnLevel_Chk =
        named(new QCheckBox(QStringLiteral("学习级别"), Filters_Grp), "LearnLevel_Chk");
    LearnLevel_Cbo = named(new QComboBox(Filters_Grp), "LearnLevel_Cbo");
    LearnLevel_Cbo->addItems(LearnLevelChoices());
    LearnLevel_Cbo->setCurrentIndex(3); // 模糊或新词
    HasBeenModified_Chk =
        named(new QCheckBox(QStringLiteral("被编辑过的单词"), Filters_Grp), "HasBeenModified_Chk");
    ShowCount_Chk = named(new QCheckBox(QStringLiteral("显示次数"), Filters_Grp), "ShowCount_Chk");
    // The count boxes start at 5, 2 and 5, each index also being the value.
    Count_Cbo = countBox(Filters_Grp, "Count_Cbo", 5);
    FrequencyLevel_Chk =
        named(new QCheckBox(QStringLiteral("词频级别"), Filters_Grp), "FrequencyLevel_Chk");
    FrequencyLevel_Cbo = countBox(Filters_Grp, "FrequencyLevel_Cbo", 2);
    WordLength_Chk =
        named(new QCheckBox(QStringLiteral("单词长度"), Filters_Grp), "WordLength_Chk");
    Length_Cbo = countBox(Filters_Grp, "Length_Cbo", 5);
    // The GRE count makes no condition: it stays visible but off.
    GRETestTimes_Chk =
        named(new QCheckBox(QStringLiteral("GRE条目"), Filters_Grp), "GRETestTimes_Chk");
    GRETestTimes_Cbo = countBox(Filters_Grp, "GRETestTimes_Cbo", 5);
    GRETestTimes_Chk->setEnabled(false);
    GRETestTimes_Cbo->setEnabled(false);
    Unit_Chk = named(new QCheckBox(QStringLiteral("单元"), Filters_Grp), "Unit_Chk");
    Unit_Cbo = named(new QComboBox(Filters_Grp), "Unit_Cbo");

    auto* grid = new QGridLayout(Filters_Grp);
    // The six check-box and combo pairs are laid out two to a row. Pair i goes to row i/2, columns
    // 0–1 or 2–3; the Unit pair (i = 5) lands in row 2, columns 2 and 3. Row 3 then takes
    // HasBeenModified_Chk across the first two columns.
    const std::pair<QCheckBox*, QComboBox*> rows[] = {
        {LearnLevel_Chk, LearnLevel_Cbo},         {ShowCount_Chk, Count_Cbo},
        {FrequencyLevel_Chk, FrequencyLevel_Cbo}, {WordLength_Chk, Length_Cbo},
        {GRETestTimes_Chk, GRETestTimes_Cbo},     {Unit_Chk, Unit_Cbo}};
    int i = 0;
    for (const auto& [check, box] : rows) {
        grid->addWidget(check, i / 2, (i % 2) * 2);
        grid->addWidget(box, i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    grid->addWidget(HasBeenModified_Chk, 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    Order_Grp = orderGroup(page, "Order_Grp", QStringLiteral("  顺序  "), m_order);

    auto* listRow = new QHBoxLayout;
    auto* listLabel = new QLabel(QStringLiteral("词库(&L):"), page);
    listLabel->setBuddy(WordList_Cbo);
    listRow->addWidget(listLabel);
    listRow->addWidget(WordList_Cbo);
    listRow->addWidget(Label3, 1);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(listRow);
    layout->addWidget(Filters_Grp);
    layout->addWidget(Order_Grp);
    return page;
}

QWidget* SelectWordDialog::buildPlanPage() {
    auto* page = named(new QWidget(PageControl1), "TabSheet2");
    EbbComboBox = named(new QComboBox(page), "EbbComboBox");
    EbbComboBox->setMinimumWidth(180);
    Label4 = named(new QLabel(page), "Label4");

    Panel1 = named(new QWidget(page), "Panel1");
    // Whole numbers and the full stop: a typed "2.5" is refused when the plan
    // is generated, with a message rather than silently.
    auto* digits =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), Panel1);
    Edit2 = named(new QLineEdit(Panel1), "Edit2");
    Edit3 = named(new QLineEdit(Panel1), "Edit3");
    for (QLineEdit* edit : {Edit2, Edit3}) {
        edit->setValidator(digits);
        edit->setAlignment(Qt::AlignCenter);
        edit->setMaximumWidth(80);
    }
    // Days shown before any list is chosen. EbbComboBoxChange replaces the text once a list is
    // chosen.
    Edit3->setText(QStringLiteral("20"));
    janTracker1 = named(new QSlider(Qt::Horizontal, Panel1), "janTracker1");
    // EbbComboBoxChange resets this placeholder range to 1 through the chosen list's word count.
    janTracker1->setRange(1, 1308);
    Label5 = named(new QLabel(Panel1), "Label5");
    OrderStyle_Grp =
        orderGroup(Panel1, "OrderStyle_Grp", QStringLiteral("  学习取词方式  "), m_orderStyle);
    Option_Btn = named(new QPushButton(QStringLiteral("生成计划 "), Panel1), "Option_Btn");
    SpeedButton2 = named(new QPushButton(QStringLiteral("查看计划"), Panel1), "SpeedButton2");
    SpeedButton1 = named(new QPushButton(QStringLiteral("背单词"), Panel1), "SpeedButton1");

    auto* fields = new QHBoxLayout;
    auto* wordsLabel = new QLabel(QStringLiteral("每天学习(&W)"), Panel1);
    wordsLabel->setBuddy(Edit2);
    auto* daysLabel = new QLabel(QStringLiteral("学习天数(&D)"), Panel1);
    daysLabel->setBuddy(Edit3);
    fields->addWidget(wordsLabel);
    fields->addWidget(Edit2);
    fields->addWidget(new QLabel(QStringLiteral("个单词"), Panel1));
    fields->addSpacing(24);
    fields->addWidget(daysLabel);
    fields->addWidget(Edit3);
    fields->addWidget(new QLabel(QStringLiteral("天"), Panel1));
    fields->addStretch(1);
    auto* slider = new QHBoxLayout;
    slider->addWidget(new QLabel(QStringLiteral("1"), Panel1));
    slider->addWidget(janTracker1, 1);
    slider->addWidget(Label5);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Option_Btn);
    buttons->addWidget(SpeedButton2);
    buttons->addWidget(SpeedButton1);
    auto* panel = new QVBoxLayout(Panel1);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addLayout(fields);
    panel->addLayout(slider);
    panel->addWidget(OrderStyle_Grp);
    panel->addStretch(1);
    panel->addLayout(buttons);

    auto* listRow = new QHBoxLayout;
    auto* listLabel = new QLabel(QStringLiteral("词库(&B):"), page);
    listLabel->setBuddy(EbbComboBox);
    listRow->addWidget(listLabel);
    listRow->addWidget(EbbComboBox);
    listRow->addWidget(Label4, 1);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(listRow);
    layout->addWidget(Panel1, 1);
    return page;
}

QWidget* SelectWordDialog::buildFilePage() {
    auto* page = named(new QWidget(PageControl1), "TabSheet3");
    WordListFileName_Cbo = named(new QComboBox(page), "WordListFileName_Cbo");
    WordListFileName_Cbo->setEditable(true);
    // Typed names are not added to the list, which keeps only the files found in the program
    // folder.
    WordListFileName_Cbo->setInsertPolicy(QComboBox::NoInsert);
    WordListFileName_Cbo->setMinimumWidth(260);
    WordListFileName_Cbo->addItems(ListTextFiles(m_state.AppDir));
    // No file is chosen until prepare or the learner sets one.
    WordListFileName_Cbo->setCurrentIndex(-1);
    Load_Btn = named(new QPushButton(QStringLiteral("选择一个txt文件"), page), "Load_Btn");
    Edit_Btn = named(new QPushButton(QStringLiteral("编辑或查看文件"), page), "Edit_Btn");
    WordMean_Grp = named(new QGroupBox(QStringLiteral(" 单词解释使用  "), page), "WordMean_Grp");
    DatabaseMeanings_Rdo = named(new QRadioButton(QStringLiteral("词库中的解释"), WordMean_Grp),
                                 "WordMean_Grp_0");
    FileMeanings_Rdo = named(new QRadioButton(QStringLiteral("当前文本解释"), WordMean_Grp),
                             "WordMean_Grp_1");
    auto* meanings = new QButtonGroup(WordMean_Grp);
    meanings->addButton(DatabaseMeanings_Rdo, 0);
    meanings->addButton(FileMeanings_Rdo, 1);
    DatabaseMeanings_Rdo->setChecked(true);
    // The plan page's random numbers follow this group's clicks too.
    connect(meanings, &QButtonGroup::idClicked, this,
            [this] { OrderStyle_GrpClick(orderChoice(OrderStyle_Grp)); });
    auto* meaningRow = new QHBoxLayout(WordMean_Grp);
    meaningRow->addWidget(DatabaseMeanings_Rdo);
    meaningRow->addWidget(FileMeanings_Rdo);
    meaningRow->addStretch(1);
    ProgressBar1 = named(new QProgressBar(page), "ProgressBar1");
    ProgressBar1->setRange(0, 100);
    // ConfirmTextFile shows the bar only while a file is being read.
    ProgressBar1->setVisible(false);

    auto* fileRow = new QHBoxLayout;
    auto* fileLabel = new QLabel(QStringLiteral("文件(&F):"), page);
    fileLabel->setBuddy(WordListFileName_Cbo);
    fileRow->addWidget(fileLabel);
    fileRow->addWidget(WordListFileName_Cbo, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Load_Btn);
    buttons->addWidget(Edit_Btn);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(fileRow);
    layout->addLayout(buttons);
    layout->addWidget(WordMean_Grp);
    layout->addWidget(ProgressBar1);
    layout->addStretch(1);
    return page;
}

void SelectWordDialog::rebuildOrderChoices() {
    // Each group's four buttons take the captions by id, which expects OrderChoiceCaptions to give
    // at least four.
    const QStringList captions = OrderChoiceCaptions(m_state.JanWord.Alphabet);
    for (QButtonGroup* group : {m_order, m_orderStyle}) {
        for (int i = 0; i < 4; ++i)
            group->button(i)->setText(captions.at(i));
    }
}

// The first three order choices are always enabled; the lesson choice (id 3) only when
// UpdateOrderChoices allows it for this list. The choice it selects is then checked.
void SelectWordDialog::UpdateOrderChoices(QButtonGroup* group, int listIndex) {
    const OrderChoices choices = ::UpdateOrderChoices(m_state.JanWord.TextList, listIndex);
    for (int i = 0; i < 3; ++i)
        group->button(i)->setEnabled(true);
    group->button(3)->setEnabled(choices.lessonEnabled);
    group->button(choices.selected)->setChecked(true);
}

int SelectWordDialog::orderChoice(const QGroupBox* group) const {
    // checkedId is -1 when nothing is checked, and qMax turns that into choice 0.
    return qMax(0, (group == Order_Grp ? m_order : m_orderStyle)->checkedId());
}

const WordListEntry* SelectWordDialog::chosenEntry(const QComboBox* box) const {
    // Combo row i stands for m_entries[i]. A row of -1 or one beyond the entries gives null.
    const int i = box->currentIndex();
    return i >= 0 && i < m_entries.size() ? &m_entries.at(i) : nullptr;
}

void SelectWordDialog::selectEntry(QComboBox* box, int listIndex) {
    // Rows are matched by the list index each entry carries, not by row. If several entries carry
    // the same index the last one wins, and when none does the box is set to -1, clearing it.
    int found = -1;
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).index == listIndex)
            found = i;
    }
    box->setCurrentIndex(found);
}

void SelectWordDialog::reportDatabaseError(const SqlError& e) {
    // A damaged word file is reported once, by the program's ending.
    if (!e.damaged())
        m_prompter.error(QStringLiteral("错误"), e.message());
}

int SelectWordDialog::page() const {
    return PageControl1->currentIndex();
}

void SelectWordDialog::switchPage(int page) {
    PageControl1->setCurrentIndex(page);
    // Only the page shown counts for the dialog's size.
    for (int i = 0; i < PageControl1->count(); ++i) {
        const QSizePolicy::Policy policy =
            i == page ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        PageControl1->widget(i)->setSizePolicy(policy, policy);
    }
    // The plan page has its own buttons, so the bottom OK and Cancel are hidden there.
    Bottom_Pnl->setVisible(page != 1);
    // The file page always allows OK, since ConfirmTextFile also handles an empty name.
    if (page == 2)
        OK_Btn->setEnabled(true);
    Filters_Grp->setVisible(page != 2);
    Order_Grp->setVisible(page != 2);
    QRadioButton* radios[] = {SelectWordList_Rdo, LoadWords_Rdo, SelectWords_Rdo};
    radios[page]->setChecked(true);
    // Only when no plan list is chosen yet. The plan file's list is tried first, then the current
    // list index.
    if (page == 1 && EbbComboBox->currentIndex() < 0) {
        // The plan's own list first.
        IniFile ini(WordUnitIniPath(m_state.AppDir));
        const StudyPlan plan = ReadStudyPlan(ini, m_clock);
        selectEntry(EbbComboBox, plan.LearnListIndex.value_or(m_state.WordListIndex));
        EbbComboBoxChange();
    }
}

void SelectWordDialog::prepare() {
    {
        // The system lists are one comma-separated string. An empty one gives no system lists
        // instead of a single entry with an empty name, which splitting an empty string would
        // give.
        IniFile ini(m_state.AppDir + QStringLiteral("Quorvel.ini"));
        const QString system =
            ini.readString(QStringLiteral("WordList"), QStringLiteral("SysWordList"), QString());
        QStringList personal;
        for (int i = 1; i <= 4; ++i)
            personal << ini.readString(QStringLiteral("UserWordList"),
                                       QStringLiteral("UserListName_%1").arg(i),
                                       QStringLiteral("My List %1").arg(i));
        // Four personal list names are read, defaulting to "My List 1" through "My List 4".
        m_entries = ListOfLists(system.isEmpty() ? QStringList() : system.split(QLatin1Char(',')),
                                personal);
    }
    for (QComboBox* box : {WordList_Cbo, EbbComboBox}) {
        box->clear();
        for (const WordListEntry& e : std::as_const(m_entries))
            box->addItem(e.name);
        // Neither box shows a choice until selectEntry below picks one for the shown page.
        box->setCurrentIndex(-1);
    }
    // StyleType is clamped to 0–2, so 5 shows the file page and -1 the list page.
    const int shown = std::clamp(m_state.StyleType, 0, 2);
    if (shown == 2) {
        WordListFileName_Cbo->setEditText(m_state.WordListName);
        CheckTextFile();
    } else if (shown == 0) {
        selectEntry(WordList_Cbo, m_state.WordListIndex);
        WordList_CboChange();
    } else {
        selectEntry(EbbComboBox, m_state.WordListIndex);
        if (EbbComboBox->currentIndex() < 0) {
            // A list the dialog does not offer (a text file's): the plan's.
            IniFile ini(WordUnitIniPath(m_state.AppDir));
            const StudyPlan plan = ReadStudyPlan(ini, m_clock);
            selectEntry(EbbComboBox, plan.LearnListIndex.value_or(-1));
        }
        EbbComboBoxChange();
    }
    rebuildOrderChoices();
    // Both groups get the choices allowed for the current list before the page shows.
    UpdateOrderChoices(m_order, m_state.WordListIndex);
    UpdateOrderChoices(m_orderStyle, m_state.WordListIndex);
    switchPage(shown);
    QButtonGroup* group = shown == 0 ? m_order : m_orderStyle;
    // The saved SortStyle is applied only when that button exists and is enabled. An out-of-range
    // value gets null from button(), and the choice UpdateOrderChoices made stays checked.
    if (QAbstractButton* sort = group->button(m_state.SortStyle); sort && sort->isEnabled())
        sort->setChecked(true);
}

void SelectWordDialog::WordList_CboChange() {
    const WordListEntry* entry = chosenEntry(WordList_Cbo);
    if (!entry)
        return;
    // Without a database, or after a reported error, the count shown is 0, and OK is still
    // enabled.
    int count = 0;
    try {
        if (m_db)
            count = CountListWords(*m_db, entry->index);
    } catch (const SqlError& e) {
        reportDatabaseError(e);
    }
    Label3->setText(QStringLiteral("本词库共有%1个单词").arg(count));
    OK_Btn->setEnabled(true);
    UpdateOrderChoices(m_order, entry->index);
}

// An unchecked filter leaves its field at the ListFilters default, while modifiedOnly is always
// set. The combo indexes are the values, as countBox fills them.
ListFilters SelectWordDialog::filters() const {
    ListFilters f;
    if (LearnLevel_Chk->isChecked())
        f.learnLevel = LearnLevel_Cbo->currentIndex();
    f.modifiedOnly = HasBeenModified_Chk->isChecked();
    if (ShowCount_Chk->isChecked())
        f.maxShowCount = Count_Cbo->currentIndex();
    if (FrequencyLevel_Chk->isChecked())
        f.maxFrequencyLevel = FrequencyLevel_Cbo->currentIndex();
    if (WordLength_Chk->isChecked())
        f.minLength = Length_Cbo->currentIndex();
    return f;
}

void SelectWordDialog::OK_BtnClick() {
    // Page 0 needs a chosen list before it confirms and accepts. Page 2 lets ConfirmTextFile
    // decide whether the dialog closes. Any other page simply accepts.
    if (page() == 0) {
        if (!chosenEntry(WordList_Cbo)) {
            m_prompter.error(QStringLiteral("错误"), kNoList);
            return;
        }
        ConfirmDatabaseList();
    } else if (page() == 2) {
        ConfirmTextFile();
        return;
    }
    accept();
}

void SelectWordDialog::ConfirmDatabaseList() {
    // The entry is dereferenced without a check; OK_BtnClick has already made sure one is chosen.
    const WordListEntry entry = *chosenEntry(WordList_Cbo);
    m_state.WordListIndex = entry.index;
    m_state.WordListName = entry.name;
    // The source is the chosen letter when the unit filter is on with a letter selected, and "ALL"
    // otherwise.
    const QString source = Unit_Chk->isChecked() && Unit_Cbo->currentIndex() >= 0
                               ? Unit_Cbo->currentText()
                               : QStringLiteral("ALL");
    m_state.JanWord.LastWordSetCondition = ListFilterCondition(filters());
    m_state.SortStyle = orderChoice(Order_Grp);
    // StyleType 0 makes the next prepare show the list page again.
    m_state.StyleType = 0;
    // Text-file meanings are put back before the new list opens, as the hooks require.
    if (m_calls.restoreTextFileMeanings)
        m_calls.restoreTextFileMeanings();
    if (m_calls.openWordList)
        m_calls.openWordList(source);
}

void SelectWordDialog::EbbComboBoxChange() {
    const WordListEntry* entry = chosenEntry(EbbComboBox);
    if (!entry || !m_db)
        return;
    UpdateOrderChoices(m_orderStyle, entry->index);
    IniFile ini(WordUnitIniPath(m_state.AppDir));
    const StudyPlan plan = ReadStudyPlan(ini, m_clock);
    PlanListChoice choice;
    // If the query fails, choice keeps its default values, and those fill the page below.
    try {
        choice = ChoosePlanList(*m_db, plan, *entry, m_prompter);
    } catch (const SqlError& e) {
        reportDatabaseError(e);
    }
    m_listWordCount = choice.listWordCount;
    Label4->setText(choice.countText);
    Label5->setText(QString::number(choice.listWordCount));
    Panel1->setEnabled(choice.panelEnabled);
    // The blocker keeps setRange and setValue from calling sliderMoved, which would overwrite both
    // edits with values recomputed from the slider.
    const QSignalBlocker quiet(janTracker1);
    if (!choice.panelEnabled) {
        // With the panel disabled, the slider falls back to a small range and the edits are
        // emptied.
        janTracker1->setRange(1, 2);
        janTracker1->setValue(1);
        Edit2->clear();
        Edit3->clear();
        return;
    }
    janTracker1->setRange(1, choice.listWordCount);
    Edit2->setText(choice.wordsText);
    Edit3->setText(choice.daysText);
    // The slider follows the words text, or sits at 1 when that text is not a whole number.
    janTracker1->setValue(ParseWholeNumber(choice.wordsText).value_or(1));
    // The plan's order, where this list allows it.
    if (choice.order) {
        if (QAbstractButton* b = m_orderStyle->button(*choice.order); b && b->isEnabled())
            b->setChecked(true);
    }
}

void SelectWordDialog::showPlanValues(int words, int days) {
    // Set here, these changes drive nothing back: only what the learner
    // types or drags does.
    Edit2->setText(QString::number(words));
    Edit3->setText(QString::number(days));
    const QSignalBlocker quiet(janTracker1);
    janTracker1->setValue(words);
}

void SelectWordDialog::wordsEdited() {
    // Emptying one field empties the other.
    if (Edit2->text().isEmpty()) {
        Edit3->clear();
        return;
    }
    // "2.5" waits to be corrected: generating refuses it.
    const std::optional<int> typed = ParseWholeNumber(Edit2->text());
    if (!typed)
        return;
    // The clamped value is written back only when it differs, so ordinary typing is not disturbed.
    // setText does not emit textEdited, so this does not call back into the method.
    const int words = ClampPlanValue(*typed, m_listWordCount);
    if (words != *typed)
        Edit2->setText(QString::number(words));
    showPlanValues(words, DaysForWords(m_listWordCount, words));
}

void SelectWordDialog::daysEdited() {
    if (Edit3->text().isEmpty()) {
        Edit2->clear();
        return;
    }
    const std::optional<int> typed = ParseWholeNumber(Edit3->text());
    if (!typed)
        return;
    // The days are clamped and then written back to Edit3 through showPlanValues, and the words
    // are derived from them.
    const int days = ClampPlanValue(*typed, m_listWordCount);
    showPlanValues(WordsForDays(m_listWordCount, days), days);
}

void SelectWordDialog::sliderMoved(int words) {
    // Only the learner's drags arrive here, because every slider change made in code is blocked.
    showPlanValues(words, DaysForWords(m_listWordCount, words));
}

void SelectWordDialog::OrderStyle_GrpClick(int choice) {
    // Random order: words get their numbers once, so a list's random order
    // stays the same from plan to plan.
    if (choice != 2 || !m_db)
        return;
    try {
        AssignRandomNumbers(*m_db);
    } catch (const SqlError& e) {
        reportDatabaseError(e);
    }
}

void SelectWordDialog::OptionClick() {
    if (!m_db)
        return;
    // The raw texts go into the request unchecked, so GenerateStudyPlan validates them. With no
    // list chosen, request.entry keeps its default.
    PlanRequest request;
    if (const WordListEntry* entry = chosenEntry(EbbComboBox))
        request.entry = *entry;
    request.listWordCount = m_listWordCount;
    request.daysText = Edit3->text();
    request.wordsText = Edit2->text();
    request.order = orderChoice(OrderStyle_Grp);
    IniFile ini(WordUnitIniPath(m_state.AppDir));
    std::optional<QList<UnitSpan>> units;
    try {
        units = GenerateStudyPlan(m_state, *m_db, ini, m_clock, m_prompter, request);
    } catch (const SqlError& e) {
        reportDatabaseError(e);
    }
    // planGenerated is called only when a unit list came back, not after a refusal or an error.
    if (units && m_calls.planGenerated)
        m_calls.planGenerated();
}

void SelectWordDialog::SpeedButton2Click() {
    // Shows the summary held in the plan file.
    IniFile ini(WordUnitIniPath(m_state.AppDir));
    m_prompter.information(QStringLiteral("学习计划"), PlanSummaryText(ini));
}

void SelectWordDialog::SpeedButton1Click() {
    // StartLearningFromPlan refusing leaves the dialog open.
    const WordListEntry* entry = chosenEntry(EbbComboBox);
    if (!entry) {
        m_prompter.error(QStringLiteral("错误"), kNoList);
        return;
    }
    IniFile ini(WordUnitIniPath(m_state.AppDir));
    const StudyPlan plan = ReadStudyPlan(ini, m_clock);
    if (!StartLearningFromPlan(m_state, plan, *entry, orderChoice(OrderStyle_Grp),
                               OrderChoiceCaptions(m_state.JanWord.Alphabet), m_prompter))
        return;
    if (m_calls.restoreTextFileMeanings)
        m_calls.restoreTextFileMeanings();
    // The review window takes over from here; this dialog is done.
    accept();
    // The dialog is accepted before the review window is asked for, so it is closed by the time
    // that window shows.
    if (m_calls.showReviewWindow)
        m_calls.showReviewWindow();
}

void SelectWordDialog::CheckTextFile() {
    // An empty or missing name returns silently and leaves the meanings choice as it was.
    const QString fileName =
        ResolveTextFileName(m_state.AppDir, WordListFileName_Cbo->currentText().trimmed());
    if (WordListFileName_Cbo->currentText().trimmed().isEmpty() || !QFileInfo(fileName).isFile())
        return;
    // The resolved path is stored in the state as soon as the file exists, before anything is
    // confirmed.
    m_state.WordListFileName = fileName;
    const TextFileRead read = ReadTextFile(fileName);
    // A file that cannot be read says so when it is confirmed.
    const bool meanings = read.ok() && HasMeanings(read.file->format);
    // File meanings are checked by default when the file has them; otherwise database meanings are
    // checked.
    FileMeanings_Rdo->setEnabled(meanings);
    (meanings ? FileMeanings_Rdo : DatabaseMeanings_Rdo)->setChecked(true);
}

void SelectWordDialog::Load_BtnClick() {
    // The filter chosen, not the file's suffix, decides: a text file goes into the name box, the
    // Excel filter only warns, and "Any File" does nothing.
    QString filter;
    const QString chosen = chooseFile ? chooseFile(&filter) : QString();
    if (chosen.isEmpty())
        return;
    const QStringList filters = fileFilters();
    if (filter == filters.at(0)) {
        WordListFileName_Cbo->setEditText(chosen);
        CheckTextFile();
    } else if (filter == filters.at(1)) {
        m_prompter.warning(QStringLiteral("提示"), QStringLiteral(" 下一版本加入此功能，请关注！    "));
    }
}

void SelectWordDialog::Edit_BtnClick() {
    // The file may change in the editor: its meanings are not taken until it
    // is checked again. A greyed choice is not left chosen.
    FileMeanings_Rdo->setEnabled(false);
    DatabaseMeanings_Rdo->setChecked(true);
    const QString name = WordListFileName_Cbo->currentText().trimmed();
    const QString fileName = ResolveTextFileName(m_state.AppDir, name);
    if (name.isEmpty() || !QFileInfo(fileName).isFile()) {
        m_prompter.error(QStringLiteral("错误"),
                         QStringLiteral(" 请选择词库或打开一个文本文件！       "));
        return;
    }
    if (openFile && !openFile(fileName))
        m_prompter.error(QStringLiteral("错误"), fileName);
}

void SelectWordDialog::ConfirmTextFile() {
    const QString name = WordListFileName_Cbo->currentText().trimmed();
    // An empty name or no database closes the dialog without opening a list.
    if (name.isEmpty() || !m_db) {
        accept();
        return;
    }
    ProgressBar1->setValue(0);
    ProgressBar1->setVisible(true);
    // processEvents lets the bar repaint during the read while keeping out user input; other
    // events, such as timers, still run.
    auto progress = [this](int percent) {
        ProgressBar1->setValue(percent);
        // The bar moves while the list is read; nothing typed meanwhile.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    bool opened = false;
    try {
        // The last argument picks file meanings only when that radio is checked.
        opened = OpenTextList(m_state, *m_db, m_prompter, name, FileMeanings_Rdo->isChecked(),
                              progress);
    } catch (const SqlError& e) {
        reportDatabaseError(e);
        // After a database error the bar is hidden and the dialog stays open.
        ProgressBar1->setVisible(false);
        return;
    }
    ProgressBar1->setVisible(false);
    const QString fileName = ResolveTextFileName(m_state.AppDir, name);
    // A refused file leaves the dialog open for another choice.
    if (!opened && QFileInfo(fileName).isFile())
        return;
    // The dialog closes when the list opened, or when the name does not resolve to an existing
    // file.
    accept();
    // The list is opened as "WordTextFile" only when OpenTextList succeeded.
    if (opened && m_calls.openWordList)
        m_calls.openWordList(QStringLiteral("WordTextFile"));
}
