/*
 * Checks root and morpheme lookups against a small SQLite word file. Fixture writes the kWords
 * rows, a few morpheme groups and their spellings into a temporary file, closes it, then opens it
 * through WordDataModule, whose datasets and database the tests query. Every test but the last
 * builds its own Fixture, so rows a test adds or tables it drops never reach another test. The
 * last test instead writes an older table layout and checks that opening it upgrades the file and
 * still matches roots whatever their case.
 */
#include "enrichment/Roots.h"
#include "settings/AppState.h"
#include "store/Database.h"
#include "store/Dataset.h"
#include "store/ListStatements.h"
#include "store/Schema.h"
#include "store/WordDataModule.h"

#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// One Words row: a null root or root_ pointer is stored as SQL NULL rather than an empty string,
// and cet4 goes into IsInCET_4 as 0 or 1.
struct WordRow {
    const char* word;
    const char* meaning;
    const char* root;
    const char* root_;
    int cet4; // in the first system list
};

// Roots in both places, only in Root_, a root that is only a word, a root
// holding a quote, and a word of neither.
const WordRow kWords[] = {
    {"выходить", "走出", "ход", nullptr, 1},  {"ходить", "走", "Ход", nullptr, 0},
    {"переход", "过渡", "ход", "пере", 1},    {"вода", "水", "вод", nullptr, 0},
    {"подводный", "水下的", "под", "вод", 1}, {"ход", "行走；进程", nullptr, nullptr, 0},
    {"лес", "森林", nullptr, nullptr, 1},     {"лесник", "护林员", "лес", nullptr, 0},
    {"ход'ок", "撇号词", "ход'", nullptr, 0}, {"о'ход", "撇号词二", nullptr, "ход'", 1},
    {"дом", "房子", nullptr, nullptr, 1},
};

// Owns the temporary folder, so the file goes away with the fixture; dm is declared last and is
// therefore destroyed before state and dir.
struct Fixture {
    QTemporaryDir dir;
    AppState state;
    std::unique_ptr<WordDataModule> dm;

    Fixture() {
        const QString path = dir.filePath(QStringLiteral("Quorvel.dll"));
        {
            // The creating connection lives only in this block, so it is closed before the module
            // opens the same path below.
            Database db(path, Database::OpenMode::Create, 0);
            schema::create(db);
            Statement ins = db.prepare(
                QStringLiteral("insert into Words (WordID, Word, NativeMeanings, Root, Root_, "
                               "IsInCET_4, IsLesson) values (?1, ?2, ?3, ?4, ?5, ?6, 0)"));
            // WordIDs follow kWords order, 1 to 11.
            int id = 1;
            for (const WordRow& w : kWords) {
                ins.bind(1, id++);
                ins.bind(2, QString::fromUtf8(w.word));
                ins.bind(3, QString::fromUtf8(w.meaning));
                // A null pointer binds an empty QVariant, which gives NULL in Root and Root_.
                ins.bind(4, w.root ? QVariant(QString::fromUtf8(w.root)) : QVariant());
                ins.bind(5, w.root_ ? QVariant(QString::fromUtf8(w.root_)) : QVariant());
                ins.bind(6, w.cet4);
                ins.run();
                // Reset lets the one prepared insert run again with the next row's values.
                ins.reset();
            }
            // Group 5 comes first in the table and shares the spelling ход
            // with group 1: the lower group's meaning counts.
            db.exec(QStringLiteral(
                "insert into FactorGroup (GroupID, Class, FactorString, NativeMeanings) values "
                "(5, 'R', 'ход-, хож-', '走（二）'), (1, 'R', 'ход-', ' 走 '), "
                "(2, 'R', 'вод-', '水'), (3, 'S', '-ить', '动词后缀'), (4, 'P', 'пере-', '越过'), "
                "(6, 'R', 'ход''-', '撇号'), (7, 'R', 'нул-', NULL), (8, 'P', 'под-', '在下面')"));
            // Group 5 has two spellings, ход and хож; 'ход''' is SQL quoting for ход' with its
            // quote, matching group 6's ход'- and the quoted words; group 7's meaning is NULL.
            db.exec(QStringLiteral(
                "insert into WordFactor (GroupID, Factor) values (5, 'ход'), (5, 'хож'), "
                "(1, 'ход'), (2, 'вод'), (3, 'ить'), (4, 'пере'), (6, 'ход'''), (7, 'нул'), "
                "(8, 'под')"));
        }
        // The tests read both the module's datasets and its database through this connection.
        dm = std::make_unique<WordDataModule>(state);
        dm->connectDatabase(path, 0);
    }
    Database& db() { return dm->database(); }
};

