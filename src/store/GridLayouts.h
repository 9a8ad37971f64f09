#pragma once

#include "store/GridColumnsModel.h"

#include <QStringList>

class Database;
class Prompter;

// The learner's column layouts of the word grids, kept in table Setup: one
// row per column (grid name, field, title, width, read-only flag,
// visibility, position, font). A grid without rows keeps its designed
// columns.
class GridLayouts {
public:
    explicit GridLayouts(Database& db);

    // The grids' names as the rows name them.
    static QString wordListGrid() { return QStringLiteral("WordList_DBGrid"); }
    static QString sameRootGrid() { return QStringLiteral("SameRootWord_DBGRID"); }
    static QString searchGrid() { return QStringLiteral("SearchWord_DBGrid"); }

    // True when Setup holds at least as many rows for the grid as it has
    // columns.
    bool GetGridColumns(const QString& gridName, int columnCount);

    // Asks the learner, then stores the columns: the rows there are updated
    // column by column (a column is matched by its field), or, while the
    // grid has fewer rows than columns, its rows are written anew, one per
    // column. Each column's font is stored as a font value, the grid's font
    // for a column without its own. False when the learner said No. Throws
    // SqlError; then nothing of this saving is stored.
    bool SaveGridColumns(const QString& gridName, const QList<GridColumn>& columns,
                         const FontSpec& gridFont, Prompter& prompter);

    struct Restored {
        QList<GridColumn> columns;
        // The largest font size among the rows applied, at least 10: the
        // grid's own font size.
        int fontSize = 10;
    };
    // Applies the stored rows that name a field, in their order, to the
    // columns from the first (the word-list grid's running number stays
    // first): so the stored order decides which field each column shows. A
    // row naming no column of Words, or with a value that cannot be used,
    // leaves its column as it was; the next row goes to the next column.
    // The EnglishMeanings column is titled after the studied language
    // (languageName + "解释"). Throws SqlError when Setup cannot be read.
    Restored RestoreGridColumns(const QString& gridName, const QList<GridColumn>& columns,
                                const QString& languageName);

private:
    Database& m_db;
    QStringList m_wordsColumns;
};
