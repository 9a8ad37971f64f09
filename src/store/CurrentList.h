#pragma once

#include "store/RecordCursor.h"

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

class Database;
class ListPrefetch;

// The current word list: the rows of one "select ... from Words ..."
// statement, kept as their row ids in the statement's order. Row texts are
// read only when asked for (the card's row, the grid's visible rows), a block
// at a time, so that a list of any length opens at the cost of its ids.
// It moves and edits as every dataset does (RecordCursor), locates words by
// their beginning, re-sorts itself and filters its rows in memory.
class CurrentList : public RecordCursor {
    Q_OBJECT
public:
    CurrentList(Database* db, const QString& name, QObject* parent = nullptr);

    void setDatabase(Database* db);
    // Ids read ahead for a statement this list may open.
    void setPrefetch(ListPrefetch* prefetch) { m_prefetch = prefetch; }
    // The statement that reads the row ids of a list statement, in its order.
    static QString idStatement(const QString& sql);

    void setStatement(const QString& sql);
    void setStatementLines(const QStringList& lines);
    // A list whose rows come from another statement (a text file's lines
    // joined to their words): rowsSql gives, in the list's order, the Words
    // rowid of each row in its first column, NULL for a row without a word
    // (an empty row: no values, nothing can be written to it); a word on two
    // rows comes twice. The list has every field of Words; sql is what
    // statement() tells.
    void setJoinedStatement(const QString& sql, const QString& rowsSql);
    QString statement() const { return m_sql; }
    // The row id of a row without a word.
    static constexpr qint64 NoWordRow = -1;

    // Runs the statement and moves to the first row (afterScroll). Throws
    // SqlError when the database rejects it.
    void open();
    void close();

    // Moves to the first row (in the list's current order) whose Word begins
    // with prefix as the database compares (case-insensitive,
    // language-aware). False, and no move, when no row matches.
    bool locate(const QString& prefix);

private:
    // The fields a walk read (defined where the walk is).
    class WalkValues;

public:
    // One row of a walk: the fields asked for, in the order asked, of the row
    // at row() (0-based, in the list's current order). A row deleted behind
    // the list's back has every value invalid, as it reads in the grid.
    class WalkRow {
    public:
        int row() const { return m_row; }
        qint64 rowId() const { return m_rowId; }
        QVariant value(int field) const;
        // A text field's text without a copy, valid during the visit; empty
        // for any other value.
        QStringView text(int field) const;

    private:
        friend class CurrentList;
        WalkRow(int row, qint64 rowId, const WalkValues* values, qsizetype first)
            : m_row(row), m_rowId(rowId), m_values(values), m_first(first) {}
        int m_row;
        qint64 m_rowId;
        const WalkValues* m_values;
        qsizetype m_first;
    };
    // How a walk reads: the whole table in its stored order (cheap per row,
    // for a list that holds much of the table) or row by row in row id order
    // (for a short list); Auto picks by the list's share of the table.
    enum class WalkRead { Auto, TableOrder, RowByRow };
    // Reads the given fields of every row in the list's current order (an
    // in-memory order too) and hands them to visit one row at a time, until
    // visit returns false. A pending edit is posted first; the position does
    // not move. The fields are read before the first visit, in one read
    // transaction. Throws SqlError (a field the list does not have, a
    // statement the database rejects).
    void walk(const QStringList& fields, const std::function<bool(const WalkRow&)>& visit,
              WalkRead read = WalkRead::Auto);

    // A value written to the row with this id from outside the list (a
    // game grading the word it asked): the list's copy follows and
    // rowChanged() tells the views. Nothing when the row is not shown.
    void noteWritten(qint64 rowId, const QString& field, const QVariant& value);

    // The Words row ids of the rows shown, in the list's current order
    // (NoWordRow for a row without a word).
    QVector<qint64> rowIds() const { return m_ids; }

    // Any row's value, by 0-based row and field index (the grid).
    QVariant valueAt(int row, int field) const;
    bool isEditable() const override { return true; }

    // In-memory order by one field, the statement unchanged; reopening
    // restores the statement's order. The current row stays current.
    void sortBy(const QString& field, bool ascending);
    QString sortField() const { return m_sortField; }

    // An in-memory filter: only the rows for which condition holds stay in
    // the list, in the order they had (a re-sort included); an empty
    // condition shows every row again. The condition is the program's own
    // SQL over Words, never outside text. It is kept when the list reopens
    // and applied to the new rows. A row is judged when the filter is set or
    // the list opens: editing it later does not take it out. The current
    // word stays current when it passes, else the first row is. Throws
    // SqlError when the database rejects the condition; the list stays as
    // it was.
    void setRowFilter(const QString& condition);
    QString rowFilter() const { return m_filter; }
    // The rows before filtering.
    int unfilteredCount() const { return int(m_allIds.size()); }

    // Rows whose texts have been read since the last open (for tests).
    int rowsRead() const { return m_rowsRead; }

Q_SIGNALS:
    void opened();
    void reordered();
    // The rows changed as a whole (opened, closed or re-sorted).
    void rowsReset();

protected:
    int rowCount() const override { return int(m_ids.size()); }
    QVariant storedValue(int row, int field) const override { return valueAt(row, field); }
    qint64 rowIdAt(int row) const override { return m_ids.value(row, -1); }
    void rowWritten(int row, const QHash<int, QVariant>& values) override;

private:
    using Row = QVector<QVariant>;
    const Row* rowAt(int row) const;
    void loadBlock(int block) const;
    int firstRowOf(const QVector<qint64>& ids) const;
    // The ids of rows that pass the filter, in the order given.
    QVector<qint64> passing(const QVector<qint64>& ids, const QString& condition) const;

    ListPrefetch* m_prefetch = nullptr;
    QString m_sql;
    QString m_rowsSql;
    // Some word is on more than one row (a joined statement).
    bool m_repeatsRows = false;
    QString m_selectList;
    QVector<qint64> m_ids;    // the rows shown, filtered
    QVector<qint64> m_allIds; // every row of the statement, in the list's order
    QString m_filter;
    QString m_sortField;

    mutable QHash<int, QVector<Row>> m_blocks;
    mutable int m_rowsRead = 0;
};
