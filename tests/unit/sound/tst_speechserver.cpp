/*
 * Tests the espeak-based speech server and its MP3 path. They cover how user settings map to
 * engine values, the voice list, the frame layout and ID3v1 tag of written files, and silence
 * encoding. They also cover whether settings stay separate between instances and threads,
 * cancellation, how Speak and Stop reach an output, and the error paths. Renderings are compared
 * through Features (length, loudness, zero-crossing rate) within small margins, because synthesis
 * is not byte-identical from run to run. RecordingOutput stands in for the sound device, so that
 * asynchronous Speak results can be awaited with QTRY_COMPARE.
 */
#include "sound/AudioSinkOutput.h"
#include "sound/EspeakEngine.h"
#include "sound/EspeakSpeechServer.h"
#include "sound/Mp3Encoder.h"
#include "sound/Mp3Info.h"
#include "sound/MpegAudioReader.h"

#include "fakes/FakePrompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <cmath>
#include <functional>
#include <thread>

namespace {

const QString kDog = QStringLiteral("собака");
const QString kChinese = QStringLiteral("测试中文语音!");
// Several seconds of speech: long enough to be cut off while it is made.
const QString kLongText = QStringLiteral(
    "Это очень длинное предложение, которое мы прервём на середине, чтобы проверить движок. "
    "Потом идёт ещё одно предложение, и ещё одно, и ещё одно, пока не надоест. "
    "Москва, Санкт-Петербург, Новосибирск, Екатеринбург, Казань, Нижний Новгород.");

// What tells two renderings apart: length, loudness and brightness (the
// zero-crossing rate rises with pitch and with a female voice). espeak-ng
// varies a word slightly from one synthesis to the next (its pitch flutter
// runs on, and a word can come out a percent longer after some texts), so
// renderings are compared by these, with margins below what one step of a
// setting changes.
struct Features {
    // Number of 16-bit samples; a sameSound match requires it to be above zero.
    qsizetype samples = 0;
    double rms = 0;
    double crossings = 0;
};

// Treats the byte array as qint16 values and makes one pass that sums squares for the RMS and
// counts sign changes, with zero counting as non-negative. Example: samples 100, -100, 100, -100
// give energy 40000, rms sqrt(40000/4) = 100 and crossings 3/4 = 0.75.
Features features(const PcmAudio& audio) {
    Features f;
    const auto* s = reinterpret_cast<const qint16*>(audio.samples.constData());
    f.samples = audio.sampleCount();
    double energy = 0;
    qsizetype crossings = 0;
    for (qsizetype i = 0; i < f.samples; ++i) {
        energy += double(s[i]) * s[i];
        if (i > 0 && (s[i] >= 0) != (s[i - 1] >= 0))
            ++crossings;
    }
    // Empty audio keeps rms and crossings at 0 instead of dividing by zero.
    if (f.samples > 0) {
        f.rms = std::sqrt(energy / double(f.samples));
        f.crossings = double(crossings) / double(f.samples);
    }
    return f;
}

// Relative tolerance measured against the larger magnitude, so the test is symmetric. Example:
// near(100, 97, 0.03) holds because 3 <= 0.03 * 100, and near(0, 0, f) holds for any f.
bool near(double a, double b, double fraction) {
    return std::abs(a - b) <= fraction * std::max(std::abs(a), std::abs(b));
}

// Two empty renderings never match, because of the a.samples > 0 check. Length may differ by 2%,
// and loudness and brightness by 3% each.
bool sameSound(const Features& a, const Features& b) {
    return a.samples > 0 && near(double(a.samples), double(b.samples), 0.02) &&
           near(a.rms, b.rms, 0.03) && near(a.crossings, b.crossings, 0.03);
}

QString describe(const Features& f) {
    return QStringLiteral("%1 samples, rms %2, crossings %3")
        .arg(f.samples)
        .arg(f.rms, 0, 'f', 1)
        .arg(f.crossings, 0, 'f', 4);
}

// Each argument is evaluated once into a local, and both descriptions go into the failure message.
// The do/while(false) makes the macro a single statement that is safe after an if.
#define COMPARE_SOUND(actual, expected)                                                            \
    do {                                                                                           \
        const Features a_ = (actual);                                                              \
        const Features e_ = (expected);                                                            \
        QVERIFY2(sameSound(a_, e_),                                                                \
                 qPrintable(describe(a_) + QStringLiteral(" against ") + describe(e_)));           \
    } while (false)

// A file that cannot be opened ends the whole test run through qFatal rather than failing one
// test.
QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

// Linear search by name. A missing voice ends the run through qFatal, so callers never receive an
// invalid index.
int voiceIndex(const SpeechServer& server, const QString& name) {
    for (int i = 0; i < server.VoiceCount(); ++i) {
        if (server.VoiceName(i) == name)
            return i;
    }
    qFatal("voice %s is not installed", qPrintable(name));
}

// Records what would have been heard.
class RecordingOutput final : public PcmOutput {
public:
    // Keeps every buffer handed to play and counts stop calls, so tests can check what was sent
    // and when playback was cut off.
    void play(const PcmAudio& audio) override { played << audio; }
    void stop() override { ++stops; }
    QList<PcmAudio> played;
    int stops = 0;
};

} // namespace

