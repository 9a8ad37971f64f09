/*
 * Checks the walkman export's pure rules with table-driven Qt tests. Each *_data function fills a
 * table, and its partner function reads the rows back with QFETCH and compares them with the
 * rule's result. The rules covered are group counting and its summary line, numbered group file
 * names, preset play patterns, spelled letters, the lyric header, lesson indexes and file names,
 * and reading a lesson title file. Only header builds its case inline. The title-file test writes
 * real bytes to a temporary folder, so it also covers how the reader detects each of four
 * encodings.
 */
#include "common/Gbk.h"
#include "export/LessonExport.h"
#include "export/WalkmanRules.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The walkman export's rules as tables: group counts and file names, preset
// patterns, spelled letters, the lyric header, lesson names and titles.
class TestWalkmanRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void groups_data();
    void groups();
    void names_data();
    void names();
    void presets_data();
    void presets();
    void spelling_data();
    void spelling();
    void header();
    void lessonNames_data();
    void lessonNames();
    void titlesFiles_data();
    void titlesFiles();
};

void TestWalkmanRules::groups_data() {
    QTest::addColumn<int>("words");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("summary");
    // The count rounds up: 25 words in files of 10 are 10, 10 and 5, so 3 groups, and the summary
    // line repeats both numbers.
    QTest::newRow("25 by 10") << 25 << 10 << 3 << "共25个单词，分 3 组";
    QTest::newRow("fewer than a file") << 7 << 50 << 1 << "共7个单词，分 1 组";
    QTest::newRow("exactly one file") << 50 << 50 << 1 << "共50个单词，分 1 组";
    // One word over: a file of its own, not a number shared with the first.
    QTest::newRow("2001 by 2000") << 2001 << 2000 << 2 << "共2001个单词，分 2 组";
    QTest::newRow("one a file") << 5 << 1 << 5 << "共5个单词，分 5 组";
    // An empty list still yields one group, not zero.
    QTest::newRow("empty") << 0 << 50 << 1 << "共0个单词，分 1 组";
    QTest::newRow("demo lesson") << 18 << 10 << 2 << "共18个单词，分 2 组";
}

void TestWalkmanRules::groups() {
    QFETCH(int, words);
    QFETCH(int, size);
    QFETCH(int, count);
    QFETCH(QString, summary);
    QCOMPARE(GroupCount(words, size), count);
    QCOMPARE(GroupSummary(words, size), summary);
}

void TestWalkmanRules::names_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("mp3");
    QTest::addColumn<QString>("lrc");
    // A single group keeps the output name unnumbered.
    QTest::newRow("one group") << "d/walk.mp3" << 1 << 1 << "d/walk.mp3"
                               << "d/walk.lrc";
    QTest::newRow("3 groups") << "d/walk.mp3" << 3 << 2 << "d/walk2.mp3"
                              << "d/walk2.lrc";
    // The group number is zero-padded: with 12 groups, group 1 becomes 01; with 999 groups, group
    // 7 becomes 007; with 1000 groups the table expects five digits, 00012.
    QTest::newRow("12 groups") << "walk.mp3" << 12 << 1 << "walk01.mp3"
                               << "walk01.lrc";
    QTest::newRow("999 groups") << "walk.mp3" << 999 << 7 << "walk007.mp3"
                                << "walk007.lrc";
    QTest::newRow("1000 groups") << "walk.mp3" << 1000 << 12 << "walk00012.mp3"
                                 << "walk00012.lrc";
    // The extension is matched regardless of case and written back in lower case.
    QTest::newRow("upper case") << "WALK.MP3" << 2 << 1 << "WALK1.mp3"
                                << "WALK1.lrc";
    // A name without the extension gets it: the lyric file never takes the
    // MP3 file's name.
    QTest::newRow("no extension") << "d/walk" << 1 << 1 << "d/walk.mp3"
                                  << "d/walk.lrc";
    // An unrecognised extension stays part of the base name, and the number and .mp3 follow it.
    QTest::newRow("other extension") << "d/walk.txt" << 2 << 2 << "d/walk.txt2.mp3"
                                     << "d/walk.txt2.lrc";
    // Only the file's own extension is numbered.
    QTest::newRow("folder x.mp3") << "x.mp3/walk.mp3" << 2 << 1 << "x.mp3/walk1.mp3"
                                  << "x.mp3/walk1.lrc";
}