// Collects the Word column of every record and sorts it, so comparisons do not depend on the order
// a query returns.
QStringList sortedWords(const Dataset& d) {
    QStringList out;
    const int field = d.fieldIndex(QStringLiteral("Word"));
    for (int row = 0; row < d.recordCount(); ++row)
        out << d.valueAt(row, field).toString();
    std::sort(out.begin(), out.end());
    return out;
}

// Takes the list by value and returns it sorted.
QStringList sorted(QStringList list) {
    std::sort(list.begin(), list.end());
    return list;
}

} // namespace

// Each slot with a _data twin runs once per row of that table, with the row's values fetched by
// column name.
class TestRoots : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rootMeaning_data();
    void rootMeaning();
    void sameRootWords_data();
    void sameRootWords();
    void groupWordsOfEachClass_data();
    void groupWordsOfEachClass();
    void jumpFindsGroupByBeginning_data();
    void jumpFindsGroupByBeginning();
    void analysisBounds_data();
    void analysisBounds();
    void analysisListsFactorsThenWords();
    void analysisLooksUpWordsAfterFailedFactors();
    void olderFileComparesMorphemesAsWords();
};

// ход gives group 1's ' 走 ' trimmed to 走 rather than group 5's meaning, while хож exists only in
// group 5. A root with no group falls back to the word spelled the same, as лес does. A NULL
// meaning, an unknown root and an empty root all give an empty string.
void TestRoots::rootMeaning_data() {
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("meaning");
    QTest::newRow("lowest group, trimmed") << "ход"
                                           << "走";
    QTest::newRow("any case") << "ХОД"
                              << "走";
    QTest::newRow("spelling of one group") << "хож"
                                           << "走（二）";
    QTest::newRow("only a word") << "лес"
                                 << "森林";
    QTest::newRow("a quote in the root") << "ход'"
                                         << "撇号";
    QTest::newRow("null meaning") << "нул"
                                  << "";
    QTest::newRow("unknown") << "xyz"
                             << "";
    QTest::newRow("empty") << ""
                           << "";
}

// RootMeanings pairs a first root with a second; вод is fixed as the first, so each row's root is
// checked in the second place.
void TestRoots::rootMeaning() {
    QFETCH(QString, root);
    QFETCH(QString, meaning);
    Fixture f;
    QCOMPARE(RootMeaning(f.db(), root), meaning);
    const RootMeaningLine line = RootMeanings(f.db(), QStringLiteral("вод"), root);
    QCOMPARE(line, (RootMeaningLine{QStringLiteral("вод"), QStringLiteral("水"), root, meaning}));
}

