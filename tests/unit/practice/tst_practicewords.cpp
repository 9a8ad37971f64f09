/*
 * Checks with Qt Test the practice helpers that load the fixture's word list into parallel word
 * buffers, delete entries, find a word's sound file, store game settings, pick pictures and draw
 * seeded random numbers. Each word test builds a PracticeFixture over in-memory rows and calls
 * FillWordBuffers first, because DeletePracticeEntry and PracticeSoundPath work on the buffers and
 * on the PracticeRows ids that FillWordBuffers returns. The GameIni tests run in a temporary
 * folder. They write or read the settings file directly with IniFile and compare it with what
 * GameIni reads back. Messages go to a FakePrompter, whose recorded list the tests inspect.
 */
#include "PracticeFixture.h"
#include "common/RandomSource.h"
#include "learning/Levels.h"
#include "practice/GameIni.h"
#include "practice/GamePictures.h"
#include "practice/PracticeWords.h"
#include "settings/IniFile.h"

#include <QtTest>

class TestPracticeWords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fillTakesWordsWithMeanings();
    void fillFollowsTheListsOrderAndFilter();
    void japaneseFilesByReading();
    void deleteKeepsRowsParallel();
    void soundPath_data();
    void soundPath();
    void gameIniRoundTrip();
    void gameIniBadValuesReadAsDefaults();
    void gameIniOverridesAreNotWritten();
    void gameIniFailedSaveNamesTheFile();
    void pictures();
    void seededRandomRepeats();
};

// Eleven rows go in: eight numbered ones, one with a null meaning, one with a blank meaning and
// one padded row. Only the two rows without a meaning are dropped, which leaves 9 entries. Every
// buffer that is filled has that same length, so index i means the same word in each.
void TestPracticeWords::fillTakesWordsWithMeanings() {
    QList<PracticeFixture::Row> rows = PracticeFixture::numbered(8);
    rows.append({QStringLiteral("x1"), QVariant()});
    rows.append({QStringLiteral("x2"), QStringLiteral("  ")});
    // Each of the four fields is padded with blanks, and the word carries a bracketed note; the
    // checks below show that both are cut away.
    rows.append({QStringLiteral("  идти (пешком) "), QStringLiteral(" 走 "), QStringLiteral(" 2 "),
                 QStringLiteral(" a.mp3 ")});
    PracticeFixture f(rows);
    QCOMPARE(f.list.recordCount(), 11);
    // Moving the cursor and turning the scroll display on first lets the test see that filling
    // neither moves the list nor switches that flag off.
    f.list.moveTo(5);
    f.state.ScrollDisplayEnabled = true;
    const PracticeRows ids = FillWordBuffers(f.state, f.list, true);
    const WordBuffers& b = f.state.Buffers;
    QCOMPARE(ids.size(), 9);
    QCOMPARE(b.WordBuffer2.size(), 9);
    QCOMPARE(b.WordBuffer3.size(), 9);
    QCOMPARE(b.WordBuffer7.size(), 9);
    // The list did not move and the card stays tied to it.
    QCOMPARE(f.list.recordNo(), 5);
    QVERIFY(f.state.ScrollDisplayEnabled);
    // The entry is found by its trimmed word, not by position, so the check does not rely on where
    // the row lands.
    const int i = int(b.WordBuffer2.indexOf(QStringLiteral("идти")));
    QVERIFY(i >= 0);
    QCOMPARE(b.WordBuffer6.at(i), QStringLiteral("идти"));
    QCOMPARE(b.WordBuffer3.at(i), QStringLiteral("走"));
    QCOMPARE(b.WordBuffer4.at(i), QStringLiteral("a.mp3"));
    QCOMPARE(b.WordBuffer7.at(i), QStringLiteral("2"));
    // Ids follow the rows' order from 101, and the two skipped rows still count, so the eleventh
    // row gets 111.
    QCOMPARE(ids.wordId.at(i), 111);
    // Without phonetics the seventh buffer is left empty.
    FillWordBuffers(f.state, f.list, false);
    QCOMPARE(f.state.Buffers.WordBuffer2.size(), 9);
    QVERIFY(f.state.Buffers.WordBuffer7.isEmpty());
}

