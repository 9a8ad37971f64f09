#include "store/CurrentList.h"

#include "store/Database.h"
#include "store/ListPrefetch.h"
#include "store/TextCollation.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int kBlockSize = 64;
// Blocks kept before the cache starts over (about sixteen thousand rows).
constexpr int kMaxBlocks = 256;

const QRegularExpression& wordListStatement() {
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*select\s+(?!distinct\b)(.*?)\s+from\s+\[?words\]?(?=\s|$)(.*)$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return re;
}

bool isPlainIdentifier(const QString& name) {
    static const QRegularExpression re(QStringLiteral(R"(^[A-Za-z_][A-Za-z0-9_]*$)"));
    return re.match(name).hasMatch();
}

const char16_t* chars(const QString& text) {
    return reinterpret_cast<const char16_t*>(text.utf16());
}

// Everything a walk reads is read from one state of the file, and row by row
// reads do not take and drop the file's read lock for every row.
class ReadSnapshot {
public:
    explicit ReadSnapshot(Database& db) : m_db(db) {
        m_db.exec(QStringLiteral("SAVEPOINT CurrentListWalk"));
    }
    ~ReadSnapshot() {
        try {
            m_db.exec(QStringLiteral("RELEASE CurrentListWalk"));
        } catch (const SqlError&) {
            // Nothing was written; the read lock goes with the transaction.
        }
    }
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;

private:
    Database& m_db;
};

// Where each row id of a list was read to: an array over the ids' range when
// they lie close together (as row ids do), a hash when they are spread out.
class IdSlots {
public:
    explicit IdSlots(const QVector<qint64>& ids) {
        const auto [low, high] = std::minmax_element(ids.cbegin(), ids.cend());
        m_low = *low;
        m_high = *high;
        // Unsigned: row ids may lie at both ends of the 64-bit range.
        const quint64 span = quint64(m_high) - quint64(m_low);
        const bool dense = span < quint64(ids.size()) * 4 + 65536;
        if (dense)
            m_dense.fill(kNotListed, m_high - m_low + 1);
        for (qint64 id : ids) {
            if (dense)
                m_dense[id - m_low] = kNotRead;
            else
                m_sparse.insert(id, kNotRead);
        }
    }
    qint64 low() const { return m_low; }
    qint64 high() const { return m_high; }
    bool wants(qint64 id) const { return slot(id) == kNotRead; }
    void setRead(qint64 id, int at) {
        if (!m_dense.isEmpty())
            m_dense[id - m_low] = at;
        else
            m_sparse.insert(id, at);
    }
    // Where the row was read to; negative when it was not.
    int readAt(qint64 id) const { return slot(id); }
    // The list's row ids, each once, in ascending order.
    QVector<qint64> ascending() const {
        QVector<qint64> ids;
        if (!m_dense.isEmpty()) {
            for (qsizetype i = 0; i < m_dense.size(); ++i) {
                if (m_dense.at(i) != kNotListed)
                    ids.append(m_low + i);
            }
        } else {
            ids = m_sparse.keys().toVector();
            std::sort(ids.begin(), ids.end());
        }
        return ids;
    }

private:
    static constexpr int kNotListed = -2;
    static constexpr int kNotRead = -1;
    int slot(qint64 id) const {
        if (id < m_low || id > m_high)
            return kNotListed;
        return m_dense.isEmpty() ? m_sparse.value(id, kNotListed) : m_dense.at(id - m_low);
    }

    qint64 m_low = 0;
    qint64 m_high = -1;
    QVector<int> m_dense;
    QHash<qint64, int> m_sparse;
};

} // namespace

CurrentList::CurrentList(Database* db, const QString& name, QObject* parent)
    : RecordCursor(db, name, parent) {}

void CurrentList::setDatabase(Database* db) {
    close();
    setDatabaseOnly(db);
}

void CurrentList::setStatement(const QString& sql) {
    if (isActive())
        close();
    m_sql = sql;
    m_rowsSql.clear();
}

void CurrentList::setJoinedStatement(const QString& sql, const QString& rowsSql) {
    setStatement(sql);
    m_rowsSql = rowsSql;
}

void CurrentList::setStatementLines(const QStringList& lines) {
    setStatement(lines.join(QLatin1Char('\n')));
}

