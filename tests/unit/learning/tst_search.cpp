/*
 * Checks the word search end to end: the SQL text and bound values BuildSearchStatement produces
 * for each language and field, the rows WordSearch::SearchWords leaves in its result Dataset, and
 * the LangMatch, matches and LCase rules underneath. Each data-driven test builds a Words fixture,
 * which is a fresh database in a temporary directory filled from wordsOf, so expected results are
 * written in table order. Words holding quotes, percent signs, semicolons or dashes are searched
 * as plain text, and a hash of every row and of the schema must be the same before and after.
 * Failed or empty searches must leave the previous results in place.
 */
#include "learning/WordSearch.h"
#include "store/Database.h"
#include "store/Dataset.h"
#include "store/Schema.h"
#include "store/TextCollation.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// One row for the Words table; sex goes into WordSex, the column searched as field 2.
struct Row {
    const char* word;
    const char* meaning;
    const char* sex;
};

// Words whose spelling holds what a statement pasted together would misread.
const QList<Row> kHostile = {
    {"50%", "一半", "n."},      {"5000", "五千", "num."}, {"it's", "它是", ""},
    {"its", "它的", "pron."},   {"a_b", "甲乙", ""},      {"axb", "甲乘乙", ""},
    {"semi;colon", "分号", ""}, {"x--y", "双横", ""},     {"x-y", "单横", ""},
};

// The words of each language, in the table's order (never the word order:
// results keep the table's order).
QList<Row> wordsOf(int languageId) {
    // Rows are inserted in list order with WordID 1, 2, ..., so every expected result in
    // finds_data follows this order. Only English and Japanese also get kHostile, which
    // hostileTextsFindThemselves searches; any other id yields an empty table.
    switch (languageId) {
    case 0: // Russian
        return {{"собор", "大教堂", "名 阳"}, {"Собака", "狗", "名 阴"},
                {"ель", "云杉", "名 阴"},     {"ёж", "刺猬", "名 阳"},
                {"сова", "猫头鹰", "名 阴"},  {"Ёлка", "枞树", "名 阴"},
                {"СОБОЛЬ", "紫貂", "名 阳"}};
    case 1: { // English
        QList<Row> rows = {{"zebra", "斑马", "n."},          {"Abort", "中止", "v."},
                           {"about", "关于", "prep."},       {"abbot", "修道院院长", "n."},
                           {"abo", "澳洲土著", "n."},        {"habot", "", ""},
                           {"abet", "教唆；关于犯罪", "v."}, {"ABOUT-FACE", "关于转变", "n."}};
        return rows + kHostile;
    }
    case 7: { // Japanese
        QList<Row> rows = {{"かさ", "伞", "名"},
                           {"カメラ", "照相机", "名"},
                           {"さか", "坡", "名"},
                           {"はな", "花", "名"}};
        return rows + kHostile;
    }
    // chata and Chléb sort after hrad, so a search for c* has to reach past h to find them.
    case 10: // Czech: "ch" is a letter after "h"
        return {{"hrad", "城堡", ""},
                {"chata", "小屋", ""},
                {"čaj", "茶", ""},
                {"Chléb", "面包", ""},
                {"cesta", "路", ""}};
    case 11: // Korean
        return {{"대한민국", "大韩民国", ""}, {"한국어", "韩语", ""}, {"사랑", "爱", ""}};
    case 18: // Danish: "aa" is "å", the last letter
        return {{"zone", "区", ""},
                {"aabenbar", "明显", ""},
                {"abe", "猴子", ""},
                {"Aarhus", "奥胡斯", ""}};
    // Lower-casing follows Turkish: KIRMIZI and Irmak pair with dotless ı, and İstanbul pairs with
    // dotted i.
    case 20: // Turkish: "I" goes with "ı", "İ" with "i"
        return {{"KIRMIZI", "红色", ""},
                {"İstanbul", "伊斯坦布尔", ""},
                {"Irmak", "河", ""},
                {"iyi", "好", ""}};
    default:
        return {};
    }
}

// A word database of the language's words, and the search's result dataset.
struct Words {
    // Members are destroyed in reverse order, so search goes before the results it fills, results
    // before db, and db before dir removes the directory holding the file.
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
    std::unique_ptr<Dataset> results;
    std::unique_ptr<WordSearch> search;

