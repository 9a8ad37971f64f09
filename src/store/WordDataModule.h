#pragma once

#include "store/CurrentList.h"
#include "store/Dataset.h"
#include "store/ListPrefetch.h"

#include <QObject>
#include <QString>

#include <memory>

class Database;
struct AppState;

// Owns the connection to the word database and the shared datasets, and ties
// the current list to the word card: after the current list moves, the card is
// asked to show the word unless AppState::ScrollDisplayEnabled is cleared.
class WordDataModule : public QObject {
    Q_OBJECT
public:
    explicit WordDataModule(AppState& state, QObject* parent = nullptr);
    ~WordDataModule() override;

    // Connects to AppDir + "Quorvel.dll", brings an older file up to date and
    // rebuilds the text indexes for the studied language. Throws SqlError with
    // the reason when the file is missing, locked, damaged or no word database.
    void connectDatabase(const QString& path, int languageId);
    bool isConnected() const { return m_db != nullptr; }
    void disconnectDatabase();
    Database& database() const { return *m_db; }
    // Changes the studied language's text order (reindexes when needed).
    void setLanguage(int languageId);

    static QString databaseFileName() { return QStringLiteral("Quorvel.dll"); }

    // Starts reading the list statement's rows ahead, for the current list
    // to take when it opens that statement.
    void prefetchList(const QString& statement);

    // The datasets, by the program's names. TntWord_Q is the current list.
    CurrentList TntWord_Q;
    Dataset TntQuery_Q;
    Dataset TntRoot_Q;
    Dataset RootWord_Q;
    Dataset TntRootFactor_Q;
    Dataset TntSameRootWord_Q;
    Dataset InnerQuery_Q;
    Dataset TntWords_Q;
    Dataset Temp;

    // Root page: its list condition (from the RootWordList setting) and the
    // morpheme kind chosen there (0 prefix, 1 root, 2 suffix).
    void setRootListCondition(const QString& condition) { m_rootListCondition = condition; }
    QString rootListCondition() const { return m_rootListCondition; }
    void setMorphemeKind(int kind) { m_morphemeKind = kind; }
    int morphemeKind() const { return m_morphemeKind; }
    // Rebuilds and opens RootWord_Q and TntRootFactor_Q for the current group.
    void showGroupWords();

Q_SIGNALS:
    // The card should show the current list's word (ShowCurrentWord).
    void currentWordScrolled();
    // The card should show the root page's word (ShowRootWord).
    void rootWordScrolled();

private:
    void onCurrentListScrolled();
    void onRootWordScrolled();

    AppState& m_state;
    std::unique_ptr<Database> m_db;
    ListPrefetch m_prefetch;
    QString m_rootListCondition = QStringLiteral("(1=1) and ");
    int m_morphemeKind = 1;
};
