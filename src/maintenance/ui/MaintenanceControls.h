#pragma once

#include "maintenance/ListNames.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class ImportDialog;
class ListNamesDialog;
class Prompter;
class QAbstractButton;
class QGroupBox;
class QMenu;
class QPushButton;
class QWidget;
class WordDataModule;
struct AppState;

// Word data maintenance in the learning window: the settings page's group
// 单词维护 (the import dialog, the list name editor and the list-wide tools),
// and the personal lists' menu Note_PopupMenu behind MMyNote_Btn. The window
// hands it the button and tells it the data module; names that change are
// handed back through the hooks for the pages that show them.
class MaintenanceControls : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        // The list names changed: the sixteen system names and "全部单词",
        // the four personal names.
        std::function<void(const QStringList& system, const QStringList& user)> listNamesChanged;
        // The window caption after WordListName changed.
        std::function<void()> updateCaption;
        // A statement failed.
        std::function<void(const QString& message)> reportError;
    };

    MaintenanceControls(AppState& state, Prompter& prompter, QAbstractButton* MMyNote_Btn,
                        Hooks hooks, QWidget* window);

    void setDataModule(WordDataModule* dm) { m_dm = dm; }
    // The group 单词维护, to be placed on the settings page.
    QWidget* group() const;
    QMenu* notePopupMenu() const { return Note_PopupMenu; }

    // Rebuilds Note_PopupMenu from the settings file.
    void rebuildNoteMenu();
    // An entry of the menu: adds the card's word to personal list n.
    void addCurrentWordToList(int n);
    // ImportList_Btn and WordList_Btn; the dialogs are modal and freed when
    // they close.
    void ImportList_BtnClick();
    void WordList_BtnClick();
    // The dialogs while they are open.
    ImportDialog* importDialog() const;
    ListNamesDialog* listNamesDialog() const;

    QPushButton* ImportList_Btn;
    QPushButton* WordList_Btn;
    QPushButton* ClearShowTimes_Btn;
    QPushButton* ClearWordLevel_Btn;
    QPushButton* ClearEditFlag_Btn;
    QPushButton* DeleteWord_Btn;

private:
    QString settingsFile() const;
    void applyNames(const ListNames& names);
    void userListRenamed(int n, const QString& name);

    AppState& m_state;
    Prompter& m_prompter;
    Hooks m_hooks;
    QWidget* m_window;
    WordDataModule* m_dm = nullptr;
    QGroupBox* m_group;
    QMenu* Note_PopupMenu;
    QPointer<ImportDialog> m_import;
    QPointer<ListNamesDialog> m_names;
};
