/*
 * Holds one database connection and nine named datasets that all read through it. connectDatabase
 * opens, upgrades and tunes the file, then hands it to every dataset; disconnectDatabase closes
 * and detaches them before the connection is dropped. TntWord_Q, a CurrentList, also gets the
 * module's prefetcher, which prefetchList starts for a statement ahead of the list opening it.
 * Scrolls of TntWord_Q and RootWord_Q are forwarded as signals only when that dataset has rows and
 * ScrollDisplayEnabled is set. Scrolling TntRoot_Q rebuilds RootWord_Q and TntRootFactor_Q for the
 * selected group.
 */
#include "store/WordDataModule.h"

#include "settings/AppState.h"
#include "store/Database.h"
#include "store/Schema.h"

namespace {
const QString kCurrentListInitial =
    QStringLiteral("Select  * from Words\nwhere     Word like 'a%' \n      and IsInTaiSha=1");
} // namespace

// The datasets are built without a database; connectDatabase attaches one later.
WordDataModule::WordDataModule(AppState& state, QObject* parent)
    : QObject(parent), TntWord_Q(nullptr, QStringLiteral("TntWord_Q"), this),
      TntQuery_Q(nullptr, QStringLiteral("TntQuery_Q"), this),
      TntRoot_Q(nullptr, QStringLiteral("TntRoot_Q"), this),
      RootWord_Q(nullptr, QStringLiteral("RootWord_Q"), this),
      TntRootFactor_Q(nullptr, QStringLiteral("TntRootFactor_Q"), this),
      TntSameRootWord_Q(nullptr, QStringLiteral("TntSameRootWord_Q"), this),
      InnerQuery_Q(nullptr, QStringLiteral("InnerQuery_Q"), this),
      TntWords_Q(nullptr, QStringLiteral("TntWords_Q"), this),
      Temp(nullptr, QStringLiteral("Temp"), this), m_state(state) {
    // Statements are only set here and nothing is opened. InnerQuery_Q and TntWords_Q get no
    // statement.
    TntWord_Q.setStatement(kCurrentListInitial);
    TntQuery_Q.setStatement(QStringLiteral("select * from words"));
    TntRoot_Q.setStatement(QStringLiteral("Select * from FactorGroup "));
    RootWord_Q.setStatement(QStringLiteral("Select  * from Words where Root='0'"));
    TntRootFactor_Q.setStatement(QStringLiteral("select * from WordFactor"));
    TntSameRootWord_Q.setStatement(QStringLiteral("Select  * from Words where Root='0'"));
    Temp.setStatement(kCurrentListInitial);

    // Made once. The datasets are members, so these connections last across reconnects.
    connect(&TntWord_Q, &CurrentList::afterScroll, this, &WordDataModule::onCurrentListScrolled);
    connect(&RootWord_Q, &Dataset::afterScroll, this, &WordDataModule::onRootWordScrolled);
    connect(&TntRoot_Q, &Dataset::afterScroll, this, &WordDataModule::showGroupWords);
}

// m_db is declared after the datasets, so it is destroyed before them; detaching here closes them
// while the connection still exists.
WordDataModule::~WordDataModule() {
    disconnectDatabase();
}

void WordDataModule::connectDatabase(const QString& path, int languageId) {
    // Closes any previous connection's datasets before a new one replaces it.
    disconnectDatabase();
    auto db = std::make_unique<Database>(path, Database::OpenMode::ExistingReadWrite, languageId);
    // If the upgrade or sync throws, db is destroyed and m_db stays null, so the module is left
    // disconnected.
    schema::upgrade(*db);
    schema::syncCollation(*db);
    // Readers and the writer do not block each other; another program may
    // have the file open at the same time.
    db->exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    db->exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
    db->exec(QStringLiteral("PRAGMA temp_store = MEMORY"));
    // A plan day reads thousands of rows scattered over the word table; with
    // SQLite's 2 MiB default every statement reads them from the file again.
    // The cache grows only as pages are read.
    db->exec(QStringLiteral("PRAGMA cache_size = -32768"));
    // The datasets are attached only after every setup step has succeeded.
    m_db = std::move(db);
    TntWord_Q.setDatabase(m_db.get());
    // Only the current list takes the prefetcher; the loop attaches the other eight.
    TntWord_Q.setPrefetch(&m_prefetch);
    for (Dataset* d : {&TntQuery_Q, &TntRoot_Q, &RootWord_Q, &TntRootFactor_Q, &TntSameRootWord_Q,
                       &InnerQuery_Q, &TntWords_Q, &Temp})
        d->setDatabase(m_db.get());
}

