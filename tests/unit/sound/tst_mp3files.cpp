/*
 * Qt Test cases for the MP3 helpers built on MpegAudioReader: durations, info texts, folder scans
 * and joining recordings into one stream. Fixtures are read from the mp3 fixture folder, and
 * generated files and folders go under the test object's temporary directory. A FakePrompter
 * collects any message the helpers show, so tests can check that ordinary failures stay silent
 * while read errors are reported. Each data-driven slot pairs a _data table with a slot that
 * fetches its columns row by row.
 */
#include "sound/Mp3Info.h"
#include "sound/Mp3Join.h"
#include "sound/MpegAudioReader.h"

#include "fakes/FakePrompter.h"
#include "fakes/TestPaths.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Resolves a name inside the mp3 fixture folder without checking that the file exists, which the
// "missing" rows rely on.
QString mp3(const QString& name) {
    return fixturePath(QStringLiteral("mp3/") + name);
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    // qFatal aborts the whole test run, so a fixture that cannot be read stops every test instead
    // of failing one quietly.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    // Parent folders are made first so tests can write nested paths such as Sound/Blank/Blank0.mp3
    // directly.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A short write also counts as a failure, so no test goes on with a truncated file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

void copyFixture(const QString& name, const QString& to) {
    writeFile(to, readAll(mp3(name)));
}

// MPEG-2 Layer III, 32 kbit/s, 16 kHz, mono: 144-byte frames, 4 bytes a ms.
QByteArray mono32k16kFrames(int count) {
    // Only the first four bytes are a header, but the zero body still makes a full 144-byte frame
    // of that format.
    QByteArray frame(144, '\0');
    frame.replace(0, 4, QByteArray("\xFF\xF3\x48\xC4", 4));
    // For example, 10 frames give 1440 bytes, which is 360 ms at 4 bytes a ms.
    return frame.repeated(count);
}

// This is the short info that every 32 kbit/s, 16 kHz mono fixture here yields, and several tests
// compare against it.
const QString kMono32 = QStringLiteral("32kBPS, 16kHz, Mono");

} // namespace

class TestMp3Files : public QObject {
    Q_OBJECT

private slots:
    void durationMs_data();
    void durationMs();
    void durationRoundsHalfToEven();
    void readFailureIsShown();
    void infoText();
    void shortInfo_data();
    void shortInfo();
    void distinctInfos();
    void folderCounts();
    void spellLetters();
    void appendRecording_data();
    void appendRecording();
    void joinedRecordingsPlayInSequence();
    void appendWhole();
    void streamTimeMs_data();
    void streamTimeMs();

private:
    // The directory is removed with the test object, together with every file the slots write into
    // it.
    QTemporaryDir m_dir;
};

void TestMp3Files::durationMs_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("ms");
    // 8352 audio bytes at 32 kbit/s, whatever tags surround them.
    QTest::newRow("CBR") << mp3(QStringLiteral("cbr32_16k_mono.mp3")) << 2088;
    QTest::newRow("ID3v2") << mp3(QStringLiteral("id3v2_cbr32_16k_mono.mp3")) << 2088;
    QTest::newRow("ID3v1") << mp3(QStringLiteral("id3v1_cbr32_16k_mono.mp3")) << 2088;
    QTest::newRow("Lyrics3 v2") << mp3(QStringLiteral("lyrics3v2_cbr32_16k_mono.mp3")) << 2088;
    // 78 frames of 1152 samples at 44.1 kHz: 2037.55 ms.
    QTest::newRow("VBR") << mp3(QStringLiteral("vbr_44k_joint.mp3")) << 2038;
    // A file that is not audio, a missing file and a folder each give 0, and none of them shows a
    // message, unlike a failed read.
    QTest::newRow("text file") << mp3(QStringLiteral("notaudio.mp3")) << 0;
    QTest::newRow("missing") << mp3(QStringLiteral("missing.mp3")) << 0;
    QTest::newRow("folder") << fixturePath(QStringLiteral("mp3")) << 0;
    // Looked up whatever the case of the name.
    QTest::newRow("other case") << mp3(QStringLiteral("CBR32_16K_Mono.MP3")) << 2088;
}

