/*
 * Exercises the word-import routines against a small word database built fresh in a temporary
 * folder for each test. The Words fixture creates the schema, seeds six rows, runs RunWordImport
 * and reads the whole table back as pipe-joined strings, so a case can state every expected row in
 * full. Data-driven slots pair ImportChoices with input lines, the expected report lines and the
 * expected rows. The failure slots check that an ImportError leaves every row as it was and no
 * transaction open. Other slots cover reading word-list files in several encodings, picking the
 * import target list, and reading and writing list names in an INI file.
 */
#include "fakes/TestPaths.h"
#include "maintenance/ImportTarget.h"
#include "maintenance/ListNames.h"
#include "maintenance/WordImport.h"
#include "maintenance/WordListFile.h"
#include "settings/IniFile.h"
#include "store/Database.h"
#include "store/Schema.h"

#include <QTemporaryDir>
#include <QtTest>

// Registers ImportChoices with the meta-type system so that QTest::addColumn<ImportChoices> can
// carry it as a data column.
Q_DECLARE_METATYPE(ImportChoices)

namespace {

// Six rows: a word with two rows of the same spelling (книга), a lesson row
// in list 2, and two words of CET-4 (one capitalised).
struct Seed {
    const char* word;
    const char* meaning;
    // lesson, list2 and cet4 are 0 or 1. They are bound in that order to IsLesson, IsInUserList2
    // and IsInCET_4.
    int lesson;
    int list2;
    int cet4;
};
// Array order fixes each WordID: entry n gets id n+1. The expected rows in the data slots refer to
// rows[0]..rows[5] by this order.
const Seed kSeed[] = {
    {"автобус", "公共汽车", 0, 1, 0}, {"книга", "书", 0, 0, 0}, {"книга", "书二", 0, 0, 0},
    {"урок", "课", 1, 1, 0},          {"дом", "房子", 0, 1, 1}, {"Стол", "桌子", 0, 0, 1},
};

// Each instance owns its own folder and database, so no two test rows share state. dir is declared
// before db, so db is destroyed first and the database closes before the folder is removed.
struct Words {
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
    Words() {
        db = std::make_unique<Database>(dir.filePath(QStringLiteral("Quorvel.dll")),
                                        Database::OpenMode::Create, 0);
        schema::create(*db);
        // Seeded rows always get LearnLevel 'A'. Rows appended by an import show 'C' in the
        // expected rows, which tells the two apart.
        Statement insert = db->prepare(QStringLiteral(
            "INSERT INTO Words (WordID, Word, NativeMeanings, LearnLevel, IsLesson, IsInUserList2, "
            "IsInCET_4) VALUES (?1, ?2, ?3, 'A', ?4, ?5, ?6)"));
        // Ids start at 1 and rise in insert order, so WordID matches rowid and the rows() order.
        int id = 1;
        for (const Seed& s : kSeed) {
            insert.bind(1, id++)
                .bind(2, QString::fromUtf8(s.word))
                .bind(3, QString::fromUtf8(s.meaning))
                .bind(4, s.lesson)
                .bind(5, s.list2)
                .bind(6, s.cet4);
            insert.run();
            // Resetting after each run lets the same prepared statement be bound again for the
            // next seed.
            insert.reset();
        }
    }
    // Every row in table order: WordID, Word, PhoneticSymbol, NativeMeanings,
    // LearnLevel, IsInUserList2, IsInCET_4, ShowCount.
    QStringList rows() const {
        QStringList out;
        Statement st = db->prepare(QStringLiteral(
            "select WordID, Word, PhoneticSymbol, NativeMeanings, LearnLevel, IsInUserList2, "
            "IsInCET_4, ShowCount from Words order by rowid"));
        while (st.step()) {
            QStringList fields;
            for (int i = 0; i < st.columnCount(); ++i)
                fields << (st.isNull(i) ? QStringLiteral("-") : st.text(i));
            out << fields.join(QLatin1Char('|'));
        }
        return out;
    }
    QStringList import(const ImportChoices& choices, const QStringList& lines) {
        QStringList results;
        // No progress callback is passed. Each batch of report lines is appended in the order it
        // arrives, summary lines included.
        RunWordImport(*db, choices, lines, {}, [&](const QStringList& b) { results += b; });
        return results;
    }
};

// Only the target flag is set. Every other choice keeps its default, which the cases treat as
// all-words mode with phonetic, meaning and lesson columns switched off.
ImportChoices intoList2() {
    ImportChoices c;
    c.targetFlagField = QStringLiteral("IsInUserList2");
    return c;
}

} // namespace

