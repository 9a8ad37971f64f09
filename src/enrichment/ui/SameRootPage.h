#pragma once

#include <QWidget>

class QTableView;

// The same-root page 同根词: words sharing the current word's roots.
class SameRootPage : public QWidget {
    Q_OBJECT
public:
    explicit SameRootPage(QWidget* parent = nullptr);
    QTableView* SameRoot_DBGrid;
};