void TestMp3Files::durationMs() {
    QFETCH(QString, path);
    QFETCH(int, ms);
    FakePrompter prompter;
    // The tagged rows all give 8352 / 4 = 2088, and the VBR row's 2037.55 rounds to 2038.
    QCOMPARE(Mp3DurationMs(path, prompter), ms);
    QVERIFY(prompter.messages.isEmpty());
}

void TestMp3Files::durationRoundsHalfToEven() {
    // Two bytes past whole frames make half milliseconds at 4 bytes a ms.
    const QString even = m_dir.filePath(QStringLiteral("half-even.mp3"));
    const QString odd = m_dir.filePath(QStringLiteral("half-odd.mp3"));
    writeFile(even, mono32k16kFrames(10) + QByteArray(2, '\0')); // 360.5 ms
    writeFile(odd, mono32k16kFrames(10) + QByteArray(6, '\0'));  // 361.5 ms
    FakePrompter prompter;
    // Rounding half to even takes 360.5 down to 360 but 361.5 up to 362, so this pair tells it
    // apart from rounding away from zero, which gives 361 for the first.
    QCOMPARE(Mp3DurationMs(even, prompter), 360);
    QCOMPARE(Mp3DurationMs(odd, prompter), 362);
    // The information box's "0" pattern rounds halves away from zero.
    QVERIFY(Mp3InfoText(even, prompter).contains(QStringLiteral("长度: 361 ms.")));
    QVERIFY(Mp3InfoText(odd, prompter).contains(QStringLiteral("长度: 362 ms.")));

    // A Xing header of 1000 frames at 44.1 kHz: 26122.449 ms.
    QByteArray first(417, '\0');
    first.replace(0, 4, QByteArray("\xFF\xFB\x90\x00", 4));
    // The copy is taken before the Xing bytes go in, so the 999 frames that follow hold only a
    // header and zeros.
    QByteArray next = first;
    first.replace(36, 16, QByteArray("Xing\0\0\0\x0F\0\0\x03\xE8\0\x06\x5C\xE8", 16));
    const QString xing = m_dir.filePath(QStringLiteral("xing.mp3"));
    writeFile(xing, first + next.repeated(999));
    // The frame count in the Xing header decides the duration: the 417000 bytes at 128 kbit/s
    // would give 26062.5 ms instead.
    QCOMPARE(Mp3DurationMs(xing, prompter), 26122);
    // The info text marks the stream VBR and shows 128 kbit/s for it.
    QVERIFY(Mp3InfoText(xing, prompter).contains(QStringLiteral("比特: VBR 128 kbit/s")));
    QVERIFY(prompter.messages.isEmpty());
}

void TestMp3Files::readFailureIsShown() {
    // A file that opens but cannot be read: the kernel refuses reads at the
    // start of a process's own memory map.
    const QString unreadable = QStringLiteral("/proc/self/mem");
    // Systems without this file skip the test.
    if (!QFile::exists(unreadable))
        QSKIP("needs a file that opens but fails to read");
    FakePrompter prompter;
    QCOMPARE(Mp3DurationMs(unreadable, prompter), 0);
    QCOMPARE(Mp3InfoText(unreadable, prompter), QString());
    // Each of the two calls reports the failure once and returns the same empty result that a
    // missing file gives.
    QCOMPARE(prompter.messages.size(), 2);
    // The message is the path followed by a fixed text and trailing spaces.
    QCOMPARE(prompter.messages.at(0).kind, QStringLiteral("error"));
    QCOMPARE(prompter.messages.at(0).text,
             unreadable + QStringLiteral(" 文件不存在或格式错误!   "));
}

