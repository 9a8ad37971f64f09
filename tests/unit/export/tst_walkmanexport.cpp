/*
 * Runs WalkmanExport end to end in a temporary data folder that init rebuilds before each test,
 * copying fixture recordings into the logo, pause and spelling-letter paths. Two CopyingSpeech
 * objects render words and meanings by copying a fixture recording. Each test adjusts m_options,
 * the entries and m_calls; run then builds an exporter over those members, which writes numbered
 * MP3 and LRC pairs next to the given name. Since every fixture lasts kPieceMs, expected durations
 * and lyric stamps are multiples of it.
 */
#include "export/WalkmanExport.h"
#include "fakes/FakePrompter.h"
#include "fakes/TestPaths.h"
#include "sound/Mp3Join.h"
#include "sound/SpeechServer.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kWord = QStringLiteral("mp3/vbr_16k_mono.mp3");    // 2088 ms after its Xing frame
const QString kPause = QStringLiteral("mp3/cbr32_16k_mono.mp3"); // 2088 ms
const QString kLogo = QStringLiteral("mp3/id3v1_cbr32_16k_mono.mp3"); // 2088 ms and a tag
// 2088 ms shows in a lyric as [00:02.08] and 4176 ms as [00:04.17]: hundredths are cut, not
// rounded.
const qint64 kPieceMs = 2088;

// Gives an empty array when the file cannot be opened, so the comparisons that use it fail.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QFile::copy does not overwrite, so an existing target is removed first; missing parent folders
// are created.
bool copyFixture(const QString& fixture, const QString& to) {
    QDir().mkpath(QFileInfo(to).path());
    QFile::remove(to);
    return QFile::copy(fixturePath(fixture), to);
}

// Renders every text as a copy of a fixture recording, and can fail.
class CopyingSpeech final : public SpeechServer {
public:
    explicit CopyingSpeech(QString fixture) : m_fixture(std::move(fixture)) {}
    int VoiceCount() const override { return 1; }
    QString VoiceName(int) const override { return QStringLiteral("cmn"); }
    void SelectVoice(int) override {}
    int selectedVoice() const override { return 0; }
    int FormatCount() const override { return 1; }
    void SelectFormat(int) override {}
    int selectedFormat() const override { return 0; }
    QString FormatName() const override { return QStringLiteral("32kBPS, 16kHz, Mono"); }
    void setVolume(int) override {}
    void setRate(int) override {}
    void setPitch(int) override {}
    int volume() const override { return 100; }
    int rate() const override { return 0; }
    int pitch() const override { return 0; }
    void Speak(const QString&) override {}
    void Stop() override { ++stops; }
    // When fail is set the text is not recorded and no file is written, so a test can see how the
    // exporter copes with an engine that throws.
    void SpeakToFile(const QString& text, const QString& path) override {
        if (fail)
            throw SpeechError(QStringLiteral("engine failed"));
        texts << text;
        copyFixture(m_fixture, path);
    }
    QStringList texts;
    bool fail = false;
    int stops = 0;

private:
    QString m_fixture;
};

// Word, sound key and folder key are all the word, so its recording is found at recording(word);
// the meaning keeps both sides of ‖ for the full-meaning option.
ExportEntry entry(const QString& word, const QString& meanings = QStringLiteral("房子‖house")) {
    ExportEntry e;
    e.word = word;
    e.soundKey = word;
    e.folderKey = word;
    e.meanings = meanings;
    return e;
}

// Returns an empty list unless the file starts with the UTF-16LE mark and ends with CRLF, so a
// wrong encoding or a missing final line ending fails the caller's comparison. The final CRLF is
// cut before splitting so no empty last line appears.
QStringList lrcLines(const QString& path) {
    const QByteArray bytes = readAll(path);
    if (!bytes.startsWith("\xFF\xFE"))
        return {};
    QString text = QStringDecoder(QStringDecoder::Utf16LE).decode(bytes.mid(2));
    if (!text.endsWith(QLatin1String("\r\n")))
        return {};
    text.chop(2);
    return text.split(QStringLiteral("\r\n"));
}

} // namespace

// The walkman export on a small data folder of real recordings: files and
// groups, lyric times against the recordings' own lengths, sources that
// cannot be joined, a stop and failures to write.
class TestWalkmanExport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void groupsAndClosingTag();
    void lyricTimes_data();
    void lyricTimes();
    void sourcesNotJoined();
    void onlyRecordedWords();
    void speechForWordsWithoutRecording();
    void nothingToExport();
    void stopInsideGroup();
    void outputCannotBeCreated();
    void diskFull();
    void ansiLyrics();

