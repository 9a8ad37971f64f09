#pragma once

#include <QMutex>
#include <QString>
#include <QThread>
#include <QVector>

#include <memory>
#include <optional>

// Reads the row ids of a list statement on a second connection in a thread
// of its own, so that the list the program opens at start is read while the
// window is being built. The current list takes the ids when it opens the
// same statement; any other statement is read as usual.
class ListPrefetch {
public:
    ListPrefetch() = default;
    ~ListPrefetch();
    ListPrefetch(const ListPrefetch&) = delete;
    ListPrefetch& operator=(const ListPrefetch&) = delete;

    // Starts reading "select Words.rowid from Words ..." (the id statement).
    // changesNow is the count of changes the program's own connection has
    // made so far: ids read before a later change are not used.
    void start(const QString& databasePath, int languageId, const QString& idStatement,
               qint64 changesNow);
    // The ids of that statement, waiting for the read to end; nothing when
    // another statement was read, the words changed since, the read failed,
    // or they were taken before.
    std::optional<QVector<qint64>> take(const QString& idStatement, qint64 changesNow);

private:
    std::unique_ptr<QThread> m_thread;
    QString m_statement;
    qint64 m_changes = 0;
    bool m_ok = false;
    QVector<qint64> m_ids;
};
