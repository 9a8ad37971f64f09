#pragma once

#include <QList>
#include <QWidget>

class QCheckBox;
class QLineEdit;

// The edit page 编辑: every column of the current word, its list memberships
// and the record navigator.
class EditPage : public QWidget {
    Q_OBJECT
public:
    explicit EditPage(QWidget* parent = nullptr);
    // Captions and hints of the six system-list boxes, from the list names.
    void setSystemListNames(const QStringList& names);
    void setUserListNames(const QStringList& names);

    QList<QCheckBox*> systemListBoxes; // IsInCET_4 ... IsInRainbowBible
    QList<QCheckBox*> userListBoxes;   // IsInUserList1 ... 4
    QList<QLineEdit*> fieldEdits;
};
