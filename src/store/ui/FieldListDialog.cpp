/*
 * A modal check list of a grid's columns. load adds one checkable row per column from gridColumns,
 * checked where the column is visible; apply writes the check states back by position through
 * showGridColumns. showFieldList calls load, exec and apply in that order, so the grid changes
 * only when the dialog is accepted.
 */
#include "store/ui/FieldListDialog.h"

#include "common/ui/GridView.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

FieldListDialog::FieldListDialog(QWidget* parent)
    : QDialog(parent), CheckListBox1(new QListWidget(this)),
      OK_Btn(new QPushButton(QStringLiteral("确定"), this)),
      Cancel_Btn(new QPushButton(QStringLiteral("取消"), this)) {
    setObjectName(QStringLiteral("FrmDispFieldXZ"));
    setWindowTitle(QStringLiteral("字段列表"));
    setModal(true);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    OK_Btn->setObjectName(QStringLiteral("OK_Btn"));
    OK_Btn->setDefault(true);
    Cancel_Btn->setObjectName(QStringLiteral("Cancel_Btn"));
    connect(OK_Btn, &QPushButton::clicked, this, &QDialog::accept);
    connect(Cancel_Btn, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OK_Btn);
    buttons->addWidget(Cancel_Btn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CheckListBox1, 1);
    layout->addLayout(buttons);
    resize(220, 300);
}

void FieldListDialog::load(const QTableView* grid) {
    CheckListBox1->clear();
    // Row i stands for column i; apply depends on this order.
    for (const GridColumn& c : gridColumns(grid)) {
        auto* item = new QListWidgetItem(c.caption, CheckListBox1);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(c.visible ? Qt::Checked : Qt::Unchecked);
    }
    if (CheckListBox1->count() > 0)
        CheckListBox1->setCurrentRow(0);
}

void FieldListDialog::apply(QTableView* grid) const {
    QList<GridColumn> columns = gridColumns(grid);
    // Pairs rows and columns by index up to the shorter count. Columns past the list keep their
    // visibility.
    for (int i = 0; i < columns.size() && i < CheckListBox1->count(); ++i)
        columns[i].visible = CheckListBox1->item(i)->checkState() == Qt::Checked;
    showGridColumns(grid, columns);
}

void showFieldList(QTableView* grid, QWidget* parent) {
    FieldListDialog dialog(parent);
    dialog.load(grid);
    if (parent) {
        // Over the main window, as the learner expects a small list to be.
        const QWidget* window = parent->window();
        // E.g. window centre (500,400) and a 220 by 300 dialog, whose rect centre is (109,149),
        // give the top-left corner (391,251).
        dialog.move(window->geometry().center() - dialog.rect().center());
    }
    if (dialog.exec() == QDialog::Accepted)
        dialog.apply(grid);
}
