/*
 * Wraps SQLite for the word database. Database owns the connection: it opens and checks the file,
 * registers the language collation and the Jet functions, and translates Jet SQL before executing
 * or preparing it. Statement owns one prepared statement, binding QVariants in and reading columns
 * back out. Transaction issues BEGIN and rolls back unless commit() ran. Every SQLite error goes
 * through Database::fail, which throws SqlError. The first corruption or I/O code also marks the
 * database damaged, after which exec and prepare refuse all work.
 */
#include "store/Database.h"

#include "store/JetFunctions.h"
#include "store/LanguageText.h"
#include "store/TextCollation.h"

#include <QFileInfo>

#include <sqlite3.h>

namespace {

QString errorText(sqlite3* db) {
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
}

} // namespace

SqlError::SqlError(const QString& message, int code)
    : std::runtime_error(message.toStdString()), m_code(code) {}

bool SqlError::isDamageCode(int code) {
    // Extended result codes are on, so only the low byte is compared. For example,
    // SQLITE_IOERR_READ (266) masks to 10, which is SQLITE_IOERR.
    switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_IOERR:
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------- Statement

Statement::Statement(Statement&& other) noexcept : m_db(other.m_db), m_stmt(other.m_stmt) {
    // The moved-from object loses its handle, so its destructor does not finalize the statement
    // now owned here.
    other.m_stmt = nullptr;
}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        // This object's own statement is finalized before it takes over the other's; otherwise
        // that handle would leak.
        finalize();
        m_db = other.m_db;
        m_stmt = other.m_stmt;
        other.m_stmt = nullptr;
    }
    return *this;
}

Statement::~Statement() {
    finalize();
}

void Statement::finalize() {
    if (m_stmt)
        sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
}

Statement& Statement::bind(int index, const QVariant& value) {
    int rc = SQLITE_OK;
    // Both an invalid and a null QVariant bind SQL NULL.
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(m_stmt, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int(m_stmt, index, value.toBool() ? 1 : 0);
            break;
        // Every listed integer type is bound as a 64-bit integer through toLongLong().
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::Short:
            rc = sqlite3_bind_int64(m_stmt, index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(m_stmt, index, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, because the local QByteArray is gone
            // once this case ends.
            rc = sqlite3_bind_blob(m_stmt, index, bytes.constData(), int(bytes.size()),
                                   SQLITE_TRANSIENT);
            break;
        }
        // Any other type is bound as its toString() text in UTF-16, whose length in bytes is twice
        // the character count.
        default: {
            const QString text = value.toString();
            rc = sqlite3_bind_text16(m_stmt, index, text.utf16(), int(text.size() * 2),
                                     SQLITE_TRANSIENT);
        }
        }
    }
    // A bind failure goes through fail(), which always throws, so the chained return is reached
    // only on success.
    if (rc != SQLITE_OK)
        m_db->fail(rc, errorText(m_db->handle()));
    return *this;
}

Statement& Statement::bind(const QString& name, const QVariant& value) {
    // SQLite looks parameters up by their full name including the prefix character (":id", "?1").
    // An index of 0 means no parameter has that name.
    const int index = sqlite3_bind_parameter_index(m_stmt, name.toUtf8().constData());
    if (index == 0)
        throw SqlError(QStringLiteral("no parameter named %1").arg(name));
    return bind(index, value);
}

int Statement::parameterCount() const {
    return sqlite3_bind_parameter_count(m_stmt);
}

bool Statement::step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The message is read before sqlite3_reset so that the reported text is the step's own error.
    const QString message = errorText(m_db->handle());
    sqlite3_reset(m_stmt);
    m_db->fail(rc, message);
}

// Steps to completion and discards any rows; used for statements whose results are not read.
void Statement::run() {
    while (step()) {
    }
}

void Statement::reset() {
    sqlite3_reset(m_stmt);
    // Clearing the bindings sets every parameter back to NULL, so the next run must bind all of
    // them again.
    sqlite3_clear_bindings(m_stmt);
}

int Statement::columnCount() const {
    return sqlite3_column_count(m_stmt);
}

QString Statement::columnName(int column) const {
    const void* name = sqlite3_column_name16(m_stmt, column);
    // A column with no name gives an empty string.
    return name ? QString::fromUtf16(static_cast<const char16_t*>(name)) : QString();
}

QVariant Statement::value(int column) const {
    // Maps SQLite's storage class to a QVariant: NULL becomes an invalid QVariant, INTEGER a
    // qlonglong, FLOAT a double, BLOB a QByteArray, and text a QString.
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, column));
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(m_stmt, column));
        return QVariant(QByteArray(data, sqlite3_column_bytes(m_stmt, column)));
    }
    default:
        return QVariant(text(column));
    }
}

QString Statement::text(int column) const {
    const void* data = sqlite3_column_text16(m_stmt, column);
    if (!data)
        return {};
    // sqlite3_column_bytes16 is called after sqlite3_column_text16, as SQLite requires, and
    // halving its byte count gives the number of characters.
    return QString(static_cast<const QChar*>(data), sqlite3_column_bytes16(m_stmt, column) / 2);
}

qint64 Statement::integer(int column) const {
    return sqlite3_column_int64(m_stmt, column);
}

