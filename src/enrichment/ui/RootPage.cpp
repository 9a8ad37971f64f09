/*
 * Lays out the root browser: the morpheme class radio buttons, the group grid, a tab with the
 * chosen group's words and spellings, six edit boxes on the current word and a jump box, and turns
 * user actions into signals. setDatasets must be called once the datasets exist. It puts a
 * DatasetModel over each dataset and ties the group and word grids' current row to their dataset
 * in both directions. It also refreshes the edit boxes whenever the word dataset scrolls or a row
 * changes. Nothing is written here: edits leave as wordEdited and wordEditFinished signals.
 */
#include "enrichment/ui/RootPage.h"

#include "common/ui/GridView.h"
#include "enrichment/ui/RootRowsDelegate.h"
#include "store/Database.h"
#include "store/Dataset.h"
#include "store/DatasetModel.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <functional>

namespace {

// Read-only grids with single whole-row selection and no row header; each row is one text line
// plus 6 pixels tall.
QTableView* makeGrid(QWidget* parent, const char* name) {
    auto* grid = new QTableView(parent);
    grid->setObjectName(QLatin1String(name));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    return grid;
}

// The grid's row and the dataset's current row are one, both ways. Moving
// the dataset opens what follows it (a group's words); a statement that
// fails there is reported through failed.
void tie(QTableView* grid, Dataset& data, const std::function<void(const QString&)>& failed) {
    // The grid's selection model exists only after its model is set, so setDatasets calls setModel
    // before tie.
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, grid,
                     [&data, failed](const QModelIndex& current) {
                         // Grid rows count from 0 and record numbers from 1, so grid row 3 means
                         // record 4. When they already agree the dataset is not moved; this check
                         // and the one in follow stop the two directions from echoing each other.
                         if (!current.isValid() || current.row() == data.recordNo() - 1)
                             return;
                         try {
                             // A failing move is caught here and passed to failed, since it is
                             // raised inside a Qt slot.
                             data.moveTo(current.row() + 1);
                         } catch (const SqlError& e) {
                             failed(e.message());
                         }
                     });
    auto follow = [grid, &data] {
        // An empty dataset has no record to select, so the grid's current row is left alone.
        if (data.recordCount() == 0)
            return;
        // Record n maps to model row n - 1; an invalid index, where the model has fewer rows, is
        // skipped.
        const QModelIndex at = grid->model()->index(data.recordNo() - 1, 0);
        if (at.isValid() && grid->currentIndex().row() != at.row())
            grid->setCurrentIndex(at);
    };
    QObject::connect(&data, &Dataset::afterScroll, grid, follow);
}

} // namespace

RootPage::RootPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Root_TS"));

    Morpheme_Grp = new QGroupBox(QStringLiteral("  词素  "), this);
    Morpheme_Grp->setObjectName(QStringLiteral("Morpheme_Grp"));
    // The group gives the radios ids 0, 1, 2 in the order of names, and these ids go out as the
    // class number. No button is checked at start.
    morphemeButtons = new QButtonGroup(this);
    auto* classes = new QHBoxLayout(Morpheme_Grp);
    const char* const names[] = {"前缀", "词根", "后缀"};
    for (int kind = 0; kind < 3; ++kind) {
        auto* b = new QRadioButton(QString::fromUtf8(names[kind]), Morpheme_Grp);
        b->setObjectName(QStringLiteral("Morpheme%1_Rdo").arg(kind));
        morphemeButtons->addButton(b, kind);
        classes->addWidget(b);
    }
    // idClicked comes only from a user click, not from setChecked, so checking a radio from code
    // emits no morphemeChosen.
    connect(morphemeButtons, &QButtonGroup::idClicked, this, &RootPage::morphemeChosen);

    Root_DBGrid = makeGrid(this, "Root_DBGrid");
    RootWord_Tab = new QTabWidget(this);
    RootWord_Tab->setObjectName(QStringLiteral("RootWord_Tab"));
    RootWord_DBGrid = makeGrid(RootWord_Tab, "RootWord_DBGrid");
    // Only the word grid paints alternating rows; the group and spelling grids keep the default
    // look.
    RootWord_DBGrid->setItemDelegate(new RootRowsDelegate(RootWord_DBGrid));
    WordFactor_DBGrid = makeGrid(RootWord_Tab, "WordFactor_DBGrid");
    RootWord_Tab->addTab(RootWord_DBGrid, QStringLiteral("单词显示"));
    RootWord_Tab->addTab(WordFactor_DBGrid, QStringLiteral("词素显示"));

    auto* edits = new QFormLayout;
    const char* const captions[] = {"单词", "音标", "词根一", "词根二", "中文解释", "外文解释"};
    const QStringList fields = editFields();
    // captions[i] pairs with fields.at(i), so editFields() and captions must keep the same six
    // entries in the same order.
    for (int i = 0; i < fields.size(); ++i) {
        auto* edit = new QLineEdit(this);
        // Gives names such as "Word_RootEdt" and "Root__RootEdt".
        edit->setObjectName(fields.at(i) + QStringLiteral("_RootEdt"));
        // The boxes start disabled; showWord enables them only while a word row exists.
        edit->setEnabled(false);
        edits->addRow(QString::fromUtf8(captions[i]), edit);
        wordEdits << edit;
        const QString field = fields.at(i);
        // textEdited fires only on typing, not on the setText calls in showWord, so refreshing the
        // boxes never sends edits back out.
        connect(edit, &QLineEdit::textEdited, this,
                [this, field](const QString& text) { Q_EMIT wordEdited(field, text); });
        connect(edit, &QLineEdit::editingFinished, this, &RootPage::wordEditFinished);
    }

    JumpRoot_Edt = new QLineEdit(this);
    JumpRoot_Edt->setObjectName(QStringLiteral("JumpRoot_Edt"));
    JumpRoot_Edt->setToolTip(QStringLiteral("按回车键"));
    // The page filters the jump box's key presses so Enter is caught in eventFilter before the
    // line edit handles it.
    JumpRoot_Edt->installEventFilter(this);
    SpeedButton7 = new QPushButton(QStringLiteral("单词显示设置"), this);
    SpeedButton7->setObjectName(QStringLiteral("SpeedButton7"));

    auto* left = new QVBoxLayout;
    left->addWidget(Morpheme_Grp);
    auto* jumpRow = new QHBoxLayout;
    jumpRow->addWidget(JumpRoot_Edt, 1);
    jumpRow->addWidget(SpeedButton7);
    left->addLayout(jumpRow);
    left->addWidget(Root_DBGrid, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(RootWord_Tab, 1);
    right->addLayout(edits);
    auto* layout = new QHBoxLayout(this);
    // The left column takes two parts of the width and the right column three.
    layout->addLayout(left, 2);
    layout->addLayout(right, 3);
}

