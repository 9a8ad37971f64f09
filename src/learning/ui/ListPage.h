#pragma once

#include <QWidget>

class QTableView;

// The list page 列表: the grid of the current list.
class ListPage : public QWidget {
    Q_OBJECT
public:
    explicit ListPage(QWidget* parent = nullptr);
    QTableView* WordList_DBGrid;
};