QString CurrentList::idStatement(const QString& sql) {
    const QRegularExpressionMatch m = wordListStatement().match(sql);
    return m.hasMatch() ? QStringLiteral("select Words.rowid from Words") + m.captured(2)
                        : QString();
}

void CurrentList::open() {
    close();
    Database* db = database();
    if (!db)
        throw SqlError(QStringLiteral("%1: no database").arg(objectName()));
    const QRegularExpressionMatch m = wordListStatement().match(m_sql);
    if (m_rowsSql.isEmpty() && !m.hasMatch())
        throw SqlError(QStringLiteral("%1: not a word list statement").arg(objectName()));
    const QString selectList = m_rowsSql.isEmpty() ? m.captured(1) : QStringLiteral("*");
    const QString rest = m.captured(2);

    QStringList fields;
    {
        Statement shape = db->prepare(QStringLiteral("select ") + selectList +
                                      QStringLiteral(" from Words where 0"));
        for (int c = 0; c < shape.columnCount(); ++c)
            fields << shape.columnName(c);
    }
    const QString idSql = QStringLiteral("select Words.rowid from Words") + rest;
    QVector<qint64> ids;
    bool repeats = false;
    if (!m_rowsSql.isEmpty()) {
        Statement st = db->prepare(m_rowsSql);
        QSet<qint64> seen;
        while (st.step()) {
            const qint64 id = st.isNull(0) ? NoWordRow : st.integer(0);
            ids.append(id);
            if (id == NoWordRow || repeats)
                continue;
            if (seen.contains(id))
                repeats = true;
            else
                seen.insert(id);
        }
    } else if (auto ahead =
                   m_prefetch ? m_prefetch->take(idSql, db->totalChanges()) : std::nullopt) {
        ids = std::move(*ahead);
    } else {
        Statement st = db->prepare(idSql);
        while (st.step())
            ids.append(st.integer(0));
    }

    // The filter the list had goes on with the new rows.
    QVector<qint64> shown = m_filter.isEmpty() ? ids : passing(ids, m_filter);

    m_selectList = selectList;
    m_repeatsRows = repeats;
    setFields(fields);
    m_allIds = std::move(ids);
    m_ids = std::move(shown);
    m_blocks.clear();
    m_rowsRead = 0;
    m_sortField.clear();
    resetCursor(true);
    Q_EMIT rowsReset();
    Q_EMIT opened();
    Q_EMIT afterScroll();
}

void CurrentList::close() {
    // What was typed is kept, not dropped, when the list goes.
    postIfEditing();
    const bool hadRows = !m_ids.isEmpty();
    m_ids.clear();
    m_allIds.clear();
    setFields({});
    m_blocks.clear();
    resetCursor(false);
    if (hadRows)
        Q_EMIT rowsReset();
}

void CurrentList::loadBlock(int block) const {
    if (m_blocks.size() >= kMaxBlocks)
        m_blocks.clear();
    const int first = block * kBlockSize;
    const int count = std::min(kBlockSize, int(m_ids.size()) - first);
    QStringList marks;
    for (int i = 1; i <= count; ++i)
        marks << QStringLiteral("?%1").arg(i);
    Statement st = database()->prepare(QStringLiteral("select Words.rowid, ") + m_selectList +
                                       QStringLiteral(" from Words where Words.rowid in (") +
                                       marks.join(QLatin1Char(',')) + QLatin1Char(')'));
    QHash<qint64, Row> byId;
    for (int i = 0; i < count; ++i)
        st.bind(i + 1, m_ids.at(first + i));
    while (st.step()) {
        Row row;
        row.reserve(st.columnCount() - 1);
        for (int c = 1; c < st.columnCount(); ++c)
            row.append(st.value(c));
        byId.insert(st.integer(0), std::move(row));
    }
    QVector<Row> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        // A row deleted behind the list's back reads as empty.
        rows.append(byId.value(m_ids.at(first + i), Row(fieldNames().size())));
    }
    m_rowsRead += count;
    m_blocks.insert(block, std::move(rows));
}

const CurrentList::Row* CurrentList::rowAt(int row) const {
    if (row < 0 || row >= m_ids.size() || !database())
        return nullptr;
    const int block = row / kBlockSize;
    if (!m_blocks.contains(block)) {
        // Rows are read while the grid paints or the card shows a word,
        // where nobody can take an error: a row that cannot be read reads
        // as empty (a damaged file has been reported by the database and the
        // program is ending; anything else is tried again next time).
        try {
            loadBlock(block);
        } catch (const SqlError&) {
            return nullptr;
        }
    }
    return &m_blocks[block][row % kBlockSize];
}