class TestSpeechServer : public QObject {
    Q_OBJECT

private slots:
    void mapping_data();
    void mapping();
    void voicesByShortName();
    void formatNamesAreWhatTheReaderSays_data();
    void formatNamesAreWhatTheReaderSays();
    void chineseWithMandarin();
    void id3v1Title_data();
    void id3v1Title();
    void silence_data();
    void silence();
    void instancesKeepTheirOwnSettings();
    void concurrentSynthesesKeepTheirSettings();
    void variant();
    void abortedSynthesisLeavesEngineClean();
    void stopDropsTheCutOffSpeech();
    void newerSpeakSupersedesOlder();
    void withoutOutputSpeakSaysNothing();
    void soundDeviceFailuresAreQuiet();
    void unwritableFile_data();
    void unwritableFile();
    void indexesOutsideTheListsThrow();
};

// The expected rates fit a geometric scale around 175: 175 * 2.5^(5/10) ≈ 277 and 175 * 0.5^(5/10)
// ≈ 124. Pitch fits 50 + 5 * value clamped to 0..100, so -3 gives 35. Volume passes through
// clamped to 0..100.
void TestSpeechServer::mapping_data() {
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("expected");
    // Rate: half speed at -10, the voice's 175 words a minute at 0, two and
    // a half times at +10; clamped outside.
    QTest::newRow("rate -20") << "rate" << -20 << 88;
    QTest::newRow("rate -10") << "rate" << -10 << 88;
    QTest::newRow("rate -5") << "rate" << -5 << 124;
    QTest::newRow("rate 0") << "rate" << 0 << 175;
    QTest::newRow("rate 1") << "rate" << 1 << 192;
    QTest::newRow("rate 5") << "rate" << 5 << 277;
    QTest::newRow("rate 10") << "rate" << 10 << 438;
    QTest::newRow("rate 11") << "rate" << 11 << 438;
    QTest::newRow("pitch -11") << "pitch" << -11 << 0;
    QTest::newRow("pitch -10") << "pitch" << -10 << 0;
    QTest::newRow("pitch -3") << "pitch" << -3 << 35;
    QTest::newRow("pitch 0") << "pitch" << 0 << 50;
    QTest::newRow("pitch 10") << "pitch" << 10 << 100;
    QTest::newRow("pitch 50") << "pitch" << 50 << 100;
    QTest::newRow("volume -1") << "volume" << -1 << 0;
    QTest::newRow("volume 0") << "volume" << 0 << 0;
    QTest::newRow("volume 60") << "volume" << 60 << 60;
    QTest::newRow("volume 100") << "volume" << 100 << 100;
    QTest::newRow("volume 101") << "volume" << 101 << 100;
}