void TestMp3Files::infoText() {
    FakePrompter prompter;
    const QString path = mp3(QStringLiteral("id3v1_cbr32_16k_mono.mp3"));
    // The info text is a list separated by \r, its size of 8480 is the 8352 audio bytes plus the
    // 128-byte ID3v1 tag, and the file name is followed by five spaces.
    QCOMPARE(Mp3InfoText(path, prompter), QStringLiteral("编码: MPEG 2 Layer III\r"
                                                         "比特: CBR 32 kbit/s\r"
                                                         "频率: 16kHz\r"
                                                         "声道: Mono\r"
                                                         "长度: 2088 ms.\r"
                                                         "大小: 8480 bytes\r"
                                                         "文件名: ") +
                                              path + QStringLiteral("     "));
    // 22050 Hz is cut to 22kHz here (and rounded in the short info).
    QVERIFY(Mp3InfoText(mp3(QStringLiteral("vbr_22k_stereo.mp3")), prompter)
                .startsWith(QStringLiteral("编码: MPEG 2 Layer III\r比特: VBR 67 kbit/s\r频率: "
                                           "22kHz\r声道: Stereo\r长度: 2064 ms.\r")));
    // A file with no frame gives an empty text and, as checked next, no message.
    QCOMPARE(Mp3InfoText(mp3(QStringLiteral("notaudio.mp3")), prompter), QString());
    QVERIFY(prompter.messages.isEmpty());
}

void TestMp3Files::shortInfo_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("info");
    QTest::newRow("pause format") << "cbr32_16k_mono.mp3" << kMono32;
    // Rates are shown in whole kHz, so 44.1 becomes 44 and 22.05 becomes 22.
    QTest::newRow("44.1 kHz") << "cbr128_44k_joint.mp3"
                              << "128kBPS, 44kHz, Joint Stereo";
    QTest::newRow("22.05 kHz") << "cbr64_22k_stereo.mp3"
                               << "64kBPS, 22kHz, Stereo";
    QTest::newRow("11.025 kHz") << "cbr24_11k_joint.mp3"
                                << "24kBPS, 11kHz, Joint Stereo";
    QTest::newRow("dual channel") << "cbr48_24k_dual.mp3"
                                  << "48kBPS, 24kHz, Dual Channel";
    // A VBR file also shows a single bit rate, and the short form carries no VBR mark.
    QTest::newRow("VBR") << "vbr_16k_mono.mp3"
                         << "26kBPS, 16kHz, Mono";
    // A file with no frame gives an empty short info, not a placeholder.
    QTest::newRow("not audio") << "notaudio.mp3"
                               << "";
}

void TestMp3Files::shortInfo() {
    QFETCH(QString, file);
    QFETCH(QString, info);
    QCOMPARE(Mp3ShortInfo(mp3(file)), info);
}

void TestMp3Files::distinctInfos() {
    // A pause folder of one format gives its info once.
    const QString appDir = m_dir.filePath(QStringLiteral("app")) + QLatin1Char('/');
    // These are six files, Blank0 to Blank5, and with n = 5 all six are read; they share one
    // format, so its info appears once.
    for (int i = 0; i <= 5; ++i)
        copyFixture(QStringLiteral("cbr32_16k_mono.mp3"),
                    appDir + QStringLiteral("Sound/Blank/Blank%1.mp3").arg(i));
    QCOMPARE(DistinctMp3Infos(appDir + QStringLiteral("Sound/Blank/"), 5), kMono32);
    // The lower-case path finds the same folder, so the lookup ignores case.
    QCOMPARE(DistinctMp3Infos(appDir + QStringLiteral("sound/blank/"), 5), kMono32);

    // Name order; only the first n + 1 files; a file without info adds nothing.
    const QString mixed = m_dir.filePath(QStringLiteral("mixed")) + QLatin1Char('/');
    copyFixture(QStringLiteral("cbr32_16k_mono.mp3"), mixed + QStringLiteral("a.mp3"));
    copyFixture(QStringLiteral("notaudio.mp3"), mixed + QStringLiteral("B.mp3"));
    copyFixture(QStringLiteral("cbr128_44k_joint.mp3"), mixed + QStringLiteral("c.MP3"));
    copyFixture(QStringLiteral("id3v1_cbr32_16k_mono.mp3"), mixed + QStringLiteral("d.mp3"));
    copyFixture(QStringLiteral("cbr64_22k_stereo.mp3"), mixed + QStringLiteral("e.mp3"));
    copyFixture(QStringLiteral("cbr8_8k_mono.mp3"), mixed + QStringLiteral("f.wav"));
    // Sorted ignoring case, the files are a, B, c, d, e. With n = 3 the files a to d are read: B
    // adds nothing and d repeats a's format, which leaves two infos joined by '-'.
    QCOMPARE(DistinctMp3Infos(mixed, 3), kMono32 + QStringLiteral("-128kBPS, 44kHz, Joint Stereo"));
    // With n = 10 all five .mp3 files count, c.MP3 included, while f.wav is left out even though
    // it holds audio.
    QCOMPARE(DistinctMp3Infos(mixed, 10), kMono32 + QStringLiteral("-128kBPS, 44kHz, Joint Stereo"
                                                                   "-64kBPS, 22kHz, Stereo"));
    // Only a is read, which shows that B does not sort before it despite its capital letter.
    QCOMPARE(DistinctMp3Infos(mixed, 0), kMono32);
    // A missing folder gives an empty text.
    QCOMPARE(DistinctMp3Infos(m_dir.filePath(QStringLiteral("none/")), 5), QString());
}

