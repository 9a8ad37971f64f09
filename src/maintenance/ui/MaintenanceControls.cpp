/*
 * Builds the 单词维护 group and the personal-list popup menu, and connects them to the word data. The
 * group's two live buttons each open one self-deleting modal dialog, and a QPointer blocks a
 * second copy while the first is open. Name changes, from the editor's confirm or the import
 * dialog's rename, flow back through the Hooks and rebuild the menu from the settings file. Menu
 * entries add the card's word to a personal list through the data module, which must be set by
 * setDataModule before they do anything.
 */
#include "maintenance/ui/MaintenanceControls.h"

#include "common/Prompter.h"
#include "maintenance/ui/ImportDialog.h"
#include "maintenance/ui/ListNamesDialog.h"
#include "settings/AppState.h"
#include "settings/IniFile.h"
#include "settings/MainSettings.h"
#include "store/CurrentList.h"
#include "store/Database.h"
#include "store/WordDataModule.h"

#include <QAbstractButton>
#include <QActionGroup>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>

MaintenanceControls::MaintenanceControls(AppState& state, Prompter& prompter,
                                         QAbstractButton* MMyNote_Btn, Hooks hooks, QWidget* window)
    : QObject(window), m_state(state), m_prompter(prompter), m_hooks(std::move(hooks)),
      m_window(window), m_group(new QGroupBox(QStringLiteral("单词维护"), window)),
      Note_PopupMenu(new QMenu(window)) {
    m_group->setObjectName(QStringLiteral("Maintenance_Grp"));
    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, m_group);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    ImportList_Btn = button("ImportList_Btn", QStringLiteral("导入我的单词列表"));
    WordList_Btn = button("WordList_Btn", QStringLiteral(" 单词列表维护 "));
    ClearShowTimes_Btn = button("ClearShowTimes_Btn", QStringLiteral("清除显示次数"));
    ClearWordLevel_Btn = button("ClearWordLevel_Btn", QStringLiteral("清除单词级别"));
    ClearEditFlag_Btn = button("ClearEditFlag_Btn", QStringLiteral("清除编辑标志"));
    DeleteWord_Btn = button("DeleteWord_Btn", QStringLiteral("删除重复单词"));
    // The list-wide tools come with the batch maintenance.
    for (QPushButton* b :
         {ClearShowTimes_Btn, ClearWordLevel_Btn, ClearEditFlag_Btn, DeleteWord_Btn})
        b->setEnabled(false);
    auto* grid = new QGridLayout(m_group);
    const QList<QPushButton*> order = {ImportList_Btn,     WordList_Btn,      ClearShowTimes_Btn,
                                       ClearWordLevel_Btn, ClearEditFlag_Btn, DeleteWord_Btn};
    // The grid has three columns, so order index 4 (ClearEditFlag_Btn) goes to row 1, column 1.
    for (int i = 0; i < order.size(); ++i)
        grid->addWidget(order.at(i), i / 3, i % 3);
    connect(ImportList_Btn, &QPushButton::clicked, this, &MaintenanceControls::ImportList_BtnClick);
    connect(WordList_Btn, &QPushButton::clicked, this, &MaintenanceControls::WordList_BtnClick);

    Note_PopupMenu->setObjectName(QStringLiteral("Note_PopupMenu"));
    // The popup button is optional; without it, the menu is only reachable through
    // notePopupMenu().
    if (MMyNote_Btn)
        connect(MMyNote_Btn, &QAbstractButton::clicked, this,
                [this] { Note_PopupMenu->popup(QCursor::pos()); });
    rebuildNoteMenu();
}

QWidget* MaintenanceControls::group() const {
    return m_group;
}

ImportDialog* MaintenanceControls::importDialog() const {
    return m_import;
}

ListNamesDialog* MaintenanceControls::listNamesDialog() const {
    return m_names;
}

QString MaintenanceControls::settingsFile() const {
    // The name is appended with no separator, so AppDir is expected to end with one.
    return m_state.AppDir + QStringLiteral("Quorvel.ini");
}

void MaintenanceControls::rebuildNoteMenu() {
    Note_PopupMenu->clear();
    const QStringList names = ReadUserListNames(IniFile(settingsFile()));
    // The action group makes the four entries mutually exclusive when checked. Each entry carries
    // its list number 1 to 4 as data, and its label is empty when the file holds fewer than four
    // names.
    auto* group = new QActionGroup(Note_PopupMenu);
    for (int n = 1; n <= 4; ++n) {
        QAction* entry = Note_PopupMenu->addAction(names.value(n - 1));
        entry->setCheckable(true);
        entry->setData(n);
        group->addAction(entry);
        connect(entry, &QAction::triggered, this, [this, n] { addCurrentWordToList(n); });
    }
}