void TestWalkmanRules::names() {
    QFETCH(QString, output);
    QFETCH(int, count);
    QFETCH(int, number);
    QFETCH(QString, mp3);
    QFETCH(QString, lrc);
    const GroupFileNames names = GroupFiles(output, count, number);
    QCOMPARE(names.mp3, mp3);
    QCOMPARE(names.lrc, lrc);
}

void TestWalkmanRules::presets_data() {
    QTest::addColumn<QString>("preset");
    QTest::addColumn<bool>("pauses");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("pattern");
    // Pieces map to letters in the order chosen: 单词 is A, 拼读 B and 解释 C. With pauses on, each
    // letter is followed by the pause in seconds, so the default gives A1C1.
    QTest::newRow("default") << "单词-解释" << true << 1 << "A1C1";
    QTest::newRow("four pieces") << "单词-拼读-单词-解释" << true << 1 << "A1B1A1C1";
    QTest::newRow("3 seconds") << "解释-拼读-单词" << true << 3 << "C3B3A3";
    // Without pauses the seconds are dropped, leaving only the letters.
    QTest::newRow("no pauses") << "单词-拼读-解释" << false << 2 << "ABC";
    QTest::newRow("typed") << "单词" << true << 5 << "A5";
    // These list checks sit in the data function, so they run once rather than once per row; the
    // default preset is the third of five items.
    QCOMPARE(PresetPatternItems().size(), 5);
    QCOMPARE(PresetPatternItems().at(2), QStringLiteral("单词-解释"));
}

void TestWalkmanRules::presets() {
    QFETCH(QString, preset);
    QFETCH(bool, pauses);
    QFETCH(int, seconds);
    QFETCH(QString, pattern);
    QCOMPARE(PresetPattern(preset, pauses, seconds), pattern);
}

void TestWalkmanRules::spelling_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("letters");
    QTest::newRow("Russian") << "дом" << 0 << QStringList{"д", "о", "м"};
    // Language 8 takes ij as one letter in either case, and language 10 takes ch; under the other
    // number each pair splits into single letters.
    QTest::newRow("Dutch ij") << "ijs" << 8 << QStringList{"ij", "s"};
    QTest::newRow("Dutch IJ") << "IJsland" << 8 << QStringList{"IJ", "s", "l", "a", "n", "d"};
    QTest::newRow("Czech ch") << "chata" << 10 << QStringList{"ch", "a", "t", "a"};
    QTest::newRow("ch outside Czech") << "chat" << 8 << QStringList{"c", "h", "a", "t"};
    QTest::newRow("ij outside Dutch") << "ij" << 10 << QStringList{"i", "j"};
}

void TestWalkmanRules::spelling() {
    QFETCH(QString, key);
    QFETCH(int, language);
    QFETCH(QStringList, letters);
    QCOMPARE(SpellingLetters(key, language), letters);
}

void TestWalkmanRules::header() {
    LrcHeaderInfo info;
    info.languageName = QStringLiteral("俄语");
    info.listName = QStringLiteral("俄语四级");
    info.userName = QStringLiteral("wang");
    info.voiceName = QStringLiteral("cmn");
    // 25 words in groups of 10 feed the summary line, matching the groups table.
    info.summary = GroupSummary(25, 10);
    info.now = QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9));
    // Eight lines in order: the title joins the language and list names with no space, and the
    // album prefixes the voice name. The second by line carries the time with unpadded month, day
    // and hour. Then come the bracketed summary, a fixed offset and a closing empty line.
    const QStringList expected{
        QStringLiteral("[ti: 俄语俄语四级]"),     QStringLiteral("[ar: wang]"),
        QStringLiteral("[al: 中文语音cmn]"),      QStringLiteral("[by: 俄语澜舟]"),
        QStringLiteral("[by: 2024/3/5 7:08:09]"), QStringLiteral("[共25个单词，分 3 组]"),
        QStringLiteral("[offset:0010]"),          QString()};
    QCOMPARE(LrcHeader(info), expected);
    info.userName.clear();
    // A blank user still produces the tag, with nothing after the space.
    QCOMPARE(LrcHeader(info).at(1), QStringLiteral("[ar: ]"));
    QCOMPARE(LrcProgramLine(), QStringLiteral("Quorvel 澜舟 V4.59"));
}