class TestWordImport : public QObject {
    Q_OBJECT
private slots:
    void layouts();
    void importLines_data();
    void importLines();
    void failureLeavesDatabaseAsItWas_data();
    void failureLeavesDatabaseAsItWas();
    void stopRollsBack();
    void readsEveryEncodingAlike_data();
    void readsEveryEncodingAlike();
    void refusesNonText();
    void importTargets_data();
    void importTargets();
    void listNames();
    void addToUserList();
};

void TestWordImport::layouts() {
    ImportChoices c;
    c.phoneticSymbol = c.meaning = c.lesson = true;
    c.extraField = QStringLiteral("MemoryHelp");
    // The add layout takes NativeMeanings. The update layout below omits it because
    // overrideMeanings is still false.
    QCOMPARE(GetAddInfo(c),
             (QStringList{"Word", "PhoneticSymbol", "NativeMeanings", "Lesson", "MemoryHelp"}));
    QCOMPARE(GetUpdateInfo(c), (QStringList{"Word", "PhoneticSymbol", "Lesson", "MemoryHelp"}));
    c.overrideMeanings = c.englishMeanings = true;
    // With overrideMeanings and englishMeanings on, the meaning column in the update layout comes
    // third, as EnglishMeanings.
    QCOMPARE(GetUpdateInfo(c).at(2), QStringLiteral("EnglishMeanings"));
    // Fields are trimmed and those past the count are dropped. A short line is padded with empty
    // fields, and tabs and control characters are stripped.
    QCOMPARE(SplitImportLine(QStringLiteral(" a | b |c|d|e"), 3), (QStringList{"a", "b", "c"}));
    QCOMPARE(SplitImportLine(QStringLiteral("a"), 3), (QStringList{"a", "", ""}));
    QCOMPARE(SplitImportLine(QStringLiteral("a|\tb\x01|"), 2), (QStringList{"a", "b"}));
    c.mode = ImportMode::CurrentList;
    c.listCondition = QStringLiteral(" IsInCet_4 = True ");
    // The list condition is appended as given, spaces included, after the IsLesson=False test.
    // That is why two spaces follow "and".
    QCOMPARE(ImportLookupTemplate(c),
             QStringLiteral(" where IsLesson=False and  IsInCet_4 = True "));
    QCOMPARE(ImportCounterText({3, 1, 2}), QStringLiteral("导入单词数：3  更新：1  增加：2"));
}