// The range is a 20-character flag string. All ones and all zeros both match every word, while 1
// followed by zeros keeps only words with IsInCET_4 set, so ход, ходить and вода drop out. Matches
// come from Root or Root_ whatever the case (ходить's Root is Ход) or from a Word equal to the
// root (the word ход). ход' matches only its own spelling, and an empty root matches nothing.
void TestRoots::sameRootWords_data() {
    QTest::addColumn<QString>("root1");
    QTest::addColumn<QString>("root2");
    QTest::addColumn<QString>("range");
    QTest::addColumn<QStringList>("words");
    const QString all = QStringLiteral("11111111111111111111");
    const QStringList both = {"вода", "выходить", "переход", "подводный", "ход", "ходить"};
    QTest::newRow("both roots") << "ход"
                                << "вод" << all << both;
    QTest::newRow("no range is all words") << "ход"
                                           << "вод"
                                           << "00000000000000000000" << both;
    QTest::newRow("first list only")
        << "ход"
        << "вод"
        << "10000000000000000000" << QStringList{"выходить", "переход", "подводный"};
    QTest::newRow("second root in Root_ only") << ""
                                               << "вод" << all << QStringList{"вода", "подводный"};
    QTest::newRow("no roots") << ""
                              << "" << all << QStringList{};
    QTest::newRow("root that is a word") << "лес"
                                         << "" << all << QStringList{"лес", "лесник"};
    QTest::newRow("quote in a root") << "ход'"
                                     << "" << all << QStringList{"ход'ок", "о'ход"};
}

void TestRoots::sameRootWords() {
    QFETCH(QString, root1);
    QFETCH(QString, root2);
    QFETCH(QString, range);
    QFETCH(QStringList, words);
    Fixture f;
    Dataset& d = f.dm->TntSameRootWord_Q;
    OpenSameRootWords(d, BuildRootListCondition(range), root1, root2);
    QCOMPARE(sortedWords(d), sorted(words));
    // The roots are values: the statement's text names neither.
    QVERIFY(!root1.isEmpty() ? !d.statement().contains(root1) : true);
}

// Group words differ from same-root words: the word ход is not listed under ход-, хож-, and
// переход, which holds пере only in Root_, is not listed under the prefix пере-. Spellings come
// from WordFactor for the group, so both ход and хож appear.
void TestRoots::groupWordsOfEachClass_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("range");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("spellings");
    const QString all = QStringLiteral("11111111111111111111");
    QTest::newRow("root in Root and Root_")
        << int(MorphemeClass::Root) << "вод-" << all << QStringList{"вода", "подводный"}
        << QStringList{"вод"};
    QTest::newRow("root of two spellings, any case")
        << int(MorphemeClass::Root) << "ход-, хож-" << all
        << QStringList{"выходить", "переход", "ходить"} << QStringList{"ход", "хож"};
    QTest::newRow("in the first list only")
        << int(MorphemeClass::Root) << "ход-, хож-"
        << "10000000000000000000" << QStringList{"выходить", "переход"}
        << QStringList{"ход", "хож"};
    QTest::newRow("no range is all words")
        << int(MorphemeClass::Root) << "ход-, хож-"
        << "00000000000000000000" << QStringList{"выходить", "переход", "ходить"}
        << QStringList{"ход", "хож"};
    QTest::newRow("prefix spelled only in another column")
        << int(MorphemeClass::Prefix) << "пере-" << all << QStringList{} << QStringList{"пере"};
    QTest::newRow("suffix without words")
        << int(MorphemeClass::Suffix) << "-ить" << all << QStringList{} << QStringList{"ить"};
}

void TestRoots::groupWordsOfEachClass() {
    QFETCH(int, kind);
    QFETCH(QString, group);
    QFETCH(QString, range);
    QFETCH(QStringList, words);
    QFETCH(QStringList, spellings);
    Fixture f;
    f.dm->setRootListCondition(BuildRootListCondition(range));
    OpenMorphemeClass(*f.dm, f.state, MorphemeClass(kind));
    QVERIFY(f.state.ScrollDisplayEnabled);
    // LocateFactorString returns a 1-based record number, 0 meaning not found; moving there fills
    // RootWord_Q and TntRootFactor_Q for that group.
    const int at = LocateFactorString(f.dm->TntRoot_Q, f.db().collation(), group);
    QVERIFY(at > 0);
    QVERIFY(f.dm->TntRoot_Q.moveTo(at));
    QCOMPARE(sortedWords(f.dm->RootWord_Q), sorted(words));
    QStringList factors;
    for (int row = 0; row < f.dm->TntRootFactor_Q.recordCount(); ++row)
        factors << f.dm->TntRootFactor_Q.valueAt(row, 0).toString();
    QCOMPARE(sorted(factors), sorted(spellings));
}