QVariant CurrentList::valueAt(int row, int field) const {
    const Row* r = rowAt(row);
    return r ? r->value(field) : QVariant();
}

void CurrentList::rowWritten(int row, const QHash<int, QVariant>& values) {
    auto keep = [&values](Row& cached) {
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            cached[it.key()] = it.value();
    };
    if (m_repeatsRows) {
        // The same word on other rows shows what was written, too.
        const qint64 id = m_ids.value(row, NoWordRow);
        for (auto it = m_blocks.begin(); it != m_blocks.end(); ++it) {
            const int first = it.key() * kBlockSize;
            for (int i = 0; i < it->size(); ++i) {
                if (m_ids.value(first + i, NoWordRow) == id)
                    keep((*it)[i]);
            }
        }
        return;
    }
    const int block = row / kBlockSize;
    if (!m_blocks.contains(block))
        return;
    keep(m_blocks[block][row % kBlockSize]);
}

void CurrentList::noteWritten(qint64 rowId, const QString& field, const QVariant& value) {
    const int c = fieldIndex(field);
    const qsizetype row = m_ids.indexOf(rowId);
    if (c < 0 || row < 0)
        return;
    rowWritten(int(row), {{c, value}});
    Q_EMIT rowChanged(int(row));
}

int CurrentList::firstRowOf(const QVector<qint64>& ids) const {
    if (ids.size() <= 8) {
        int best = -1;
        for (qint64 id : ids) {
            const qsizetype at = m_ids.indexOf(id);
            if (at >= 0 && (best < 0 || at < best))
                best = int(at);
        }
        return best;
    }
    const QSet<qint64> wanted(ids.cbegin(), ids.cend());
    for (int row = 0; row < m_ids.size(); ++row) {
        if (wanted.contains(m_ids.at(row)))
            return row;
    }
    return -1;
}

bool CurrentList::locate(const QString& prefix) {
    if (!isActive() || m_ids.isEmpty())
        return false;
    const TextCollation& collation = database()->collation();
    // The words that begin with the prefix follow it in the word order, but
    // not one after another: a word that differs only by an accent comes
    // between them ("ёж" after the prefix "е", and "если" after "ёж").
    Statement st = database()->prepare(
        QStringLiteral("select rowid, Word from Words where Word >= ?1 order by Word"));
    st.bind(1, prefix);
    const int length = int(prefix.size());
    const QString pastEveryMatch = prefix + QChar(0xFFFF);
    QVector<qint64> matches;
    while (st.step()) {
        const QString word = st.text(1);
        const int head = std::min(int(word.size()), length);
        if (collation.compare(chars(word), head, chars(prefix), length) == 0) {
            matches.append(st.integer(0));
            continue;
        }
        // Only a word whose beginning sorts after the prefix by its letters
        // alone ends them. Its whole text must sort after the prefix
        // followed by U+FFFF as well: a beginning the language reads as
        // more letters than it has ("straß" for "stras") is followed by
        // words that do begin with the prefix ("strasse").
        if (collation.comparePrimary(chars(word), head, chars(prefix), length) > 0 &&
            collation.compare(word, pastEveryMatch) > 0)
            break;
    }
    const int row = matches.isEmpty() ? -1 : firstRowOf(matches);
    if (row < 0)
        return false;
    moveTo(row + 1);
    return true;
}

// The fields a walk read, numbers in place and texts in one buffer: a walk
// over a long list keeps no separate value for every field.
class CurrentList::WalkValues {
public:
    void reserve(qsizetype cells) { m_cells.reserve(cells); }
    void append(const QVariant& value);
    QVariant value(qsizetype cell) const;
    QStringView text(qsizetype cell) const;

private:
    enum class Kind : quint8 { Null, Integer, Real, Text, Other };
    struct Cell {
        qint64 data; // the integer, the real's bits, or where the text or value is
        qint32 length;
        Kind kind;
    };
    QVector<Cell> m_cells;
    QString m_texts;
    QVector<QVariant> m_others;
};