    // fullLayout false: an empty table that lacks WordSex.
    explicit Words(int languageId, bool fullLayout = true) {
        // The statements below use the LANGTEXT collation and the LangMatch and LCase functions,
        // so the connection is opened for the given language.
        db = std::make_unique<Database>(dir.filePath(QStringLiteral("Quorvel.dll")),
                                        Database::OpenMode::Create, languageId);
        if (fullLayout) {
            schema::create(*db);
            Statement insert =
                db->prepare(QStringLiteral("INSERT INTO Words (WordID, Word, NativeMeanings, "
                                           "WordSex) VALUES (?1, ?2, ?3, ?4)"));
            int id = 0;
            for (const Row& r : wordsOf(languageId)) {
                // ++id numbers rows from 1 in list order; reset after each run lets the same
                // prepared statement take the next row's values.
                insert.bind(1, ++id).bind(2, QString::fromUtf8(r.word));
                insert.bind(3, QString::fromUtf8(r.meaning)).bind(4, QString::fromUtf8(r.sex));
                insert.run();
                insert.reset();
            }
        } else {
            // Only Word and NativeMeanings exist and nothing is inserted, so a search in WordSex
            // fails and failedSearchKeepsTheResults can check what a failure leaves behind.
            db->exec(QStringLiteral("CREATE TABLE Words (WordID INTEGER, Word TEXT COLLATE "
                                    "LANGTEXT, NativeMeanings TEXT)"));
        }
        // WordSearch fills this dataset; the tests read it through found, recordCount and
        // recordNo.
        results = std::make_unique<Dataset>(db.get(), QStringLiteral("TntQuery_Q"));
        search = std::make_unique<WordSearch>(*results);
    }

    // The words of the results, in their order.
    QString found() const {
        QStringList words;
        // Rows are read in the dataset's order, so found() gives an empty string when nothing
        // matched, as abo? does in English.
        const int field = results->fieldIndex(QStringLiteral("Word"));
        for (int row = 0; row < results->recordCount(); ++row)
            words << results->valueAt(row, field).toString();
        return words.join(QLatin1Char(' '));
    }

    // Every row and the layout, as one hash: what a search must not change.
    QByteArray fingerprint() const {
        // Each value ends with \x1f and each row with \x1e, so text moving between neighbouring
        // columns or rows still changes the hash. The sqlite_master query covers every table and
        // its SQL, so a dropped or altered table changes it too.
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (const char* sql : {"select * from Words order by rowid",
                                "select type, name, sql from sqlite_master order by name"}) {
            Statement st = db->prepare(QLatin1String(sql));
            while (st.step()) {
                for (int c = 0; c < st.columnCount(); ++c)
                    hash.addData(st.value(c).toString().toUtf8() + '\x1f');
                hash.addData("\x1e");
            }
        }
        return hash.result();
    }
};

} // namespace

class TestSearch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void statements_data();
    void statements();
    void finds_data();
    void finds();
    void hostileTextsFindThemselves_data();
    void hostileTextsFindThemselves();
    void emptyTextDoesNothing();
    void failedSearchKeepsTheResults();
    void matches_data();
    void matches();
    void lowerCaseOfTheLanguage();
};

