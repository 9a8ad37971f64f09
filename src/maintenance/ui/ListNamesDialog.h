#pragma once

#include "maintenance/ListNames.h"

#include <QDialog>
#include <QList>

class Prompter;
class QCheckBox;
class QLineEdit;
class QPushButton;

// The list name editor 单词列表编辑 (TfrmEditMenu): the sixteen system list
// names, the four personal list names and the lists' lesson flags (hidden).
// It reads them from the settings file when shown and writes them only on
// 确认; an empty name keeps it open.
class ListNamesDialog : public QDialog {
    Q_OBJECT
public:
    ListNamesDialog(Prompter& prompter, const QString& settingsFile, QWidget* parent = nullptr);

    // FormShow: the names and flags as the settings file holds them.
    void load();
    // 确认(&O): checks, writes, emits namesConfirmed and closes; an empty
    // box gets the focus and the dialog stays open.
    void confirm();
    ListNames names() const;

    QList<QLineEdit*> TntEdit;     // TntEdit1 ... TntEdit20
    QList<QCheckBox*> TntCheckBox; // TntCheckBox1 ... TntCheckBox21
    QPushButton* Ok_Btn;
    QPushButton* Cancel_Btn;

Q_SIGNALS:
    // The editor was shown: the personal list menu is rebuilt.
    void shown();
    void namesConfirmed(const ListNames& names);

protected:
    void showEvent(QShowEvent* event) override;

private:
    Prompter& m_prompter;
    QString m_settingsFile;
};
