#pragma once

#include "maintenance/ImportTarget.h"

#include <QDialog>
#include <QElapsedTimer>

#include <memory>

class Database;
class Prompter;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class WordImport;
struct AppState;
struct ImportChoices;

// The import dialog 导入我的单词列表 (TWordImport_Frm): lines typed or loaded
// from a word list file update or append words and mark them in the chosen
// list. The import runs in slices between the dialog's events on the word
// database's own connection, as one transaction: 停止 rolls it back.
class ImportDialog : public QDialog {
    Q_OBJECT
public:
    // settingsFile: "Quorvel.ini"; tipFile: "ImportTip.lng"; listOpen: a
    // current list is open (else no target item is chosen).
    ImportDialog(AppState& state, Prompter& prompter, Database& db, const QString& settingsFile,
                 const QString& tipFile, bool listOpen, QWidget* parent = nullptr);
    ~ImportDialog() override;

    // Load_Btn without its file dialog: the file replaces the text area, or
    // the refusal is shown and the text area stays as it was.
    bool loadFile(const QString& path);
    // Import_Btn.
    void Import_BtnClick();
    bool importing() const { return m_import != nullptr; }
    // The choices the controls stand for (the target flag included).
    ImportChoices choices() const;

    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QCheckBox* CheckBox3;
    QCheckBox* CheckBox4;
    QCheckBox* CheckBox5;
    QCheckBox* CheckBox6;
    QComboBox* ComboBox1;
    QCheckBox* NativeMeanings_Chk;
    QCheckBox* EnglishMeanings_Chk;
    QCheckBox* Override_Chk;
    QCheckBox* AllWordChk;
    QCheckBox* CurrListAppend;
    QCheckBox* Append_Chk;
    QCheckBox* ClearBeforeImport_Chk;
    QGroupBox* UserListGroup_Grp;
    QButtonGroup* m_targets;
    QLabel* WordListName_Lab;
    QLineEdit* WordListName_Edt;
    QPlainTextEdit* WordList_RichEdit;
    QLabel* TheyNewWord_Lab;
    QPlainTextEdit* NewWords_RichEdit;
    QLabel* ImportedWords_Lab;
    QPlainTextEdit* Tip_Memo;
    QPushButton* Load_Btn;
    QPushButton* Import_Btn;
    QPushButton* Stop_Btn;
    QPushButton* Close_Btn;

Q_SIGNALS:
    // A personal list (1 to 4) got a new name when the dialog closed.
    void userListRenamed(int n, const QString& name);
    // An import was committed.
    void imported();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void chooseTarget(int item);
    void toggleExtraColumn();
    void runSlice();
    void endImport(bool committed, const QString& error);
    void appendResults(const QStringList& lines);
    void setImportingControls(bool running);

    AppState& m_state;
    Prompter& m_prompter;
    Database& m_db;
    QString m_settingsFile;
    ImportTargets m_targetList;
    QString m_listCondition;
    QString m_nameAtOpening;
    std::unique_ptr<WordImport> m_import;
    QString m_importFlag;
    QTimer* m_slices;
    QElapsedTimer m_sinceShown;
    int m_resultsStart = 0;
};