// JumpRootText trims the typed text and, for a suffix, adds the leading - when it is missing. The
// located group is the first row whose FactorString begins with that text, case ignored, so ход
// finds ход-, хож- ahead of group 1's ход-. Text that is only spaces finds nothing.
void TestRoots::jumpFindsGroupByBeginning_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("found"); // empty: nothing found
    QTest::newRow("suffix typed without -") << int(MorphemeClass::Suffix) << " ить "
                                            << "-ить";
    QTest::newRow("suffix typed with -") << int(MorphemeClass::Suffix) << "-и"
                                         << "-ить";
    QTest::newRow("root by its beginning, any case") << int(MorphemeClass::Root) << "ВО"
                                                     << "вод-";
    QTest::newRow("first of several") << int(MorphemeClass::Root) << "ход"
                                      << "ход-, хож-";
    QTest::newRow("nothing") << int(MorphemeClass::Root) << "zz"
                             << "";
    QTest::newRow("empty") << int(MorphemeClass::Root) << "  "
                           << "";
}

void TestRoots::jumpFindsGroupByBeginning() {
    QFETCH(int, kind);
    QFETCH(QString, typed);
    QFETCH(QString, found);
    Fixture f;
    OpenMorphemeClass(*f.dm, f.state, MorphemeClass(kind));
    const int at = LocateFactorString(f.dm->TntRoot_Q, f.db().collation(),
                                      JumpRootText(typed, MorphemeClass(kind)));
    if (found.isEmpty()) {
        QCOMPARE(at, 0);
        return;
    }
    QVERIFY(at > 0);
    // at is 1-based, hence row at - 1.
    QCOMPARE(f.dm->TntRoot_Q.valueAt(at - 1, f.dm->TntRoot_Q.fieldIndex("FactorString")).toString(),
             found);
}

// Only words of 3 to 30 characters are analysed, counted after a bracketed part is removed. 27 a's
// plus вод make 30 and pass, 28 make 31 and fail, and 27 a's plus вод(лишнее) count as 30 once the
// bracket goes.
void TestRoots::analysisBounds_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("analysed");
    QTest::newRow("2 characters") << "ho" << false;
    QTest::newRow("3 characters") << "xод" << true;
    QTest::newRow("30 characters") << QString(27, QLatin1Char('a')) + "вод" << true;
    QTest::newRow("31 characters") << QString(28, QLatin1Char('a')) + "вод" << false;
    QTest::newRow("30 once the bracket goes")
        << QString(27, QLatin1Char('a')) + "вод(лишнее)" << true;
}

// The extra factor од in group 1 gives even the three-character xод a known factor to find.
void TestRoots::analysisBounds() {
    QFETCH(QString, word);
    QFETCH(bool, analysed);
    Fixture f;
    // Every analysed word here holds вод (or ход) as a substring.
    f.db().exec(QStringLiteral("insert into WordFactor (GroupID, Factor) values (1, 'од')"));
    QCOMPARE(!AnalyseMorphemes(f.db(), word).isEmpty(), analysed);
}

// Analysing Переходить finds the factors it contains, ход twice because groups 1 and 5 both hold
// it, and the words it contains, whatever its capital letter. Factor lines read spelling -->
// meaning and word lines read word ==> meaning, and every factor line comes before every word
// line.
void TestRoots::analysisListsFactorsThenWords() {
    Fixture f;
    const QList<MorphemeLine> lines = AnalyseMorphemes(f.db(), QStringLiteral("Переходить"));
    QStringList factors, words;
    bool wordSeen = false;
    for (const MorphemeLine& l : lines) {
        if (l.kind == MorphemeLine::Word) {
            wordSeen = true;
            words << l.line();
        } else {
            QVERIFY2(!wordSeen, "factor lines come first");
            factors << l.line();
        }
    }
    QCOMPARE(sorted(factors),
             sorted({"ход --> 走（二）", "ход --> 走", "пере --> 越过", "ить --> 动词后缀"}));
    QCOMPARE(sorted(words), sorted({"ход ==> 行走；进程", "ходить ==> 走", "переход ==> 过渡"}));
    // The joined text puts a newline between lines and none after the last, so n lines hold n − 1.
    QCOMPARE(MorphemeAnalysisText(lines).count(QLatin1Char('\n')), lines.size() - 1);
}