void TestWordImport::importLines_data() {
    QTest::addColumn<ImportChoices>("choices");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<QStringList>("rows");

    const QStringList untouched = Words().rows();
    const QString summary = QStringLiteral("新增Append: %1|更新Update: %2");
    // Builds the two summary lines that end every report: the append count first, then the update
    // count.
    auto sum = [&](int a, int u) { return summary.arg(a).arg(u).split(QLatin1Char('|')); };

    ImportChoices phonetic = intoList2();
    phonetic.phoneticSymbol = true;
    QStringList rows = untouched;
    // "  автобус  |a" is trimmed and matched, so its phonetic becomes "a" and its list 2 flag is
    // set.
    rows[0] = QStringLiteral("1|автобус|a|公共汽车|A|1|0|0");
    // A bare "книга" updates only the first of the two книга rows. The phonetic switch is on, so
    // the missing column writes an empty phonetic. The blank line and "|abc" have no word and are
    // skipped without a report line.
    rows[1] = QStringLiteral("2|книга||书|A|1|0|0"); // first of the two rows, phonetic emptied
    // The unknown word is appended as WordID 7 with level C and no meaning. Tally: 1 append and 2
    // updates.
    rows << QStringLiteral("7|новый|n|-|C|1|0|0");
    QTest::newRow("all words: update first row, append new, skip blanks")
        << phonetic << QStringList{"  автобус  |a", "книга", "   ", "|abc", "новый|n"}
        << QStringList{"Update: автобус", "Update: книга", "Append: новый"} + sum(1, 2) << rows;

    ImportChoices clear = intoList2();
    clear.clearBeforeImport = true;
    rows = untouched;
    rows[0] = QStringLiteral("1|автобус|-|公共汽车|A|0|0|0");
    rows[1] = QStringLiteral("2|книга|-|书|A|1|0|0");
    // The clear turned off list 2 on автобус and дом, while the lesson row урок kept it.
    // Upper-case "КНИГА" still matched книга and set its flag again.
    rows[4] = QStringLiteral("5|дом|-|房子|A|0|1|0");
    QTest::newRow("clear first: the list holds the imported words and its lessons")
        << clear << QStringList{"КНИГА"} << QStringList{"Update: КНИГА"} + sum(0, 1) << rows;

    ImportChoices append = intoList2();
    append.mode = ImportMode::Append;
    // Append mode never looks up the word, so книга becomes a second record. The extra columns x
    // and y are ignored because no column switch is on.
    rows = untouched + QStringList{QStringLiteral("7|книга|-|-|C|1|0|0")};
    QTest::newRow("append: a known word becomes a second record")
        << append << QStringList{"книга|x|y"} << QStringList{"Append: книга"} + sum(1, 0) << rows;

    ImportChoices current;
    current.mode = ImportMode::CurrentList;
    current.listCondition = QStringLiteral(" IsInCet_4 = True ");
    current.targetFlagField = QStringLiteral("IsInCet_4");
    // "стол" matched "Стол" in CET-4 and only set its flag. книга is outside that list, so it is
    // appended with IsInCet_4 set and list 2 unset.
    rows = untouched + QStringList{QStringLiteral("7|книга|-|-|C|0|1|0")};
    QTest::newRow("current list: case folded lookup within the list only")
        << current << QStringList{"стол", "книга"}
        << QStringList{"Update: стол", "Append: книга"} + sum(1, 1) << rows;

    ImportChoices allWordsList;
    allWordsList.meaning = allWordsList.overrideMeanings = true;
    allWordsList.clearBeforeImport = true;
    rows = untouched;
    // With no target flag the clear changes nothing. Override on replaces дом's meaning, and its
    // flags stay as seeded.
    rows[4] = QStringLiteral("5|дом|-|家|A|1|1|0");
    QTest::newRow("all-words target: no flag, only the row found")
        << allWordsList << QStringList{"дом|家"} << QStringList{"Update: дом"} + sum(0, 1) << rows;

    ImportChoices keepMeaning = intoList2();
    keepMeaning.meaning = true;
    rows = untouched;
    // The meaning "新" is ignored on update because override is off. On append the meaning "水" is
    // written.
    rows[1] = QStringLiteral("2|книга|-|书|A|1|0|0");
    rows << QStringLiteral("7|вода|-|水|C|1|0|0");
    QTest::newRow("meaning without override: kept on update, written on append")
        << keepMeaning << QStringList{"книга|新", "вода|水"}
        << QStringList{"Update: книга", "Append: вода"} + sum(1, 1) << rows;

    ImportChoices extra = intoList2();
    extra.extraField = QStringLiteral("showcount");
    rows = untouched;
    rows[1] = QStringLiteral("2|книга|-|书|A|1|0|5");
    // The lower-case extra field name still reaches ShowCount. " 5 " is trimmed and stored as 5,
    // and an empty field stores NULL.
    rows[4] = QStringLiteral("5|дом|-|房子|A|1|1|-");
    QTest::newRow("extra number column: typed, empty is NULL")
        << extra << QStringList{"книга| 5 ", "дом|"}
        << QStringList{"Update: книга", "Update: дом"} + sum(0, 2) << rows;

    ImportChoices wordOnly = intoList2();
    rows = untouched;
    rows[1] = QStringLiteral("2|книга|-|书|A|1|0|0");
    QTest::newRow("switches off: columns after the word ignored")
        << wordOnly << QStringList{"книга|foo|bar"} << QStringList{"Update: книга"} + sum(0, 1)
        << rows;
}

void TestWordImport::importLines() {
    QFETCH(ImportChoices, choices);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, results);
    QFETCH(QStringList, rows);
    // A fresh database per data row keeps the cases independent.
    Words w;
    QCOMPARE(w.import(choices, lines), results);
    QCOMPARE(w.rows(), rows);
}

