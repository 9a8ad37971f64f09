#pragma once

#include "store/RecordCursor.h"

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <QVector>

class Database;

// A query over the word database with a static cursor: every row of the
// result is kept, so the record count and record numbers are known. Rows of a
// plain "select ... from Words ..." statement can be edited and posted back.
// It moves and edits as every dataset does (RecordCursor).
class Dataset : public RecordCursor {
    Q_OBJECT
public:
    Dataset(Database* db, const QString& name, QObject* parent = nullptr);

    QString name() const { return objectName(); }
    void setDatabase(Database* db) { setDatabaseOnly(db); }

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

    QVariant valueAt(int row, int column) const;
    // The Words row behind a row of an editable result (-1 for none).
    qint64 rowIdOf(int row) const { return rowIdAt(row); }
    bool isEditable() const override { return m_editable; }

Q_SIGNALS:
    void opened();

protected:
    int rowCount() const override { return int(m_rows.size()); }
    QVariant storedValue(int row, int field) const override { return valueAt(row, field); }
    qint64 rowIdAt(int row) const override { return m_rowIds.value(row, -1); }
    void rowWritten(int row, const QHash<int, QVariant>& values) override;

private:
    QString m_sql;
    QHash<QString, QVariant> m_params;
    QVector<QVector<QVariant>> m_rows;
    QVector<qint64> m_rowIds;
    bool m_editable = false;
};
