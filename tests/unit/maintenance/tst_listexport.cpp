/*
 * Tests list export end to end. Each test builds a throwaway word database through the Words
 * fixture and opens its list. It then runs ExportCurrentList or ExportRecordingList, joins the
 * pieces they hand back into one string, splits that with ExportTextLines and compares the lines.
 * The remaining tests call ExportFileName, ExportFileTypeOfFilter and SaveExportFile directly on
 * names and lines, and read the saved file back byte by byte. A Words object must be fully
 * constructed before its list is exported, because the constructor creates, fills and then
 * connects the database.
 */
#include "fakes/TestPaths.h"
#include "maintenance/ExportSave.h"
#include "maintenance/ListExport.h"
#include "settings/AppState.h"
#include "store/CurrentList.h"
#include "store/Database.h"
#include "store/ListStatements.h"
#include "store/Schema.h"
#include "store/WordDataModule.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// One row of the Words table. Fields left at their defaults give a meaning of 义, null variants for
// the other columns and an IsLesson of 0.
struct Row {
    QString word;
    QVariant meaning = QStringLiteral("义");
    QVariant synonyms = QVariant();
    QVariant lesson = QVariant();
    int isLesson = 0;
    QVariant wave = QVariant();
    QVariant frequency = QVariant();
};

// A word database whose list 0 holds the rows, opened as the current list in
// word order.
struct Words {
    // Holds both the database file and AppDir, so everything a test writes is removed along with
    // the fixture.
    QTemporaryDir dir;
    AppState state;
    // Members initialise in declaration order, so state exists before dm takes it, and list can
    // refer into dm.
    WordDataModule dm{state};
    CurrentList& list = dm.TntWord_Q;

    explicit Words(const QList<Row>& rows) {
        const QString path = dir.filePath(QStringLiteral("Quorvel.dll"));
        {
            // The inner block ends this creating connection and its transaction before
            // connectDatabase opens the same path.
            Database db(path, Database::OpenMode::Create, 0);
            schema::create(db);
            Transaction tx(db);
            // IsInCET_4 is fixed at 1 for every row, and only ?1 to ?8 vary per row.
            Statement insert = db.prepare(QStringLiteral(
                "INSERT INTO Words (WordID, Word, NativeMeanings, SynonymWords, Lesson, IsLesson, "
                "WaveFileName, WordFrequencyLevel, IsInCET_4) "
                "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, 1)"));
            // Ids start at 1 and follow the order of rows.
            int id = 1;
            for (const Row& r : rows) {
                insert.bind(1, id++)
                    .bind(2, r.word)
                    .bind(3, r.meaning)
                    .bind(4, r.synonyms)
                    .bind(5, r.lesson)
                    .bind(6, r.isLesson)
                    .bind(7, r.wave)
                    .bind(8, r.frequency);
                insert.run();
                // Resetting lets the one prepared statement be bound and run again for the next
                // row.
                insert.reset();
            }
            tx.commit();
        }
        dm.connectDatabase(path, 0);
        // The trailing slash lets relative paths be appended directly, as touch and AudioDirectory
        // do.
        state.AppDir = dir.path() + QLatin1Char('/');
        state.JanWord.Alphabet = LanguageById(0).alphabet;
        state.JanWord.AudioDirectory = state.AppDir + QStringLiteral("Audio/");
        // Opened last, once the connection and the state fields it may read are set.
        OpenCurrentListStatement(state, list, QStringLiteral("Words"));
    }

    // The export's lines as the result area would hold them.
    QStringList exportLines(const QStringList& pattern, const QString& unitItem,
                            ListExportResult* result = nullptr, int stopAfter = -1) {
        QString text;
        int pieces = 0;
        int visits = 0;
        // The unit item must be one that ExportUnits::fromItem accepts, because its result is
        // dereferenced without a check.
        const ListExportResult r = ExportCurrentList(
            list, pattern, *ExportUnits::fromItem(unitItem),
            [&](const QString& piece) {
                text += piece;
                ++pieces;
            },
            [&] { return stopAfter >= 0 && visits++ >= stopAfter; });
        if (result)
            *result = r;
        return ExportTextLines(text);
    }

    // Creates any missing parent folders, writes a three-byte file and returns its full path for
    // comparison with export lines.
    QString touch(const QString& relative) {
        const QString path = state.AppDir + relative;
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("mp3");
        return path;
    }
};

// Rows with only the word set; every other field keeps its default.
QList<Row> words(const QStringList& list) {
    QList<Row> rows;
    for (const QString& w : list)
        rows.append({w});
    return rows;
}