void TestWordImport::failureLeavesDatabaseAsItWas_data() {
    QTest::addColumn<ImportChoices>("choices");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("message");

    ImportChoices number = intoList2();
    number.clearBeforeImport = true;
    number.extraField = QStringLiteral("ShowCount");
    QTest::newRow("bad number on the last line")
        << number << QStringList{"книга|1", "новый|2", "", "дом|x"} << QStringLiteral("第 4 行");
    ImportChoices flag = intoList2();
    flag.extraField = QStringLiteral("IsChanged");
    // "True" and "-1" are accepted for a Boolean column, and "yes" on the third line is refused.
    QTest::newRow("bad Boolean") << flag << QStringList{"книга|True", "дом|-1", "новый|yes"}
                                 << QStringLiteral("第 3 行");
    ImportChoices word = intoList2();
    word.extraField = QStringLiteral("WordID");
    // An empty expected message is contained in any message, so these rows only check that
    // ImportError is thrown and the rows are unchanged.
    QTest::newRow("extra WordID refused") << word << QStringList{"книга|9"} << QString();
    ImportChoices hostile = intoList2();
    hostile.extraField = QStringLiteral("NativeMeanings=1; drop table Words");
    QTest::newRow("extra not a column") << hostile << QStringList{"книга|9"} << QString();
    ImportChoices target;
    target.targetFlagField = QStringLiteral("Word");
    QTest::newRow("target not a list flag") << target << QStringList{"книга"} << QString();
    ImportChoices currentClear;
    currentClear.mode = ImportMode::CurrentList;
    currentClear.listCondition = QStringLiteral(" IsInCet_4 = True ");
    currentClear.clearBeforeImport = true;
    // Clearing is refused in current-list mode.
    QTest::newRow("clear with the current list")
        << currentClear << QStringList{"книга"} << QString();
}

void TestWordImport::failureLeavesDatabaseAsItWas() {
    QFETCH(ImportChoices, choices);
    QFETCH(QStringList, lines);
    QFETCH(QString, message);
    Words w;
    const QStringList before = w.rows();
    try {
        w.import(choices, lines);
        // Reached only if no ImportError was thrown.
        QFAIL("the import went through");
    } catch (const ImportError& e) {
        QVERIFY2(e.message().contains(message), qPrintable(e.message()));
    }
    QCOMPARE(w.rows(), before);
    // The connection is usable afterwards: no transaction left open.
    w.db->exec(QStringLiteral("BEGIN"));
    w.db->exec(QStringLiteral("ROLLBACK"));
}

void TestWordImport::stopRollsBack() {
    Words w;
    const QStringList before = w.rows();
    QStringList lines;
    // Five thousand lines make the import report progress more than once before it ends.
    for (int i = 0; i < 5000; ++i)
        lines << QStringLiteral("слово%1").arg(i);
    ImportChoices c = intoList2();
    c.clearBeforeImport = true;
    int calls = 0;
    QVERIFY_THROWS_EXCEPTION(
        ImportError,
        RunWordImport(*w.db, c, lines, [&](const ImportCounts&) { return ++calls < 2; }, {}));
    // Exactly two calls shows the import stopped at the first false.
    QCOMPARE(calls, 2);
    QCOMPARE(w.rows(), before);
}

void TestWordImport::readsEveryEncodingAlike_data() {
    QTest::addColumn<QString>("file");
    // Each fixture is expected to decode to the same four lines, whatever encoding its name gives.
    for (const char* f : {"list_gbk.txt", "list_utf8.txt", "list_utf8_mark.txt",
                          "list_utf16le_mark.wdl", "list_utf16be_mark.wdl", "list_utf16le.wdl"})
        QTest::newRow(f) << QString::fromLatin1(f);
}

