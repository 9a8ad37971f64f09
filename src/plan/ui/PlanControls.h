#pragma once

#include "plan/MenuEntry.h"
#include "plan/TextList.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class Clock;
class Prompter;
class QAbstractButton;
class QLineEdit;
class QMenu;
class QToolButton;
class QWidget;
class ReviewWindow;
class SelectWordDialog;
class SpeechServer;
class WordDataModule;
struct AppState;
struct StudyPlan;

// The study plan in the learning window: the list selection dialog (SelectWords_Btn,
// F9), the review window (EEbb_Btn, start-up with a plan), the unit menu and
// the lesson menu of the card, and word grouping (WordUnit_Btn). The window
// hands it the bar, the card's two menus and the current list, and tells it
// when a whole list opens; everything the plan decides comes from the plan
// logic.
class PlanControls : public QObject {
    Q_OBJECT
public:
    // The word bar's controls it works with.
    struct BarControls {
        QAbstractButton* SelectWords_Btn = nullptr;
        QAbstractButton* EEbb_Btn = nullptr;
        QLineEdit* JumpTo_Edt = nullptr; // the number of units to group into
    };
    // What the learning window does for it.
    struct Hooks {
        // OpenWordList(source).
        std::function<void(const QString& source)> openWordList;
        // The window caption after the list choice changed.
        std::function<void()> updateCaption;
        // A unit or lesson is about to become the current list: the caption
        // follows and auto-play's step timer stops.
        std::function<void()> listOpening;
        // It is open: the card shows its first word (play enabled), or the
        // navigation shows an empty list.
        std::function<void()> listOpened;
        // A statement failed (nothing is shown for a damaged word file).
        std::function<void(const QString& message)> reportError;
    };

    PlanControls(AppState& state, Prompter& prompter, const BarControls& bar, QMenu* unitMenu,
                 QMenu* lessonMenu, Hooks hooks, QWidget* window);
    ~PlanControls() override;

    // Today's date comes from here (the system clock until set).
    void setClock(const Clock& clock) { m_clock = &clock; }
    void setDataModule(WordDataModule* dm);
    // WordSpeech and MeaningSpeech, stopped when a unit, a lesson or the
    // review window takes over.
    void setSpeechServers(SpeechServer* wordSpeech, SpeechServer* meaningSpeech);
    // Puts WordUnit_Btn ("单词分组") into the maintainer's tool row.
    void addGroupingButton(QWidget* toolRow);

    // A whole list is opening: the unit menu for today's plan day and the
    // lesson menu for the list's greatest lesson code.
    void rebuildMenus();
    // Start-up with StyleType 1: the review window when there is a plan,
    // then (on OK) today's unit and afterOpening. False without a plan: the
    // window opens the list as for StyleType 0.
    bool openPlanAtStart(std::function<void()> afterOpening);

    // SelectWords_Btn and F9.
    void SelectWords_BtnClick();
    // EEbb_Btn: the review window; OK keeps the plan day studied.
    void EEbb_BtnClick();
    // The review window; OK opens today's new unit.
    void ShowReviewWindow(std::function<void()> afterOpening = {});
    // WordUnit_Btn: groups the current list into the number typed in the
    // jump edit.
    void WordUnit_BtnClick();
    // A unit menu entry's caption (or a selection mark) as the current list.
    void OpenPlanUnits(const QString& selection);
    // A lesson menu entry's caption as the current list; false when the
    // list could not be opened (the error is reported).
    bool OpenLesson(const QString& caption);
    // A text list's lesson menu entry (its tag) as the current list.
    void Lesson2Click(int tag);
    // The whole text-file list (StyleType 2) from the lines imported last,
    // the file itself not read again (it may be gone): an empty list when
    // there are none. Throws SqlError.
    void openWholeTextList();
    // Text-file lists keep their own meanings in the database; they are put
    // back before another list opens.
    void restoreTextFileMeanings();

    // The main window closes: open windows close as cancelled.
    void closeWindows();

    ReviewWindow* reviewWindow() const { return m_review; }
    // The list selection dialog while it is open.
    SelectWordDialog* selectWordDialog() const;
    QToolButton* groupingButton() const { return m_groupingButton; }
    // Whether the review window is open because of start-up or 背单词 (OK
    // then opens today's unit) or because of EEbb_Btn.
    bool reviewOpensUnits() const { return m_reviewOpensUnits; }

private:
    StudyPlan readPlan() const;
    void MakeWordUnit_PopMenu(const StudyPlan& plan, int day);
    void buildLessonMenu(const QString& maxLessonCode);
    void buildTextLessonMenu();
    // Lesson tag of the text list (0: the whole list) as the current list.
    void openTextRange(int tag);
    void fillMenu(QMenu* menu, const MenuEntries& entries,
                  const std::function<void(const MenuEntry&)>& choose);
    void openPlanFile();
    void showReview(bool opensUnits, std::function<void()> afterOpening);
    void reviewClosed(int result);
    void stopSpeech();
    void showPlanState(const StudyPlan& plan);
    QString planFilePath() const;

    AppState& m_state;
    Prompter& m_prompter;
    BarControls m_bar;
    QMenu* m_unitMenu;
    QMenu* m_lessonMenu;
    Hooks m_hooks;
    QWidget* m_window;
    std::unique_ptr<Clock> m_systemClock;
    const Clock* m_clock;
    WordDataModule* m_dm = nullptr;
    SpeechServer* m_wordSpeech = nullptr;
    SpeechServer* m_meaningSpeech = nullptr;
    ReviewWindow* m_review = nullptr;
    QPointer<SelectWordDialog> m_select;
    QToolButton* m_groupingButton = nullptr;
    // The greatest lesson code the lesson menu was built from: lessons are
    // opened in its prefix.
    QString m_maxLessonCode;
    // The lessons of the text-file list the lesson menu shows.
    TextLessons m_textLessons;
    bool m_reviewOpensUnits = false;
    std::function<void()> m_afterReview;
};
