/*
 * Creates the word database's SQLite layout and brings older files up to it. create builds Words
 * from the column table, then the other tables, the indexes, the stored collation identity and
 * user_version, all in one transaction. upgrade leaves a file at kVersion untouched; otherwise it
 * either rebuilds Words, when a word-compared column lacks the LANGTEXT collation, or adds any
 * missing columns. It then rebuilds the morpheme tables the same way and finishes with the same
 * completeLayout step as create. syncCollation runs on its own and reindexes every LANGTEXT index
 * when the identity stored in QuorvelMeta differs from the connection's. Every statement that
 * names LANGTEXT needs a collation of that name on the connection, as SQLite requires.
 */
#include "store/Schema.h"

#include "store/Database.h"
#include "store/TextCollation.h"

#include <QRegularExpression>

namespace schema {

namespace {

// One Words column: its name, and the SQL type text that follows the bracketed name in CREATE
// TABLE and ALTER TABLE ADD COLUMN. A type that contains LANGTEXT is what marks a column for the
// collation check in wordsUseLanguageCollation.
struct ColumnDef {
    const char* name;
    const char* type;
};

// Text columns that are compared as words use the language's collation.
constexpr ColumnDef kWordsColumns[] = {
    {"WordID", "INTEGER"},
    {"Word", "TEXT COLLATE LANGTEXT"},
    {"PhoneticSymbol", "TEXT COLLATE LANGTEXT"},
    {"WordSex", "TEXT"},
    {"NativeMeanings", "TEXT"},
    {"EnglishMeanings", "TEXT"},
    {"LearnLevel", "TEXT"},
    {"ShowCount", "INTEGER DEFAULT 0"},
    {"IsChanged", "INTEGER DEFAULT 0"},
    {"WaveFileName", "TEXT"},
    {"MeanFileName", "TEXT"},
    {"Prefix", "TEXT COLLATE LANGTEXT"},
    {"Prefix_", "TEXT COLLATE LANGTEXT"},
    {"Root", "TEXT COLLATE LANGTEXT"},
    {"Root_", "TEXT COLLATE LANGTEXT"},
    {"Suffix_", "TEXT COLLATE LANGTEXT"},
    {"Suffix", "TEXT COLLATE LANGTEXT"},
    {"MemoryHelp", "TEXT"},
    {"SynonymWords", "TEXT"},
    {"ExampleItems", "TEXT"},
    {"Lesson", "TEXT COLLATE LANGTEXT"},
    {"IsLesson", "INTEGER DEFAULT 0"},
    {"RandomNo", "INTEGER"},
    {"SortNo", "INTEGER"},
    {"IsText", "INTEGER DEFAULT 0"},
    {"MeanBak", "VARCHAR(200)"},
    {"Length", "INTEGER"},
    {"GREFrequency", "REAL"},
    {"WordFrequencyLevel", "REAL"},
    {"IsInUserList1", "INTEGER DEFAULT 0"},
    {"IsInUserList2", "INTEGER DEFAULT 0"},
    {"IsInUserList3", "INTEGER DEFAULT 0"},
    {"IsInUserList4", "INTEGER DEFAULT 0"},
    {"IsInCET_4", "INTEGER DEFAULT 0"},
    {"IsInCET_6", "INTEGER DEFAULT 0"},
    {"IsInTOEFL", "INTEGER DEFAULT 0"},
    {"IsInGMAT", "INTEGER DEFAULT 0"},
    {"IsInTaiSha", "INTEGER DEFAULT 0"},
    {"IsInRainbowBible", "INTEGER DEFAULT 0"},
    {"IsInRedBook", "INTEGER DEFAULT 0"},
    {"IsInGREFrequency", "INTEGER DEFAULT 0"},
    {"IsInBarronEnglish", "INTEGER DEFAULT 0"},
    {"IsInSAT5000Words", "INTEGER DEFAULT 0"},
    {"IsInAWL570", "INTEGER DEFAULT 0"},
    {"IsInNETEM", "INTEGER DEFAULT 0"},
    {"IsInNCE_1", "INTEGER DEFAULT 0"},
    {"IsInNCE_2", "INTEGER DEFAULT 0"},
    {"IsInNCE_3", "INTEGER DEFAULT 0"},
    {"IsInNCE_4", "INTEGER DEFAULT 0"},
};

// Every statement uses IF NOT EXISTS, so completeLayout can run them on an upgraded file that
// already has some of these tables, keeping their rows.
const char* const kOtherTables[] = {
    "CREATE TABLE IF NOT EXISTS FactorGroup (GroupID INTEGER, FactorString TEXT COLLATE LANGTEXT, "
    "NativeMeanings TEXT, Class TEXT)",
    "CREATE TABLE IF NOT EXISTS WordFactor (GroupID INTEGER, Factor TEXT COLLATE LANGTEXT)",
    "CREATE TABLE IF NOT EXISTS example (spelling TEXT COLLATE LANGTEXT, examplespell TEXT, "
    "examplemean TEXT)",
    "CREATE TABLE IF NOT EXISTS Setup (F_name TEXT, F_FieldName TEXT, F_Caption TEXT, "
    "F_Width INTEGER, F_ReadOnly INTEGER, F_Visible INTEGER, F_Order INTEGER, "
    "F_DisplayFormat TEXT)",
    // Bookkeeping of this program (collation identity of the text indexes).
    "CREATE TABLE IF NOT EXISTS QuorvelMeta (Key TEXT PRIMARY KEY, Value TEXT)",
};

// For "Words" this gives "CREATE TABLE [Words] ([WordID] INTEGER, [Word] TEXT COLLATE LANGTEXT,
// ...)". The extra definitions go verbatim after the fixed columns, which is how upgrade carries
// over columns the layout does not know.
QString createWordsSql(const QString& table, const QStringList& extra = {}) {
    QStringList defs;
    for (const ColumnDef& c : kWordsColumns)
        defs << QStringLiteral("[%1] %2").arg(QLatin1String(c.name), QLatin1String(c.type));
    defs << extra;
    return QStringLiteral("CREATE TABLE [%1] (%2)").arg(table, defs.join(QStringLiteral(", ")));
}

// Every index uses IF NOT EXISTS, so create and each upgrade add only the missing ones. Indexes
// dropped together with a rebuilt table come back here.
void createIndexes(Database& db) {
    db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS Words_Word ON Words (Word)"));
    db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS Words_Phonetic ON Words (PhoneticSymbol)"));
    db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS Words_WordID ON Words (WordID)"));
    db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS Words_Lesson ON Words (Lesson) "
                           "WHERE IsLesson = True"));
    db.exec(
        QStringLiteral("CREATE INDEX IF NOT EXISTS WordFactor_GroupID ON WordFactor (GroupID)"));
    db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS WordFactor_Factor ON WordFactor (Factor)"));
    // Morphemes are looked up by spelling as words are: the same-root list
    // by both roots, the root browser by the spellings of a group.
    db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS FactorGroup_FactorString ON FactorGroup "
                           "(FactorString)"));
    db.exec(
        QStringLiteral("CREATE INDEX IF NOT EXISTS FactorGroup_GroupID ON FactorGroup (GroupID)"));
    // One index per morpheme column, named Words_M plus the column, for example Words_MRoot_ for
    // Root_.
    for (const char* column : {"Prefix", "Prefix_", "Root", "Root_", "Suffix_", "Suffix"})
        db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS Words_M%1 ON Words ([%1])")
                    .arg(QLatin1String(column)));
    db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS example_spelling ON example (spelling)"));
    // Word lists leave lesson rows out and are read in word or random order.
    // Each list (a flag) has its own small index of exactly those rows,
    // written as the list statements test them, so that opening a list reads
    // nothing but its index.
    db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS Words_AllWords ON Words (Word, RandomNo) "
                           "WHERE IsLesson=False"));
    // One partial index per list flag, 20 in all, for example Words_IsInCET_4 ... WHERE IsInCET_4
    // = True and IsLesson=False. Each name must be a Words column, since it is put into the SQL as
    // it stands.
    for (const QString& flag : listFlagColumns())
        db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS Words_%1 ON Words (Word, RandomNo) "
                               "WHERE %1 = True and IsLesson=False")
                    .arg(flag));
}