void TestWordImport::readsEveryEncodingAlike() {
    QFETCH(QString, file);
    const auto text = ReadWordListFile(fixturePath(QStringLiteral("wordlists/") + file));
    QVERIFY(text);
    const QStringList lines = SplitWordListLines(*text);
    QCOMPARE(lines,
             (QStringList{"автобус|avtobus|公共汽车", "  книга  |kniga|书", "", "стол|stol|桌子"}));
    Words w;
    ImportChoices c = intoList2();
    c.phoneticSymbol = c.meaning = c.overrideMeanings = true;
    // Only the first three report lines are compared, leaving out the summary lines.
    QCOMPARE(w.import(c, lines).mid(0, 3),
             (QStringList{"Update: автобус", "Update: книга", "Update: стол"}));
    QCOMPARE(w.rows().at(1), QStringLiteral("2|книга|kniga|书|A|1|0|0"));
    // The match ignores case, but the stored word keeps its capital.
    QCOMPARE(w.rows().last(), QStringLiteral("6|Стол|stol|桌子|A|1|1|0"));
}

void TestWordImport::refusesNonText() {
    QVERIFY(!ReadWordListFile(fixturePath(QStringLiteral("wordlists/binary.dat"))));
    // Unreadable content and a missing file both give an empty result.
    QVERIFY(!ReadWordListFile(fixturePath(QStringLiteral("wordlists/missing.txt"))));
    // A chosen encoding reads what it is told.
    const auto gbkAsUtf8 = ReadWordListFile(fixturePath(QStringLiteral("wordlists/list_gbk.txt")),
                                            WordListEncoding::Gbk);
    // Forcing Gbk on the GBK fixture decodes it to the Cyrillic text.
    QVERIFY(gbkAsUtf8 && gbkAsUtf8->startsWith(QStringLiteral("автобус")));
    QCOMPARE(SplitWordListLines(QStringLiteral("a\rb\r\nc\n\nd\n")),
             (QStringList{"a", "b", "c", "", "d"}));
    // Lines that are empty or only whitespace do not count as import lines.
    QVERIFY(!HasImportLines({QStringLiteral("  "), QString()}));
    QCOMPARE(NoImportLinesMessage(), QStringLiteral(" 没有可导入的单词,请选择一个文本！    "));
}

void TestWordImport::importTargets_data() {
    QTest::addColumn<int>("listIndex");
    QTest::addColumn<bool>("textFile");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("flag");
    const QStringList user{"U1", "U2", "U3", "U4"};
    // For a system list, the choices are that list's name followed by the four personal names,
    // with the list itself selected.
    QTest::newRow("system list") << 0 << false << QStringList{"俄语四级"} + user << 0
                                 << QStringLiteral("IsInCet_4");
    // An empty system name is still offered. The flag comes from the list's condition.
    QTest::newRow("name missing") << 12 << false << QStringList{""} + user << 0
                                  << QStringLiteral("IsInNCE_1");
    // All words has the condition " 1 = 1 ", which gives no flag to set.
    QTest::newRow("all words") << 16 << false << QStringList{"全部单词"} + user << 0 << QString();
    // Personal list index 18 offers only the personal names and selects the second one (18 - 17 =
    // 1).
    QTest::newRow("personal list 2") << 18 << false << user << 1 << QStringLiteral("IsInUserList2");
    // When importing from a text file, the fourth personal list is selected whatever the list
    // index.
    QTest::newRow("text file") << 0 << true << user << 3 << QStringLiteral("IsInUserList4");
    QTest::newRow("no list") << -1 << false << user << -1 << QString();
}