void TestMp3Files::folderCounts() {
    const QString appDir = m_dir.filePath(QStringLiteral("counts")) + QLatin1Char('/');
    const QString blank = appDir + QStringLiteral("sound/BLANK/");
    // Blank0 to Blank4 and blank5.MP3 make six blank files, while Logo.mp3, blank.txt and the
    // folder blank9.mp3 are not blanks.
    for (int i = 0; i <= 4; ++i)
        copyFixture(QStringLiteral("cbr8_8k_mono.mp3"),
                    blank + QStringLiteral("Blank%1.mp3").arg(i));
    copyFixture(QStringLiteral("cbr8_8k_mono.mp3"), blank + QStringLiteral("blank5.MP3"));
    copyFixture(QStringLiteral("cbr8_8k_mono.mp3"), blank + QStringLiteral("Logo.mp3"));
    writeFile(blank + QStringLiteral("blank.txt"), "x");
    QDir().mkpath(blank + QStringLiteral("blank9.mp3")); // a folder, not a file
    // CountBlankFiles finds sound/BLANK from the application folder whatever the case of its name.
    QCOMPARE(CountBlankFiles(appDir), 6);
    // The count is seven, the six blanks plus Logo.mp3, while the .txt file and the folder are
    // left out.
    QCOMPARE(CountMp3Files(appDir + QStringLiteral("Sound/Blank")), 7);
    // A folder that does not exist counts 0.
    QCOMPARE(CountMp3Files(appDir + QStringLiteral("Sound/SpellM")), 0);
    QCOMPARE(CountBlankFiles(m_dir.filePath(QStringLiteral("nowhere/"))), 0);
}

void TestMp3Files::spellLetters() {
    const QString folder = m_dir.filePath(QStringLiteral("SpellF"));
    for (const char* name : {"b.mp3", "A.mp3", "ij.mp3", "CH.MP3", "ab.mp3", "z.wav", "c.mp3.txt"})
        writeFile(folder + QLatin1Char('/') + QLatin1String(name), "x");
    // Only the file names matter here, since each file holds just "x".
    QCOMPARE(SpellLetters(folder), QStringLiteral("ab@@"));
    // The folder is also found by its lower-case name.
    QCOMPARE(SpellLetters(m_dir.filePath(QStringLiteral("spellf"))), QStringLiteral("ab@@"));
}

void TestMp3Files::appendRecording_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("dropped");
    // The dropped count is what AppendRecording leaves off the end of the source.
    QTest::newRow("ID3v1 tag dropped") << "id3v1_cbr32_16k_mono.mp3" << 128;
    // The Lyrics3 block before the ID3v1 tag is copied, and only the 128-byte tag is dropped.
    QTest::newRow("Lyrics3 before the tag kept") << "lyrics3v2_cbr32_16k_mono.mp3" << 128;
    // Without a tag the last 128 bytes are audio and stay.
    QTest::newRow("untagged kept whole") << "cbr32_16k_mono.mp3" << 0;
    // An ID3v2 tag at the start is copied along with the audio.
    QTest::newRow("ID3v2 kept") << "id3v2_cbr32_16k_mono.mp3" << 0;
}