void TestSearch::statements_data() {
    // Fields are 0 for Word, 1 for NativeMeanings and 2 for WordSex, as the expected SQL shows;
    // values are name=value pairs without the name's leading sign.
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("values"); // name=value

    const QString range = QStringLiteral(
        "select * from Words where rowid in (select rowid from Words where Word >= :WordFrom and "
        "Word < :WordTo) and LangMatch(Word,:SearchText)");
    QTest::newRow("pattern with fixed start: its range")
        << 0 << 0 << "соб*" << range
        << QStringList{"SearchText=соб*", "WordFrom=соб", "WordTo=соб\uFFFF"};
    QTest::newRow("fixed start up to the first ?")
        << 1 << 0 << "abo?t*" << range
        << QStringList{"SearchText=abo?t*", "WordFrom=abo", "WordTo=abo\uFFFF"};
    // A leading * leaves no fixed start, so the WHERE holds only LangMatch; the two blanks after
    // where are part of the expected text.
    QTest::newRow("pattern without fixed start")
        << 0 << 0 << "*ка"
        << "select * from Words where  LangMatch(Word,:SearchText)"
        << QStringList{"SearchText=*ка"};
    // Meanings and part of speech never get a range, even for 关于*, whose start is fixed.
    QTest::newRow("meanings: no index")
        << 0 << 1 << "关于*"
        << "select * from Words where  LangMatch(NativeMeanings,:SearchText)"
        << QStringList{"SearchText=关于*"};
    QTest::newRow("part of speech") << 1 << 2 << "n?"
                                    << "select * from Words where  LangMatch(WordSex,:SearchText)"
                                    << QStringList{"SearchText=n?"};
    QTest::newRow("Czech range stops before a letter group")
        << 10 << 0 << "abc*" << range
        << QStringList{"SearchText=abc*", "WordFrom=ab", "WordTo=ab\uFFFF"};
    // Languages 7, 11 and 31 search by containment: every * and ? is removed and InStr compares
    // LCase of both sides, so *か? binds just か.
    QTest::newRow("containment drops the wildcards")
        << 7 << 0 << "*か?"
        << "select * from Words where  InStr(1,LCase(Word),LCase(:SearchText),0)<>0"
        << QStringList{"SearchText=か"};
    QTest::newRow("containment in meanings")
        << 11 << 1 << "韩*"
        << "select * from Words where  InStr(1,LCase(NativeMeanings),"
           "LCase(:SearchText),0)<>0"
        << QStringList{"SearchText=韩"};
    QTest::newRow("containment in part of speech")
        << 31 << 2 << "?名"
        << "select * from Words where  InStr(1,LCase(WordSex),"
           "LCase(:SearchText),0)<>0"
        << QStringList{"SearchText=名"};
    // The quote travels as a bound value in all three parameters, and the SQL is the same range
    // statement as for any other word.
    QTest::newRow("a quote stays a value")
        << 1 << 0 << "it's" << range
        << QStringList{"SearchText=it's", "WordFrom=it's", "WordTo=it's\uFFFF"};
}

void TestSearch::statements() {
    QFETCH(int, language);
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, sql);
    QFETCH(QStringList, values);
    // mid(1) drops the first character of each parameter name, and both lists are sorted so the
    // check does not depend on the order parameters are stored in.
    const TextCollation collation(language);
    const SearchStatement s = BuildSearchStatement(text, SearchField(field), language, collation);
    QCOMPARE(s.sql, sql);
    QStringList actual;
    for (const auto& [name, value] : s.parameters)
        actual << name.mid(1) + QLatin1Char('=') + value.toString();
    actual.sort();
    values.sort();
    QCOMPARE(actual, values);
}