// Filling reads the list as it is sorted and filtered. Sorted by Word with false, w05 comes first.
// The level filter then keeps only the two rows set to level A, in that same order and with their
// ids.
void TestPracticeWords::fillFollowsTheListsOrderAndFilter() {
    QList<PracticeFixture::Row> rows = PracticeFixture::numbered(5);
    rows[1].level = QStringLiteral("A");
    rows[3].level = QStringLiteral("A");
    PracticeFixture f(rows);
    f.list.sortBy(QStringLiteral("Word"), false);
    FillWordBuffers(f.state, f.list, false);
    QCOMPARE(f.state.Buffers.WordBuffer2.join(u' '), QStringLiteral("w05 w04 w03 w02 w01"));
    f.list.setRowFilter(LevelFilterCondition(0));
    const PracticeRows ids = FillWordBuffers(f.state, f.list, false);
    QCOMPARE(f.state.Buffers.WordBuffer2.join(u' '), QStringLiteral("w04 w02"));
    QCOMPARE(ids.wordId, (QVector<qint64>{104, 102}));
}

// The sixth buffer, the word's file key, comes from the third field. がっこう(名) loses its bracketed
// note, a row with no reading falls back to the word itself, and ほん/ぼん has its slash turned into a
// blank.
void TestPracticeWords::japaneseFilesByReading() {
    PracticeFixture f(
        {{QStringLiteral("学校"), QStringLiteral("学校"), QStringLiteral("がっこう(名)")},
         {QStringLiteral("猫"), QStringLiteral("猫"), QVariant()},
         {QStringLiteral("本"), QStringLiteral("书"), QStringLiteral("ほん/ぼん")}},
        7);
    FillWordBuffers(f.state, f.list, true);
    const WordBuffers& b = f.state.Buffers;
    QHash<QString, QString> fileKey;
    for (int i = 0; i < b.WordBuffer2.size(); ++i)
        fileKey.insert(b.WordBuffer2.at(i), b.WordBuffer6.at(i));
    QCOMPARE(fileKey.value(QStringLiteral("学校")), QStringLiteral("がっこう"));
    QCOMPARE(fileKey.value(QStringLiteral("猫")), QStringLiteral("猫"));
    // A reading cannot add a folder of its own.
    QCOMPARE(fileKey.value(QStringLiteral("本")), QStringLiteral("ほん ぼん"));
}

// Index 1 removes w02 from every buffer and from the ids together. Indices 7 and -1 lie outside
// the four entries and change nothing, so the three entries left stay in step.
void TestPracticeWords::deleteKeepsRowsParallel() {
    PracticeFixture f(PracticeFixture::numbered(4));
    PracticeRows ids = FillWordBuffers(f.state, f.list, true);
    DeletePracticeEntry(f.state.Buffers, ids, 1);
    DeletePracticeEntry(f.state.Buffers, ids, 7);
    DeletePracticeEntry(f.state.Buffers, ids, -1);
    QCOMPARE(f.state.Buffers.WordBuffer2.join(u' '), QStringLiteral("w01 w03 w04"));
    QCOMPARE(f.state.Buffers.WordBuffer7.size(), 3);
    QCOMPARE(ids.wordId, (QVector<qint64>{101, 103, 104}));
}

// Each row gives the stored sound name of the single word "word", the files created under the app
// folder and the expected path relative to it. As the rows show, the lookup first tries the stored
// name under Audio, with .mp3 added and backslashes turned into slashes. Next it tries
// Audio/<first letter>/<word>.mp3, then ttsAudio/<word>.mp3, which is returned even when no file
// exists.
void TestPracticeWords::soundPath_data() {
    QTest::addColumn<QString>("wave");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("expected");
    const QStringList all = {QStringLiteral("Audio/rec/x.mp3"), QStringLiteral("Audio/w/word.mp3"),
                             QStringLiteral("ttsAudio/word.mp3")};
    QTest::newRow("stored name, extension added") << "rec/x" << all << "Audio/rec/x.mp3";
    QTest::newRow("stored name, backslashes") << "rec\\x.mp3" << all << "Audio/rec/x.mp3";
    QTest::newRow("stored name missing: folder of the key")
        << "rec/none" << all << "Audio/w/word.mp3";
    // Audio/x.mp3 exists, yet a stored name of one character is not used.
    QTest::newRow("one character names no file")
        << "x" << QStringList{QStringLiteral("Audio/x.mp3"), all.at(1)} << "Audio/w/word.mp3";
    // x.mp3 exists two folders above Audio, but a name that climbs out with .. is not followed,
    // and neither is the absolute name in the next row.
    QTest::newRow("never leaves the audio folder")
        << "../../x" << QStringList{QStringLiteral("x.mp3"), QStringLiteral("ttsAudio/word.mp3")}
        << "ttsAudio/word.mp3";
    QTest::newRow("absolute name")
        << "/etc/passwd" << QStringList{all.at(2)} << "ttsAudio/word.mp3";
    QTest::newRow("speech file") << "" << QStringList{all.at(2)} << "ttsAudio/word.mp3";
    // Matching ignores case and returns the name as it is spelt on disk.
    QTest::newRow("whatever the case")
        << "" << QStringList{QStringLiteral("TTSAUDIO/Word.MP3")} << "TTSAUDIO/Word.MP3";
    QTest::newRow("nothing: the speech file's path") << "" << QStringList{} << "ttsAudio/word.mp3";
}