void TestSpeechServer::mapping() {
    QFETCH(QString, parameter);
    QFETCH(int, value);
    QFETCH(int, expected);
    // Any parameter name other than "rate" or "pitch" is checked as volume.
    const int actual = parameter == QLatin1String("rate")    ? EspeakRate(value)
                       : parameter == QLatin1String("pitch") ? EspeakPitch(value)
                                                             : EspeakVolume(value);
    QCOMPARE(actual, expected);
}

void TestSpeechServer::voicesByShortName() {
    EspeakSpeechServer server;
    QStringList names;
    for (int i = 0; i < server.VoiceCount(); ++i)
        names << server.VoiceName(i);
    // Each of these short names must be present; a missing one is reported by name.
    for (const char* name : {"ru", "cmn", "en", "en-us", "de", "ja", "hr"})
        QVERIFY2(names.contains(QLatin1String(name)), name);
    // The list must already be sorted and free of duplicates: it is compared with a sorted,
    // deduplicated copy of itself.
    QStringList sorted = names;
    sorted.sort();
    sorted.removeDuplicates();
    QCOMPARE(names, sorted);
    // Names as espeak-ng's voice files are called, without their folders.
    QVERIFY(names.filter(QRegularExpression(QStringLiteral("[/A-Z ]"))).isEmpty());
    // An index one past the end yields an empty name instead of throwing, unlike SelectVoice in
    // indexesOutsideTheListsThrow.
    QCOMPARE(server.VoiceName(server.VoiceCount()), QString());
}

void TestSpeechServer::formatNamesAreWhatTheReaderSays_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("name");
    // Exactly six formats exist. Each row is tagged with the format's name and passes its index.
    const QList<Mp3Format>& formats = Mp3Formats();
    QCOMPARE(formats.size(), 6);
    for (int i = 0; i < formats.size(); ++i)
        QTest::newRow(qPrintable(formats.at(i).name)) << i << formats.at(i).name;
}

void TestSpeechServer::formatNamesAreWhatTheReaderSays() {
    QFETCH(int, format);
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dog.mp3"));
    EspeakSpeechServer server;
    server.SelectVoice(voiceIndex(server, QStringLiteral("ru")));
    server.SelectFormat(format);
    QCOMPARE(server.FormatName(), name);
    server.SpeakToFile(kDog, path);

    // The name read back from the file must equal the name the server reported for the selected
    // format.
    QCOMPARE(Mp3ShortInfo(path), name);
    MpegAudioReader reader;
    QVERIFY(reader.ReadFromFile(path));
    QVERIFY(!reader.Vbr());
    // A frame position of 0 means the file starts directly with an MPEG frame.
    QCOMPARE(reader.FramePosition(), 0); // no ID3v2 tag before the audio
    QVERIFY2(reader.DurationMs() > 300, qPrintable(QString::number(reader.DurationMs())));

    // Constant bit rate and nothing but frames up to the ID3v1 tag: every
    // frame has the first one's header but for the padding bit, and the
    // frames end where the tag begins. No Xing or Info frame.
    const QByteArray data = readAll(path);
    // The ID3v1 tag takes exactly the last 128 bytes and starts with "TAG"; everything before it
    // must be audio frames.
    QVERIFY(data.size() > 128);
    QCOMPARE(data.sliced(data.size() - 128, 3), QByteArray("TAG"));
    const QByteArray audio = data.first(data.size() - 128);
    QVERIFY(!audio.contains("Xing") && !audio.contains("Info"));
    // Frame length is coefficient * bitrate * 1000 / samplerate plus one padding byte. Version
    // index 3 (MPEG-1) uses 144, the others 72. Example: 32 kbps at 16 kHz is not MPEG-1, so 72 *
    // 32000 / 16000 = 144 bytes, or 145 when padded.
    const int coefficient = reader.VersionIndex() == 3 ? 144 : 72;
    qsizetype at = 0;
    int frames = 0;
    // Steps from header to header. A header cut short, or one that differs from the first in
    // anything other than the padding bit (0x02 of byte 2), fails the test.
    while (at < audio.size()) {
        QVERIFY2(at + 4 <= audio.size(), qPrintable(QStringLiteral("frame %1 cut").arg(frames)));
        QCOMPARE(uchar(audio.at(at)), uchar(audio.at(0)));
        QCOMPARE(uchar(audio.at(at + 1)), uchar(audio.at(1)));
        QCOMPARE(uchar(audio.at(at + 2)) & ~0x02, uchar(audio.at(2)) & ~0x02);
        QCOMPARE(uchar(audio.at(at + 3)), uchar(audio.at(3)));
        // The padding bit is bit 1 of the third header byte and adds one byte to that frame.
        at += coefficient * reader.BitRate() * 1000 / reader.SampleRate() +
              ((uchar(audio.at(at + 2)) >> 1) & 1);
        ++frames;
    }
    // Landing exactly on the tag proves there are no stray bytes between the frames and the tag.
    QCOMPARE(at, audio.size());
    QVERIFY(frames > 5);
}

