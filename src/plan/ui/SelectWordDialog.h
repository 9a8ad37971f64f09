#pragma once

#include "plan/PlanGeneration.h"
#include "plan/ui/ListFilters.h"

#include <QDialog>

#include <functional>

class Clock;
class Database;
class Prompter;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSlider;
class QStackedWidget;
class SqlError;
struct AppState;

// The list selection dialog 选择单词 (TfrmselectWord): three radio buttons
// choose one of three pages without tabs. Page 0 opens a list of the word
// database, narrowed by filters; page 1 is the study plan (generate, view,
// start learning); page 2 opens a text file and stays disabled until text-file
// lists exist.
//
// The dialog reads its controls, hands them to the plan logic and shows what
// comes back. The list boxes' choices stay in the dialog: the shared list
// choice changes when a list is confirmed, a plan generated or learning
// started, so that cancelling leaves the open list and its name as they were.
class SelectWordDialog : public QDialog {
    Q_OBJECT
public:
    // What the dialog asks of the program.
    struct Calls {
        // Opens the current list ("ALL" or a letter) as chosen.
        std::function<void(const QString& source)> openWordList;
        // Text-file lists keep their own meanings; they are put back before a
        // database list or a plan opens.
        std::function<void()> restoreTextFileMeanings;
        // "背单词": the review window, then today's unit.
        std::function<void()> showReviewWindow;
        // A plan was written.
        std::function<void()> planGenerated;
    };

    SelectWordDialog(AppState& state, Prompter& prompter, Database* db, const Clock& clock,
                     Calls calls, QWidget* parent = nullptr);

    // FormShow: the lists, the stored choice, the page of StyleType.
    void prepare();

    // The page shown: 0 database list, 1 study plan, 2 text file.
    int page() const;
    void switchPage(int page);

    // The list entries of both list boxes, in order.
    const QList<WordListEntry>& entries() const { return m_entries; }
    // The word count of the list chosen on the plan page.
    int listWordCount() const { return m_listWordCount; }

    QRadioButton* SelectWordList_Rdo;
    QRadioButton* LoadWords_Rdo;
    QRadioButton* SelectWords_Rdo;
    QStackedWidget* PageControl1;

    // Page 0.
    QComboBox* WordList_Cbo;
    QLabel* Label3;
    QGroupBox* Filters_Grp;
    QCheckBox* LearnLevel_Chk;
    QComboBox* LearnLevel_Cbo;
    QCheckBox* HasBeenModified_Chk;
    QCheckBox* ShowCount_Chk;
    QComboBox* Count_Cbo;
    QCheckBox* FrequencyLevel_Chk;
    QComboBox* FrequencyLevel_Cbo;
    QCheckBox* WordLength_Chk;
    QComboBox* Length_Cbo;
    QCheckBox* GRETestTimes_Chk;
    QComboBox* GRETestTimes_Cbo;
    QCheckBox* Unit_Chk;
    QComboBox* Unit_Cbo;
    QGroupBox* Order_Grp;

    // Page 1.
    QComboBox* EbbComboBox;
    QLabel* Label4;
    QWidget* Panel1;
    QLineEdit* Edit2; // words per day
    QLineEdit* Edit3; // days
    QSlider* janTracker1;
    QLabel* Label5;
    QGroupBox* OrderStyle_Grp;
    QPushButton* Option_Btn;   // 生成计划
    QPushButton* SpeedButton2; // 查看计划
    QPushButton* SpeedButton1; // 背单词

    // Page 2.
    QComboBox* WordListFileName_Cbo;
    QPushButton* Load_Btn;
    QPushButton* Edit_Btn;
    QGroupBox* WordMean_Grp;
    QRadioButton* DatabaseMeanings_Rdo; // 词库中的解释
    QRadioButton* FileMeanings_Rdo;     // 当前文本解释
    QProgressBar* ProgressBar1;

    // The open-file dialog of Load_Btn: the file chosen (empty when
    // cancelled) and the filter it was chosen with. Replaceable for tests.
    std::function<QString(QString* selectedFilter)> chooseFile;
    // The desktop's program for a file (Edit_Btn). Replaceable for tests.
    std::function<bool(const QString& path)> openFile;
    // Load_Btn's filters.
    static QStringList fileFilters();

    // The bottom panel.
    QWidget* Bottom_Pnl;
    QPushButton* OK_Btn;
    QPushButton* Cancel_Btn;

    // The order choice checked in a group (Order_Grp or OrderStyle_Grp).
    int orderChoice(const QGroupBox* group) const;

private:
    QWidget* buildListPage();
    QWidget* buildPlanPage();
    QWidget* buildFilePage();
    const WordListEntry* chosenEntry(const QComboBox* box) const;
    void selectEntry(QComboBox* box, int listIndex);
    void rebuildOrderChoices();
    void UpdateOrderChoices(QButtonGroup* group, int listIndex);
    void reportDatabaseError(const SqlError& e);

    void WordList_CboChange();
    void OK_BtnClick();
    void ConfirmDatabaseList();
    ListFilters filters() const;

    void EbbComboBoxChange();
    void wordsEdited();
    void daysEdited();
    void sliderMoved(int words);
    void showPlanValues(int words, int days);
    void OrderStyle_GrpClick(int choice);
    void OptionClick();
    void SpeedButton2Click();
    void SpeedButton1Click();

    void CheckTextFile();
    void Load_BtnClick();
    void Edit_BtnClick();
    void ConfirmTextFile();

    AppState& m_state;
    Prompter& m_prompter;
    Database* m_db;
    const Clock& m_clock;
    Calls m_calls;
    QList<WordListEntry> m_entries;
    QButtonGroup* m_order = nullptr;
    QButtonGroup* m_orderStyle = nullptr;
    // ListWordCount of the plan page; the form's own figure until a list is
    // chosen.
    int m_listWordCount = 1308;
};