// The files are created before the buffers are filled. The result is built on AppDir, and an index
// past the single entry gives an empty string.
void TestPracticeWords::soundPath() {
    QFETCH(QString, wave);
    QFETCH(QStringList, files);
    QFETCH(QString, expected);
    PracticeFixture f({{QStringLiteral("word"), QStringLiteral("词"), QVariant(), wave}});
    for (const QString& file : files)
        f.touch(file);
    FillWordBuffers(f.state, f.list, true);
    QCOMPARE(PracticeSoundPath(f.state, 0), f.state.AppDir + expected);
    QCOMPARE(PracticeSoundPath(f.state, 1), QString());
}

// With no settings file, both reads equal the default-constructed structs. After saving, a fresh
// GameIni reads back equal values. The raw file holds bools as 0 or 1 and colours as (r,g,b), in
// the sections TESTRun and PXRun, and a successful save shows no message.
void TestPracticeWords::gameIniRoundTrip() {
    QTemporaryDir dir;
    const QString appDir = dir.path() + QLatin1Char('/');
    FakePrompter prompter;
    GameIni ini(appDir);
    QCOMPARE(ini.readTestRun(), TestRunSettings());
    QCOMPARE(ini.readPxRun(), PxRunSettings());
    TestRunSettings t;
    t.DispStyle = 1;
    t.DispImage = false;
    t.DispPhoneticSymbol = true;
    t.WordFont = TextToFont(QStringLiteral("(134,楷体,20,1,2,3,-BI)"));
    t.MeanBackColor = rgbColor(1, 2, 3);
    PxRunSettings p;
    p.CheckBox1 = true;
    p.CheckBox2 = false;
    p.CheckBox6 = false;
    p.MeanFont = TextToFont(QStringLiteral("(0,Arial,9,0,0,0,-)"));
    QVERIFY(ini.saveTestRun(t, prompter));
    QVERIFY(ini.savePxRun(p, prompter));
    QVERIFY(prompter.messages.isEmpty());
    GameIni again(appDir);
    QCOMPARE(again.readTestRun(), t);
    QCOMPARE(again.readPxRun(), p);
    IniFile raw(ini.path());
    QCOMPARE(raw.readString(QStringLiteral("TESTRun"), QStringLiteral("DispImage"), {}),
             QStringLiteral("0"));
    QCOMPARE(raw.readString(QStringLiteral("TESTRun"), QStringLiteral("MeanBackColor"), {}),
             QStringLiteral("(1,2,3)"));
    QCOMPARE(raw.readString(QStringLiteral("PXRun"), QStringLiteral("CheckBox1"), {}),
             QStringLiteral("1"));
}

// Each bad value is checked against its default: DispStyle 7 reads as 0, yes is not a bool and
// reads as true, and an unbracketed font or a colour with a letter in it gives the default. An
// empty CheckBox2 reads as true. PlaySound 0 is a valid value and is kept.
void TestPracticeWords::gameIniBadValuesReadAsDefaults() {
    QTemporaryDir dir;
    const QString appDir = dir.path() + QLatin1Char('/');
    {
        // A differently spelled file name is the same file.
        IniFile raw(appDir + QStringLiteral("GAME.INI"));
        raw.writeStrings(QStringLiteral("TESTRun"),
                         {{QStringLiteral("DispStyle"), QStringLiteral("7")},
                          {QStringLiteral("DispImage"), QStringLiteral("yes")},
                          {QStringLiteral("PlaySound"), QStringLiteral("0")},
                          {QStringLiteral("WordFont"), QStringLiteral("Arial")},
                          {QStringLiteral("MeanBackColor"), QStringLiteral("(1,x,3)")}});
        raw.writeStrings(QStringLiteral("PXRun"),
                         {{QStringLiteral("CheckBox2"), QStringLiteral("")}});
    }
    // The writer's block has ended before GameIni is made, so every value has been written when it
    // reads the file.
    const GameIni ini(appDir);
    const TestRunSettings t = ini.readTestRun();
    const TestRunSettings d;
    QCOMPARE(t.DispStyle, 0);
    QCOMPARE(t.DispImage, true);
    QCOMPARE(t.PlaySound, false);
    QCOMPARE(t.WordFont, d.WordFont);
    QCOMPARE(t.MeanBackColor, d.MeanBackColor);
    QCOMPARE(ini.readPxRun().CheckBox2, true);
}

