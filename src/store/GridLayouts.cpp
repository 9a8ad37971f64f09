/*
 * Saves and restores word-grid column layouts in the Setup table, one row per column keyed by grid
 * name and field name. Saving asks the learner through Prompter, then in one transaction either
 * updates the rows matched by field or deletes the grid's rows and inserts them anew. Restoring
 * reads the rows that name a field in their stored order and applies them to the columns by
 * position, checking each against the columns of Words and requiring whole-number width and
 * visibility. The Words column list is read once, on the first restore, and kept.
 */
#include "store/GridLayouts.h"

#include "common/Prompter.h"
#include "store/Database.h"

#include <QHash>

#include <algorithm>
#include <limits>

namespace {

// A stored value as a whole number; nothing for NULL, text or a fraction.
std::optional<int> wholeNumber(const QVariant& value) {
    // Only values stored as integers count: 80.0 or the text "80" give nothing, as do integers
    // outside the int range.
    if (value.typeId() != QMetaType::LongLong)
        return std::nullopt;
    const qint64 n = value.toLongLong();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(n);
}

// The text bound for a column without field: empty, never NULL, so that the
// update finds its row again.
QString boundText(const QString& text) {
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace

GridLayouts::GridLayouts(Database& db) : m_db(db) {}

// Counts the grid's rows by stepping through all of them: for a five-column grid, 3 stored rows
// give false, 5 or 7 give true.
bool GridLayouts::GetGridColumns(const QString& gridName, int columnCount) {
    Statement st = m_db.prepare(QStringLiteral("select * from Setup where F_name=:F_name"));
    st.bind(QStringLiteral(":F_name"), gridName);
    int rows = 0;
    while (st.step())
        ++rows;
    return rows >= columnCount;
}

bool GridLayouts::SaveGridColumns(const QString& gridName, const QList<GridColumn>& columns,
                                  const FontSpec& gridFont, Prompter& prompter) {
    // Declining returns before any transaction or write.
    if (!prompter.question(QStringLiteral("询问信息"),
                           QStringLiteral("真的要保存当前网格设置吗？    ")))
        return false;
    // All or nothing: a layout half stored would restore columns that were
    // never shown together.
    Transaction tx(m_db);
    // Counted inside the transaction, so the choice between update and insert and the writes below
    // see the same rows.
    const bool update = GetGridColumns(gridName, int(columns.size()));
    if (!update) {
        // Rows from a grid with fewer columns would be matched again by
        // field and rebind columns twice: the grid starts over with one row
        // per column.
        Statement clear = m_db.prepare(QStringLiteral("delete from Setup where F_name=:F_name"));
        clear.bind(QStringLiteral(":F_name"), gridName);
        clear.run();
    }
    // Updates match on grid and field name; a column whose field has no row there changes nothing.
    Statement st = update ? m_db.prepare(QStringLiteral(
                                "update setup set F_Caption=:F_Caption, F_Width=:F_Width, "
                                "F_ReadOnly=:F_ReadOnly, F_Visible=:F_Visible, F_Order=:F_Order, "
                                "F_DisplayFormat=:F_DisplayFormat \n"
                                "where F_name=:F_name and F_FieldName =:F_FieldName"))
                          : m_db.prepare(QStringLiteral(
                                "Insert into setup(F_Caption, F_Width, F_ReadOnly, F_Visible, "
                                "F_Order, F_name, F_FieldName, F_DisplayFormat)\n"
                                "          Values(:F_Caption,:F_Width,:F_ReadOnly,:F_Visible,"
                                ":F_Order,:F_name,:F_FieldName,:F_DisplayFormat)"));
    for (int i = 0; i < columns.size(); ++i) {
        const GridColumn& c = columns.at(i);
        // F_Order stores the column's position; a column without its own font stores the grid's
        // font.
        st.bind(QStringLiteral(":F_Caption"), boundText(c.caption))
            .bind(QStringLiteral(":F_Width"), c.width)
            .bind(QStringLiteral(":F_ReadOnly"), c.readOnly)
            .bind(QStringLiteral(":F_Visible"), c.visible)
            .bind(QStringLiteral(":F_Order"), i)
            .bind(QStringLiteral(":F_name"), gridName)
            .bind(QStringLiteral(":F_FieldName"), boundText(c.field))
            .bind(QStringLiteral(":F_DisplayFormat"), FontToText(c.font.value_or(gridFont)));
        st.run();
        st.reset();
    }
    tx.commit();
    return true;
}

GridLayouts::Restored GridLayouts::RestoreGridColumns(const QString& gridName,
                                                      const QList<GridColumn>& columns,
                                                      const QString& languageName) {
    // Read only once per object, so later changes to the Words columns are not seen.
    if (m_wordsColumns.isEmpty())
        m_wordsColumns = m_db.columns(QStringLiteral("Words"));
    // Columns start as given, and the font size starts at its floor of 10.
    Restored result{columns, 10};
    Statement st = m_db.prepare(QStringLiteral(
        "select * from Setup where F_name=:F_name and Len(F_FieldName)>0 Order by F_Order"));
    st.bind(QStringLiteral(":F_name"), gridName);
    QHash<QString, int> at;
    // Column names are lowercased so lookups ignore capitalisation; a missing column reads as an
    // invalid QVariant, which fails the checks below.
    for (int c = 0; c < st.columnCount(); ++c)
        at.insert(st.columnName(c).toLower(), c);
    auto value = [&](const char* name) {
        const int c = at.value(QLatin1String(name), -1);
        return c < 0 ? QVariant() : st.value(c);
    };

    // The word-list grid's first column is its running number.
    int i = gridName == wordListGrid() ? 1 : 0;
    // Each row takes the next column even when rejected, and the loop ends when either the rows or
    // the columns run out. For the word-list grid with four columns and rows Word, Bogus, Lesson:
    // column 1 gets Word, column 2 stays as it was, column 3 gets Lesson.
    while (i < result.columns.size() && st.step()) {
        const int column = i++;
        const QString stored = value("f_fieldname").toString();
        const auto field =
            std::find_if(m_wordsColumns.cbegin(), m_wordsColumns.cend(), [&](const QString& name) {
                // Matched without regard to case; the column then takes the spelling Words itself
                // uses.
                return name.compare(stored, Qt::CaseInsensitive) == 0;
            });
        const std::optional<int> width = wholeNumber(value("f_width"));
        const std::optional<int> visible = wholeNumber(value("f_visible"));
        // A negative width or a non-whole width or visibility leaves the column untouched.
        if (field == m_wordsColumns.cend() || !width || *width < 0 || !visible)
            continue;
        const FontSpec font = TextToFont(value("f_displayformat").toString());
        GridColumn& c = result.columns[column];
        c.field = *field;
        c.caption = *field == QLatin1String("EnglishMeanings")
                        ? languageName + QStringLiteral("解释")
                        : value("f_caption").toString();
        c.width = *width;
        c.visible = *visible != 0;
        c.font = font;
        // Fonts of sizes 9 and 12 give 12; if all are below 10 the result stays 10.
        result.fontSize = std::max(result.fontSize, font.size);
    }
    return result;
}