// A little-endian byte order mark followed by the text in UTF-16LE, which is the form types 1 to 4
// are expected to produce.
QByteArray utf16le(const QString& text) {
    QStringEncoder encode(QStringEncoder::Utf16LE);
    return QByteArray("\xFF\xFE", 2) + QByteArray(encode(text));
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    // The marker keeps a missing file from matching an expected empty byte array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

// QtTest runs each slot in order and feeds every slot from its _data slot, one row at a time.
class TestListExport : public QObject {
    Q_OBJECT
private slots:
    void placeholders_data();
    void placeholders();
    void unitHeadings_data();
    void unitHeadings();
    void stopsAfterTheCurrentWord();
    void largeListComesInLargePieces();
    void recordingLists();
    void fileNames_data();
    void fileNames();
    void fileBytes_data();
    void fileBytes();
    void failedWriteKeepsTheFile();
};

// The rows are checked against one word: дом, meaning 房子, synonyms здание, lesson L3, IsLesson 0,
// no wave file and frequency 2.5.
void TestListExport::placeholders_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    QTest::newRow("initial") << InitialExportPattern() << "1 дом 房子";
    // Longest name first at each place: IsLesson is not Lesson, SynonymWords
    // is not Word; each name once, the second "Word" stays.
    QTest::newRow("names inside names") << "IsLesson|SynonymWords|Word Word|WordNo"
                                        << "False|здание|дом Word|1";
    QTest::newRow("lesson and its flag") << "Lesson IsLesson"
                                         << "L3 False";
    QTest::newRow("word number before word") << "WordNoWord"
                                             << "1дом";
    // A name used up is copied whole: its shorter names stay out of it.
    QTest::newRow("used name copied whole") << "WordNo WordNo Word"
                                            << "1 WordNo дом";
    QTest::newRow("case-sensitive") << "word WORD Word"
                                    << "word WORD дом";
    QTest::newRow("no names") << "-- | --"
                              << "-- | --";
    QTest::newRow("empty line") << ""
                                << "";
    // The insert never sets EnglishMeanings or PhoneticSymbol, so both are null and come out
    // empty.
    QTest::newRow("null is empty") << "[EnglishMeanings][PhoneticSymbol]"
                                   << "[][]";
    // The 2.5 bound as a double comes back as the text 2.5.
    QTest::newRow("number") << "WordFrequencyLevel"
                            << "2.5";
    // A value that reads like a name is never searched again.
    QTest::newRow("value holding a name") << "SynonymWords NativeMeanings"
                                          << "здание 房子";
}

void TestListExport::placeholders() {
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    Words db({{QStringLiteral("дом"), QStringLiteral("房子"), QStringLiteral("здание"),
               QStringLiteral("L3"), 0, QVariant(), 2.5}});
    QCOMPARE(db.exportLines({pattern}, QStringLiteral("无")), QStringList{expected});

    // The value is put in as it is, whatever names it holds.
    Words tricky({{QStringLiteral("NativeMeanings"), QStringLiteral("WordNo")}});
    // Traced: Word gives NativeMeanings, NativeMeanings gives WordNo, and only the pattern's own
    // WordNo becomes 1.
    QCOMPARE(
        tricky.exportLines({QStringLiteral("Word NativeMeanings WordNo")}, QStringLiteral("无")),
        QStringList{QStringLiteral("NativeMeanings WordNo 1")});
}

// Each unit heading appears as four lines, two blank, the heading, then one blank, placed before
// that unit's first word.
void TestListExport::unitHeadings_data() {
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("units");
    QTest::addColumn<QStringList>("expected");
    const QStringList three = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    QTest::newRow("three words, 10")
        << three << "10" << QStringList{"", "", "Unit 1", "", "1 a", "2 b", "3 c"};
    QTest::newRow("three words, none") << three << "无" << QStringList{"1 a", "2 b", "3 c"};
    QStringList twelve;
    QStringList expected{"", "", "Unit 1", ""};
    for (int i = 1; i <= 12; ++i) {
        // The names are zero-padded, w01 to w12, so their character order matches their numbers.
        twelve << QStringLiteral("w%1").arg(i, 2, 10, QLatin1Char('0'));
        if (i == 11)
            expected << ""
                     << ""
                     << "Unit 2"
                     << "";
        expected << QStringLiteral("%1 w%2").arg(i).arg(i, 2, 10, QLatin1Char('0'));
    }
    QTest::newRow("twelve words, 10") << twelve << "10" << expected;
    // Four heading lines plus ten words make the first 14 expected lines, and no second heading
    // appears.
    QTest::newRow("exactly ten, 10") << twelve.mid(0, 10) << "10" << expected.mid(0, 14);
    // The initial in upper case; a new heading whenever it changes (the
    // studied language's order puts Cyrillic first).
    QTest::newRow("letters") << QStringList{"apple", "Avocado", "banana", "Ёлка"} << "开始字母"
                             << QStringList{"", "",       "Unit Ё", "",        "1 Ёлка",    "",
                                            "", "Unit A", "",       "2 apple", "3 Avocado", "",
                                            "", "Unit B", "",       "4 banana"};
    // An empty list yields no lines at all, not even a heading.
    QTest::newRow("empty list") << QStringList{} << "10" << QStringList{};
}