// Empty when the file has no QuorvelMeta table. Because identity() always contains a "/", an empty
// result never equals it, so syncCollation then reindexes and stores the identity.
QString storedCollation(Database& db) {
    if (!db.hasTable(QStringLiteral("QuorvelMeta")))
        return {};
    return db.scalar(QStringLiteral("select Value from QuorvelMeta where Key = 'Collation'"))
        .toString();
}

// Key is the primary key, so INSERT OR REPLACE keeps one Collation row and overwrites it on each
// call.
void storeCollation(Database& db) {
    const QString identity = db.collation().identity();
    Statement st = db.prepare(
        QStringLiteral("INSERT OR REPLACE INTO QuorvelMeta (Key, Value) VALUES ('Collation', ?1)"));
    st.bind(1, identity);
    st.run();
}

// The name is compared NOCASE, so a table stored as "words" is still found. The result is empty
// when there is no such table.
QString tableSql(Database& db, const QString& table) {
    Statement st = db.prepare(
        QStringLiteral("select sql from sqlite_master where type='table' and name=?1 COLLATE "
                       "NOCASE"));
    st.bind(1, table);
    return st.step() ? st.text(0) : QString();
}

// Whether the CREATE statement declares the column with the language's collation.
bool columnUsesLanguageCollation(const QString& createSql, const QString& column) {
    // The leading "(" or "," anchors the match at the start of a column definition. The required
    // whitespace after the name keeps "Word" from matching "[WordID] INTEGER", and [^,]* keeps the
    // COLLATE inside that one definition. For Word it matches ", [Word] TEXT COLLATE LANGTEXT" in
    // any letter case.
    const QRegularExpression re(
        QStringLiteral(R"([(,]\s*[\["`]?%1[\]"`]?\s+[^,]*\bCOLLATE\s+LANGTEXT\b)")
            .arg(QRegularExpression::escape(column)),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(createSql).hasMatch();
}