void TestMp3Files::appendRecording() {
    QFETCH(QString, file);
    QFETCH(int, dropped);
    const QByteArray source = readAll(mp3(file));
    QBuffer output;
    output.open(QIODevice::WriteOnly);
    // A prefix already in the output shows that the recording is appended after it, not written
    // over it.
    output.write("head");
    QCOMPARE(AppendRecording(output, mp3(file)), qint64(source.size() - dropped));
    QCOMPARE(output.data(), QByteArray("head") + source.left(source.size() - dropped));
    // A missing file writes nothing and returns 0, so the size stays at 4 plus the first copy.
    QCOMPARE(AppendRecording(output, mp3(QStringLiteral("missing.mp3"))), qint64(0));
    QCOMPARE(output.size(), qint64(4 + source.size() - dropped));
}

void TestMp3Files::joinedRecordingsPlayInSequence() {
    // A logo with its tag, two recordings, the logo's tag to close: the
    // result is one stream whose playing time is the sum of the pieces'.
    const QString logo = mp3(QStringLiteral("id3v1_cbr32_16k_mono.mp3"));
    const QString joined = m_dir.filePath(QStringLiteral("joined.mp3"));
    QFile output(joined);
    QVERIFY(output.open(QIODevice::WriteOnly));
    // The logo's ID3v1 tag is left off here and written back at the very end.
    QVERIFY(AppendRecording(output, logo) > 0);
    QVERIFY(AppendRecording(output, mp3(QStringLiteral("lyrics3v1_cbr32_16k_mono.mp3"))) > 0);
    // StreamTimeMs of these 16735 bytes gives 4184, rounded from 4183.75.
    const qint64 wordStart = output.size(); // 8352 + 8352 + 31 bytes of Lyrics3
    QVERIFY(AppendRecording(output, mp3(QStringLiteral("cbr32_16k_mono.mp3"))) > 0);
    QCOMPARE(StreamTimeMs(wordStart), 4184);
    // The last 128 bytes of the logo are its ID3v1 tag, so the joined file ends in a tag again.
    QCOMPARE(output.write(readAll(logo).right(128)), qint64(128));
    output.close();

    FakePrompter prompter;
    MpegAudioReader reader;
    QVERIFY(reader.ReadFromFile(joined));
    QVERIFY(reader.HasId3v1());
    QCOMPARE(reader.Lyrics3Size(), qint64(0));       // the Lyrics3 tag is inside now
    // The 31 Lyrics3 bytes between the frames count as audio here.
    QCOMPARE(Mp3DurationMs(joined, prompter), 6272); // (3 * 8352 + 31) / 4 = 6271.75
    QCOMPARE(Mp3ShortInfo(joined), kMono32);
}

void TestMp3Files::appendWhole() {
    const QString path = mp3(QStringLiteral("cbr8_8k_mono.mp3"));
    QFile pause(path);
    QVERIFY(pause.open(QIODevice::ReadOnly));
    // The file is left at offset 1000 on purpose.
    QVERIFY(pause.seek(1000)); // an opened cache file, read before
    QBuffer output;
    output.open(QIODevice::WriteOnly);
    // Both copies return the full size and the output holds the file twice, so AppendWhole copies
    // from the start whatever the current position.
    QCOMPARE(AppendWhole(output, pause), pause.size());
    QCOMPARE(AppendWhole(output, pause), pause.size());
    QCOMPARE(output.data(), readAll(path).repeated(2));
}

void TestMp3Files::streamTimeMs_data() {
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<qint64>("ms");
    QTest::newRow("start") << qint64(0) << qint64(0);
    // Three bytes are under one ms, so they give 0.
    QTest::newRow("three bytes") << qint64(3) << qint64(0);
    QTest::newRow("one second") << qint64(4000) << qint64(1000);
    // The expected values run a little above bytes / 4 as the byte count grows: 40000 bytes give
    // 10001, not 10000.
    QTest::newRow("ten seconds") << qint64(40000) << qint64(10001);
    QTest::newRow("an hour") << qint64(14400000) << qint64(3600558);
    // Four billion bytes exceed the range of a signed 32-bit int, and the result must still match
    // exactly.
    QTest::newRow("past 2 GB") << qint64(4000000000) << qint64(1000155011);
}

void TestMp3Files::streamTimeMs() {
    QFETCH(qint64, bytes);
    QFETCH(qint64, ms);
    QCOMPARE(StreamTimeMs(bytes), ms);
}

QTEST_GUILESS_MAIN(TestMp3Files)
#include "tst_mp3files.moc"