void WordDataModule::disconnectDatabase() {
    TntWord_Q.setDatabase(nullptr);
    for (Dataset* d : {&TntQuery_Q, &TntRoot_Q, &RootWord_Q, &TntRootFactor_Q, &TntSameRootWord_Q,
                       &InnerQuery_Q, &TntWords_Q, &Temp}) {
        // Closed before being detached, so no dataset keeps an open statement on a connection
        // about to be destroyed.
        d->close();
        d->setDatabase(nullptr);
    }
    m_db.reset();
}

// Nothing starts when disconnected or when the statement yields no id statement. The connection's
// current change count goes with the request.
void WordDataModule::prefetchList(const QString& statement) {
    const QString ids = CurrentList::idStatement(statement);
    if (m_db && !ids.isEmpty())
        m_prefetch.start(m_db->path(), m_db->languageId(), ids, m_db->totalChanges());
}

void WordDataModule::setLanguage(int languageId) {
    // No-op when disconnected or unchanged. Otherwise it resyncs the collation as connectDatabase
    // does.
    if (!m_db || m_db->languageId() == languageId)
        return;
    m_db->setLanguage(languageId);
    schema::syncCollation(*m_db);
}

void WordDataModule::onCurrentListScrolled() {
    // An empty list emits nothing; clearing ScrollDisplayEnabled lets code move the list without
    // the card following.
    if (TntWord_Q.recordCount() > 0 && m_state.ScrollDisplayEnabled)
        Q_EMIT currentWordScrolled();
}

void WordDataModule::onRootWordScrolled() {
    if (RootWord_Q.recordCount() > 0 && m_state.ScrollDisplayEnabled)
        Q_EMIT rootWordScrolled();
}

void WordDataModule::showGroupWords() {
    if (!m_db)
        return;
    // The group number; a group without GroupID selects group 0.
    const qint64 group = TntRoot_Q.value(QStringLiteral("GroupID")).toLongLong();
    // Per morpheme kind, the two word columns tested against the group's factors. Either may
    // match, so the reversed order in the suffix row changes nothing.
    static const char* const kColumns[3][2] = {
        {"Prefix", "Prefix_"}, {"Root", "Root_"}, {"Suffix_", "Suffix"}};
    // Out-of-range kinds are clamped, e.g. 5 gives the suffix row and -1 the prefix row.
    const int kind = qBound(0, m_morphemeKind, 2);
    const QString a = QLatin1String(kColumns[kind][0]);
    const QString b = QLatin1String(kColumns[kind][1]);
    RootWord_Q.close();
    // Cleared before the statement changes, so no old binding carries over.
    RootWord_Q.clearParameters();
    // m_rootListCondition goes directly before the parentheses, so it must end in "and ". For kind
    // 1 with the default this reads "where (1=1) and ((Root in (...GroupID=:G)) or (Root_ in
    // (...GroupID=:G)))".
    RootWord_Q.setStatementLines(
        {QStringLiteral("select Word,WaveFileName,PhoneticSymbol, EnglishMeanings,NativeMeanings, "
                        "Prefix,Prefix_,Root,Root_,Suffix,Suffix_,LearnLevel from Words where ") +
             m_rootListCondition,
         QStringLiteral(" ((%1 in (Select Factor From WordFactor Where GroupID=:G)) or ").arg(a),
         QStringLiteral("             (%1 in (Select Factor From WordFactor Where GroupID=:G)))")
             .arg(b)});
    // One binding serves both :G placeholders.
    RootWord_Q.setParameter(QStringLiteral("G"), group);
    RootWord_Q.open();

    TntRootFactor_Q.close();
    TntRootFactor_Q.clearParameters();
    TntRootFactor_Q.setStatement(
        QStringLiteral("Select Factor From WordFactor Where GroupID=:GroupID1"));
    TntRootFactor_Q.setParameter(QStringLiteral("GroupID1"), group);
    TntRootFactor_Q.open();
}