void MaintenanceControls::addCurrentWordToList(int n) {
    // Nothing happens without a connected data module or when the card has no row (RowId below 0).
    if (!m_dm || !m_dm->isConnected() || m_state.JanWord.RowId < 0)
        return;
    const qint64 rowId = m_state.JanWord.RowId;
    try {
        switch (AddWordToUserList(m_dm->database(), n, rowId)) {
        case AddToListResult::AlreadyInList: {
            // The names are reread here, rather than kept, so the warning shows the list's current
            // name.
            const QStringList names = ReadUserListNames(IniFile(settingsFile()));
            m_prompter.warning(QStringLiteral("提示"),
                               AlreadyInListMessage(m_state.JanWord.Word, names.value(n - 1)));
            break;
        }
        case AddToListResult::Added: {
            // The current list keeps its rows' values: its row learns the
            // mark too, so that the edit page's box shows it.
            CurrentList& list = m_dm->TntWord_Q;
            // The current list's row is updated only when that list is open and positioned on the
            // same word. Otherwise its values are left as they are.
            if (list.isActive() && list.currentRowId() == rowId) {
                list.edit();
                list.setValue(UserListField(n), 1);
                list.post();
            }
            break;
        }
        case AddToListResult::NotFound:
            break;
        }
    } catch (const SqlError& e) {
        // Cancelling keeps a failed edit from leaving the current list in edit state. The message
        // reaches the window only if a reportError hook is set.
        m_dm->TntWord_Q.cancel();
        if (m_hooks.reportError)
            m_hooks.reportError(e.message());
    }
}

void MaintenanceControls::ImportList_BtnClick() {
    // A dialog that is still open (m_import not yet cleared by its deletion) makes the click do
    // nothing.
    if (!m_dm || !m_dm->isConnected() || m_import)
        return;
    // The dialog is told whether the current list is open; the list is not passed to it.
    const bool listOpen = m_dm->TntWord_Q.isActive();
    auto* dialog =
        new ImportDialog(m_state, m_prompter, m_dm->database(), settingsFile(),
                         m_state.AppDir + QStringLiteral("ImportTip.lng"), listOpen, m_window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &ImportDialog::userListRenamed, this, &MaintenanceControls::userListRenamed);
    m_import = dialog;
    dialog->open();
}

void MaintenanceControls::WordList_BtnClick() {
    if (m_names)
        return;
    auto* dialog = new ListNamesDialog(m_prompter, settingsFile(), m_window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Each show of the editor rebuilds the menu from the file, in step with the editor's own
    // reload.
    connect(dialog, &ListNamesDialog::shown, this, &MaintenanceControls::rebuildNoteMenu);
    connect(dialog, &ListNamesDialog::namesConfirmed, this, &MaintenanceControls::applyNames);
    m_names = dialog;
    dialog->open();
}

void MaintenanceControls::applyNames(const ListNames& names) {
    if (m_hooks.listNamesChanged)
        m_hooks.listNamesChanged(names.system + QStringList{QStringLiteral("全部单词")},
                                 names.user);
    // The current list's name is recomputed from its index against the new names, with the old
    // name passed along.
    m_state.WordListName = ListNameForIndex(m_state.WordListIndex, names, m_state.WordListName);
    m_state.JanWord.TextList = names.textList;
    if (m_hooks.updateCaption)
        m_hooks.updateCaption();
    rebuildNoteMenu();
}

void MaintenanceControls::userListRenamed(int n, const QString& name) {
    IniFile ini(settingsFile());
    ini.beginBurst();
    const QStringList system = ReadSysWordList(ini);
    const QStringList user = ReadUserListNames(ini);
    ini.endBurst();
    if (m_hooks.listNamesChanged)
        m_hooks.listNamesChanged(system, user);
    // Only a rename of the list being studied changes the caption. For example, renaming list 2
    // matters only when WordListIndex is 18.
    if (m_state.WordListIndex == 16 + n) {
        m_state.WordListName = name;
        if (m_hooks.updateCaption)
            m_hooks.updateCaption();
    }
    rebuildNoteMenu();
}