// This order fixes the order of wordEdits: index 2 edits Root and index 3 edits Root_.
QStringList RootPage::editFields() {
    return {QStringLiteral("Word"),           QStringLiteral("PhoneticSymbol"),
            QStringLiteral("Root"),           QStringLiteral("Root_"),
            QStringLiteral("NativeMeanings"), QStringLiteral("EnglishMeanings")};
}

QList<GridColumn> RootPage::groupColumns() {
    return {{QStringLiteral("FactorString"), QStringLiteral("词素组"), 110},
            {QStringLiteral("NativeMeanings"), QStringLiteral("中文解释"), 160}};
}

QList<GridColumn> RootPage::wordColumns() {
    return {{QStringLiteral("Word"), QStringLiteral("单词"), 110},
            {QStringLiteral("NativeMeanings"), QStringLiteral("解释"), 160},
            {QStringLiteral("Prefix"), QStringLiteral("前缀"), 50},
            {QStringLiteral("Prefix_"), QStringLiteral("前缀_"), 50},
            {QStringLiteral("Root"), QStringLiteral("词根"), 50},
            {QStringLiteral("Root_"), QStringLiteral("词根_"), 50},
            {QStringLiteral("Suffix_"), QStringLiteral("后缀_"), 50},
            {QStringLiteral("Suffix"), QStringLiteral("后缀"), 50}};
}

void RootPage::setDatasets(Dataset& groups, Dataset& words, Dataset& factors) {
    // Binding happens once; later calls are ignored, so models and connections are never doubled.
    if (m_groupModel)
        return;
    // Only the word dataset is kept, for showWord. The spelling dataset gets a grid model but no
    // tie, so moving in WordFactor_DBGrid moves no dataset.
    m_words = &words;
    m_groupModel = new DatasetModel(groups, groupColumns(), this);
    m_wordModel = new DatasetModel(words, wordColumns(), this);
    m_factorModel = new DatasetModel(
        factors, {{QStringLiteral("Factor"), QStringLiteral("Morphemes"), 120}}, this);
    const std::pair<QTableView*, DatasetModel*> grids[] = {{Root_DBGrid, m_groupModel},
                                                           {RootWord_DBGrid, m_wordModel},
                                                           {WordFactor_DBGrid, m_factorModel}};
    for (const auto& [grid, model] : grids) {
        grid->setModel(model);
        showGridColumns(grid, model->columns());
    }
    const auto failed = [this](const QString& message) { Q_EMIT statementFailed(message); };
    tie(Root_DBGrid, groups, failed);
    tie(RootWord_DBGrid, words, failed);
    connect(&words, &Dataset::afterScroll, this, &RootPage::showWord);
    connect(&words, &Dataset::rowChanged, this, &RootPage::showWord);
    // Brings the boxes in line with the word dataset's current state before any scroll happens.
    showWord();
}

void RootPage::showWord() {
    // A row counts only when the word dataset is bound, active and not empty; otherwise every box
    // is emptied and disabled.
    const bool row = m_words && m_words->isActive() && !m_words->isEmpty();
    const QStringList fields = editFields();
    for (int i = 0; i < wordEdits.size(); ++i) {
        QLineEdit* edit = wordEdits.at(i);
        const QString text = row ? m_words->text(fields.at(i)) : QString();
        // The box the learner is typing in keeps its caret.
        if (edit->text() != text) {
            edit->setText(text);
            // A new text is shown from its first character instead of being left scrolled to its
            // end.
            edit->setCursorPosition(0);
        }
        edit->setEnabled(row);
    }
}

bool RootPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == JumpRoot_Edt && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Both the main Return key and the keypad Enter key count.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The key goes no further.
            Q_EMIT jumpRequested(JumpRoot_Edt->text());
            return true;
        }
    }
    // Other keys and other watched objects get the default handling.
    return QWidget::eventFilter(watched, event);
}
