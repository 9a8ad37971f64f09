/*
 * Builds the search page: a query box with a choice of field, a grid of found words over a
 * Dataset, and, for the current found word, its counters and eight read-only list boxes.
 * setResults binds the page once, creating the search and a model whose columns come from the
 * Words table. The grid and the dataset share the current word both ways: a row change in the grid
 * moves the dataset, and the dataset's afterScroll refreshes the counters and list boxes and moves
 * the grid's row. searchWords runs from the button or from Enter in the query box and shows the
 * count found.
 */
#include "learning/ui/SearchPage.h"

#include "common/ui/FontConvert.h"
#include "common/ui/GridView.h"
#include "store/Database.h"
#include "store/Dataset.h"
#include "store/DatasetModel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

// The list boxes' flags, in the order of the list names.
const char* const kListFlags[] = {"IsInCET_4",   "IsInCET_6",       "IsInTOEFL",
                                  "IsInGMAT",    "IsInTaiSha",      "IsInRainbowBible",
                                  "IsInRedBook", "IsInGREFrequency"};

// A caption and width for one known field of the Words table.
struct ColumnTitle {
    const char* field;
    const char* title;
    int width;
};
// Titles as the word-list grid and the edit and property pages give them;
// the other columns are titled by their field.
constexpr ColumnTitle kTitles[] = {
    {"Word", "单词", 140},
    {"PhoneticSymbol", "音标", 100},
    {"WordSex", "词性", 60},
    {"NativeMeanings", "中文解释", 220},
    {"EnglishMeanings", "", 180},
    {"LearnLevel", "单词级别", 60},
    {"ShowCount", "学习次数", 60},
    {"Lesson", "课程", 70},
    {"WaveFileName", "语音文件", 100},
    {"MeanFileName", "解释语音", 100},
    {"Prefix", "前缀一", 70},
    {"Prefix_", "前缀二", 70},
    {"Root", "词根一", 70},
    {"Root_", "词根二", 70},
    {"Suffix_", "后缀一", 70},
    {"Suffix", "后缀二", 70},
    {"MemoryHelp", "记忆", 150},
    {"SynonymWords", "同义词", 150},
    {"ExampleItems", "例句", 220},
    {"GREFrequency", "已考次数", 60},
    {"WordFrequencyLevel", "词频级别", 60},
};

// Matched without regard to case, because its caption carries the language name.
const QString kEnglishMeanings = QStringLiteral("EnglishMeanings");

QString foundCount(int count) {
    return QStringLiteral("找到:%1个单词.").arg(count);
}

// The grid of found words tells when a mouse button was released on it,
// after the click that release ends has been handled.
class FoundWordsGrid : public QTableView {
public:
    using QTableView::QTableView;
    // Set by SearchPage, and called only after QTableView has handled the release, so the
    // selection and current row have already moved.
    std::function<void()> released;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        QTableView::mouseReleaseEvent(event);
        if (released)
            released();
    }
};

// A label that shows one field of the current found word, at least 40 pixels wide.
QLabel* boundText(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setMinimumWidth(40);
    return label;
}

} // namespace