// Overrides change what is read, with the key matched whatever its case, in either section.
// Reading with overrides never creates the file on disk.
void TestPracticeWords::gameIniOverridesAreNotWritten() {
    QTemporaryDir dir;
    GameIni ini(dir.path() + QLatin1Char('/'));
    ini.setOverrides({{QStringLiteral("dispstyle"), QStringLiteral("1")},
                      {QStringLiteral("CheckBox4"), QStringLiteral("0")}});
    QCOMPARE(ini.readTestRun().DispStyle, 1);
    QCOMPARE(ini.readPxRun().CheckBox4, false);
    QVERIFY(!QFile::exists(ini.path()));
}

// A failed save returns false and shows exactly one error message, captioned 错误, whose text holds
// the full file path.
void TestPracticeWords::gameIniFailedSaveNamesTheFile() {
    QTemporaryDir dir;
    // A folder where the file should be: it cannot be written.
    QDir(dir.path()).mkdir(QStringLiteral("Game.ini"));
    GameIni ini(dir.path() + QLatin1Char('/'));
    FakePrompter prompter;
    QVERIFY(!ini.saveTestRun(TestRunSettings(), prompter));
    QCOMPARE(prompter.messages.size(), 1);
    QCOMPARE(prompter.messages.first().kind, QStringLiteral("error"));
    QCOMPARE(prompter.messages.first().caption, QStringLiteral("错误"));
    QVERIFY(prompter.messages.first().text.contains(ini.path()));
}

// GamePictures lists the pic1 files whose extension matches .jpg in any case and leaves out the
// .bmp and .txt files. With no pic1 folder it returns an empty list.
void TestPracticeWords::pictures() {
    QTemporaryDir dir;
    const QString appDir = dir.path() + QLatin1Char('/');
    QVERIFY(GamePictures(appDir, QStringLiteral(".jpg")).isEmpty());
    QDir(appDir).mkpath(QStringLiteral("pic1"));
    for (const char* name : {"Sky.JPG", "sea.Jpg", "card.bmp", "notes.txt"}) {
        QFile file(appDir + QStringLiteral("pic1/") + QLatin1String(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QStringList jpgs = GamePictures(appDir, QStringLiteral(".jpg"));
    QCOMPARE(jpgs.size(), 2);
    QVERIFY(jpgs.first().endsWith(QStringLiteral("pic1/Sky.JPG")));
    // ScriptedRandom records the bound of every draw in bounds.
    ScriptedRandom random({5, 5});
    // Among all but the last: only the first of two can be drawn.
    QCOMPARE(ChoosePicture(jpgs, random, true), jpgs.first());
    QCOMPARE(random.bounds, QList<int>{1});
    // Without the flag, the last picture can be drawn too.
    QCOMPARE(ChoosePicture(jpgs, random, false), jpgs.last());
    // A single picture is returned as is, and an empty list gives an empty string.
    QCOMPARE(ChoosePicture(jpgs.mid(0, 1), random, true), jpgs.first());
    QCOMPARE(ChoosePicture({}, random, true), QString());
}

// Two sources with the same seed give the same hundred values, each in 0..6, and a bound of 0
// returns 0.
void TestPracticeWords::seededRandomRepeats() {
    SeededRandom a(42);
    SeededRandom b(42);
    for (int i = 0; i < 100; ++i) {
        const int v = a.bounded(7);
        QCOMPARE(v, b.bounded(7));
        QVERIFY(v >= 0 && v < 7);
    }
    QCOMPARE(a.bounded(0), 0);
}

QTEST_GUILESS_MAIN(TestPracticeWords)
#include "tst_practicewords.moc"