void TestSpeechServer::chineseWithMandarin() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("test.mp3"));
    EspeakSpeechServer server;
    server.SelectVoice(voiceIndex(server, QStringLiteral("cmn")));
    // synthesize returns the PCM directly, so the voice can be checked before any encoding
    // happens.
    const PcmAudio audio = server.synthesize(kChinese);
    // Six syllables take well over a second; a voice that cannot read Han
    // characters names them or says nothing.
    QVERIFY2(audio.durationMs() > 1200, qPrintable(QString::number(audio.durationMs())));
    server.SpeakToFile(kChinese, path);
    FakePrompter prompter;
    QVERIFY(Mp3DurationMs(path, prompter) > 1200);
    const QByteArray data = readAll(path);
    // The title field is bytes 3..32 of the tag: right(125) starts at offset 3, and left(30) takes
    // the field. It is GBK-encoded and padded with NULs, which are removed before comparing.
    QCOMPARE(data.right(128).left(3), QByteArray("TAG"));
    QStringDecoder gbk("GBK");
    QCOMPARE(QString(gbk.decode(data.right(125).left(30))).remove(QChar(0)), kChinese);
}

// Each row pairs a title with what should be stored in the 30-byte GBK title field.
void TestSpeechServer::id3v1Title_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("stored");
    QTest::newRow("Russian") << kDog << kDog;
    QTest::newRow("Chinese") << kChinese << kChinese;
    QTest::newRow("Latin") << QStringLiteral("Quorvel café") << QStringLiteral("Quorvel café");
    // 30 bytes hold fifteen two-byte characters; the sixteenth goes whole.
    QTest::newRow("long Chinese") << QStringLiteral("一二三四五六七八九十一二三四五六")
                                  << QStringLiteral("一二三四五六七八九十一二三四五");
    // One byte for 'a' plus fourteen two-byte characters fill 29 bytes. The fifteenth character
    // would need 31, so it is dropped whole.
    QTest::newRow("odd cut") << QStringLiteral("a一二三四五六七八九十一二三四五")
                             << QStringLiteral("a一二三四五六七八九十一二三四");
    // A character GBK cannot encode becomes a single '?', even though it is a surrogate pair.
    QTest::newRow("not in GBK") << QStringLiteral("😀 ok") << QStringLiteral("? ok");
    // Leading and trailing whitespace is dropped, and the line break in the middle becomes one
    // space.
    QTest::newRow("line breaks") << QStringLiteral(" a\nb\t") << QStringLiteral("a b");
    QTest::newRow("empty") << QString() << QString();
}

