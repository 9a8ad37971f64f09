#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class CurrentList;
class Database;
class FloatingMemo;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTextEdit;
class QVBoxLayout;
struct AppState;

// The property page 属性: the current word's long meaning and example
// sentences (with the word in red), its counters and level, and its synonyms
// and memory aid, which the learner can edit here. A small box floating over
// the page shows the Chinese meaning; the learner drags it where it suits.
//
// The counters, the level, the synonyms and the memory aid follow the current
// row whenever the page is shown. The long meaning, the examples and the
// meaning box are filled by refresh(), which the window calls after each shown
// word while this is the current page and when the page becomes current.
// Typing in the synonyms or the memory aid edits the current row and marks it
// as changed; the edit is posted when the field loses focus, or earlier when
// the list moves.
class PropertyPage : public QWidget {
    Q_OBJECT
public:
    explicit PropertyPage(QWidget* parent = nullptr);
    // Captions that name the studied language (L + "解释:").
    void setLanguageName(const QString& name);

    // Binds the page to the current list. Examples of English words are
    // looked up in db (the list's own database when null).
    void setContext(CurrentList& list, AppState& state, Database* db);
    // Fills the whole page from the current row and the shown word
    // (JanWord.Word).
    void refresh();

    QLabel* Definition_Lab;
    QLabel* EnglishDefinition_Lab;
    QTextEdit* Definition_Mmo;
    QLabel* Example_Lab;
    QTextEdit* ExampleItems_RichEdit;
    QLineEdit* ShowCount_Edt;
    QLineEdit* GREFrequency_Edt;
    QLineEdit* WordFrequencyLevel_Edt;
    QGroupBox* LearnLevel_Grp;
    QPlainTextEdit* SynonymWords_Mmo;
    QPlainTextEdit* MemoryHelp_Mmo;
    // The Chinese meaning, read-only; until the learner moves or resizes it,
    // it sits in the free space beside the level items.
    FloatingMemo* NativeMeanings_Mmo;

Q_SIGNALS:
    // The learner picked an item of the level group: "A", "B" or "C".
    void levelChosen(const QString& level);
    // Saving an edit made here failed; the edit was cancelled.
    void postFailed(const QString& message);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool hasRow() const;
    void loadBound();
    void loadExamples();
    void onTextEdited(QPlainTextEdit* editor, const QString& field);
    void postPending();
    void placeMeaningMemo();

    QPointer<CurrentList> m_list;
    AppState* m_state = nullptr;
    Database* m_db = nullptr;
    QVBoxLayout* m_side;
    QButtonGroup* m_levels;
    QList<QRadioButton*> m_levelButtons;
    bool m_loading = false;
};
