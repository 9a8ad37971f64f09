/*
 * Imports words from lines of "|"-separated text into the Words table, updating a matching word or
 * appending a new row. The constructor checks the choices and fixes the field layouts. begin
 * widens the page cache, opens one transaction and prepares the lookup, update and insert
 * statements, step handles a batch of lines, and finish commits. abort, which also runs from the
 * destructor and on any error, drops the statements and the uncommitted transaction and restores
 * the cache. RunWordImport drives this sequence in batches.
 */
#include "maintenance/WordImport.h"

#include "common/TextHelpers.h"
#include "maintenance/ColumnValues.h"
#include "store/Database.h"
#include "store/Schema.h"

#include <optional>

namespace {

const QString kWord = QStringLiteral("Word");

// Word always comes first, then the chosen fields in a fixed order, which the text's columns must
// follow. With withMeaning false the meaning column is left out, so updates keep existing meanings
// unless overrideMeanings is set.
QStringList layout(const ImportChoices& c, bool withMeaning) {
    QStringList fields{kWord};
    if (c.phoneticSymbol)
        fields << QStringLiteral("PhoneticSymbol");
    if (c.wordSex)
        fields << QStringLiteral("WordSex");
    if (c.meaning && withMeaning)
        fields << (c.englishMeanings ? QStringLiteral("EnglishMeanings")
                                     : QStringLiteral("NativeMeanings"));
    if (c.lesson)
        fields << QStringLiteral("Lesson");
    if (!c.extraField.isEmpty())
        fields << c.extraField;
    return fields;
}

QString lineError(int line, const QString& reason) {
    return QStringLiteral("第 %1 行：%2").arg(line).arg(reason);
}

} // namespace

QStringList GetAddInfo(const ImportChoices& choices) {
    return layout(choices, true);
}

QStringList GetUpdateInfo(const ImportChoices& choices) {
    return layout(choices, choices.overrideMeanings);
}

// Always returns exactly count values: pieces past the last bar are empty, and text beyond the
// count-th bar is ignored. For "cat|kæt" and count 3, "cat" ends at the bar and "kæt" runs to the
// end. from then passes the length, so the third value is empty.
QStringList SplitImportLine(const QString& line, int count) {
    QStringList values;
    values.reserve(count);
    qsizetype from = 0;
    for (int i = 0; i < count; ++i) {
        if (from > line.size()) {
            values.append(QString());
            continue;
        }
        qsizetype bar = line.indexOf(QLatin1Char('|'), from);
        if (bar < 0)
            bar = line.size();
        values.append(TrimBlanks(line.mid(from, bar - from)));
        from = bar + 1;
    }
    return values;
}

// The text starts with " where" so begin can append " and Word=:Word". Append has no lookup and
// returns empty, which makes begin's clearing update cover every row.
QString ImportLookupTemplate(const ImportChoices& choices) {
    switch (choices.mode) {
    case ImportMode::AllWords:
        return QStringLiteral(" where IsLesson=False ");
    case ImportMode::CurrentList:
        return QStringLiteral(" where IsLesson=False and ") + choices.listCondition;
    case ImportMode::Append:
        break;
    }
    return QString();
}

QString ImportCounterText(const ImportCounts& counts) {
    return QStringLiteral("导入单词数：%1  更新：%2  增加：%3")
        .arg(counts.line)
        .arg(counts.updated)
        .arg(counts.appended);
}

QString NoImportLinesMessage() {
    return QStringLiteral(" 没有可导入的单词,请选择一个文本！    ");
}

bool HasImportLines(const QStringList& lines) {
    for (const QString& line : lines)
        if (!TrimBlanks(line).isEmpty())
            return true;
    return false;
}

ImportError::ImportError(const QString& message) : std::runtime_error(message.toStdString()) {}

struct WordImport::Impl {
    Database& db;
    std::optional<Transaction> transaction;
    Statement lookup;
    Statement update;
    Statement insert;
    QStringList addFields;
    QStringList updateFields;
    QList<ColumnKind> addKinds;
    QList<ColumnKind> updateKinds;
    qint64 nextId = 0;
    // The connection's page cache before the import widened it.
    QVariant cacheSize;
    explicit Impl(Database& d) : db(d) {}
    // A large import changes pages all over the word and list indexes; they
    // stay in memory until the commit instead of spilling to the journal
    // page by page (the cache only grows as far as it is used).
    void widenCache() {
        cacheSize = db.scalar(QStringLiteral("PRAGMA cache_size"));
        // A negative cache_size is a size in kibibytes, here 256 MiB.
        db.exec(QStringLiteral("PRAGMA cache_size = -262144"));
    }
    // Runs only when widenCache stored a value, and clears it afterwards, so finish, abort and the
    // destructor may each call it.
    void restoreCache() {
        if (!cacheSize.isValid())
            return;
        try {
            db.exec(QStringLiteral("PRAGMA cache_size = %1").arg(cacheSize.toLongLong()));
        } catch (const SqlError&) {
            // The wider cache stays for this connection.
        }
        cacheSize = QVariant();
    }
};