void CurrentList::WalkValues::append(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        m_cells.append({0, 0, Kind::Null});
        break;
    case QMetaType::LongLong:
        m_cells.append({value.toLongLong(), 0, Kind::Integer});
        break;
    case QMetaType::Double: {
        const double real = value.toDouble();
        qint64 bits = 0;
        std::memcpy(&bits, &real, sizeof bits);
        m_cells.append({bits, 0, Kind::Real});
        break;
    }
    case QMetaType::QString: {
        const QString& text = *static_cast<const QString*>(value.constData());
        m_cells.append({m_texts.size(), qint32(text.size()), Kind::Text});
        m_texts += text;
        break;
    }
    default:
        m_cells.append({m_others.size(), 0, Kind::Other});
        m_others.append(value);
    }
}

QVariant CurrentList::WalkValues::value(qsizetype cell) const {
    const Cell& c = m_cells.at(cell);
    switch (c.kind) {
    case Kind::Null:
        return {};
    case Kind::Integer:
        return QVariant(qlonglong(c.data));
    case Kind::Real: {
        double real = 0;
        std::memcpy(&real, &c.data, sizeof real);
        return QVariant(real);
    }
    case Kind::Text:
        return QVariant(QString(m_texts.constData() + c.data, c.length));
    case Kind::Other:
        break;
    }
    return m_others.at(c.data);
}

QStringView CurrentList::WalkValues::text(qsizetype cell) const {
    const Cell& c = m_cells.at(cell);
    return c.kind == Kind::Text ? QStringView(m_texts.constData() + c.data, c.length)
                                : QStringView();
}

QVariant CurrentList::WalkRow::value(int field) const {
    return m_values ? m_values->value(m_first + field) : QVariant();
}

QStringView CurrentList::WalkRow::text(int field) const {
    return m_values ? m_values->text(m_first + field) : QStringView();
}

void CurrentList::walk(const QStringList& fields, const std::function<bool(const WalkRow&)>& visit,
                       WalkRead read) {
    if (!isActive() || m_ids.isEmpty())
        return;
    QString columns;
    for (const QString& field : fields) {
        const int c = fieldIndex(field);
        if (c < 0 || !isPlainIdentifier(fieldNames().at(c)))
            throw SqlError(QStringLiteral("%1: no field %2 to read").arg(objectName(), field));
        columns += QStringLiteral(", [%1]").arg(fieldNames().at(c));
    }
    postIfEditing();
    Database& db = *database();
    // The visitor may reopen or re-sort the list; the walk goes on over the
    // rows it started with.
    const QVector<qint64> ids = m_ids;
    const int width = int(fields.size());

    // Rows are read in the file's own order, which for a list in word order
    // is far from the list's, and kept in the order they were read.
    IdSlots places(ids);
    WalkValues values;
    values.reserve(qsizetype(ids.size()) * width);
    int rowsRead = 0;
    auto keep = [&](const Statement& st, qint64 id) {
        for (int c = 1; c <= width; ++c)
            values.append(st.value(c));
        places.setRead(id, rowsRead++);
    };
    {
        const ReadSnapshot snapshot(db);
        if (read == WalkRead::Auto) {
            // Reading the whole table through costs about what reading a
            // quarter of its rows one by one does (bench_lists).
            const qint64 tableRows =
                db.scalar(QStringLiteral("select max(rowid) from Words")).toLongLong();
            read = qint64(ids.size()) * 4 >= tableRows ? WalkRead::TableOrder : WalkRead::RowByRow;
        }
        if (read == WalkRead::TableOrder) {
            Statement st = db.prepare(QStringLiteral("select rowid%1 from Words where rowid "
                                                     "between ?1 and ?2 order by rowid")
                                          .arg(columns));
            st.bind(1, places.low()).bind(2, places.high());
            while (st.step()) {
                const qint64 id = st.integer(0);
                if (places.wants(id))
                    keep(st, id);
            }
        } else {
            Statement st = db.prepare(
                QStringLiteral("select rowid%1 from Words where rowid = ?1").arg(columns));
            for (qint64 id : places.ascending()) {
                st.bind(1, id);
                if (st.step())
                    keep(st, id);
                st.reset();
            }
        }
    }
    for (int row = 0; row < ids.size(); ++row) {
        const int at = places.readAt(ids.at(row));
        // A row deleted behind the list's back reads as empty.
        if (!visit(WalkRow(row, ids.at(row), at < 0 ? nullptr : &values, qsizetype(at) * width)))
            return;
    }
}