void TestSpeechServer::id3v1Title() {
    QFETCH(QString, title);
    QFETCH(QString, stored);
    const QByteArray tag = Id3v1Tag(title);
    QCOMPARE(tag.size(), 128);
    QCOMPARE(tag.left(3), QByteArray("TAG"));
    const QByteArray field = tag.mid(3, 30);
    // The text runs to the first NUL, or fills all 30 bytes when there is none.
    const QByteArray text = field.left(field.indexOf('\0') < 0 ? 30 : field.indexOf('\0'));
    QStringDecoder gbk("GBK");
    QCOMPARE(QString(gbk.decode(text)), stored);
    // Every byte after the text must be NUL padding.
    QVERIFY(field.mid(text.size()).count('\0') == 30 - text.size());
}

void TestSpeechServer::silence_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("ms");
    for (int ms : {500, 1000, 2000, 3000, 4000, 5000})
        QTest::addRow("default format, %d ms", ms) << DefaultMp3Format << ms;
    // Format 0 runs at 8 kHz with 576-sample frames, 72 ms each. Format 5 runs at 44.1 kHz with
    // 1152-sample frames, about 26 ms each.
    QTest::newRow("8 kHz (72 ms frames)") << 0 << 500;
    QTest::newRow("44 kHz (26 ms frames)") << 5 << 1000;
    QTest::newRow("shorter than a frame") << DefaultMp3Format << 1;
}

void TestSpeechServer::silence() {
    QFETCH(int, format);
    QFETCH(int, ms);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Blank.mp3"));
    const QByteArray frames = EncodeSilenceMp3(ms, format);
    WriteMp3File(path, frames);
    QCOMPARE(Mp3ShortInfo(path), Mp3Formats().at(format).name);
    MpegAudioReader reader;
    QVERIFY(reader.ReadFromFile(path));
    QVERIFY(!reader.Vbr());
    // To the nearest frame; two at least.
    const double frameMs = (format == 5 ? 1152 : 576) * 1000.0 / reader.SampleRate();
    const double expected = std::max(double(ms), 2 * frameMs);
    QVERIFY2(std::abs(reader.DurationMs() - expected) <= frameMs / 2 + 0.5,
             qPrintable(QString::number(reader.DurationMs())));
    // Pause files are joined whole: no tag unless asked for one.
    QVERIFY(frames.right(128).left(3) != "TAG");
    // The third argument appends a 128-byte ID3v1 tag; the frames themselves are unchanged.
    const QByteArray tagged = EncodeSilenceMp3(ms, format, true);
    QCOMPARE(tagged.size(), frames.size() + 128);
    QCOMPARE(tagged.right(128).left(3), QByteArray("TAG"));
}