private:
    WalkmanOutcome run(const ExportList& entries, const QString& name = QStringLiteral("w.mp3"));
    // Recordings sit under WordAudio, in a folder named after the word's first character.
    QString recording(const QString& word) const {
        return m_dir->path() + QStringLiteral("/WordAudio/") + word.left(1) + QLatin1Char('/') +
               word + QStringLiteral(".mp3");
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    WalkmanOptions m_options;
    FakePrompter m_prompter;
    // Passed by reference to the exporter; a test stores false to make it stop.
    std::atomic<bool> m_keepRunning{false};
    std::unique_ptr<CopyingSpeech> m_word;
    std::unique_ptr<CopyingSpeech> m_meaning;
    WalkmanExport::Calls m_calls;
    QStringList m_skipped;
};

// Runs before each test, giving a fresh folder and options, new speech objects and cleared
// records, so nothing carries over between tests.
void TestWalkmanExport::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    const QString app = m_dir->path() + QLatin1Char('/');
    // Spelled as a Windows data folder may spell them.
    QVERIFY(copyFixture(kLogo, app + QStringLiteral("sound/Blank/Logo.mp3")));
    // blank0 to blank5 are pauses and the SpellF letters serve the spelled words; every copy lasts
    // 2088 ms.
    for (int i = 0; i <= 5; ++i)
        QVERIFY(copyFixture(kPause, app + QStringLiteral("sound/Blank/blank%1.mp3").arg(i)));
    for (const char* letter : {"d", "o", "m", "i", "j", "s"})
        QVERIFY(copyFixture(kPause, app + QStringLiteral("sound/SpellF/%1.mp3").arg(letter)));
    QVERIFY(copyFixture(kPause, app + QStringLiteral("sound/SpellF/ij.mp3")));
    m_options = WalkmanOptions();
    m_options.appDir = app;
    m_options.audioDirectory = app + QStringLiteral("WordAudio/");
    m_options.meanDirectory = app + QStringLiteral("WordMean/");
    m_options.pattern = QStringLiteral("A");
    m_options.groupSize = 10;
    m_options.header.languageName = QStringLiteral("俄语");
    m_prompter.messages.clear();
    m_word = std::make_unique<CopyingSpeech>(kPause);
    m_meaning = std::make_unique<CopyingSpeech>(kPause);
    m_skipped.clear();
    m_calls = WalkmanExport::Calls();
    // Every piece the exporter leaves out is recorded by its path.
    m_calls.pieceSkipped = [this](const QString& path, const QString&) { m_skipped << path; };
}

// A new exporter is built for each call over the current members and writes next to name inside
// the folder.
WalkmanOutcome TestWalkmanExport::run(const ExportList& entries, const QString& name) {
    WalkmanExport exporter(m_options, m_word.get(), m_meaning.get(), m_prompter, m_keepRunning);
    return exporter.run(entries, m_dir->filePath(name), m_calls);
}

void TestWalkmanExport::groupsAndClosingTag() {
    ExportList entries;
    // 25 words in groups of 10 give files of 10, 10 and 5 words, numbered w1 to w3 from w.mp3.
    for (int i = 0; i < 25; ++i) {
        entries << entry(QStringLiteral("w%1").arg(i));
        QVERIFY(copyFixture(kWord, recording(entries.last().word)));
    }
    const WalkmanOutcome out = run(entries);
    QCOMPARE(out.status, WalkmanOutcome::Completed);
    QCOMPARE(out.statusText, QStringLiteral(" MP3 随身听文件已经生成! "));
    QCOMPARE(out.groups.size(), 3);
    // kLogo ends in a 128-byte ID3v1 tag, so its last 128 bytes are that tag.
    const QByteArray tag = readAll(fixturePath(kLogo)).right(128);
    for (int g = 0; g < 3; ++g) {
        const ExportedGroup& group = out.groups.at(g);
        QCOMPARE(group.mp3, m_dir->filePath(QStringLiteral("w%1.mp3").arg(g + 1)));
        QCOMPARE(group.lrc, m_dir->filePath(QStringLiteral("w%1.lrc").arg(g + 1)));
        QCOMPARE(group.words, g < 2 ? 10 : 5);
        const QByteArray bytes = readAll(group.mp3);
        // Files that ended as planned close with the logo's tag; the last,
        // cut short by the list's end, does not.
        QCOMPARE(bytes.endsWith(tag), g < 2);
        // The file is one stream whose length is the lyric clock.
        const Mp3Piece whole = Mp3PieceFromBytes(bytes);
        QCOMPARE(whole.status, Mp3Piece::Ok);
        QCOMPARE(whole.audio.size(), bytes.size() - (g < 2 ? 128 : 0));
        QCOMPARE(qint64(whole.durationMs), group.ms);
        // The logo plus one piece per word: a ten-word file lasts 2088 × 11 = 22968 ms.
        QCOMPARE(group.ms, kPieceMs * (1 + group.words));
        const QStringList lines = lrcLines(group.lrc);
        QCOMPARE(lines.size(), group.lrcLines);
        // Nine lines precede the words: index 5 gives the totals, index 8 stamps the program at
        // zero, and index 9, the group's first word, follows the logo at 02.08.
        QCOMPARE(lines.size(), 9 + group.words);
        QCOMPARE(lines.at(5), QStringLiteral("[共25个单词，分 3 组]"));
        QCOMPARE(lines.at(8), QStringLiteral("[00:00.00]Quorvel 澜舟 V4.59"));
        QCOMPARE(lines.at(9), QStringLiteral("[00:02.08]w%1").arg(g * 10));
    }
}