void TestWalkmanRules::lessonNames_data() {
    QTest::addColumn<int>("batch");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    // Lessons come in batches of 20, so batch 2, lesson 3 is index 23. A title that exists is used
    // as the file name.
    QTest::newRow("first") << 1 << 1 << 1 << "F/001.人称.mp3";
    // Index 23 has no title in the list, so the zero-padded number alone names the file.
    QTest::newRow("batch 2, third") << 2 << 3 << 23 << "F/023.mp3";
    QTest::newRow("last of batch 1") << 1 << 20 << 20 << "F/020.mp3";
    // A title that would reach into another folder stays in the folder.
    QTest::newRow("unsafe title") << 1 << 2 << 2 << "F/002 a b.mp3";
    // A title of only spaces counts as blank and falls back to the number.
    QTest::newRow("blank title") << 1 << 3 << 3 << "F/003.mp3";
}

void TestWalkmanRules::lessonNames() {
    QFETCH(int, batch);
    QFETCH(int, n);
    QFETCH(int, index);
    QFETCH(QString, name);
    // Element 0 is empty so that the list is indexed from 1, as lesson indexes are; slashes of
    // both kinds in a title become spaces.
    const QStringList titles{QString(), QStringLiteral("001.人称"), QStringLiteral("002/a\\b"),
                             QStringLiteral("   ")};
    QCOMPARE(LessonIndex(batch, n), index);
    QCOMPARE(LessonOutputName(QStringLiteral("F"), titles, index), name);
    // The folder name keeps its trailing slash unchanged.
    QCOMPARE(LessonFolder(QStringLiteral("F/")), QStringLiteral("F/"));
}

void TestWalkmanRules::titlesFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    // The text starts with an empty line and mixes CRLF with a bare LF, so the reader must handle
    // both endings.
    const QString text = QStringLiteral("\r\n001.人称\r\n002.家庭\n003.认识，相识\r\n");
    // Both UTF-16 forms are built by hand: a byte order mark, then each UTF-16 unit split into its
    // low and high bytes in that form's order.
    QByteArray le("\xFF\xFE", 2), be("\xFE\xFF", 2);
    for (const QChar c : text) {
        le += char(c.unicode() & 0xFF);
        le += char(c.unicode() >> 8);
        be += char(c.unicode() >> 8);
        be += char(c.unicode() & 0xFF);
    }
    // With no byte order mark, the reader has to decode the bytes as GBK.
    QTest::newRow("GBK") << gbk::encode(text);
    QTest::newRow("UTF-8 mark") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    QTest::newRow("UTF-16LE") << le;
    QTest::newRow("UTF-16BE") << be;
}

void TestWalkmanRules::titlesFiles() {
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("t.txt")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    const QStringList titles = ReadLessonTitles(f.fileName());
    // The leading empty line survives as element 0, keeping titles aligned with lesson numbers,
    // while the trailing line break adds no element.
    QCOMPARE(titles, (QStringList{QString(), QStringLiteral("001.人称"), QStringLiteral("002.家庭"),
                                  QStringLiteral("003.认识，相识")}));
    // A file that cannot be opened gives an empty list rather than an error.
    QVERIFY(ReadLessonTitles(dir.filePath(QStringLiteral("missing.txt"))).isEmpty());
}

QTEST_GUILESS_MAIN(TestWalkmanRules)
#include "tst_walkmanrules.moc"