void TestSpeechServer::instancesKeepTheirOwnSettings() {
    // Two instances set far apart and one on its defaults (as the meaning
    // instance usually is), speaking in turns: what each says does not
    // depend on who spoke before it, and sounds as it does alone.
    struct Speaker {
        EspeakSpeechServer server;
        QString text;
        Features alone;
        qsizetype fileSize = 0;
    };
    // low differs from the defaults in rate, pitch and volume, high in rate and pitch, and plain
    // keeps the defaults.
    Speaker low, high, plain;
    low.server.SelectVoice(voiceIndex(low.server, QStringLiteral("ru")));
    low.server.setRate(-8);
    low.server.setPitch(-10);
    low.server.setVolume(40);
    low.text = kDog;
    high.server.SelectVoice(voiceIndex(high.server, QStringLiteral("en-us")));
    high.server.setRate(8);
    high.server.setPitch(10);
    high.text = QStringLiteral("the quick brown fox");
    plain.server.SelectVoice(voiceIndex(plain.server, QStringLiteral("cmn")));
    plain.text = kChinese;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("speech.mp3"));
    for (Speaker* s : {&low, &high, &plain}) {
        // The first rendering is thrown away; the reference comes from a repeat rendering, like
        // every rendering compared below.
        s->server.synthesize(s->text);
        s->alone = features(s->server.synthesize(s->text));
        s->server.SpeakToFile(s->text, path);
        s->fileSize = QFileInfo(path).size();
    }
    // The order is interleaved so that each speaker follows different speakers, including one just
    // like itself.
    for (Speaker* s : {&low, &plain, &high, &plain, &low, &high, &low, &plain}) {
        COMPARE_SOUND(features(s->server.synthesize(s->text)), s->alone);
        s->server.SpeakToFile(s->text, path);
        // The same length to within a frame.
        QVERIFY(std::abs(QFileInfo(path).size() - s->fileSize) <= 145);
    }

    // The margins are tight enough to see a small change of each setting.
    EspeakSpeechServer& probe = low.server;
    // Each change moves one setting by a small step away from low's values.
    for (const auto& change : {std::function<void()>([&] { probe.setRate(-7); }),
                               std::function<void()>([&] { probe.setPitch(-8); }),
                               std::function<void()>([&] { probe.setVolume(36); })}) {
        // Restores low's settings before each change, so exactly one setting differs from the
        // reference.
        probe.setRate(-8);
        probe.setPitch(-10);
        probe.setVolume(40);
        change();
        const Features changed = features(probe.synthesize(kDog));
        // The changed rendering must fall outside the margins of the reference.
        QVERIFY2(!sameSound(changed, low.alone), qPrintable(describe(changed)));
    }
}

void TestSpeechServer::concurrentSynthesesKeepTheirSettings() {
    // A Speak of one instance synthesises on its worker while the other
    // renders a file on the GUI thread.
    EspeakEngine& engine = EspeakEngine::instance();
    // The two settings differ in voice, variant and every numeric field, so any leak between them
    // would show up in the features.
    const SpeechSettings slowLow{QStringLiteral("ru"), QString(), 80, -7, -8};
    const SpeechSettings fastHigh{QStringLiteral("en-us"), QStringLiteral("f3"), 100, 7, 8};
    const QString english = QStringLiteral("the quick brown fox");
    // Single-threaded references are taken first, against which every concurrent result is
    // compared.
    const Features a = features(engine.synthesize(kDog, slowLow));
    const Features b = features(engine.synthesize(english, fastHigh));
    QList<Features> fromA, fromB;
    // Two threads call the one shared engine six times each at once. Each result must still match
    // its own settings' reference.
    std::thread other([&] {
        for (int i = 0; i < 6; ++i)
            fromB << features(engine.synthesize(english, fastHigh));
    });
    for (int i = 0; i < 6; ++i)
        fromA << features(engine.synthesize(kDog, slowLow));
    // fromB is written only by the other thread, and it is read only after this join.
    other.join();
    for (const Features& f : std::as_const(fromA))
        COMPARE_SOUND(f, a);
    for (const Features& f : std::as_const(fromB))
        COMPARE_SOUND(f, b);
}

void TestSpeechServer::variant() {
    EspeakSpeechServer male;
    male.SelectVoice(voiceIndex(male, QStringLiteral("ru")));
    male.setVariant(QStringLiteral("m3"));
    EspeakSpeechServer female;
    female.SelectVoice(voiceIndex(female, QStringLiteral("ru")));
    female.setVariant(QStringLiteral("f3"));
    QCOMPARE(female.variant(), QStringLiteral("f3"));
    // A female voice is brighter.
    QVERIFY(features(female.synthesize(QStringLiteral("а"))).crossings >
            1.1 * features(male.synthesize(QStringLiteral("а"))).crossings);

    // A name that is not a known variant, or one that looks like a path, throws SpeechError and
    // keeps the previous variant.
    for (const QString& bad : {QStringLiteral("nosuch"), QStringLiteral("../f3")}) {
        QVERIFY_THROWS_EXCEPTION(SpeechError, female.setVariant(bad));
        QCOMPARE(female.variant(), QStringLiteral("f3"));
    }
    // An unknown voice in the settings is rejected by the engine itself, without any server in
    // between.
    QVERIFY_THROWS_EXCEPTION(
        SpeechError, EspeakEngine::instance().synthesize(kDog, {QStringLiteral("xx-nosuch")}));
}