SearchPage::SearchPage(QWidget* parent)
    : QWidget(parent), SearchWord_Edt(new QLineEdit(this)),
      BtnSearchWord(new QPushButton(QStringLiteral("查找"), this)), Search_Grp(new QGroupBox(this)),
      Fund_Lab(new QLabel(QStringLiteral("找到: 0 个单词"), this)),
      SearchWord_DBGrid(new FoundWordsGrid(this)),
      GREFrequency_DBText(boundText(this, "GREFrequency_DBText")),
      ShowCount_DBText(boundText(this, "ShowCount_DBText")),
      WordFrequencyLevel_DBText(boundText(this, "WordFrequencyLevel_DBText")),
      m_fields(new QButtonGroup(this)) {
    setObjectName(QStringLiteral("Search_TS"));
    SearchWord_Edt->setObjectName(QStringLiteral("SearchWord_Edt"));
    SearchWord_Edt->setToolTip(QStringLiteral("如: abo*,abo?t,关于* 等按回车键"));
    SearchWord_Edt->installEventFilter(this);
    BtnSearchWord->setObjectName(QStringLiteral("BtnSearchWord"));
    connect(BtnSearchWord, &QPushButton::clicked, this, &SearchPage::searchWords);
    Fund_Lab->setObjectName(QStringLiteral("Fund_Lab"));

    Search_Grp->setObjectName(QStringLiteral("Search_Grp"));
    auto* fieldRow = new QHBoxLayout(Search_Grp);
    fieldRow->setContentsMargins(6, 2, 6, 2);
    const char* const fieldItems[] = {"单词", "解释", "词性"};
    for (int i = 0; i < 3; ++i) {
        auto* item = new QRadioButton(QString::fromUtf8(fieldItems[i]), Search_Grp);
        item->setObjectName(QStringLiteral("Search_Grp_%1").arg(i));
        m_fields->addButton(item, i);
        fieldRow->addWidget(item);
    }
    // With the first item checked and the group exclusive, checkedId() gives 0, 1 or 2 whenever a
    // search runs.
    m_fields->button(0)->setChecked(true);

    auto* counters = new QFormLayout;
    counters->addRow(QStringLiteral("已考次数:"), GREFrequency_DBText);
    counters->addRow(QStringLiteral("已显示次数: "), ShowCount_DBText);
    counters->addRow(QStringLiteral("词频: "), WordFrequencyLevel_DBText);

    // They show the found word's lists; the lists are changed elsewhere.
    auto* boxes = new QGridLayout;
    for (int i = 0; i < 8; ++i) {
        auto* box = new QCheckBox(QString::number(i + 1), this);
        box->setObjectName(QStringLiteral("SearchList%1_Chk").arg(i + 1));
        // They ignore the mouse and never take focus, so the learner cannot toggle them.
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        box->setFocusPolicy(Qt::NoFocus);
        // Four boxes to a row: box index 5 lands in row 1, column 1.
        boxes->addWidget(box, i / 4, i % 4);
        listBoxes << box;
    }

    SearchWord_DBGrid->setObjectName(QStringLiteral("SearchWord_DBGrid"));
    SearchWord_DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SearchWord_DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    SearchWord_DBGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    SearchWord_DBGrid->verticalHeader()->hide();
    SearchWord_DBGrid->horizontalHeader()->setSectionsMovable(true);
    SearchWord_DBGrid->setItemDelegate(new GridColumnDelegate(SearchWord_DBGrid));
    // Only a click over found words is reported.
    connect(SearchWord_DBGrid, &QAbstractItemView::clicked, this, [this] {
        if (m_results && m_results->recordCount() > 0)
            Q_EMIT wordClicked();
    });
    // The cast holds because the grid was built as a FoundWordsGrid. The signal carries the
    // trimmed current word, or an empty string when there are no results.
    static_cast<FoundWordsGrid*>(SearchWord_DBGrid)->released = [this] {
        const bool onWord = m_results && m_results->recordCount() > 0;
        Q_EMIT wordReleased(onWord ? m_results->text(QStringLiteral("Word")).trimmed() : QString());
    };

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(SearchWord_Edt, 1);
    searchRow->addWidget(BtnSearchWord);
    searchRow->addWidget(Search_Grp);
    searchRow->addWidget(Fund_Lab);
    auto* foundRow = new QHBoxLayout;
    foundRow->addLayout(counters);
    foundRow->addSpacing(12);
    foundRow->addLayout(boxes, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    layout->addLayout(foundRow);
    layout->addWidget(SearchWord_DBGrid, 1);
    // Shows the empty state before any results are bound.
    showCurrentFound();
}

SearchPage::~SearchPage() = default;

// Every field becomes a column, captioned by its field name and sized from it: "Word" gives 4*7+16
// = 44, raised to 60. A field listed in kTitles, matched without regard to case, takes that
// caption and width. EnglishMeanings, whose listed title is empty, is then captioned with the
// language name.
QList<GridColumn> SearchPage::designedColumns(const QStringList& wordsColumns,
                                              const QString& languageName) {
    QList<GridColumn> columns;
    for (const QString& field : wordsColumns) {
        // A column titled by its field is wide enough to read the title.
        GridColumn c{field, field, std::max(60, int(field.size()) * 7 + 16)};
        for (const ColumnTitle& t : kTitles) {
            if (field.compare(QLatin1String(t.field), Qt::CaseInsensitive) == 0) {
                c.caption = QString::fromUtf8(t.title);
                c.width = t.width;
            }
        }
        if (field.compare(kEnglishMeanings, Qt::CaseInsensitive) == 0)
            c.caption = languageName + QStringLiteral("解释");
        columns << c;
    }
    return columns;
}

void SearchPage::setResults(Dataset& results) {
    // The page binds once: a second call, or results without a database, is ignored.
    if (m_results || !results.database())
        return;
    m_results = &results;
    m_search = std::make_unique<WordSearch>(results);
    const QStringList fields = results.database()->columns(QStringLiteral("Words"));
    m_model = new DatasetModel(results, designedColumns(fields, m_languageName), this);
    SearchWord_DBGrid->setModel(m_model);
    showGridColumns(SearchWord_DBGrid, m_model->columns());
    keepMovedColumns(SearchWord_DBGrid);
    // The grid's row and the results' current word are one.
    connect(SearchWord_DBGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // recordNo() counts from 1. When the grid only follows a move the dataset made
                // itself, the rows already agree and no second move is made.
                if (current.isValid() && current.row() != m_results->recordNo() - 1)
                    m_results->moveTo(current.row() + 1);
            });
    connect(&results, &Dataset::afterScroll, this, &SearchPage::showCurrentFound);
    showCurrentFound();
}