// Whether every text column of Words that is compared as words has the
// language's collation.
bool wordsUseLanguageCollation(Database& db) {
    const QString sql = tableSql(db, QStringLiteral("Words"));
    // Only the columns the layout declares with LANGTEXT are checked. A missing column, or an
    // empty CREATE text, fails the regex and forces the rebuild.
    for (const ColumnDef& c : kWordsColumns) {
        if (QLatin1String(c.type).contains(QLatin1String("LANGTEXT")) &&
            !columnUsesLanguageCollation(sql, QLatin1String(c.name)))
            return false;
    }
    return true;
}

// A morpheme table of an older file compares its spellings by code: it is
// made again with the language's order, keeping its rows and columns.
void collateMorphemeTable(Database& db, const QString& table, const QString& column) {
    // A missing table, or one that already collates the column, is left alone. That makes repeated
    // upgrades a no-op for this step.
    if (!db.hasTable(table))
        return;
    if (columnUsesLanguageCollation(tableSql(db, table), column))
        return;
    QStringList names;
    QStringList defs;
    Statement info = db.prepare(QStringLiteral("select name, type from pragma_table_info(?1)"));
    info.bind(1, table);
    // Each column keeps its declared type. Only the named column (matched in any case) gains
    // COLLATE LANGTEXT, and all other clauses of the old definition are dropped.
    while (info.step()) {
        const QString name = info.text(0);
        names << QStringLiteral("[%1]").arg(name);
        defs << QStringLiteral("[%1] %2%3")
                    .arg(name, info.text(1),
                         name.compare(column, Qt::CaseInsensitive) == 0
                             ? QStringLiteral(" COLLATE LANGTEXT")
                             : QString());
    }
    info = Statement();
    // For example, FactorGroup is copied into FactorGroup_upgrade, the old table is dropped with
    // its indexes, and the copy takes the old name. completeLayout, which upgrade calls
    // afterwards, recreates the indexes.
    const QString upgraded = table + QStringLiteral("_upgrade");
    db.exec(QStringLiteral("CREATE TABLE [%1] (%2)").arg(upgraded, defs.join(QStringLiteral(", "))));
    db.exec(QStringLiteral("INSERT INTO [%1] (%2) SELECT %2 FROM [%3]")
                .arg(upgraded, names.join(QStringLiteral(", ")), table));
    db.exec(QStringLiteral("DROP TABLE [%1]").arg(table));
    db.exec(QStringLiteral("ALTER TABLE [%1] RENAME TO [%2]").arg(upgraded, table));
}

// The tables besides Words, the indexes, the collation and the version.
void completeLayout(Database& db) {
    // Tables come before indexes, which need them. storeCollation needs QuorvelMeta, created here.
    // user_version is set last, so it reflects the finished layout.
    for (const char* sql : kOtherTables)
        db.exec(QLatin1String(sql));
    createIndexes(db);
    storeCollation(db);
    db.exec(QStringLiteral("PRAGMA user_version = %1").arg(kVersion));
}

} // namespace

// Built once on first call from kWordsColumns. A function-local static is initialised once even
// with concurrent callers.
const QStringList& wordsColumns() {
    static const QStringList names = [] {
        QStringList list;
        for (const ColumnDef& c : kWordsColumns)
            list << QLatin1String(c.name);
        return list;
    }();
    return names;
}