void TestSpeechServer::abortedSynthesisLeavesEngineClean() {
    EspeakEngine& engine = EspeakEngine::instance();
    const SpeechSettings russian{QStringLiteral("ru")};
    const Features before = features(engine.synthesize(kDog, russian));

    // Cut off a long text while it is being made: it stops early and gives
    // nothing.
    SpeechCancel cancel;
    PcmAudio cut;
    std::atomic<bool> done = false;
    std::thread speaking([&] {
        cut = engine.synthesize(kLongText, russian, &cancel);
        done = true;
    });
    // Busy-waits until the cancel token has been polled three times, which shows synthesis is
    // under way, or until synthesis has already finished.
    while (cancel.checks() < 3 && !done)
        std::this_thread::yield();
    cancel.cancel();
    speaking.join();
    // A cancelled synthesis returns no samples at all, not the part made before the cut.
    QVERIFY(cut.samples.isEmpty());
    const PcmAudio whole = engine.synthesize(kLongText, russian);
    QVERIFY(whole.durationMs() > 8000);
    // With the full text over 8000 ms the bound exceeds 40. The cancelled run must have polled
    // fewer times than one check per 200 ms of the full speech.
    QVERIFY2(cancel.checks() < whole.durationMs() / 200,
             qPrintable(QString::number(cancel.checks())));

    // The next word sounds as it did before.
    COMPARE_SOUND(features(engine.synthesize(kDog, russian)), before);

    // Cancelled before it starts: nothing at all.
    SpeechCancel early;
    // A token cancelled before the call makes synthesize return empty, and the engine's next word
    // is unaffected.
    early.cancel();
    QVERIFY(engine.synthesize(kDog, russian, &early).samples.isEmpty());
    COMPARE_SOUND(features(engine.synthesize(kDog, russian)), before);
}

void TestSpeechServer::stopDropsTheCutOffSpeech() {
    // A reference is kept before ownership moves into the server, so the test can read what it
    // recorded.
    auto output = std::make_unique<RecordingOutput>();
    RecordingOutput& heard = *output;
    EspeakSpeechServer server(std::move(output));
    server.SelectVoice(voiceIndex(server, QStringLiteral("ru")));
    const Features dog = features(server.synthesize(kDog));

    server.Speak(kLongText);
    // Speak returns at once. Stop after 20 ms catches the long text before anything is played and
    // must reach the output.
    QTest::qWait(20);
    server.Stop();
    QVERIFY(heard.stops >= 1);
    // Long enough for the cut-off text to have been made in full.
    QTest::qWait(1000);
    QVERIFY(heard.played.isEmpty());

    server.Speak(kDog);
    // Playback is asynchronous, so QTRY_COMPARE polls until the one expected buffer arrives.
    QTRY_COMPARE(heard.played.size(), 1);
    COMPARE_SOUND(features(heard.played.at(0)), dog);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dog.mp3"));
    // Rendering to a file still works after Speak and Stop have been used.
    server.SpeakToFile(kDog, path);
    MpegAudioReader reader;
    QVERIFY(reader.ReadFromFile(path) && reader.Valid());
}