bool Statement::isNull(int column) const {
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

// ---------------------------------------------------------------- Database

Database::Database(const QString& path, OpenMode mode, int languageId)
    : m_path(path), m_languageId(languageId) {
    // A missing file is reported by its path before SQLite is asked to open it.
    if (mode == OpenMode::ExistingReadWrite && !QFileInfo(path).isFile())
        throw SqlError(QStringLiteral("word database %1 not found").arg(path));
    // NOMUTEX means SQLite does not serialize access to this connection, so it must be used from
    // one thread at a time.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (mode == OpenMode::Create)
        flags |= SQLITE_OPEN_CREATE;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // The message is taken before closing, while the handle SQLite returned on failure still
        // exists.
        const QString message = errorText(m_db);
        sqlite3_close(m_db);
        m_db = nullptr;
        throw SqlError(QStringLiteral("cannot open word database %1: %2").arg(path, message), rc);
    }
    sqlite3_extended_result_codes(m_db, 1);
    // Waits up to 2000 ms on a locked database before the call fails as busy.
    sqlite3_busy_timeout(m_db, 2000);
    registerCollation(languageId);
    registerJetFunctions(m_db);
    try {
        // Reading the schema tells a damaged, locked or foreign file at once.
        scalar(QStringLiteral("select count(*) from sqlite_master"));
    } catch (const SqlError& e) {
        // A file that opened but cannot be read is closed here, and the error is rethrown with the
        // path and the original code.
        sqlite3_close(m_db);
        m_db = nullptr;
        throw SqlError(QStringLiteral("cannot read word database %1: %2").arg(path, e.message()),
                       e.code());
    }
}

Database::~Database() {
    // close_v2 puts off the actual close until any statements still alive are finalized.
    if (m_db)
        sqlite3_close_v2(m_db);
}

void Database::registerCollation(int languageId) {
    registerLanguageText(m_db, languageId);
    m_collation = std::make_unique<TextCollation>(languageId);
    m_languageId = languageId;
}

void Database::setLanguage(int languageId) {
    // Re-registration is skipped only when the language is unchanged and a collation already
    // exists.
    if (languageId == m_languageId && m_collation)
        return;
    registerCollation(languageId);
}

void Database::refuseIfDamaged() const {
    // Once the file was found damaged nothing more is read from or written to it.
    if (m_damaged)
        throw SqlError(QStringLiteral("word database %1 is damaged").arg(m_path), SQLITE_CORRUPT);
}

void Database::exec(const QString& text) {
    refuseIfDamaged();
    const QString sql = translateJetSql(text);
    char* error = nullptr;
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        // The error string from exec is preferred over the connection's message. sqlite3_free
        // accepts null.
        const QString message = error ? QString::fromUtf8(error) : errorText(m_db);
        sqlite3_free(error);
        fail(rc, message);
    }
}

Statement Database::prepare(const QString& text) {
    refuseIfDamaged();
    const QString sql = translateJetSql(text);
    sqlite3_stmt* stmt = nullptr;
    // The length is given in bytes, and the unused tail means only the first statement in the text
    // is compiled.
    const int rc = sqlite3_prepare16_v2(m_db, sql.utf16(), int(sql.size() * 2), &stmt, nullptr);
    if (rc != SQLITE_OK)
        fail(rc, errorText(m_db));
    // SQLite returns no statement for text that holds only whitespace or comments.
    if (!stmt)
        throw SqlError(QStringLiteral("empty statement"));
    return Statement(this, stmt);
}

QVariant Database::scalar(const QString& sql) {
    Statement st = prepare(sql);
    // Gives the first column of the first row, or an invalid QVariant when there is no row. The
    // statement is finalized as st leaves scope.
    return st.step() ? st.value(0) : QVariant();
}

qint64 Database::lastInsertRowId() const {
    return sqlite3_last_insert_rowid(m_db);
}

qint64 Database::totalChanges() const {
    return sqlite3_total_changes64(m_db);
}

int Database::changes() const {
    return sqlite3_changes(m_db);
}

QStringList Database::columns(const QString& table) {
    Statement st = prepare(QStringLiteral("select name from pragma_table_info(?1)"));
    st.bind(1, table);
    QStringList names;
    while (st.step())
        names << st.text(0);
    return names;
}

bool Database::hasTable(const QString& table) {
    Statement st = prepare(QStringLiteral(
        "select 1 from sqlite_master where type = 'table' and name = ?1 collate nocase"));
    st.bind(1, table);
    return st.step();
}

void Database::fail(int rc, const QString& message) {
    // Only the first damage code marks the database and calls the handler; every later error still
    // throws.
    if (SqlError::isDamageCode(rc) && !m_damaged) {
        m_damaged = true;
        if (m_onDamage)
            m_onDamage(QStringLiteral("cannot read word database %1: %2").arg(m_path, message));
    }
    throw SqlError(message, rc);
}

QString Database::lastErrorMessage() const {
    return errorText(m_db);
}

// ---------------------------------------------------------------- Transaction

Transaction::Transaction(Database& db) : m_db(db) {
    m_db.exec(QStringLiteral("BEGIN"));
}

Transaction::~Transaction() {
    if (!m_done) {
        try {
            // An uncommitted transaction is rolled back. A failed COMMIT also leads here, because
            // m_done is set only after COMMIT succeeds.
            m_db.exec(QStringLiteral("ROLLBACK"));
        } catch (const SqlError&) {
            // Nothing to undo when the transaction already ended.
        }
    }
}

void Transaction::commit() {
    m_db.exec(QStringLiteral("COMMIT"));
    m_done = true;
}