void TestSearch::finds_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("found"); // in the table's order

    // Pattern search, English.
    QTest::newRow("abo* begins with abo") << 1 << 0 << "abo*"
                                          << "Abort about abo ABOUT-FACE";
    // Matching ignores case, so ABO* finds the same four words as abo*.
    QTest::newRow("ABO* the same") << 1 << 0 << "ABO*"
                                   << "Abort about abo ABOUT-FACE";
    QTest::newRow("abo?t: one letter for ?") << 1 << 0 << "abo?t"
                                             << "Abort about";
    // Without wildcards the pattern must equal the whole word, so about and ABOUT-FACE are left
    // out.
    QTest::newRow("no wildcard: the whole word") << 1 << 0 << "abo"
                                                 << "abo";
    QTest::newRow("*bo* anywhere") << 1 << 0 << "*bo*"
                                   << "Abort about abbot abo habot ABOUT-FACE";
    // Each ? takes exactly one character: abo? needs a four-letter word starting abo, and the
    // English table has none.
    QTest::newRow("? never matches nothing") << 1 << 0 << "abo?"
                                             << "";
    QTest::newRow("* alone: every word") << 0 << 0 << "*"
                                         << "собор Собака ель ёж сова Ёлка СОБОЛЬ";
    // 关于* finds about and ABOUT-FACE, whose meanings start with it, but not abet, whose meaning
    // holds it only after other text.
    QTest::newRow("关于* in meanings") << 1 << 1 << "关于*"
                                       << "about ABOUT-FACE";
    QTest::newRow("*关于* in meanings") << 1 << 1 << "*关于*"
                                        << "about abet ABOUT-FACE";
    // The same text in field 0 matches no Word.
    QTest::newRow("关于* is no word") << 1 << 0 << "关于*"
                                      << "";
    // Only n. fits n?: pron. and num. are longer, and the empty WordSex of habot and most hostile
    // rows has no character for ? to take.
    QTest::newRow("n? in parts of speech") << 1 << 2 << "n?"
                                           << "zebra abbot abo ABOUT-FACE 50%";
    // Cyrillic case, and ё apart from е as the word order has it.
    QTest::newRow("соб* finds Собака") << 0 << 0 << "соб*"
                                       << "собор Собака СОБОЛЬ";
    // Two ? make five letters: собор matches СОБ with its lower case, while Собака and СОБОЛЬ have
    // six.
    QTest::newRow("СОБ? case both ways") << 0 << 0 << "СОБ??"
                                         << "собор";
    // ё is a letter of its own here, so е* skips ёж and Ёлка, and Ё* finds only those two.
    QTest::newRow("е* without ё") << 0 << 0 << "е*"
                                  << "ель";
    QTest::newRow("Ё* without е") << 0 << 0 << "Ё*"
                                  << "ёж Ёлка";
    QTest::newRow("*ка at the end") << 0 << 0 << "*ка"
                                    << "Собака Ёлка";
    // Each * takes its own stretch: *а*а* needs two а, which only Собака has; сова has one.
    QTest::newRow("*а*а*: stars return") << 0 << 0 << "*а*а*"
                                         << "Собака";
    // Letter groups that sort apart from their first letter.
    QTest::newRow("Czech c* takes ch") << 10 << 0 << "c*"
                                       << "chata Chléb cesta";
    // Czech c* also takes chata and Chléb although ch sorts after h, while čaj is left out; h*
    // must not take the ch words.
    QTest::newRow("Czech ch*") << 10 << 0 << "CH*"
                               << "chata Chléb";
    QTest::newRow("Czech h* not ch") << 10 << 0 << "h*"
                                     << "hrad";
    // Danish aa sorts as the last letter, yet a* still finds aabenbar and Aarhus by their
    // spelling.
    QTest::newRow("Danish a* takes aa") << 18 << 0 << "a*"
                                        << "aabenbar abe Aarhus";
    // Containment.
    QTest::newRow("Japanese star, kana, question mark") << 7 << 0 << "*か?"
                                                        << "かさ さか";
    // Containment keeps katakana apart from hiragana: カ finds カメラ but not かさ or さか.
    QTest::newRow("Japanese katakana apart") << 7 << 0 << "カ"
                                             << "カメラ";
    QTest::newRow("Japanese meanings") << 7 << 1 << "相"
                                       << "カメラ";
    // 대한민국 holds 한 and 국 with 민 between them, so only 한국어 contains 한국.
    QTest::newRow("Korean, not lost to GBK") << 11 << 0 << "한국"
                                             << "한국어";
    // With its stars dropped the text is 국, which 대한민국 and 한국어 both contain.
    QTest::newRow("Korean with stars") << 11 << 0 << "*국*"
                                       << "대한민국 한국어";
    QTest::newRow("Turkish ı with I") << 20 << 0 << "kırmızı"
                                      << "KIRMIZI";
    QTest::newRow("Turkish i with İ") << 20 << 0 << "istanbul"
                                      << "İstanbul";
    QTest::newRow("Turkish I with ı only") << 20 << 0 << "IRMAK"
                                           << "Irmak";
    // i is found inside İstanbul and iyi; KIRMIZI and Irmak lower to ı and are left out.
    QTest::newRow("Turkish i is no ı") << 20 << 0 << "i"
                                       << "İstanbul iyi";
    // Dropping both stars leaves empty text, which every word contains.
    QTest::newRow("stars alone: every word") << 11 << 0 << "**"
                                             << "대한민국 한국어 사랑";
}

void TestSearch::finds() {
    QFETCH(int, language);
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, found);
    Words w(language);
    // SearchWords returns the row count, or no value when it did not search; the count must match
    // the dataset, and the cursor stands on row 1 when there are rows and at 0 when there are
    // none.
    const std::optional<int> count = w.search->SearchWords(text, SearchField(field), language);
    QVERIFY(count.has_value());
    QCOMPARE(w.found(), found);
    QCOMPARE(*count, w.results->recordCount());
    QCOMPARE(w.results->recordNo(), *count > 0 ? 1 : 0);
}

