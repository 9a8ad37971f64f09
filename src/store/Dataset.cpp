#include "store/Dataset.h"

#include "store/Database.h"

#include <QRegularExpression>

namespace {

// "select <columns> from Words ..." with plain columns: such rows map one to
// one onto rows of Words and can be written back.
const QRegularExpression& plainWordsSelect() {
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*select\s+(?!distinct\b)([^()]*?)\s+from\s+\[?words\]?(\s|$))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return re;
}

bool hasGrouping(const QString& sql) {
    static const QRegularExpression re(QStringLiteral(R"(\b(group\s+by|union|join)\b)"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}

const QString kRowIdAlias = QStringLiteral("quorvel_rowid_");

} // namespace

Dataset::Dataset(Database* db, const QString& name, QObject* parent) : QObject(parent), m_db(db) {
    setObjectName(name);
}

void Dataset::setStatement(const QString& sql) {
    if (isActive())
        close();
    m_sql = sql;
}

void Dataset::setStatementLines(const QStringList& lines) {
    setStatement(lines.join(QLatin1Char('\n')));
}

void Dataset::setParameter(const QString& name, const QVariant& value) {
    m_params.insert(name.startsWith(QLatin1Char(':')) ? name : QLatin1Char(':') + name, value);
}

void Dataset::open() {
    close();
    QString sql = m_sql;
    const QRegularExpressionMatch m = plainWordsSelect().match(sql);
    const bool editable = m.hasMatch() && !hasGrouping(sql);
    if (editable)
        sql.insert(m.capturedStart(1), QStringLiteral("Words.rowid AS %1, ").arg(kRowIdAlias));

    Statement st = m_db->prepare(sql);
    for (auto it = m_params.cbegin(); it != m_params.cend(); ++it)
        st.bind(it.key(), it.value());

    const int first = editable ? 1 : 0;
    QStringList fields;
    for (int c = first; c < st.columnCount(); ++c)
        fields << st.columnName(c);
    QVector<QVector<QVariant>> rows;
    QVector<qint64> rowIds;
    while (st.step()) {
        QVector<QVariant> row;
        row.reserve(st.columnCount() - first);
        for (int c = first; c < st.columnCount(); ++c)
            row.append(st.value(c));
        rows.append(std::move(row));
        if (editable)
            rowIds.append(st.integer(0));
    }
    m_fields = fields;
    m_rows = std::move(rows);
    m_rowIds = std::move(rowIds);
    m_editable = editable;
    m_state = State::Browse;
    m_pos = 0;
    m_bof = true;
    m_eof = m_rows.isEmpty();
    Q_EMIT opened();
    Q_EMIT afterScroll();
}

void Dataset::close() {
    m_state = State::Inactive;
    m_fields.clear();
    m_rows.clear();
    m_rowIds.clear();
    m_pending.clear();
    m_pos = 0;
    m_bof = m_eof = true;
}

int Dataset::fieldIndex(const QString& field) const {
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields.at(i).compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant Dataset::value(const QString& field) const {
    if (m_rows.isEmpty())
        return {};
    const int c = fieldIndex(field);
    if (c < 0)
        return {};
    if (m_state == State::Edit && m_pending.contains(c))
        return m_pending.value(c);
    return m_rows.at(m_pos).at(c);
}

QVariant Dataset::valueAt(int row, int column) const {
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_fields.size())
        return {};
    return m_rows.at(row).at(column);
}

void Dataset::postIfEditing() {
    if (m_state == State::Edit)
        post();
}

void Dataset::moveToIndex(int index) {
    if (!isActive() || m_rows.isEmpty())
        return;
    postIfEditing();
    if (index == m_pos)
        return;
    Q_EMIT beforeScroll();
    m_pos = index;
    Q_EMIT afterScroll();
}

void Dataset::first() {
    moveToIndex(0);
    m_bof = true;
    m_eof = m_rows.isEmpty();
}

void Dataset::last() {
    moveToIndex(int(m_rows.size()) - 1);
    m_eof = true;
    m_bof = m_rows.isEmpty();
}

void Dataset::next() {
    if (m_rows.isEmpty())
        return;
    if (m_pos + 1 >= m_rows.size()) {
        postIfEditing();
        m_eof = true;
        return;
    }
    m_bof = false;
    moveToIndex(m_pos + 1);
    m_eof = false;
}

void Dataset::prior() {
    if (m_rows.isEmpty())
        return;
    if (m_pos == 0) {
        postIfEditing();
        m_bof = true;
        return;
    }
    m_eof = false;
    moveToIndex(m_pos - 1);
    m_bof = false;
}

bool Dataset::moveTo(int recordNo) {
    if (recordNo < 1 || recordNo > m_rows.size())
        return false;
    m_bof = m_eof = false;
    moveToIndex(recordNo - 1);
    return true;
}

void Dataset::edit() {
    if (m_state == State::Edit)
        return;
    if (m_state != State::Browse || m_rows.isEmpty())
        throw SqlError(QStringLiteral("%1: no current record to edit").arg(name()));
    if (!m_editable)
        throw SqlError(QStringLiteral("%1: the result cannot be edited").arg(name()));
    m_pending.clear();
    m_state = State::Edit;
}

void Dataset::setValue(const QString& field, const QVariant& value) {
    if (m_state != State::Edit)
        throw SqlError(QStringLiteral("%1: not in edit mode").arg(name()));
    const int c = fieldIndex(field);
    if (c < 0)
        throw SqlError(QStringLiteral("%1: no field %2").arg(name(), field));
    m_pending.insert(c, value);
}

void Dataset::post() {
    if (m_state != State::Edit)
        return;
    if (!m_pending.isEmpty()) {
        QStringList sets;
        QList<int> columns = m_pending.keys();
        std::sort(columns.begin(), columns.end());
        for (int i = 0; i < columns.size(); ++i)
            sets << QStringLiteral("[%1] = ?%2").arg(m_fields.at(columns.at(i))).arg(i + 1);
        Statement st = m_db->prepare(QStringLiteral("UPDATE Words SET %1 WHERE rowid = ?%2")
                                         .arg(sets.join(QStringLiteral(", ")))
                                         .arg(columns.size() + 1));
        for (int i = 0; i < columns.size(); ++i)
            st.bind(i + 1, m_pending.value(columns.at(i)));
        st.bind(int(columns.size()) + 1, m_rowIds.at(m_pos));
        st.run(); // on failure the edit stays pending; the caller cancels
        for (int c : columns)
            m_rows[m_pos][c] = m_pending.value(c);
    }
    m_pending.clear();
    m_state = State::Browse;
}

void Dataset::cancel() {
    if (m_state != State::Edit)
        return;
    m_pending.clear();
    m_state = State::Browse;
}
