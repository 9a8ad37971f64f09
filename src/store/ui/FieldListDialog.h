#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;
class QTableView;

// The field list 字段列表: a check list of a grid's column titles, checked
// for the columns shown. "确定" shows and hides the columns as checked;
// "取消" changes nothing. Nothing is stored until the layout is saved.
class FieldListDialog : public QDialog {
    Q_OBJECT
public:
    explicit FieldListDialog(QWidget* parent = nullptr);

    // Lists the grid's columns in the order seen.
    void load(const QTableView* grid);
    // Shows and hides the grid's columns as checked.
    void apply(QTableView* grid) const;

    QListWidget* CheckListBox1;
    QPushButton* OK_Btn;
    QPushButton* Cancel_Btn;
};

// Opens the field list for the grid over parent; the grid changes only on
// "确定".
void showFieldList(QTableView* grid, QWidget* parent);
