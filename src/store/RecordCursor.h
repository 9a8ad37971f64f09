#pragma once

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVariant>

class Database;

// What the program's datasets have in common: a current row in a result of
// known length, moved like a dataset with a static cursor, and "edit, set,
// post" on that row of Words. After every move to another row afterScroll()
// is emitted. How rows are kept is the subclass's business.
class RecordCursor : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit };

    RecordCursor(Database* db, const QString& name, QObject* parent = nullptr);

    Database* database() const { return m_db; }
    bool isActive() const { return m_state != State::Inactive; }
    State state() const { return m_state; }

    int recordCount() const { return rowCount(); }
    // 1-based; 0 for an empty or closed result.
    int recordNo() const { return rowCount() == 0 ? 0 : m_pos + 1; }
    bool isEmpty() const { return rowCount() == 0; }
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }

    void first();
    void last();
    void next();
    void prior();
    // Moves to a 1-based record number; false when out of range.
    bool moveTo(int recordNo);

    // The current row's row id in Words; -1 for an empty or closed result
    // or a row that is not a row of Words.
    qint64 currentRowId() const { return rowCount() == 0 ? -1 : rowIdAt(m_pos); }

    QStringList fieldNames() const { return m_fields; }
    int fieldIndex(const QString& field) const;
    bool hasField(const QString& field) const { return fieldIndex(field) >= 0; }
    // The current row's value (with the pending edit); invalid for NULL or no row.
    QVariant value(const QString& field) const;
    QString text(const QString& field) const { return value(field).toString(); }

    // Edit, set, post on the current row. Throws SqlError.
    virtual bool isEditable() const = 0;
    void edit();
    void setValue(const QString& field, const QVariant& value);
    void post();
    void cancel();

Q_SIGNALS:
    void beforeScroll();
    void afterScroll();
    // The current row was written (posted).
    void rowChanged(int row);
    // A pending edit could not be written when the cursor moved or closed;
    // it was cancelled.
    void postFailed(const QString& message);

protected:
    virtual int rowCount() const = 0;
    virtual QVariant storedValue(int row, int field) const = 0;
    virtual qint64 rowIdAt(int row) const = 0;
    // The row was written with these values: keep them.
    virtual void rowWritten(int row, const QHash<int, QVariant>& values) = 0;

    void moveToIndex(int index);
    void postIfEditing();
    // After opening (or closing): the first row, in browse state (or inactive).
    void resetCursor(bool active);
    int currentIndex() const { return m_pos; }
    void setCurrentIndex(int index) { m_pos = index; }
    void setFields(const QStringList& fields) { m_fields = fields; }
    void setDatabaseOnly(Database* db) { m_db = db; }

private:
    Database* m_db;
    QStringList m_fields;
    State m_state = State::Inactive;
    int m_pos = 0;
    bool m_bof = true;
    bool m_eof = true;
    QHash<int, QVariant> m_pending;
};