// The order differs from kWordsColumns, where the four personal lists come first. Here they come
// last, after the 16 system lists.
const QStringList& listFlagColumns() {
    static const QStringList names = {
        QStringLiteral("IsInCET_4"),         QStringLiteral("IsInCET_6"),
        QStringLiteral("IsInTOEFL"),         QStringLiteral("IsInGMAT"),
        QStringLiteral("IsInTaiSha"),        QStringLiteral("IsInRainbowBible"),
        QStringLiteral("IsInRedBook"),       QStringLiteral("IsInGREFrequency"),
        QStringLiteral("IsInBarronEnglish"), QStringLiteral("IsInSAT5000Words"),
        QStringLiteral("IsInAWL570"),        QStringLiteral("IsInNETEM"),
        QStringLiteral("IsInNCE_1"),         QStringLiteral("IsInNCE_2"),
        QStringLiteral("IsInNCE_3"),         QStringLiteral("IsInNCE_4"),
        QStringLiteral("IsInUserList1"),     QStringLiteral("IsInUserList2"),
        QStringLiteral("IsInUserList3"),     QStringLiteral("IsInUserList4")};
    return names;
}

// Words is created without IF NOT EXISTS, so this is meant only for a database that has no Words
// table. The commit comes after every table, index and setting is in place.
void create(Database& db) {
    Transaction tx(db);
    db.exec(createWordsSql(QStringLiteral("Words")));
    completeLayout(db);
    tx.commit();
}

void upgrade(Database& db) {
    if (!db.hasTable(QStringLiteral("Words")))
        throw SqlError(QStringLiteral("%1 holds no word table").arg(db.path()));
    // The version is checked before any transaction, so a current file gets no write at all.
    const int version = db.scalar(QStringLiteral("PRAGMA user_version")).toInt();
    if (version >= kVersion)
        return;

    Transaction tx(db);
    // Read before any change. It is used only in the branch that keeps the existing table.
    QStringList present = db.columns(QStringLiteral("Words"));
    auto has = [&present](const QString& name) {
        return present.contains(name, Qt::CaseInsensitive);
    };

    if (!wordsUseLanguageCollation(db)) {
        // Older files compare words (or their morphemes) by code; rebuild the
        // table with the language's order, keeping every row and any column
        // of its own.
        QStringList extra;
        QStringList common;
        // Splits the existing columns. Names the layout knows (in any case) go to the common copy
        // list, and any other column keeps its declared type as an extra definition. For example,
        // a column Note TEXT becomes the extra "[Note] TEXT".
        Statement info =
            db.prepare(QStringLiteral("select name, type from pragma_table_info('Words')"));
        while (info.step()) {
            const QString name = info.text(0);
            if (wordsColumns().contains(name, Qt::CaseInsensitive))
                common << QStringLiteral("[%1]").arg(name);
            else
                extra << QStringLiteral("[%1] %2").arg(name, info.text(1));
        }
        info = Statement();
        db.exec(createWordsSql(QStringLiteral("Words_upgrade"), extra));
        QStringList target = common;
        // The bracketed name before the first space, for example "[Note]", is appended to the copy
        // list. Layout columns the old table lacks get their defaults or NULL.
        for (const QString& e : extra)
            target << e.section(QLatin1Char(' '), 0, 0);
        // The same list names both the insert and the select columns, so data is matched by column
        // name, not by position.
        db.exec(QStringLiteral("INSERT INTO Words_upgrade (%1) SELECT %1 FROM Words")
                    .arg(target.join(QStringLiteral(", "))));
        // Dropping Words also drops its indexes. completeLayout below builds them again on the
        // renamed table.
        db.exec(QStringLiteral("DROP TABLE Words"));
        db.exec(QStringLiteral("ALTER TABLE Words_upgrade RENAME TO Words"));
    } else {
        // The collation is already right, so only missing columns are added. SQLite gives existing
        // rows the column's DEFAULT, so the flags read 0.
        for (const ColumnDef& c : kWordsColumns) {
            if (!has(QLatin1String(c.name)))
                db.exec(QStringLiteral("ALTER TABLE Words ADD COLUMN [%1] %2")
                            .arg(QLatin1String(c.name), QLatin1String(c.type)));
        }
    }
    // Runs in both branches, since morpheme tables of an older file may need the collation even
    // when Words does not.
    collateMorphemeTable(db, QStringLiteral("FactorGroup"), QStringLiteral("FactorString"));
    collateMorphemeTable(db, QStringLiteral("WordFactor"), QStringLiteral("Factor"));
    completeLayout(db);
    tx.commit();
}

// REINDEX with a collation name rebuilds every index that uses that collation, for example after a
// file stored with "ru/..." is opened by a connection whose identity is "en/...". The identity is
// stored only after the rebuild, inside the same transaction.
void syncCollation(Database& db) {
    // The connection's own collation: no second collator is opened for this.
    const QString current = db.collation().identity();
    if (storedCollation(db) == current)
        return;
    Transaction tx(db);
    db.exec(QStringLiteral("REINDEX LANGTEXT"));
    storeCollation(db);
    tx.commit();
}

} // namespace schema