void SearchPage::setSystemListNames(const QStringList& names) {
    for (int i = 0; i < listBoxes.size() && i < names.size(); ++i) {
        listBoxes[i]->setText(names.at(i));
        listBoxes[i]->setToolTip(names.at(i));
    }
}

// The name is kept for columns built later. If the grid exists, its current columns are
// recaptioned in place and everything else about them is kept.
void SearchPage::setLanguageName(const QString& name) {
    m_languageName = name;
    if (!m_model)
        return;
    QList<GridColumn> columns = gridColumns(SearchWord_DBGrid);
    for (GridColumn& c : columns) {
        if (c.field.compare(kEnglishMeanings, Qt::CaseInsensitive) == 0)
            c.caption = name + QStringLiteral("解释");
    }
    showGridColumns(SearchWord_DBGrid, columns);
}

// Only the font family is taken; the query box keeps its own size and style.
void SearchPage::setWordFont(const FontSpec& font) {
    QFont face = SearchWord_Edt->font();
    face.setFamilies(toQFont(font).families());
    SearchWord_Edt->setFont(face);
}

// Nothing happens before results are bound. An empty result leaves the count label as it was.
void SearchPage::searchWords() {
    if (!m_search)
        return;
    const std::optional<int> found =
        m_search->SearchWords(SearchWord_Edt->text(), SearchField(m_fields->checkedId()),
                              m_results->database()->languageId());
    if (!found)
        return;
    Fund_Lab->setText(foundCount(*found));
}

// With no current record, the counters are blanked and every list box is unchecked. Otherwise a
// box is checked when its flag field is non-zero.
void SearchPage::showCurrentFound() {
    const bool onWord = m_results && m_results->isActive() && m_results->recordCount() > 0;
    const auto show = [this, onWord](QLabel* label, const char* field) {
        label->setText(onWord ? m_results->value(QLatin1String(field)).toString() : QString());
    };
    show(GREFrequency_DBText, "GREFrequency");
    show(ShowCount_DBText, "ShowCount");
    show(WordFrequencyLevel_DBText, "WordFrequencyLevel");
    for (int i = 0; i < listBoxes.size(); ++i)
        listBoxes[i]->setChecked(onWord &&
                                 m_results->value(QLatin1String(kListFlags[i])).toLongLong() != 0);
    // The grid follows the results when they open or move by themselves.
    const int row = onWord ? m_results->recordNo() - 1 : -1;
    // The grid keeps its current column when it moves row; std::max turns the -1 of a grid with no
    // current index into column 0.
    if (m_model && row >= 0 && SearchWord_DBGrid->currentIndex().row() != row)
        SearchWord_DBGrid->setCurrentIndex(
            m_model->index(row, std::max(0, SearchWord_DBGrid->currentIndex().column())));
}

// Return and Enter in the query box run the search, and returning true stops the key there.
bool SearchPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == SearchWord_Edt && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter searches and goes no further.
            searchWords();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
