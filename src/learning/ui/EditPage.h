#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class CurrentList;
class Prompter;
class QCheckBox;
class QLabel;
class QToolButton;
struct FontSpec;

// The edit page 编辑: every column of the current word, its list memberships
// and the record navigator (first, prior, next, last, post, cancel).
// Double-clicking the first-prefix box adds a delete button to the navigator
// and double-clicking the second-prefix box takes it away; clicking the
// labels "词素:", "单词:" or "词性:" shows or hides the phonetic symbols.
//
// The controls are bound to the current row of the current list: they are
// filled whenever the row changes while the page is shown, and a change typed
// into one puts the row into edit, writes the field and marks the word as
// changed (IsChanged). The pending edit is posted by the navigator's post
// button or when the list moves, and dropped by its cancel button. Filling the
// controls from a row never marks it.
class EditPage : public QWidget {
    Q_OBJECT
public:
    // The delete button asks through prompter; without one it never shows.
    explicit EditPage(QWidget* parent = nullptr, Prompter* prompter = nullptr);
    // Captions and hints of the six system-list boxes, from the list names.
    void setSystemListNames(const QStringList& names);
    void setUserListNames(const QStringList& names);

    void setContext(CurrentList& list);
    // The phonetic symbols are edited in the card's phonetic font (its face
    // and size; the colour is the card's, the edit keeps its own).
    void setPhoneticFont(const FontSpec& font);

    // The editor bound to a column of Words (a line edit or, for the long
    // texts, a plain text edit); null for a column the page does not show.
    QWidget* editorFor(const QString& column) const;

    QList<QCheckBox*> systemListBoxes; // IsInCET_4 ... IsInRainbowBible
    QList<QCheckBox*> userListBoxes;   // IsInUserList1 ... 4
    // The record navigator DBNavigator1.
    QToolButton* nbFirst;
    QToolButton* nbPrior;
    QToolButton* nbNext;
    QToolButton* nbLast;
    QToolButton* nbPost;
    QToolButton* nbCancel;
    QToolButton* nbDelete; // hidden until asked for
    // The labels that show and hide the phonetic symbols.
    QLabel* Morpheme_Lab;
    QLabel* Word_Lab;
    QLabel* WordSex_Lab;

    // The delete button: asks, then deletes the current word.
    void deleteCurrentWord();

Q_SIGNALS:
    // Saving the pending edit failed; the edit was cancelled.
    void postFailed(const QString& message);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Binding {
        QString column;
        QWidget* editor;
    };
    bool hasRow() const;
    void load();
    void updateNavigator();
    void onTextEdited(const Binding& binding);
    void onFlagToggled(QCheckBox* box, const QString& column);
    void navigate(void (CurrentList::*move)());
    void onPost();
    void onCancel();
    void failed(const QString& message);

    Prompter* m_prompter;
    QPointer<CurrentList> m_list;
    QList<Binding> m_texts;
    QList<std::pair<QCheckBox*, QString>> m_flags;
    QList<QWidget*> m_bound; // every control enabled only with a current row
    bool m_loading = false;
};
