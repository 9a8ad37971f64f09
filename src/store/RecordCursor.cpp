/*
 * Keeps a cursor over stored rows with Inactive, Browse and Edit states, a current index m_pos,
 * and BOF and EOF flags. Fields are looked up by name without regard to case. edit starts
 * collecting values in m_pending, keyed by column index, and post writes them as one UPDATE on the
 * row's rowid, after which rowWritten updates the stored copy. Each move first posts a pending
 * edit. If that write fails, the edit is dropped and postFailed carries the message, so the
 * failure does not leave the navigation call.
 */
#include "store/RecordCursor.h"

#include "store/Database.h"

#include <QRegularExpression>

#include <algorithm>

namespace {
bool isPlainIdentifier(const QString& name) {
    // Only plain names are accepted, so post can wrap them in [ ] without escaping.
    static const QRegularExpression re(QStringLiteral(R"(^[A-Za-z_][A-Za-z0-9_]*$)"));
    return re.match(name).hasMatch();
}
} // namespace

RecordCursor::RecordCursor(Database* db, const QString& name, QObject* parent)
    : QObject(parent), m_db(db) {
    setObjectName(name);
}

// The first column whose name matches wins, and -1 means the field does not exist.
int RecordCursor::fieldIndex(const QString& field) const {
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields.at(i).compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant RecordCursor::value(const QString& field) const {
    const int c = fieldIndex(field);
    if (c < 0 || rowCount() == 0)
        return {};
    // While editing, a pending value takes the place of the stored one.
    if (m_state == State::Edit && m_pending.contains(c))
        return m_pending.value(c);
    return storedValue(m_pos, c);
}

void RecordCursor::resetCursor(bool active) {
    m_state = active ? State::Browse : State::Inactive;
    m_pending.clear();
    m_pos = 0;
    m_bof = true;
    // EOF is set when the cursor is inactive or has no rows.
    m_eof = !active || rowCount() == 0;
}

void RecordCursor::postIfEditing() {
    if (m_state != State::Edit)
        return;
    // A failed write drops the edit instead of throwing out of navigation.
    try {
        post();
    } catch (const SqlError& e) {
        cancel();
        Q_EMIT postFailed(e.message());
    }
}

void RecordCursor::moveToIndex(int index) {
    if (!isActive() || rowCount() == 0)
        return;
    // The post runs even when index equals m_pos, so moving to the current row still saves the
    // edit.
    postIfEditing();
    if (index == m_pos)
        return;
    // The scroll signals fire only when the index really changes.
    Q_EMIT beforeScroll();
    m_pos = index;
    Q_EMIT afterScroll();
}

void RecordCursor::first() {
    moveToIndex(0);
    m_bof = true;
    m_eof = rowCount() == 0;
}

void RecordCursor::last() {
    // On an empty result moveToIndex returns early, and both flags end up true.
    moveToIndex(rowCount() - 1);
    m_eof = true;
    m_bof = rowCount() == 0;
}

void RecordCursor::next() {
    if (rowCount() == 0)
        return;
    // At the last row, next saves the edit and sets EOF but keeps the row.
    if (m_pos + 1 >= rowCount()) {
        postIfEditing();
        m_eof = true;
        return;
    }
    m_bof = false;
    moveToIndex(m_pos + 1);
    m_eof = false;
}

void RecordCursor::prior() {
    if (rowCount() == 0)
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

bool RecordCursor::moveTo(int recordNo) {
    if (!isActive() || recordNo < 1 || recordNo > rowCount())
        return false;
    // recordNo counts from 1, so moveTo(1) goes to index 0.
    m_bof = m_eof = false;
    moveToIndex(recordNo - 1);
    return true;
}

void RecordCursor::edit() {
    if (m_state == State::Edit)
        return;
    if (m_state != State::Browse || rowCount() == 0)
        throw SqlError(QStringLiteral("%1: no current record to edit").arg(objectName()));
    if (!isEditable())
        throw SqlError(QStringLiteral("%1: the result cannot be edited").arg(objectName()));
    // A row without a word (a blank line of a text list) has nothing to write.
    if (rowIdAt(m_pos) < 0)
        throw SqlError(QStringLiteral("%1: the row has no word").arg(objectName()));
    // Values from an earlier edit that was never posted are discarded.
    m_pending.clear();
    m_state = State::Edit;
}

void RecordCursor::setValue(const QString& field, const QVariant& value) {
    if (m_state != State::Edit)
        throw SqlError(QStringLiteral("%1: not in edit mode").arg(objectName()));
    const int c = fieldIndex(field);
    if (c < 0)
        throw SqlError(QStringLiteral("%1: no field %2").arg(objectName(), field));
    m_pending.insert(c, value);
}

void RecordCursor::post() {
    if (m_state != State::Edit)
        return;
    if (m_pending.isEmpty()) {
        m_state = State::Browse;
        return;
    }
    // Sorting the columns fixes the parameter order. For example, pending values for columns 3 and
    // 1 give "SET [f1] = ?1, [f3] = ?2 WHERE rowid = ?3".
    QList<int> columns = m_pending.keys();
    std::sort(columns.begin(), columns.end());
    QStringList sets;
    for (int i = 0; i < columns.size(); ++i) {
        const QString& name = m_fields.at(columns.at(i));
        if (!isPlainIdentifier(name))
            throw SqlError(
                QStringLiteral("%1: field %2 cannot be written").arg(objectName(), name));
        sets << QStringLiteral("[%1] = ?%2").arg(name).arg(i + 1);
    }
    Statement st = m_db->prepare(QStringLiteral("UPDATE Words SET %1 WHERE rowid = ?%2")
                                     .arg(sets.join(QStringLiteral(", ")))
                                     .arg(columns.size() + 1));
    for (int i = 0; i < columns.size(); ++i)
        st.bind(i + 1, m_pending.value(columns.at(i)));
    st.bind(int(columns.size()) + 1, rowIdAt(m_pos));
    st.run(); // on failure the edit stays pending; the caller cancels
    // The stored copy is updated only after the UPDATE has succeeded.
    rowWritten(m_pos, m_pending);
    m_pending.clear();
    m_state = State::Browse;
    Q_EMIT rowChanged(m_pos);
}

void RecordCursor::cancel() {
    if (m_state != State::Edit)
        return;
    m_pending.clear();
    m_state = State::Browse;
}
