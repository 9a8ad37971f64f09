#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;

// A statement the database rejected, or a connection that failed.
class SqlError : public std::runtime_error {
public:
    // code: SQLite's result code (extended or primary), 0 for our own refusals.
    explicit SqlError(const QString& message, int code = 0);
    QString message() const { return QString::fromUtf8(what()); }
    int code() const { return m_code; }
    // The file itself is damaged or cannot be read (SQLite's CORRUPT, NOTADB,
    // IOERR): nothing more can be done with it.
    bool damaged() const { return isDamageCode(m_code); }
    static bool isDamageCode(int code);

private:
    int m_code = 0;
};

class Database;
class TextCollation;

// One prepared statement. Values are bound, never pasted into the text.
class Statement {
public:
    Statement() = default;
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    bool isValid() const { return m_stmt != nullptr; }

    // Binding by 1-based index or by name (":GroupID1", "@x"); QVariant() binds NULL.
    Statement& bind(int index, const QVariant& value);
    Statement& bind(const QString& name, const QVariant& value);
    int parameterCount() const;

    // Runs to the next row; false when done. Throws SqlError on failure.
    bool step();
    // Runs a statement that returns no rows.
    void run();
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    // NULL gives an invalid QVariant; integers qlonglong, reals double, text QString.
    QVariant value(int column) const;
    QString text(int column) const;
    qint64 integer(int column) const;
    bool isNull(int column) const;

private:
    friend class Database;
    Statement(Database* db, sqlite3_stmt* stmt) : m_db(db), m_stmt(stmt) {}
    void finalize();

    Database* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
};

// The word database connection (one SQLite file).
class Database {
public:
    enum class OpenMode { ExistingReadWrite, Create };

    // Opens path; throws SqlError naming the reason when the file is missing,
    // locked, damaged or not a database. Registers the text collation for
    // languageId and the Jet functions.
    Database(const QString& path, OpenMode mode, int languageId = 0);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    sqlite3* handle() const { return m_db; }
    QString path() const { return m_path; }

    void exec(const QString& sql);
    Statement prepare(const QString& sql);
    // First column of the first row, or QVariant() without rows.
    QVariant scalar(const QString& sql);

    qint64 lastInsertRowId() const;
    // Rows changed through this connection since it opened.
    qint64 totalChanges() const;
    int changes() const;

    // Column names of a table in declaration order (empty when the table is missing).
    QStringList columns(const QString& table);
    bool hasTable(const QString& table);

    // Switches the collation of the text columns to another language; the
    // caller rebuilds the indexes (schema::syncCollation).
    void setLanguage(int languageId);
    int languageId() const { return m_languageId; }
    // The text order the connection compares Word, PhoneticSymbol and Lesson by.
    const TextCollation& collation() const { return *m_collation; }

    QString lastErrorMessage() const;

    // Called once, with one line naming the file and SQLite's reason, the
    // first time any statement finds the file damaged or unreadable; the
    // statement still throws. The program ends itself from here: a damaged
    // word file is never written to or worked on further.
    using DamageHandler = std::function<void(const QString& reason)>;
    void setDamageHandler(DamageHandler handler) { m_onDamage = std::move(handler); }
    bool damaged() const { return m_damaged; }

    // Throws the SqlError for SQLite's result code rc, reporting damage first.
    [[noreturn]] void fail(int rc, const QString& message);

private:
    void registerCollation(int languageId);
    void refuseIfDamaged() const;

    sqlite3* m_db = nullptr;
    QString m_path;
    int m_languageId = 0;
    std::unique_ptr<TextCollation> m_collation;
    DamageHandler m_onDamage;
    bool m_damaged = false;
};

// Commits on commit(), rolls back when destroyed without it.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    void commit();

private:
    Database& m_db;
    bool m_done = false;
};