// Each row's duration is kPieceMs times its piece count. A1C1 is logo, word, pause, meaning, pause
// = 5, and AC is 3. C.A with the full meaning has 4 pieces, so the word comes at 6264 ms,
// [00:06.26]. Lower-case a1c1 leaves only the logo and two pauses with no lyric lines, and B2
// writes dom spelled as one line over 5 pieces.
void TestWalkmanExport::lyricTimes_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("fullMeaning");
    QTest::addColumn<QStringList>("lines"); // after the program's line
    QTest::addColumn<qint64>("ms");
    // The logo, then the word: the meaning line shows as its pause begins.
    QTest::newRow("A1C1") << "A1C1" << false << QStringList{"[00:02.08]dom", "[00:04.17]房子"}
                          << kPieceMs * 5;
    QTest::newRow("AC") << "AC" << false << QStringList{"[00:02.08]dom", "[00:02.08]房子"}
                        << kPieceMs * 3;
    QTest::newRow("C.A") << "C.A" << true << QStringList{"[00:02.08]房子‖house", "[00:06.26]dom"}
                         << kPieceMs * 4;
    QTest::newRow("lower case: pauses only") << "a1c1" << false << QStringList{} << kPieceMs * 3;
    QTest::newRow("spelled") << "B2" << false << QStringList{"[00:02.08]d o m "} << kPieceMs * 5;
}

void TestWalkmanExport::lyricTimes() {
    QFETCH(QString, pattern);
    QFETCH(bool, fullMeaning);
    QFETCH(QStringList, lines);
    QFETCH(qint64, ms);
    m_options.pattern = pattern;
    m_options.fullMeaning = fullMeaning;
    QVERIFY(copyFixture(kWord, recording(QStringLiteral("dom"))));
    const WalkmanOutcome out = run({entry(QStringLiteral("dom"))});
    QCOMPARE(out.status, WalkmanOutcome::Completed);
    QCOMPARE(out.groups.size(), 1);
    QCOMPARE(out.groups.first().ms, ms);
    // mid(9) skips the nine header lines.
    QCOMPARE(lrcLines(out.groups.first().lrc).mid(9), lines);
    // The speech always gets the short meaning, and only for a "C".
    QCOMPARE(m_meaning->texts,
             pattern.contains(QLatin1Char('C')) ? QStringList{"房子"} : QStringList{});
    QVERIFY(m_skipped.isEmpty());
}

