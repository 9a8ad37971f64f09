#pragma once

#include "store/GridColumnsModel.h"

#include <QList>
#include <QWidget>

class Dataset;
class DatasetModel;
class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

// The root browser 词根 (Root_TS): the morpheme class (Morpheme_Grp, nothing
// chosen at start), the groups of that class, the words built on the chosen
// group and its spellings, six edit boxes on the chosen word, the jump box
// and the range button. The page only shows; RootsController acts.
class RootPage : public QWidget {
    Q_OBJECT
public:
    explicit RootPage(QWidget* parent = nullptr);

    // Binds the grids to the group list (TntRoot_Q), its words (RootWord_Q)
    // and spellings (TntRootFactor_Q). Each grid's row follows its dataset
    // and moves it.
    void setDatasets(Dataset& groups, Dataset& words, Dataset& factors);
    // The fields of the six edit boxes, in their order.
    static QStringList editFields();
    static QList<GridColumn> groupColumns();
    static QList<GridColumn> wordColumns();

    QGroupBox* Morpheme_Grp;
    QButtonGroup* morphemeButtons; // ids 0 前缀, 1 词根, 2 后缀
    QTableView* Root_DBGrid;
    QTabWidget* RootWord_Tab;
    QTableView* RootWord_DBGrid;
    QTableView* WordFactor_DBGrid;
    QList<QLineEdit*> wordEdits; // editFields() in order
    QLineEdit* JumpRoot_Edt;
    QPushButton* SpeedButton7;

    DatasetModel* groupModel() const { return m_groupModel; }
    DatasetModel* wordModel() const { return m_wordModel; }
    DatasetModel* factorModel() const { return m_factorModel; }

Q_SIGNALS:
    // A class was chosen (0 prefix, 1 root, 2 suffix).
    void morphemeChosen(int kind);
    // Enter in the jump box, with its text.
    void jumpRequested(const QString& text);
    // The learner typed into the edit box of field.
    void wordEdited(const QString& field, const QString& text);
    // An edit box was left or Enter pressed in it.
    void wordEditFinished();
    // Moving in a grid ran a statement that failed.
    void statementFailed(const QString& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showWord();

    Dataset* m_words = nullptr;
    DatasetModel* m_groupModel = nullptr;
    DatasetModel* m_wordModel = nullptr;
    DatasetModel* m_factorModel = nullptr;
};
