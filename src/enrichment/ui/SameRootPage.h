#pragma once

#include <QPalette>
#include <QWidget>

class QTableView;
struct FontSpec;

// The same-root page 同根词: words sharing the current word's roots.
class SameRootPage : public QWidget {
    Q_OBJECT
public:
    explicit SameRootPage(QWidget* parent = nullptr);
    // The grid lists root meanings, so it takes their font: face, size,
    // styles and colour (the colour only where it reads on the grid).
    void setRootMeaningsFont(const FontSpec& font);

    QTableView* SameRoot_DBGrid;

private:
    QPalette m_gridPalette;
};