void TestSearch::hostileTextsFindThemselves_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("found");
    // Both texts would end a quoted literal early, one to add a DROP TABLE and one to add an
    // always-true test; bound as values they are just odd words and match nothing.
    const QString drop = QStringLiteral("'; DROP TABLE Words; --");
    const QString always = QStringLiteral("' or ''='");
    // Pattern search (English): only * and ? are wildcards.
    QTest::newRow("pattern: percent") << 1 << "50%"
                                      << "50%";
    // In pattern search % is an ordinary character, so % alone equals no word, while *% finds 50%.
    QTest::newRow("pattern: percent alone") << 1 << "%"
                                            << "";
    QTest::newRow("pattern: *%") << 1 << "*%"
                                 << "50%";
    // _ is likewise a letter: a_b finds itself and not axb.
    QTest::newRow("pattern: underscore") << 1 << "a_b"
                                         << "a_b";
    QTest::newRow("pattern: underscore alone") << 1 << "_"
                                               << "";
    QTest::newRow("pattern: quote") << 1 << "it's"
                                    << "it's";
    // ' alone equals no word, and it's finds only itself, not its.
    QTest::newRow("pattern: quote alone") << 1 << "'"
                                          << "";
    QTest::newRow("pattern: semicolon") << 1 << "*;*"
                                        << "semi;colon";
    // *--* finds x--y but not x-y.
    QTest::newRow("pattern: dashes") << 1 << "*--*"
                                     << "x--y";
    QTest::newRow("pattern: drop table") << 1 << drop << "";
    QTest::newRow("pattern: always true") << 1 << always << "";
    // Containment (Japanese).
    QTest::newRow("containment: percent") << 7 << "%"
                                          << "50%";
    // In containment _ is literal too, finding a_b and not axb, and -- finds x--y but not x-y.
    QTest::newRow("containment: underscore") << 7 << "_"
                                             << "a_b";
    QTest::newRow("containment: quote") << 7 << "'"
                                        << "it's";
    QTest::newRow("containment: semicolon") << 7 << ";"
                                            << "semi;colon";
    QTest::newRow("containment: dashes") << 7 << "--"
                                         << "x--y";
    QTest::newRow("containment: drop table") << 7 << drop << "";
    QTest::newRow("containment: always true") << 7 << always << "";
}

void TestSearch::hostileTextsFindThemselves() {
    QFETCH(int, language);
    QFETCH(QString, text);
    QFETCH(QString, found);
    Words w(language);
    const QByteArray before = w.fingerprint();
    const int rows = w.db->scalar(QStringLiteral("select count(*) from Words")).toInt();
    // Each text is tried in all three fields but results are checked only for Word; the other
    // fields just must not fail, and afterwards the row count and fingerprint must be unchanged.
    for (int field = 0; field < 3; ++field) {
        QVERIFY(w.search->SearchWords(text, SearchField(field), language).has_value());
        if (field == 0)
            QCOMPARE(w.found(), found);
    }
    QCOMPARE(w.db->scalar(QStringLiteral("select count(*) from Words")).toInt(), rows);
    QCOMPARE(w.fingerprint(), before);
}

void TestSearch::emptyTextDoesNothing() {
    Words w(1);
    // The first search sets up results to keep: abo* finds four words.
    QCOMPARE(w.search->SearchWords(QStringLiteral("abo*"), SearchField::Word, 1).value_or(-1), 4);
    const QString statement = w.results->statement();
    // Empty text returns no value and must leave both the dataset's statement and its rows as they
    // were.
    QVERIFY(!w.search->SearchWords(QString(), SearchField::Word, 1));
    QCOMPARE(w.results->statement(), statement);
    QCOMPARE(w.found(), QStringLiteral("Abort about abo ABOUT-FACE"));
}

