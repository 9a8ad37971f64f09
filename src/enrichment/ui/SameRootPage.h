#pragma once

#include "store/GridColumnsModel.h"

#include <QPalette>
#include <QWidget>

class Dataset;
class DatasetModel;
class QTableView;
struct FontSpec;

// The same-root page 同根词 (RootWords_TS): words sharing the current word's
// roots. The grid's row and the dataset's current word are one; a click on a
// row asks for that word to be previewed on the card.
class SameRootPage : public QWidget {
    Q_OBJECT
public:
    explicit SameRootPage(QWidget* parent = nullptr);
    // The grid lists root meanings, so it takes their font: face, size,
    // styles and colour (the colour only where it reads on the grid).
    void setRootMeaningsFont(const FontSpec& font);
    // Binds the grid to the same-root words.
    void setDataset(Dataset& words);
    // The columns the grid was designed with.
    static QList<GridColumn> designedColumns();

    QTableView* SameRootWord_DBGRID;
    DatasetModel* model() const { return m_model; }

Q_SIGNALS:
    // A row was clicked: the dataset is on that word.
    void wordClicked();

private:
    void followKeyboard();

    DatasetModel* m_model = nullptr;
    Dataset* m_words = nullptr;
    QPalette m_gridPalette;
};
