#pragma once

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVector>

class Database;

// A query over the word database with a static cursor: every row of the
// result is kept, so the record count and record numbers are known. Rows of a
// plain "select ... from Words ..." statement can be edited and posted back.
// After every move that changes the current row, afterScroll() is emitted.
class Dataset : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit };

    Dataset(Database* db, const QString& name, QObject* parent = nullptr);

    QString name() const { return objectName(); }
    void setDatabase(Database* db) { m_db = db; }
    Database* database() const { return m_db; }

    // The statement text; lines are joined with line breaks.
    void setStatement(const QString& sql);
    void setStatementLines(const QStringList& lines);
    QString statement() const { return m_sql; }
    // Named parameters of the statement (":GroupID1").
    void setParameter(const QString& name, const QVariant& value);
    void clearParameters() { m_params.clear(); }

    // Runs the statement and moves to the first row. Throws SqlError.
    void open();
    void close();
    bool isActive() const { return m_state != State::Inactive; }
    State state() const { return m_state; }

    int recordCount() const { return int(m_rows.size()); }
    // 1-based number of the current row; 0 when the dataset is empty or closed.
    int recordNo() const { return m_rows.isEmpty() ? 0 : m_pos + 1; }
    bool isEmpty() const { return m_rows.isEmpty(); }
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }

    void first();
    void last();
    void next();
    void prior();
    // Moves to a 1-based record number; false when out of range.
    bool moveTo(int recordNo);

    QStringList fieldNames() const { return m_fields; }
    int fieldIndex(const QString& field) const;
    bool hasField(const QString& field) const { return fieldIndex(field) >= 0; }
    // The current row's value; an invalid QVariant for NULL or no row.
    QVariant value(const QString& field) const;
    QString text(const QString& field) const { return value(field).toString(); }
    QVariant valueAt(int row, int column) const;

    // Edit, set, post on the current row. Throws SqlError.
    bool isEditable() const { return m_editable; }
    void edit();
    void setValue(const QString& field, const QVariant& value);
    void post();
    void cancel();

Q_SIGNALS:
    void beforeScroll();
    void afterScroll();
    void opened();

private:
    void moveToIndex(int index);
    void postIfEditing();

    Database* m_db;
    QString m_sql;
    QHash<QString, QVariant> m_params;
    State m_state = State::Inactive;
    QStringList m_fields;
    QVector<QVector<QVariant>> m_rows;
    QVector<qint64> m_rowIds;
    bool m_editable = false;
    int m_pos = 0;
    bool m_bof = true;
    bool m_eof = true;
    QHash<int, QVariant> m_pending;
};