WordImport::WordImport(Database& db, ImportChoices choices, QStringList lines)
    : m_impl(std::make_unique<Impl>(db)), m_choices(std::move(choices)), m_lines(std::move(lines)) {
    // All checks happen here, before the database is touched. The extra field must map to a Words
    // column other than Word or WordID, and the target flag must be a list flag column. A
    // current-list import needs a list condition and cannot clear that list first. Both fields are
    // then replaced by their column names.
    ImportChoices& c = m_choices;
    if (!c.extraField.isEmpty()) {
        const QString column = WordsColumnName(c.extraField.trimmed());
        if (column.isEmpty() || column == kWord || column == QLatin1String("WordID"))
            throw ImportError(QStringLiteral("不能导入字段 %1").arg(c.extraField));
        c.extraField = column;
    }
    if (!c.targetFlagField.isEmpty()) {
        const QString flag = WordsColumnName(c.targetFlagField.trimmed());
        bool isList = false;
        for (const QString& f : schema::listFlagColumns())
            isList = isList || f == flag;
        if (!isList)
            throw ImportError(QStringLiteral("没有单词列表字段 %1").arg(c.targetFlagField));
        c.targetFlagField = flag;
    }
    if (c.mode == ImportMode::CurrentList && c.clearBeforeImport)
        throw ImportError(QStringLiteral("以当前单词列表为模板导入时不能先清空该列表"));
    if (c.mode == ImportMode::CurrentList && c.listCondition.trimmed().isEmpty())
        throw ImportError(QStringLiteral("没有当前单词列表"));
    Impl& d = *m_impl;
    d.addFields = GetAddInfo(c);
    d.updateFields = GetUpdateInfo(c);
    for (const QString& f : d.addFields)
        d.addKinds.append(WordsColumnKind(f));
    for (const QString& f : d.updateFields)
        d.updateKinds.append(WordsColumnKind(f));
}

// Without a finish, this drops the uncommitted transaction, so an import left half done changes
// nothing.
WordImport::~WordImport() {
    abort();
}

void WordImport::begin() {
    Impl& d = *m_impl;
    const ImportChoices& c = m_choices;
    const QString tmpl = ImportLookupTemplate(c);
    try {
        d.widenCache();
        d.transaction.emplace(d.db);
        // An empty table gives 0; step adds one before each insert, so the first new word gets the
        // highest WordID plus one.
        d.nextId = d.db.scalar(QStringLiteral("Select iif(IsNull(Max(WordID)),0, Max(WordID)) as "
                                              "MaxID from Words"))
                       .toLongLong();
        if (c.clearBeforeImport && !c.targetFlagField.isEmpty())
            d.db.exec(QStringLiteral("Update Words Set ") + c.targetFlagField +
                      QStringLiteral("=False ") + QLatin1Char('\n') + tmpl);
        if (c.mode != ImportMode::Append)
            // The first row in table order among those that match.
            d.lookup = d.db.prepare(QStringLiteral("select min(rowid) from Words ") + tmpl +
                                    QStringLiteral(" and Word=:Word "));
        QStringList sets;
        // Index 0 is Word, the key of the lookup, so it is not set. Parameters 1 to n-1 take the
        // other fields, and the row id takes the last one.
        for (int i = 1; i < d.updateFields.size(); ++i)
            sets << d.updateFields.at(i) + QStringLiteral("=?");
        if (!c.targetFlagField.isEmpty())
            sets << c.targetFlagField + QStringLiteral("= True ");
        // With only Word in the layout and no target flag there is nothing to set, so no update
        // statement exists and a found word is merely counted as updated.
        if (!sets.isEmpty())
            d.update =
                d.db.prepare(QStringLiteral("update Words set ") + sets.join(QStringLiteral(", ")) +
                             QStringLiteral(" where rowid=?"));
        QStringList columns{QStringLiteral("WordID")};
        columns += d.addFields;
        columns << QStringLiteral("LearnLevel");
        // There is one placeholder for WordID and one per add field; LearnLevel and the target
        // flag are constants. For example, Word and Lesson give "?, ?, ?, 'C'".
        QString values = QStringLiteral("?");
        for (int i = 0; i < d.addFields.size(); ++i)
            values += QStringLiteral(", ?");
        values += QStringLiteral(", 'C'");
        if (!c.targetFlagField.isEmpty()) {
            columns << c.targetFlagField;
            values += QStringLiteral(", True");
        }
        d.insert = d.db.prepare(QStringLiteral("insert into Words (") +
                                columns.join(QStringLiteral(", ")) + QStringLiteral(") values (") +
                                values + QLatin1Char(')'));
    } catch (const SqlError& e) {
        d.transaction.reset();
        d.restoreCache();
        throw ImportError(e.message());
    }
}