void TestSpeechServer::newerSpeakSupersedesOlder() {
    auto output = std::make_unique<RecordingOutput>();
    RecordingOutput& heard = *output;
    EspeakSpeechServer server(std::move(output));
    server.SelectVoice(voiceIndex(server, QStringLiteral("ru")));
    const Features dog = features(server.synthesize(kDog));

    // Three Speak calls in a row: only the last one may be heard, and the earlier two are dropped.
    server.Speak(kLongText);
    server.Speak(QStringLiteral("кошка"));
    server.Speak(kDog);
    QTRY_COMPARE(heard.played.size(), 1);
    // The extra wait confirms that no superseded text plays late.
    QTest::qWait(500);
    QCOMPARE(heard.played.size(), 1);
    COMPARE_SOUND(features(heard.played.at(0)), dog);

    // Speaking again cuts off what is playing first.
    const int stops = heard.stops;
    // The stop count must rise before Speak returns, so the cut-off happens synchronously.
    server.Speak(kDog);
    QVERIFY(heard.stops > stops);
    QTRY_COMPARE(heard.played.size(), 2);
}

void TestSpeechServer::withoutOutputSpeakSaysNothing() {
    // The command line renders files and has no output: Speak and Stop
    // are harmless there.
    EspeakSpeechServer server;
    // No output was given, so these calls must neither throw nor crash.
    server.Speak(kDog);
    server.Stop();
    server.Speak(kDog);
}

void TestSpeechServer::soundDeviceFailuresAreQuiet() {
    // Whether or not this machine has a sound device (the test machines have
    // none), playing neither throws nor writes a message.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    EspeakSpeechServer server(std::make_unique<AudioSinkOutput>());
    server.SelectVoice(voiceIndex(server, QStringLiteral("ru")));
    server.Speak(kDog);
    QTest::qWait(300);
    server.Stop();
    AudioSinkOutput output;
    output.play(server.synthesize(kDog));
    output.stop();
    // Playing empty audio must not leave the output playing.
    output.play(PcmAudio{});
    QVERIFY(!output.isPlaying());
}

void TestSpeechServer::unwritableFile_data() {
    QTest::addColumn<QString>("relative");
    // The first row's parent folder does not exist; the second row's target is an existing folder.
    QTest::newRow("missing folder") << QStringLiteral("missing/dog.mp3");
    QTest::newRow("a folder's name") << QStringLiteral("folder");
}

void TestSpeechServer::unwritableFile() {
    QFETCH(QString, relative);
    QTemporaryDir dir;
    // The folder is created for every row, both as the second row's target and for the cleanliness
    // checks below.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const QString path = dir.filePath(relative);
    EspeakSpeechServer server;
    try {
        server.SpeakToFile(kDog, path);
        QFAIL("no error");
    } catch (const SpeechError& e) {
        // The message must name the path and add more than ten characters beyond it.
        QVERIFY2(e.message().contains(path), qPrintable(e.message()));
        QVERIFY2(e.message().size() > path.size() + 10, qPrintable(e.message())); // and a reason
    }
    // No file may appear at the path, no stray entry may appear in the directory, and the folder
    // must stay empty.
    QVERIFY(!QFileInfo(path).isFile());
    // Nothing left beside it either.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("folder")});
    QVERIFY(QDir(dir.filePath(QStringLiteral("folder")))
                .isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

void TestSpeechServer::indexesOutsideTheListsThrow() {
    EspeakSpeechServer server;
    QCOMPARE(server.selectedFormat(), DefaultMp3Format);
    QCOMPARE(server.FormatName(), QStringLiteral("32kBPS, 16kHz, Mono"));
    // -1 and the count itself are the nearest indexes on either side of the valid range.
    for (int bad : {-1, server.VoiceCount()})
        QVERIFY_THROWS_EXCEPTION(SpeechError, server.SelectVoice(bad));
    for (int bad : {-1, server.FormatCount()})
        QVERIFY_THROWS_EXCEPTION(SpeechError, server.SelectFormat(bad));
    // Failed selections leave the default format in place.
    QCOMPARE(server.selectedFormat(), DefaultMp3Format);
    // Six formats exist, so index 6 is one past the end.
    QVERIFY_THROWS_EXCEPTION(SpeechError, EncodeMp3(PcmAudio{}, 6, QString()));
}

QTEST_GUILESS_MAIN(TestSpeechServer)
#include "tst_speechserver.moc"
