/*
 * Reads list row ids ahead of time on a separate Database opened in its own QThread. start records
 * the statement and the change count, then runs the statement, and the thread fills m_ids and sets
 * m_ok on success. take waits for the thread and hands the ids over only when the statement
 * matches and the change count is unchanged. A running thread is always waited for before members
 * it writes are reset or destroyed.
 */
#include "store/ListPrefetch.h"

#include "store/Database.h"

ListPrefetch::~ListPrefetch() {
    // The thread writes m_ids and m_ok, so it must end before those members are destroyed.
    if (m_thread)
        m_thread->wait();
}

void ListPrefetch::start(const QString& databasePath, int languageId, const QString& idStatement,
                         qint64 changesNow) {
    // The earlier read finishes before its fields are reset for the new one.
    if (m_thread)
        m_thread->wait();
    m_statement = idStatement;
    m_changes = changesNow;
    m_ok = false;
    m_ids.clear();
    // The lambda captures copies of the path and the statement. m_ids and m_ok are written only
    // here and read only after wait.
    m_thread.reset(QThread::create([this, databasePath, languageId, idStatement] {
        try {
            Database db(databasePath, Database::OpenMode::ExistingReadWrite, languageId);
            Statement st = db.prepare(idStatement);
            QVector<qint64> ids;
            while (st.step())
                ids.append(st.integer(0));
            m_ids = std::move(ids);
            m_ok = true;
        } catch (const SqlError&) {
            // The list is read the usual way when it opens.
        }
    }));
    m_thread->start();
}

std::optional<QVector<qint64>> ListPrefetch::take(const QString& idStatement, qint64 changesNow) {
    if (!m_thread || idStatement != m_statement)
        return std::nullopt;
    m_thread->wait();
    // Clearing the thread and the statement makes a second take return nothing.
    m_thread.reset();
    m_statement.clear();
    if (!m_ok || changesNow != m_changes)
        return std::nullopt;
    return std::move(m_ids);
}