// The WAV is a RIFF header and 2000 bytes under a word's .mp3 name, and x64 is a 64 kbps, 32 kHz
// recording.
void TestWalkmanExport::sourcesNotJoined() {
    m_options.pattern = QStringLiteral("A");
    // A WAV under a word's name, a recording of another rate, a good one.
    QFile wav(recording(QStringLiteral("wav")));
    QDir().mkpath(QFileInfo(wav).path());
    QVERIFY(wav.open(QIODevice::WriteOnly));
    wav.write(QByteArray("RIFF\x10\x00\x00\x00WAVEfmt ", 16) + QByteArray(2000, '\x01'));
    wav.close();
    QVERIFY(
        copyFixture(QStringLiteral("mp3/cbr64_32k_mono.mp3"), recording(QStringLiteral("x64"))));
    QVERIFY(copyFixture(kWord, recording(QStringLiteral("ok"))));
    const WalkmanOutcome out = run(
        {entry(QStringLiteral("wav")), entry(QStringLiteral("x64")), entry(QStringLiteral("ok"))});
    QCOMPARE(out.status, WalkmanOutcome::Completed);
    // The WAV goes into notJoined and x64 into otherFormat, and each is reported once through
    // pieceSkipped.
    QCOMPARE(out.notJoined, QStringList{wav.fileName()});
    QCOMPARE(out.otherFormat, QStringList{recording(QStringLiteral("x64"))});
    QCOMPARE(m_skipped.size(), 2);
    // Each piece adds its own length to the clock: 29 frames of 1152 at 32 kHz.
    QCOMPARE(out.groups.first().ms, kPieceMs * 2 + 1044);
    // The WAV adds no time, so x64 also shows at 02.08; ok follows x64's 1044 ms, at 3132 ms =
    // [00:03.13], for 5220 ms in all.
    QCOMPARE(lrcLines(out.groups.first().lrc).mid(9),
             (QStringList{"[00:02.08]wav", "[00:02.08]x64", "[00:03.13]ok"}));
    QVERIFY(StatusWithCounts(out).contains(QStringLiteral("1 个语音文件不是 MP3")));
    QVERIFY(StatusWithCounts(out).contains(QStringLiteral("1 个语音文件格式不同")));
    // Nothing of the WAV is in the file.
    QVERIFY(!readAll(out.groups.first().mp3).contains("RIFF"));
}

// nope has no recording: it is still counted among the group's words but gets no lyric line, no
// time and no speech.
void TestWalkmanExport::onlyRecordedWords() {
    m_options.pattern = QStringLiteral("A1C1");
    QVERIFY(copyFixture(kWord, recording(QStringLiteral("dom"))));
    const WalkmanOutcome out = run({entry(QStringLiteral("nope")), entry(QStringLiteral("dom"))});
    QCOMPARE(out.groups.first().words, 2);
    // The word without a recording adds nothing, and nothing is rendered.
    QCOMPARE(lrcLines(out.groups.first().lrc).mid(9),
             (QStringList{"[00:02.08]dom", "[00:04.17]房子"}));
    QCOMPARE(m_word->texts, QStringList{});
    QCOMPARE(m_meaning->texts, QStringList{"房子"});
    // The meaning's rendering is not left behind.
    QVERIFY(QDir(m_dir->filePath(QStringLiteral("temp"))).isEmpty());
}

// With onlyRecorded off, a word without a recording is rendered by the word speech into ttsAudio
// and joined. The meaning engine's throw drops only the meaning's audio, yet its lyric line is
// still written at 04.17.
void TestWalkmanExport::speechForWordsWithoutRecording() {
    m_options.pattern = QStringLiteral("A1C1");
    m_options.onlyRecorded = false;
    m_meaning->fail = true; // a meaning the engine cannot say leaves the word going on
    const WalkmanOutcome out = run({entry(QStringLiteral("nope"))});
    QCOMPARE(out.status, WalkmanOutcome::Completed);
    QCOMPARE(m_word->texts, QStringList{"nope"});
    QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("ttsAudio/nope.mp3"))));
    // The logo, the word and the two pauses.
    QCOMPARE(out.groups.first().ms, kPieceMs * 4);
    QCOMPARE(lrcLines(out.groups.first().lrc).mid(9),
             (QStringList{"[00:02.08]nope", "[00:04.17]房子"}));
    // The speech file is there now: a second run does not render it again.
    m_meaning->fail = false;
    run({entry(QStringLiteral("nope"))});
    QCOMPARE(m_word->texts.size(), 1);
}

// An empty list writes no file and shows one prompt with this caption and text.
void TestWalkmanExport::nothingToExport() {
    const WalkmanOutcome out = run({});
    QCOMPARE(out.status, WalkmanOutcome::NothingToExport);
    QCOMPARE(m_prompter.messages.size(), 1);
    QCOMPARE(m_prompter.messages.first().caption, QStringLiteral("提示"));
    QCOMPARE(m_prompter.messages.first().text,
             QStringLiteral(" 没有真人语音单词可以导出，请重新选择！  "));
    QVERIFY(QDir(m_dir->path()).entryList({QStringLiteral("*.mp3")}).isEmpty());
}