// With WordFactor gone the factor lookup fails, yet the word lookup still runs, giving only word
// lines whose text is the bare word.
void TestRoots::analysisLooksUpWordsAfterFailedFactors() {
    Fixture f;
    f.db().exec(QStringLiteral("drop table WordFactor"));
    const QList<MorphemeLine> lines = AnalyseMorphemes(f.db(), QStringLiteral("переходить"));
    QStringList words;
    for (const MorphemeLine& l : lines) {
        QCOMPARE(l.kind, MorphemeLine::Word);
        words << l.text;
    }
    QCOMPARE(sorted(words), sorted({"ход", "ходить", "переход"}));
}

// The older Words table has no NativeMeanings or IsInCET_4 but has a Notes column, its morphemes
// are mixed case, and user_version is 1. Opening it through the module raises the version to
// schema::kVersion and keeps the Notes data. Afterwards ВОД finds Вод-'s meaning, and вод matches
// Вод in Root and ВОД in Root_. The integrity check must still pass.
void TestRoots::olderFileComparesMorphemesAsWords() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Quorvel.dll"));
    {
        // The previous layout: words in the language's order, morphemes by code.
        Database db(path, Database::OpenMode::Create, 0);
        db.exec(
            QStringLiteral("CREATE TABLE Words (WordID INTEGER, Word TEXT COLLATE LANGTEXT, "
                           "Root TEXT, Root_ TEXT, Prefix TEXT, IsLesson INTEGER, Notes TEXT)"));
        db.exec(QStringLiteral("INSERT INTO Words VALUES (1, 'вода', 'Вод', NULL, NULL, 0, 'x'), "
                               "(2, 'подводный', 'под', 'ВОД', 'под', 0, NULL)"));
        db.exec(QStringLiteral("CREATE TABLE FactorGroup (GroupID INTEGER, FactorString TEXT, "
                               "NativeMeanings TEXT, Class TEXT)"));
        db.exec(QStringLiteral("CREATE TABLE WordFactor (GroupID INTEGER, Factor TEXT)"));
        db.exec(QStringLiteral("INSERT INTO FactorGroup VALUES (2, 'Вод-', '水', 'R')"));
        db.exec(QStringLiteral("INSERT INTO WordFactor VALUES (2, 'вод')"));
        db.exec(QStringLiteral("PRAGMA user_version = 1"));
    }
    AppState state;
    WordDataModule dm(state);
    dm.connectDatabase(path, 0);
    Database& db = dm.database();
    QCOMPARE(db.scalar(QStringLiteral("PRAGMA user_version")).toInt(), schema::kVersion);
    QCOMPARE(db.scalar(QStringLiteral("select Notes from Words where WordID = 1")).toString(),
             QStringLiteral("x"));
    QCOMPARE(RootMeaning(db, QStringLiteral("ВОД")), QStringLiteral("水"));
    OpenSameRootWords(dm.TntSameRootWord_Q, BuildRootListCondition({}), QStringLiteral("вод"), {});
    QCOMPARE(sortedWords(dm.TntSameRootWord_Q), (QStringList{"вода", "подводный"}));
    OpenMorphemeClass(dm, state, MorphemeClass::Root);
    // Вод- is the only group, so it is record 1.
    QCOMPARE(LocateFactorString(dm.TntRoot_Q, db.collation(), QStringLiteral("вод")), 1);
    QCOMPARE(sortedWords(dm.RootWord_Q), (QStringList{"вода", "подводный"}));
    QCOMPARE(db.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

QTEST_GUILESS_MAIN(TestRoots)
#include "tst_roots.moc"
