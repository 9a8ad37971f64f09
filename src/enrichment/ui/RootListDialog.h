#pragma once

#include <QDialog>
#include <QList>

class QCheckBox;
class QPushButton;

// The range dialog TfrmSeleWorLib "单词列表选择": which word lists the
// same-root page and the root browser draw their words from. Boxes 1 to 16
// are the system lists (named by SysWordList), 17 to 20 the personal lists;
// it reads and writes RootWordList of the settings file.
class RootListDialog : public QDialog {
    Q_OBJECT
public:
    explicit RootListDialog(const QString& settingsFile, QWidget* parent = nullptr);

    // The twenty boxes as "0"/"1" flags.
    QString flags() const;
    // Fills the boxes from the settings file (done when the dialog shows).
    void load();

    QList<QCheckBox*> boxes; // TntCheckBox1 ... TntCheckBox20
    QPushButton* SelectAll_Btn;
    QPushButton* SelectNone_Btn;
    QPushButton* Invert_Btn;
    QPushButton* OK_Btn;
    QPushButton* Cancel_Btn;

Q_SIGNALS:
    // OK wrote the flags (written: whether the file took them).
    void flagsChosen(const QString& flags, bool written);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void confirm();

    QString m_settingsFile;
};