void TestSearch::failedSearchKeepsTheResults() {
    // A table without WordSex: searching that field fails.
    Words w(1, false);
    // WordID stays NULL; the table order is about, zebra, Abort.
    w.db->exec(QStringLiteral("INSERT INTO Words (Word) VALUES ('about'), ('zebra'), ('Abort')"));
    // abo* matches about and Abort, in table order.
    QCOMPARE(w.search->SearchWords(QStringLiteral("abo*"), SearchField::Word, 1).value_or(-1), 2);
    w.results->next();
    // The table has no WordSex, so this search fails and returns no value, while the dataset stays
    // active on the two earlier words.
    QVERIFY(!w.search->SearchWords(QStringLiteral("n*"), SearchField::WordSex, 1));
    QVERIFY(w.results->isActive());
    QCOMPARE(w.found(), QStringLiteral("about Abort"));
    // And the next search goes on from there.
    QCOMPARE(w.search->SearchWords(QStringLiteral("*e*"), SearchField::Word, 1).value_or(-1), 1);
    QCOMPARE(w.found(), QStringLiteral("zebra"));
    // A first search that fails leaves nothing to show.
    Words fresh(1, false);
    // When the very first search fails, the dataset was never opened and stays inactive.
    QVERIFY(!fresh.search->SearchWords(QStringLiteral("n*"), SearchField::WordSex, 1));
    QVERIFY(!fresh.results->isActive());
}

void TestSearch::matches_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("matches");
    // A trailing * may take no characters.
    QTest::newRow("star matches nothing too") << 1 << "abo"
                                              << "abo*" << true;
    // Only the pattern's * and ? are wildcards; a * in the text is one ordinary character for ? to
    // take.
    QTest::newRow("star in the text is a letter") << 1 << "a*b"
                                                  << "a?b" << true;
    QTest::newRow("question mark: one character") << 1 << "ab"
                                                  << "a?b" << false;
    // U+20000 is two UTF-16 units in a QString, yet ? must take it as one character.
    QTest::newRow("question mark: one code point") << 1 << "a\U00020000b"
                                                   << "a?b" << true;
    // Language 13: capital Σ must match the lower-case sigma at the word's end, in either
    // direction.
    QTest::newRow("Greek final sigma") << 13 << "ΟΔΟΣ"
                                       << "οδος" << true;
    QTest::newRow("Greek final sigma both ways") << 13 << "οδος"
                                                 << "ΟΔΟΣ" << true;
    // Language 5: accented letters differ from plain ones, so été is not ete.
    QTest::newRow("accents count") << 5 << "été"
                                   << "ete" << false;
    QTest::newRow("Turkish I is ı") << 20 << "IRMAK"
                                    << "ırmak" << true;
    QTest::newRow("Turkish I is not i") << 20 << "IRMAK"
                                        << "irmak" << false;
    QTest::newRow("elsewhere I is i") << 1 << "IRMAK"
                                      << "irmak" << true;
    // A match exists (first * empty, second * one a), but a matcher that keeps its first choice
    // for a * can miss it.
    QTest::newRow("backtracking") << 1 << "aaab"
                                  << "*a*ab" << true;
    // An empty pattern matches empty text.
    QTest::newRow("empty pattern") << 1 << ""
                                   << "" << true;
}

void TestSearch::matches() {
    QFETCH(int, language);
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(bool, matches);
    QCOMPARE(TextCollation(language).matches(text, pattern), matches);
    // The same through the database, where NULL stays NULL.
    Database db(QStringLiteral(":memory:"), Database::OpenMode::Create, language);
    // LangMatch applies the same rule in SQL on a connection of the same language; a NULL word
    // gives NULL, not false.
    Statement st = db.prepare(QStringLiteral("select LangMatch(?1, ?2), LangMatch(NULL, ?2)"));
    st.bind(1, text).bind(2, pattern);
    QVERIFY(st.step());
    QCOMPARE(st.integer(0) != 0, matches);
    QVERIFY(st.isNull(1));
}

void TestSearch::lowerCaseOfTheLanguage() {
    // LCase is the language's, in the program and on a language change alike.
    Database db(QStringLiteral(":memory:"), Database::OpenMode::Create, 20);
    QCOMPARE(db.scalar(QStringLiteral("select LCase('KIRMIZI İSTANBUL')")).toString(),
             QStringLiteral("kırmızı istanbul"));
    db.setLanguage(0);
    QCOMPARE(db.scalar(QStringLiteral("select LCase('KIRMIZI ВОДА')")).toString(),
             QStringLiteral("kirmizi вода"));
    // NULL stays NULL: the result is an invalid QVariant, not empty text.
    QVERIFY(!db.scalar(QStringLiteral("select LCase(NULL)")).isValid());
}

QTEST_GUILESS_MAIN(TestSearch)
#include "tst_search.moc"
