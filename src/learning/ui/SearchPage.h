#pragma once

#include "learning/WordSearch.h"
#include "store/GridColumnsModel.h"

#include <QList>
#include <QWidget>

#include <memory>

class Dataset;
class DatasetModel;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
struct FontSpec;

// The search page 查找: a text searched in words, meanings or parts of
// speech of the whole word database (SearchWords), the found words in a grid,
// and for the found word under the cursor its counters and list boxes.
class SearchPage : public QWidget {
    Q_OBJECT
public:
    explicit SearchPage(QWidget* parent = nullptr);
    ~SearchPage() override;

    // The search's result dataset (TntQuery_Q). The grid shows every column
    // of the words; the studied language is that of the results' database.
    void setResults(Dataset& results);
    // Captions of the eight list boxes; missing names leave the box as it is.
    void setSystemListNames(const QStringList& names);
    // Titles the EnglishMeanings column (the name + "解释").
    void setLanguageName(const QString& name);
    // Words are typed into the search edit in the word font's face, at the
    // edit's own size.
    void setWordFont(const FontSpec& font);

    // SearchWords with the edit's text in the field Search_Grp chooses: the
    // count in Fund_Lab. Nothing happens for an empty text, and a search
    // that fails keeps the results before it.
    void searchWords();

    // The grid's columns as designed: every column of Words in the table's
    // order, titled as the program's other grids and pages title them.
    static QList<GridColumn> designedColumns(const QStringList& wordsColumns,
                                             const QString& languageName);

    QLineEdit* SearchWord_Edt;
    QPushButton* BtnSearchWord;
    QGroupBox* Search_Grp;
    QLabel* Fund_Lab;
    QTableView* SearchWord_DBGrid;
    QLabel* GREFrequency_DBText;
    QLabel* ShowCount_DBText;
    QLabel* WordFrequencyLevel_DBText;
    QList<QCheckBox*> listBoxes;
    DatasetModel* model() const { return m_model; }

Q_SIGNALS:
    // A found word was clicked: the results stand on it.
    void wordClicked();
    // A mouse button was released on the grid (after the click it may have
    // ended): the found word the results stand on, trimmed (empty without
    // one).
    void wordReleased(const QString& word);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The counters and list boxes show the results' current word.
    void showCurrentFound();

    Dataset* m_results = nullptr;
    std::unique_ptr<WordSearch> m_search;
    DatasetModel* m_model = nullptr;
    QButtonGroup* m_fields;
    QString m_languageName = QStringLiteral("俄语");
};