bool WordImport::step(int maxLines) {
    Impl& d = *m_impl;
    const ImportChoices& c = m_choices;
    const int end = std::min<qsizetype>(m_next + qsizetype(std::max(maxLines, 1)), m_lines.size());
    auto bindValues = [this](Statement& st, const QStringList& values,
                             const QList<ColumnKind>& kinds, const QStringList& fields,
                             int firstField, int firstParameter) {
        for (int i = firstField; i < fields.size(); ++i) {
            const auto value = ColumnValueFromText(kinds.at(i), values.at(i));
            if (!value)
                throw ImportError(lineError(
                    m_counts.line,
                    QStringLiteral("字段 %1 不能取值“%2”").arg(fields.at(i), values.at(i))));
            // For updates, field i goes to parameter i; for inserts, field 0 goes to parameter 2
            // because parameter 1 is the WordID.
            st.bind(firstParameter + i - firstField, *value);
        }
    };
    try {
        for (; m_next < end; ++m_next) {
            // The 1-based line number for error messages is set before any skip, so it always
            // names the line being handled.
            m_counts.line = m_next + 1;
            const QString line = TrimBlanks(m_lines.at(m_next));
            if (line.isEmpty())
                continue;
            // indexOf gives -1 for a line with no bar, and left(-1) returns the whole line as the
            // word.
            const QString word = TrimBlanks(line.left(line.indexOf(QLatin1Char('|'))));
            // A line without a word would be a record without one.
            if (word.isEmpty())
                continue;
            if (c.mode != ImportMode::Append) {
                d.lookup.reset();
                d.lookup.bind(1, word);
                // min(rowid) returns one row even without a match, holding NULL, so a missing word
                // is recognised by that NULL.
                const bool found = d.lookup.step() && !d.lookup.isNull(0);
                const qint64 rowId = found ? d.lookup.integer(0) : -1;
                d.lookup.reset();
                if (found) {
                    if (d.update.isValid()) {
                        const QStringList values =
                            SplitImportLine(line, int(d.updateFields.size()));
                        d.update.reset();
                        bindValues(d.update, values, d.updateKinds, d.updateFields, 1, 1);
                        d.update.bind(int(d.updateFields.size()), rowId);
                        d.update.run();
                    }
                    m_results.append(QStringLiteral("Update: ") + word);
                    ++m_counts.updated;
                    continue;
                }
            }
            const QStringList values = SplitImportLine(line, int(d.addFields.size()));
            d.insert.reset();
            d.insert.bind(1, ++d.nextId);
            bindValues(d.insert, values, d.addKinds, d.addFields, 0, 2);
            d.insert.run();
            m_results.append(QStringLiteral("Append: ") + word);
            ++m_counts.appended;
        }
    } catch (const SqlError& e) {
        // Any failure aborts the whole import, so earlier batches are lost too, and the error
        // names the line reached.
        abort();
        throw ImportError(lineError(m_counts.line, e.message()));
    } catch (const ImportError&) {
        abort();
        throw;
    }
    return m_next >= m_lines.size();
}

void WordImport::finish() {
    Impl& d = *m_impl;
    m_results.append(QStringLiteral("新增Append: %1").arg(m_counts.appended));
    m_results.append(QStringLiteral("更新Update: %1").arg(m_counts.updated));
    try {
        d.lookup = Statement();
        d.update = Statement();
        d.insert = Statement();
        if (d.transaction)
            d.transaction->commit();
        d.transaction.reset();
        d.restoreCache();
    } catch (const SqlError& e) {
        d.transaction.reset();
        d.restoreCache();
        throw ImportError(e.message());
    }
}

void WordImport::abort() {
    Impl& d = *m_impl;
    d.lookup = Statement();
    d.update = Statement();
    d.insert = Statement();
    d.transaction.reset();
    d.restoreCache();
}

QStringList WordImport::takeResults() {
    QStringList out;
    out.swap(m_results);
    return out;
}

void RunWordImport(Database& db, const ImportChoices& choices, const QStringList& lines,
                   const std::function<bool(const ImportCounts&)>& progress,
                   const std::function<void(const QStringList&)>& results) {
    WordImport import(db, choices, lines);
    import.begin();
    bool done = false;
    while (!done) {
        // Each step handles 2000 lines; after each, the results go to the callback and progress
        // may stop the import.
        done = import.step(2000);
        if (results)
            results(import.takeResults());
        if (progress && !progress(import.counts())) {
            import.abort();
            // The abort dropped the transaction, so nothing from this import is kept.
            throw ImportError(QStringLiteral("导入已停止，词库没有改动"));
        }
    }
    import.finish();
    if (results)
        results(import.takeResults());
}