// Eight words in groups of 5. Stopping during index 6 lets that word finish, so the second file
// holds words 5 and 6. It ends without the logo's tag, so its audio size equals the file size.
void TestWalkmanExport::stopInsideGroup() {
    ExportList entries;
    for (int i = 0; i < 8; ++i) {
        entries << entry(QStringLiteral("s%1").arg(i));
        QVERIFY(copyFixture(kWord, recording(entries.last().word)));
    }
    m_options.groupSize = 5;
    QList<int> seen;
    // Called with each word's index; no word after index 6 is started.
    m_calls.progress = [&](int i, const QString& status) {
        QCOMPARE(status, QStringLiteral("正在生成 MP3 随身听文件 ..."));
        seen << i;
        if (i == 6)
            m_keepRunning.store(false); // the word being done is finished
    };
    const WalkmanOutcome out = run(entries);
    QCOMPARE(out.status, WalkmanOutcome::Stopped);
    QCOMPARE(out.statusText, QStringLiteral(" 生成 MP3 随身听文件 时被用户中止."));
    QCOMPARE(seen, (QList<int>{0, 1, 2, 3, 4, 5, 6}));
    QCOMPARE(out.groups.size(), 2);
    const ExportedGroup& last = out.groups.last();
    QCOMPARE(last.words, 2);
    const QByteArray bytes = readAll(last.mp3);
    QCOMPARE(qint64(Mp3PieceFromBytes(bytes).durationMs), last.ms);
    QCOMPARE(Mp3PieceFromBytes(bytes).audio.size(), bytes.size());
    QCOMPARE(lrcLines(last.lrc).size(), 9 + 2);
}

void TestWalkmanExport::outputCannotBeCreated() {
    QVERIFY(copyFixture(kWord, recording(QStringLiteral("dom"))));
    // A plain file named file makes the folder file/ impossible to create.
    QFile blocker(m_dir->filePath(QStringLiteral("file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const WalkmanOutcome out = run({entry(QStringLiteral("dom"))}, QStringLiteral("file/w.mp3"));
    QCOMPARE(out.status, WalkmanOutcome::Failed);
    QVERIFY(out.groups.isEmpty());
    QCOMPARE(m_prompter.messages.size(), 1);
    QCOMPARE(m_prompter.messages.first().kind, QStringLiteral("error"));
    QVERIFY(
        m_prompter.messages.first().text.contains(m_dir->filePath(QStringLiteral("file/w.mp3"))));
    QVERIFY(!out.statusText.contains(QStringLiteral("已经生成")));
}

// Skipped where /dev/full does not exist.
void TestWalkmanExport::diskFull() {
    if (!QFileInfo(QStringLiteral("/dev/full")).exists())
        QSKIP("no /dev/full here");
    QVERIFY(copyFixture(kWord, recording(QStringLiteral("dom"))));
    // The first file is written where nothing fits.
    QVERIFY(QFile::link(QStringLiteral("/dev/full"), m_dir->filePath(QStringLiteral("w1.mp3"))));
    m_options.groupSize = 1;
    const WalkmanOutcome out = run({entry(QStringLiteral("dom")), entry(QStringLiteral("dom"))});
    QCOMPARE(out.status, WalkmanOutcome::Failed);
    QVERIFY(out.error.contains(m_dir->filePath(QStringLiteral("w1.mp3"))));
    QVERIFY(out.groups.isEmpty());
    // A failed group leaves neither its MP3 nor its LRC behind.
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("w1.mp3"))));
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("w1.lrc"))));
    // The run ended there.
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("w2.mp3"))));
}

// With unicodeLrc off the LRC has no UTF-16 mark. The ő, which the file's 8-bit text cannot hold,
// becomes ? and counts as one lossy line, and the meaning is written as the bytes checked last.
void TestWalkmanExport::ansiLyrics() {
    m_options.unicodeLrc = false;
    m_options.pattern = QStringLiteral("AC");
    const QString word = QStringLiteral("Győr");
    QVERIFY(copyFixture(kWord, recording(word)));
    const WalkmanOutcome out = run({entry(word, QStringLiteral("城市"))});
    QCOMPARE(out.lossyLrcLines, 1);
    QVERIFY(out.statusText.contains(QStringLiteral("1 行字幕")));
    const QByteArray bytes = readAll(out.groups.first().lrc);
    QVERIFY(!bytes.startsWith("\xFF\xFE"));
    QVERIFY(bytes.contains("[00:02.08]Gy?r\r\n"));
    QVERIFY(bytes.contains(QByteArray("[00:02.08]") + QByteArray("\xB3\xC7\xCA\xD0")));
}

QTEST_GUILESS_MAIN(TestWalkmanExport)
#include "tst_walkmanexport.moc"