void CurrentList::sortBy(const QString& field, bool ascending) {
    if (!isActive())
        return;
    const int c = fieldIndex(field);
    if (c < 0 || !isPlainIdentifier(fieldNames().at(c)))
        throw SqlError(QStringLiteral("%1: cannot sort by %2").arg(objectName(), field));
    postIfEditing();
    Database* db = database();
    const qint64 current = m_ids.value(currentIndex(), -1);
    // Every row is sorted, so that switching the filter off later shows the
    // same order.
    const QVector<qint64>& all = m_allIds;

    db->exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS CurrentListOrder "
                            "(pos INTEGER PRIMARY KEY, id INTEGER NOT NULL)"));
    {
        Transaction tx(*db);
        db->exec(QStringLiteral("DELETE FROM temp.CurrentListOrder"));
        Statement insert = db->prepare(
            QStringLiteral("INSERT INTO temp.CurrentListOrder (pos, id) VALUES (?1, ?2)"));
        for (int i = 0; i < all.size(); ++i) {
            insert.bind(1, i).bind(2, all.at(i));
            insert.run();
            insert.reset();
        }
        tx.commit();
    }
    // Text compares as the language does; ties keep the list's order.
    Statement st = db->prepare(
        QStringLiteral("select o.id from temp.CurrentListOrder o "
                       "left join Words w on w.rowid = o.id "
                       "order by w.[%1] COLLATE LANGTEXT %2, o.pos")
            .arg(fieldNames().at(c), ascending ? QStringLiteral("ASC") : QStringLiteral("DESC")));
    QVector<qint64> sorted;
    sorted.reserve(all.size());
    while (st.step())
        sorted.append(st.integer(0));
    db->exec(QStringLiteral("DELETE FROM temp.CurrentListOrder"));
    if (sorted.size() != all.size())
        return; // rows vanished meanwhile: keep the order there is
    if (m_filter.isEmpty()) {
        m_ids = sorted;
    } else {
        const QSet<qint64> shown(m_ids.cbegin(), m_ids.cend());
        QVector<qint64> kept;
        kept.reserve(m_ids.size());
        for (qint64 id : sorted) {
            if (shown.contains(id))
                kept.append(id);
        }
        m_ids = std::move(kept);
    }
    m_allIds = std::move(sorted);
    m_blocks.clear();
    m_sortField = fieldNames().at(c);
    setCurrentIndex(std::max(0, int(m_ids.indexOf(current))));
    Q_EMIT rowsReset();
    Q_EMIT reordered();
}

QVector<qint64> CurrentList::passing(const QVector<qint64>& ids, const QString& condition) const {
    if (ids.isEmpty())
        return {};
    const auto [low, high] = std::minmax_element(ids.cbegin(), ids.cend());
    // One pass over the rows in the list's id range; the database judges each
    // row once, and the list's order is kept by going through its own ids.
    Statement st = database()->prepare(
        QStringLiteral("select rowid from Words where rowid between ?1 and ?2 and (%1)")
            .arg(condition));
    st.bind(1, *low).bind(2, *high);
    const quint64 span = quint64(*high) - quint64(*low);
    QVector<qint64> kept;
    if (span < quint64(ids.size()) * 4 + 65536) {
        // Row ids lie close together: one flag per id of the range.
        std::vector<bool> passes(size_t(span) + 1, false);
        while (st.step())
            passes[size_t(quint64(st.integer(0)) - quint64(*low))] = true;
        for (qint64 id : ids) {
            if (passes[size_t(quint64(id) - quint64(*low))])
                kept.append(id);
        }
    } else {
        QSet<qint64> passes;
        while (st.step())
            passes.insert(st.integer(0));
        for (qint64 id : ids) {
            if (passes.contains(id))
                kept.append(id);
        }
    }
    return kept;
}

void CurrentList::setRowFilter(const QString& condition) {
    if (!isActive()) {
        m_filter = condition;
        return;
    }
    postIfEditing();
    QVector<qint64> shown = condition.isEmpty() ? m_allIds : passing(m_allIds, condition);
    const qint64 current = m_ids.value(currentIndex(), -1);
    m_filter = condition;
    m_ids = std::move(shown);
    m_blocks.clear();
    const qsizetype at = current < 0 ? -1 : m_ids.indexOf(current);
    resetCursor(true);
    if (at > 0)
        setCurrentIndex(int(at));
    Q_EMIT rowsReset();
    Q_EMIT afterScroll();
}