void TestListExport::unitHeadings() {
    QFETCH(QStringList, words);
    QFETCH(QString, units);
    QFETCH(QStringList, expected);
    Words db(::words(words));
    ListExportResult result;
    QCOMPARE(db.exportLines({QStringLiteral("WordNo Word")}, units, &result), expected);
    // Every word counts toward result.words, including when headings are added.
    QCOMPARE(result.words, int(words.size()));
    QVERIFY(!result.stopped);
}

void TestListExport::stopsAfterTheCurrentWord() {
    Words db(words(
        {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
    // Moving off the first record shows the export still starts at word 1.
    db.list.moveTo(3);
    ListExportResult result;
    // Stop is asked while the second word is written: it is finished.
    const QStringList lines =
        db.exportLines({QStringLiteral("WordNo Word")}, QStringLiteral("无"), &result, 2);
    QCOMPARE(lines, (QStringList{"1 a", "2 b"}));
    QCOMPARE(result.words, 2);
    QVERIFY(result.stopped);
    // The counter text is built from the word count alone.
    QCOMPARE(ExportCounterText(result.words), QStringLiteral("导出单词：2"));
    // The list did not move.
    QCOMPARE(db.list.recordNo(), 3);
}

// 5000 words in units of 100 give 50 headings of four lines each, so 5200 lines in all.
void TestListExport::largeListComesInLargePieces() {
    QList<Row> rows;
    for (int i = 0; i < 5000; ++i)
        rows.append({QStringLiteral("слово%1").arg(i, 4, 10, QLatin1Char('0'))});
    Words db(rows);
    int pieces = 0;
    QString text;
    const ListExportResult r =
        ExportCurrentList(db.list, {InitialExportPattern()},
                          *ExportUnits::fromItem(QStringLiteral("100")), [&](const QString& piece) {
                              ++pieces;
                              text += piece;
                          });
    QCOMPARE(r.words, 5000);
    // Fewer than six pieces show the text is handed over in large batches rather than one piece
    // per word.
    QVERIFY2(pieces <= 5, qPrintable(QString::number(pieces)));
    const QStringList lines = ExportTextLines(text);
    QCOMPARE(lines.size(), 5000 + 50 * 4);
    // Numbers are 1-based, so слово4999, the 5000th row, is numbered 5000.
    QCOMPARE(lines.last(), QStringLiteral("5000 слово4999 义"));
}

void TestListExport::recordingLists() {
    const QString longWord = QStringLiteral("достопримечательность"); // 21 letters
    Words db({{QStringLiteral("дом")},
              {QStringLiteral("кот (m)")},
              {QStringLiteral("мир"), QStringLiteral("义"), {}, {}, 0, QStringLiteral("s/peace")},
              {QStringLiteral("сад"), QStringLiteral("义"), {}, {}, 0, QStringLiteral("gone.mp3")},
              {longWord}});
    // кот by its key under its letter (the folder spelt in upper case); мир
    // by its stored name (the key file would not exist); сад's stored file
    // is missing, its key file is not.
    const QString cat = db.touch(QStringLiteral("Audio/К/кот.mp3"));
    const QString peace = db.touch(QStringLiteral("Audio/s/peace.mp3"));
    // The key file is spelt in upper case under a lower-case folder, yet сад is still found.
    const QString garden = db.touch(QStringLiteral("Audio/с/САД.mp3"));
    RecordingListSettings settings{db.state.JanWord.AudioDirectory, 0};

    QString text;
    auto append = [&](const QString& piece) { text += piece; };
    // Missing lists words with no recording found. Here that is only дом, because the long word is
    // counted but not shown, which gives a count of 2.
    ListExportResult r = ExportRecordingList(db.list, RecordingListKind::Missing, settings, append);
    // The long key is counted, not listed.
    QCOMPARE(ExportTextLines(text), QStringList{QStringLiteral("дом")});
    QCOMPARE(r.words, 2);
    QCOMPARE(RecordingCounterText(RecordingListKind::Missing, r.words),
             QStringLiteral("导出无语音单词：2"));

    text.clear();
    r = ExportRecordingList(db.list, RecordingListKind::Present, settings, append);
    // Present lines are the key word, a bar and the full path, and кот is listed without its
    // bracketed part.
    QCOMPARE(ExportTextLines(text),
             (QStringList{QStringLiteral("кот|") + cat, QStringLiteral("мир|") + peace,
                          QStringLiteral("сад|") + garden}));
    QCOMPARE(r.words, 3);
    QCOMPARE(RecordingCounterText(RecordingListKind::Present, r.words),
             QStringLiteral("导出有语音单词：3"));
}

// Each row gives a chosen name, a type number from 1 to 5 and the name expected back. Text and
// UTF-8 text add .txt, word list adds .wdl and web page adds .htm, where the rows show a suffix
// being added. An existing suffix is kept in any case, and type 4 is never changed.
void TestListExport::fileNames_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("expected");
    QTest::newRow("text") << "list" << 1 << "list.txt";
    QTest::newRow("text, upper case kept") << "list.TXT" << 1 << "list.TXT";
    QTest::newRow("text, inside the name") << "a.txt.bak" << 1 << "a.txt.bak";
    QTest::newRow("word list") << "a.txt" << 2 << "a.txt.wdl";
    QTest::newRow("word list kept") << "a.Wdl" << 2 << "a.Wdl";
    QTest::newRow("web page") << "a" << 3 << "a.htm";
    QTest::newRow("web page kept") << "a.HTM" << 3 << "a.HTM";
    QTest::newRow("any file") << "a" << 4 << "a";
    QTest::newRow("utf-8 text") << "a" << 5 << "a.txt";
}

void TestListExport::fileNames() {
    QFETCH(QString, chosen);
    QFETCH(int, type);
    QFETCH(QString, expected);
    QCOMPARE(ExportFileName(chosen, ExportFileType(type)), expected);
    // The dialog's item gives the same type.
    QCOMPARE(ExportFileTypeOfFilter(ExportSaveFilter().split(QStringLiteral(";;")).at(type - 1)),
             ExportFileType(type));
}

// Types 1 to 4 expect a byte order mark, UTF-16LE and CRLF line ends. Type 5 expects plain UTF-8
// with LF and no mark.
void TestListExport::fileBytes_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");
    const QString text = QStringLiteral("1 дом 房子\n\n\nUnit 1\n");
    const QString crlf = QStringLiteral("1 дом 房子\r\n\r\n\r\nUnit 1\r\n");
    for (int type = 1; type <= 4; ++type)
        QTest::addRow("type %d", type) << type << text << utf16le(crlf);
    QTest::newRow("utf-8") << 5 << text << QStringLiteral("1 дом 房子\n\n\nUnit 1\n").toUtf8();
    // A final line without its end is still written with one.
    QTest::newRow("last line without its end")
        << 1 << "a\nb" << utf16le(QStringLiteral("a\r\nb\r\n"));
    // An empty area still gets its byte order mark in UTF-16, but nothing at all in UTF-8.
    QTest::newRow("empty area") << 1 << "" << QByteArray("\xFF\xFE", 2);
    QTest::newRow("empty area, utf-8") << 5 << "" << QByteArray();
}

void TestListExport::fileBytes() {
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out"));
    QString error;
    QVERIFY(SaveExportFile(path, ExportTextLines(text), ExportFileType(type), &error));
    QCOMPARE(readAll(path), expected);
    // An existing file is replaced.
    QVERIFY(SaveExportFile(path, {QStringLiteral("x")}, ExportFileType(type), &error));
    // Saving x gives 2 bytes in UTF-8, the x plus LF. In UTF-16 it gives the 2-byte mark plus
    // three code units of x, CR and LF at 2 bytes each, 8 in all. Either way the old, larger
    // contents are truncated, not appended to.
    QCOMPARE(readAll(path).size(), type == 5 ? 2 : 2 + 6);
}

void TestListExport::failedWriteKeepsTheFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.txt"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old words");
    }
    QStringList lines;
    // 2000 lines are far beyond the 1024-byte limit set below.
    for (int i = 0; i < 2000; ++i)
        lines << QStringLiteral("%1 слово 词").arg(i);
    // A file size limit makes the write fail, even for root; the signal it
    // raises is ignored so that the write returns its error.
    rlimit before{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    small.rlim_cur = 1024;
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString error;
    const bool saved = SaveExportFile(path, lines, ExportFileType::Text, &error);
    // The limit and the signal handler are restored before any check, because a failing QVERIFY
    // returns at once and would leave the small limit in place for later tests.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);
    QVERIFY(!saved);
    // The error message has to name the file that could not be written.
    QVERIFY(error.contains(path));
    QCOMPARE(readAll(path), QByteArray("old words"));
    // Nothing else is left in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("list.txt")});

    // A folder that does not exist.
    QVERIFY(!SaveExportFile(dir.filePath(QStringLiteral("no/such/list.txt")), lines,
                            ExportFileType::Text, &error));
}

// Runs the tests without a GUI application. The moc include that follows is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestListExport)
#include "tst_listexport.moc"
