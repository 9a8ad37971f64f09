/*
 * Runs a statement over the word database and keeps every result row in memory, so RecordCursor
 * can move and edit over rows through rowCount, storedValue, rowIdAt and rowWritten. When the text
 * is a plain select from Words with no distinct, grouping, union or join, open() prepends the
 * Words rowid as an extra first column. That column is kept apart in m_rowIds and left out of the
 * fields, so field indexes count only the statement's own columns. A new statement text closes an
 * open dataset and takes effect on the next open().
 */
#include "store/Dataset.h"

#include "store/Database.h"

#include <QRegularExpression>

namespace {

// "select <columns> from Words ..." with plain columns: such rows map one to
// one onto rows of Words and can be written back.
const QRegularExpression& plainWordsSelect() {
    // The text must start with select not followed by distinct, then a column list without
    // parentheses (no function calls or subqueries), then from Words or [Words]. Group 1 is that
    // list, where the rowid column is inserted. "select Word, Lesson from Words where Lesson=1"
    // matches with group 1 starting at "Word"; "select count(*) from Words" does not.
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*select\s+(?!distinct\b)([^()]*?)\s+from\s+\[?words\]?(\s|$))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return re;
}

// Such results no longer map one row onto one Words row, so they stay read-only.
bool hasGrouping(const QString& sql) {
    static const QRegularExpression re(QStringLiteral(R"(\b(group\s+by|union|join)\b)"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}

// The rowid column is column 0 of an editable result and is skipped when fields and values are
// read.
const QString kRowIdAlias = QStringLiteral("quorvel_rowid_");

} // namespace

Dataset::Dataset(Database* db, const QString& name, QObject* parent)
    : RecordCursor(db, name, parent) {}

void Dataset::setStatement(const QString& sql) {
    if (isActive())
        close();
    m_sql = sql;
}

void Dataset::setStatementLines(const QStringList& lines) {
    setStatement(lines.join(QLatin1Char('\n')));
}

// A leading colon is added when missing, so "GroupID1" and ":GroupID1" set the same parameter.
// Every stored parameter is bound by name on each open().
void Dataset::setParameter(const QString& name, const QVariant& value) {
    m_params.insert(name.startsWith(QLatin1Char(':')) ? name : QLatin1Char(':') + name, value);
}

void Dataset::open() {
    // Closing first posts a pending edit and drops the old rows; if prepare or step throws below,
    // the dataset stays closed.
    close();
    QString sql = m_sql;
    const QRegularExpressionMatch m = plainWordsSelect().match(sql);
    const bool editable = m.hasMatch() && !hasGrouping(sql);
    // "select Word from Words" becomes "select Words.rowid AS quorvel_rowid_, Word from Words".
    if (editable)
        sql.insert(m.capturedStart(1), QStringLiteral("Words.rowid AS %1, ").arg(kRowIdAlias));

    Statement st = database()->prepare(sql);
    for (auto it = m_params.cbegin(); it != m_params.cend(); ++it)
        st.bind(it.key(), it.value());

    const int first = editable ? 1 : 0;
    QStringList fields;
    for (int c = first; c < st.columnCount(); ++c)
        fields << st.columnName(c);
    QVector<QVector<QVariant>> rows;
    QVector<qint64> rowIds;
    // Rows are gathered locally and installed only after stepping ends, so a failing step leaves
    // no partial result behind.
    while (st.step()) {
        QVector<QVariant> row;
        row.reserve(st.columnCount() - first);
        for (int c = first; c < st.columnCount(); ++c)
            row.append(st.value(c));
        rows.append(std::move(row));
        if (editable)
            rowIds.append(st.integer(0));
    }
    setFields(fields);
    m_rows = std::move(rows);
    m_rowIds = std::move(rowIds);
    m_editable = editable;
    resetCursor(true);
    // opened comes before afterScroll, so a model listening to opened has reset its rows before
    // position listeners react.
    Q_EMIT opened();
    Q_EMIT afterScroll();
}

void Dataset::close() {
    postIfEditing();
    setFields({});
    m_rows.clear();
    m_rowIds.clear();
    resetCursor(false);
}

// Out-of-range row or column gives an invalid QVariant, the same as a NULL value.
QVariant Dataset::valueAt(int row, int column) const {
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_rows.at(row).size())
        return {};
    return m_rows.at(row).at(column);
}

// Copies posted values into the cached row so it shows them without reopening; keys are field
// indexes, and row must be in range because it is indexed directly.
void Dataset::rowWritten(int row, const QHash<int, QVariant>& values) {
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        m_rows[row][it.key()] = it.value();
}