void TestWordImport::importTargets() {
    QFETCH(int, listIndex);
    QFETCH(bool, textFile);
    QFETCH(QStringList, names);
    QFETCH(int, selected);
    QFETCH(QString, flag);
    QStringList system{"俄语四级", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"};
    // Indexes 12 to 15 are empty names, and index 16 is the all-words list.
    system << QString() << QString() << QString() << QString() << QStringLiteral("全部单词");
    const QString conditions[] = {" IsInCet_4 = True ", " IsInNCE_1 = True ", " 1 = 1 "};
    // Gives each case the condition its list index would carry: NCE_1 for 12, always-true for 16,
    // CET-4 otherwise.
    const QString condition = listIndex == 12   ? conditions[1]
                              : listIndex == 16 ? conditions[2]
                                                : conditions[0];
    const ImportTargets t = ImportTargetsFor(listIndex, textFile, system, {"U1", "U2", "U3", "U4"});
    QCOMPARE(t.names, names);
    QCOMPARE(t.selected, selected);
    QCOMPARE(ImportTargetFlag(t, t.selected, condition), flag);
}

void TestWordImport::listNames() {
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("Quorvel.ini")));
    ini.writeString(QStringLiteral("WordList"), QStringLiteral("SysWordList"),
                    QStringLiteral("a,b,c"));
    ini.writeString(QStringLiteral("WordList"), QStringLiteral("TextList"), QStringLiteral("1"));
    ini.writeString(QStringLiteral("UserWordList"), QStringLiteral("UserListName_3"),
                    QStringLiteral("生词"));
    ListNames names = ReadListNames(ini);
    // Three stored names are padded to sixteen with empty strings.
    QCOMPARE(names.system.size(), 16);
    QCOMPARE(names.system.mid(0, 4), (QStringList{"a", "b", "c", ""}));
    // Missing personal names default to "My List n".
    QCOMPARE(names.user, (QStringList{"My List 1", "My List 2", "生词", "My List 4"}));
    // The stored "1" is padded with '0' to 21 characters.
    QCOMPARE(names.textList, QStringLiteral("1") + QString(20, QLatin1Char('0')));
    // The editor refuses while a box is empty: the fourth here.
    QCOMPARE(FirstEmptyListName(names), 3);
    for (int i = 3; i < 16; ++i)
        names.system[i] = QStringLiteral("L%1").arg(i);
    names.user[1] = QStringLiteral("  ");
    // Personal names come after the sixteen system names, so the second one is reported as 16 + 1
    // = 17. Whitespace counts as empty.
    QCOMPARE(FirstEmptyListName(names), 17);
    names.user[1] = QStringLiteral("复习");
    names.system[1] = QStringLiteral("b,c");
    QVERIFY(WriteListNames(ini, names));
    const QString stored =
        ini.readString(QStringLiteral("WordList"), QStringLiteral("SysWordList"), QString());
    // The comma inside "b,c" is written as a full-width comma, so the stored list still splits
    // into sixteen names plus the all-words name.
    QVERIFY(stored.startsWith(QStringLiteral("a,b，c,c,L3,")));
    QVERIFY(stored.endsWith(QStringLiteral("L15,全部单词")));
    QCOMPARE(stored.split(QLatin1Char(',')).size(), 17);
    QCOMPARE(ini.readString(QStringLiteral("WordList"), QStringLiteral("TextList"), QString()),
             QStringLiteral("100000000000000000000"));
    QCOMPARE(ReadUserListNames(ini).at(1), QStringLiteral("复习"));
    // The in-memory name keeps its ASCII comma. Index 16 maps to the all-words name, 18 to the
    // second personal name, and an index past the personal lists falls back to the given default.
    QCOMPARE(ListNameForIndex(1, names, "x"), QStringLiteral("b,c"));
    QCOMPARE(ListNameForIndex(16, names, "x"), QStringLiteral("全部单词"));
    QCOMPARE(ListNameForIndex(18, names, "x"), QStringLiteral("复习"));
    QCOMPARE(ListNameForIndex(21, names, "x"), QStringLiteral("x"));
}

void TestWordImport::addToUserList() {
    Words w;
    // The second книга row, which has no meaning of its own to tell it by.
    w.db->exec(QStringLiteral("update Words set NativeMeanings=NULL where rowid=3"));
    // The word is addressed by id 3. The query below shows that only that row is flagged, not the
    // first книга row with the same spelling.
    QCOMPARE(AddWordToUserList(*w.db, 1, 3), AddToListResult::Added);
    QCOMPARE(AddWordToUserList(*w.db, 1, 3), AddToListResult::AlreadyInList);
    QCOMPARE(w.db->scalar(QStringLiteral("select group_concat(rowid) from Words where "
                                         "IsInUserList1=True"))
                 .toString(),
             QStringLiteral("3"));
    // An id with no row gives NotFound rather than an exception.
    QCOMPARE(AddWordToUserList(*w.db, 1, 99), AddToListResult::NotFound);
    QCOMPARE(AlreadyInListMessage(QStringLiteral("книга"), QStringLiteral("My List 1")),
             QStringLiteral("单词:книга\n已经在《My List 1》中了！   "));
}

QTEST_GUILESS_MAIN(TestWordImport)
#include "tst_wordimport.moc"
