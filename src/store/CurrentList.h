#pragma once

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVector>

class Database;
class ListPrefetch;

// The current word list: the rows of one "select ... from Words ..."
// statement, kept as their row ids in the statement's order. Row texts are
// read only when asked for (the card's row, the grid's visible rows), a block
// at a time, so that a list of any length opens at the cost of its ids.
// It moves like a dataset with a static cursor, edits and posts the current
// row, locates words by their beginning and re-sorts itself in memory.
// After every move to another row afterScroll() is emitted.
class CurrentList : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit };

    CurrentList(Database* db, const QString& name, QObject* parent = nullptr);

    void setDatabase(Database* db);
    // Ids read ahead for a statement this list may open.
    void setPrefetch(ListPrefetch* prefetch) { m_prefetch = prefetch; }
    // The statement that reads the row ids of a list statement, in its order.
    static QString idStatement(const QString& sql);
    Database* database() const { return m_db; }

    void setStatement(const QString& sql);
    void setStatementLines(const QStringList& lines);
    QString statement() const { return m_sql; }

    // Runs the statement and moves to the first row (afterScroll). Throws
    // SqlError when the database rejects it.
    void open();
    void close();
    bool isActive() const { return m_state != State::Inactive; }
    State state() const { return m_state; }

    int recordCount() const { return int(m_ids.size()); }
    // 1-based; 0 for an empty or closed list.
    int recordNo() const { return m_ids.isEmpty() ? 0 : m_pos + 1; }
    bool isEmpty() const { return m_ids.isEmpty(); }
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }

    void first();
    void last();
    void next();
    void prior();
    bool moveTo(int recordNo);
    // Moves to the first row (in the list's order) whose Word begins with
    // prefix as the database compares (case-insensitive, language-aware).
    // False, and no move, when no row matches.
    bool locate(const QString& prefix);

    QStringList fieldNames() const { return m_fields; }
    int fieldIndex(const QString& field) const;
    // The current row's value; invalid for NULL or no row.
    QVariant value(const QString& field) const;
    QString text(const QString& field) const { return value(field).toString(); }
    // Any row's value, by 0-based row and field index (the grid).
    QVariant valueAt(int row, int field) const;
    qint64 rowIdAt(int row) const { return m_ids.value(row, -1); }

    void edit();
    void setValue(const QString& field, const QVariant& value);
    void post();
    void cancel();

    // In-memory order by one field, the statement unchanged; reopening
    // restores the statement's order. The current row stays current.
    void sortBy(const QString& field, bool ascending);
    QString sortField() const { return m_sortField; }

    // Rows whose texts have been read since the last open (for tests).
    int rowsRead() const { return m_rowsRead; }

Q_SIGNALS:
    void beforeScroll();
    void afterScroll();
    void opened();
    void reordered();
    // The rows changed as a whole (opened, closed or re-sorted).
    void rowsReset();
    // A pending edit could not be written when the list moved, reopened or
    // closed; it was cancelled.
    void postFailed(const QString& message);
    void rowChanged(int row);

private:
    using Row = QVector<QVariant>;
    const Row* rowAt(int row) const;
    void loadBlock(int block) const;
    void moveToIndex(int index);
    void postIfEditing();
    void rebuildPositions() const;

    Database* m_db;
    ListPrefetch* m_prefetch = nullptr;
    QString m_sql;
    QString m_selectList;
    State m_state = State::Inactive;
    QStringList m_fields;
    QVector<qint64> m_ids;
    int m_pos = 0;
    bool m_bof = true;
    bool m_eof = true;
    QHash<int, QVariant> m_pending;
    QString m_sortField;

    mutable QHash<int, QVector<Row>> m_blocks;
    mutable QHash<qint64, int> m_positions; // row id -> row, built when needed
    mutable int m_rowsRead = 0;
};
