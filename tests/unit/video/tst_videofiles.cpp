/*
 * Tests the video and sound file code on real files in a temporary directory, reading the results
 * back with the ffprobe program. It covers the list and choice of compressors, the AVI writer's
 * frame timing, joining a video with a WAV track, the WAV writer, the sound mixer and MP3
 * decoding. Helpers make coloured test frames and constant 16-bit PCM tones and read samples back.
 * initTestCase skips the whole class when ffprobe cannot be found.
 */
#include "fakes/TestPaths.h"
#include "video/SoundMixer.h"
#include "video/VideoWriter.h"
#include "video/WavFile.h"

#include <QDir>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// ffprobe's view of a file: "stream.0.codec_name" -> "msvideo1".
QMap<QString, QString> probe(const QString& path) {
    // Runs ffprobe with frame counting and flat output, then keeps each key=value line, shortening
    // "streams.stream." to "stream." and removing quotes. For example,
    // streams.stream.0.width="160" becomes stream.0.width -> 160. Lines with no '=' or with '='
    // first are dropped.
    QProcess p;
    p.start(QStringLiteral("ffprobe"),
            {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_frames"),
             QStringLiteral("-show_entries"),
             QStringLiteral("stream=index,codec_name,codec_tag_string,codec_type,r_frame_rate,"
                            "nb_read_frames,width,height,sample_rate,channels:format=duration"),
             QStringLiteral("-of"), QStringLiteral("flat"), path});
    // Waits up to 60 s; whatever ffprobe has written by then is parsed.
    p.waitForFinished(60000);
    QMap<QString, QString> out;
    for (const QString& line :
         QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq > 0)
            out.insert(
                line.left(eq).replace(QStringLiteral("streams.stream."), QStringLiteral("stream.")),
                line.mid(eq + 1).remove(QLatin1Char('"')));
    }
    return out;
}

// The hue shifts 37 degrees per frame and a 6x6 white square moves 7 pixels per frame, so
// neighbouring frames differ while the same n always gives the same image.
QImage frame(QSize size, int n) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((n * 37) % 360, 200, 200));
    QPainter p(&image);
    p.fillRect((n * 7) % size.width(), 0, 6, 6, Qt::white);
    return image;
}

// A tone of constant value, mono 16-bit.
QByteArray constant(int frames, qint16 value) {
    // Two bytes per frame, low byte first, so 1000 (0x03E8) is stored as E8 03.
    QByteArray pcm(frames * 2, '\0');
    for (int i = 0; i < frames; ++i) {
        pcm[2 * i] = char(value & 0xff);
        pcm[2 * i + 1] = char((value >> 8) & 0xff);
    }
    return pcm;
}

// Rebuilds the little-endian sample, and the cast to qint16 restores its sign.
qint16 sampleAt(const QByteArray& pcm, int frame) {
    return qint16(uchar(pcm.at(2 * frame)) | (uchar(pcm.at(2 * frame + 1)) << 8));
}

} // namespace

class TestVideoFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void compressors();
    void alignmentFallback_data();
    void alignmentFallback();
    void framesAtTheirPositions_data();
    void framesAtTheirPositions();
    void joinWithSound();
    void failedJoinLeavesNoFile();
    void wavWriterCompletesHeader();
    void mixer();
    void mixerResamplesRealMp3();

private:
    // Removed with its contents when the test object is destroyed.
    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }
};

void TestVideoFiles::initTestCase() {
    QVERIFY(m_dir.isValid());
    // QSKIP in initTestCase skips every test of the class.
    if (QStandardPaths::findExecutable(QStringLiteral("ffprobe")).isEmpty())
        QSKIP("ffprobe is not installed");
}

void TestVideoFiles::compressors() {
    const QList<VideoCompressor> list = EnumerateCompressors();
    // msvideo1 must come first as the default. aac, an audio codec, and an unknown name are both
    // refused.
    QVERIFY(list.size() >= 3);
    QCOMPARE(list.first(),
             (VideoCompressor{QStringLiteral("msvideo1"), QStringLiteral("Default Compressor")}));
    QStringList names;
    for (const VideoCompressor& c : list)
        names << c.name;
    QVERIFY(names.contains(QStringLiteral("mpeg4")));
    QVERIFY(names.contains(QStringLiteral("mjpeg")));
    QVERIFY(!CompressorAccepts(QStringLiteral("aac"), QSize(320, 200)));
    QVERIFY(!CompressorAccepts(QStringLiteral("no-such-codec"), QSize(320, 200)));
}

void TestVideoFiles::alignmentFallback_data() {
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("used");
    QTest::addColumn<QSize>("usedSize");
    QTest::addColumn<bool>("fellBack");
    // Microsoft Video 1 takes multiples of 4 only.
    QTest::newRow("msvideo1 odd") << "msvideo1" << QSize(641, 203) << "msvideo1" << QSize(644, 204)
                                  << false;
    QTest::newRow("msvideo1 even")
        << "msvideo1" << QSize(642, 202) << "msvideo1" << QSize(644, 204) << false;
    QTest::newRow("msvideo1 aligned")
        << "msvideo1" << QSize(640, 240) << "msvideo1" << QSize(640, 240) << false;
    // An unknown encoder falls back to msvideo1, takes its alignment, and sets fellBack.
    QTest::newRow("unknown encoder")
        << "no-such-codec" << QSize(641, 203) << "msvideo1" << QSize(644, 204) << true;
    // mpeg4 keeps an odd size unchanged.
    QTest::newRow("mpeg4 odd") << "mpeg4" << QSize(641, 203) << "mpeg4" << QSize(641, 203) << false;
}

void TestVideoFiles::alignmentFallback() {
    QFETCH(QString, asked);
    QFETCH(QSize, size);
    QFETCH(QString, used);
    QFETCH(QSize, usedSize);
    QFETCH(bool, fellBack);
    const CompressorChoice c = ChooseCompressor(asked, size, QSize(1920, 1080));
    QCOMPARE(c.name, used);
    QCOMPARE(c.size, usedSize);
    QCOMPARE(c.fellBack, fellBack);
}

void TestVideoFiles::framesAtTheirPositions_data() {
    QTest::addColumn<QString>("codec");
    QTest::addColumn<QString>("tag");
    QTest::newRow("msvideo1") << "msvideo1"
                              << "MSVC";
    QTest::newRow("mpeg4") << "mpeg4"
                           << "FMP4";
    QTest::newRow("mjpeg") << "mjpeg"
                           << "MJPG";
}

void TestVideoFiles::framesAtTheirPositions() {
    QFETCH(QString, codec);
    QFETCH(QString, tag);
    const QString file = path(codec + QStringLiteral(".avi"));
    VideoFileWriter w;
    VideoSettings s;
    s.compressor = codec;
    QVERIFY2(w.open(file, s, QSize(160, 120)), qPrintable(w.error()));
    // Frames 3, 4 and 7 ... 9 were skipped: the file keeps real time.
    for (int n : {0, 1, 2, 5, 6, 10, 11}) {
        // The second argument is the frame's position in time; gaps are kept rather than closed
        // up.
        QVERIFY2(w.write(frame(QSize(160, 120), n), n), qPrintable(w.error()));
    }
    // A frame of another size is drawn into the frame.
    QVERIFY(w.write(frame(QSize(100, 300), 12), 12));
    // An unchanged card is not compressed again, and the file still lasts
    // to its last frame.
    QVERIFY(w.write(frame(QSize(100, 300), 12), 13));
    QVERIFY(w.write(frame(QSize(100, 300), 12), 14));
    // The count runs through positions 0 to 14, so it is 15 even though only 10 images were
    // written.
    QCOMPARE(w.frameCount(), 15);
    QVERIFY(w.close());
    const auto p = probe(file);
    QCOMPARE(p.value("stream.0.codec_name"), codec);
    QCOMPARE(p.value("stream.0.codec_tag_string"), tag);
    // At 10 frames per second, 15 positions last 1.5 s, which is the duration checked below.
    QCOMPARE(p.value("stream.0.r_frame_rate"), QStringLiteral("10/1"));
    QCOMPARE(p.value("stream.0.width"), QStringLiteral("160"));
    QCOMPARE(p.value("format.duration").toDouble(), 1.5);
}

void TestVideoFiles::joinWithSound() {
    const QString wav = path(QStringLiteral("join.wav"));
    const PcmFormat f = PcmFormatByNumber(11);
    // 22050 * 2 frames of the constant value 1000; the joined track is later expected at 22050 Hz
    // mono.
    QVERIFY(WriteWavFile(wav, f, constant(22050 * 2, 1000)));
    // AVI takes the recording as it is; MP4 a video made for it, with AAC.
    for (const QString& ext : {QStringLiteral("avi"), QStringLiteral("mp4")}) {
        const bool mp4 = ext == QLatin1String("mp4");
        const QString video = path(QStringLiteral("join-v.") + ext);
        VideoFileWriter w;
        VideoSettings s;
        s.compressor = mp4 ? QStringLiteral("mpeg4") : QStringLiteral("msvideo1");
        QVERIFY(w.open(video, s, QSize(64, 48)));
        for (int n = 0; n < 20; ++n)
            QVERIFY(w.write(frame(QSize(64, 48), n), n));
        QVERIFY(w.close());
        const QString out = path(QStringLiteral("joined.") + ext);
        QString error;
        // The joined file is built as a .part file, which must be gone after success.
        QVERIFY2(JoinVideoAndSound(video, wav, out, &error), qPrintable(error));
        const auto p = probe(out);
        QCOMPARE(p.value("stream.1.codec_type"), QStringLiteral("audio"));
        QCOMPARE(p.value("stream.1.sample_rate"), QStringLiteral("22050"));
        QCOMPARE(p.value("stream.1.channels"), QStringLiteral("1"));
        QCOMPARE(p.value("stream.1.codec_name"),
                 mp4 ? QStringLiteral("aac") : QStringLiteral("pcm_s16le"));
        QCOMPARE(p.value("stream.0.codec_name"), s.compressor);
        QCOMPARE(p.value("stream.0.nb_read_frames"), QStringLiteral("20"));
        QVERIFY(!QFile::exists(out + QStringLiteral(".part")));
        // Without a sound file the video stands alone.
        const QString silent = path(QStringLiteral("silent.") + ext);
        // An empty sound path and a null error pointer are both accepted.
        QVERIFY(JoinVideoAndSound(video, QString(), silent, nullptr));
        QVERIFY(!probe(silent).contains(QStringLiteral("stream.1.codec_type")));
    }
}

void TestVideoFiles::failedJoinLeavesNoFile() {
    const QString damaged = path(QStringLiteral("damaged.avi"));
    QFile f(damaged);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The file opens like an AVI but has no usable structure, so the join must fail.
    f.write("RIFF\0\0\0\0AVI LIST garbage");
    f.close();
    const QString out = path(QStringLiteral("never.avi"));
    QString error;
    QVERIFY(!JoinVideoAndSound(damaged, QString(), out, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFile::exists(out));
    QVERIFY(!QFile::exists(out + QStringLiteral(".part")));
    // An existing file stays as it was when the join fails.
    QFile keep(out);
    // Three bytes are written so that the size check shows a failed join did not replace the file.
    QVERIFY(keep.open(QIODevice::WriteOnly));
    keep.write("old");
    keep.close();
    QVERIFY(!JoinVideoAndSound(damaged, QString(), out, nullptr));
    QCOMPARE(QFileInfo(out).size(), 3);
}

void TestVideoFiles::wavWriterCompletesHeader() {
    const QString wav = path(QStringLiteral("w.wav"));
    WavWriter w;
    const PcmFormat f = PcmFormatByNumber(2); // 8000 Hz, 8-bit stereo
    QVERIFY(w.open(wav, f));
    // 8000 bytes are 4000 frames of 8-bit stereo.
    QVERIFY(w.write(QByteArray(8000, char(128))));
    // 8000 + 8001 = 16001 bytes, and the odd last byte does not form a whole frame.
    QVERIFY(w.write(QByteArray(8001, char(128)))); // odd: padded
    QVERIFY(w.close());
    PcmFormat read;
    QByteArray pcm;
    QVERIFY(ReadWavFile(wav, read, pcm));
    QCOMPARE(read, f);
    QCOMPARE(pcm.size(), 16000); // the torn last frame is dropped
    const auto p = probe(wav);
    QCOMPARE(p.value("stream.0.codec_name"), QStringLiteral("pcm_u8"));
    QCOMPARE(p.value("stream.0.channels"), QStringLiteral("2"));
}

void TestVideoFiles::mixer() {
    // Two recordings of 200 ms at 8000 Hz: 1000 and 30000.
    const PcmFormat f = PcmFormatByNumber(1 + 2); // 8000 Hz 16-bit mono
    const QString a = path(QStringLiteral("a.wav"));
    const QString b = path(QStringLiteral("b.wav"));
    // 1600 frames at 8000 Hz last 200 ms.
    QVERIFY(WriteWavFile(a, f, constant(1600, 1000)));
    QVERIFY(WriteWavFile(b, f, constant(1600, 30000)));
    QStringList spoken;
    // Called for each Speak event, it writes 100 ms of value 5000 to the path the mixer gives it;
    // spoken keeps the texts in the order they were asked for.
    SoundMixer mixer(m_dir.path(), [&](SoundChannel, const QString& text, const QString& out) {
        spoken << text;
        QVERIFY(WriteWavFile(out, f, constant(800, 5000))); // 100 ms of speech
    });
    const QList<SoundEvent> events = {
        {0, SoundChannel::Player, SoundEvent::Play, a},
        {100, SoundChannel::Player, SoundEvent::Play, b},                           // cuts a
        {150, SoundChannel::WordSpeech, SoundEvent::Speak, QStringLiteral("мама")}, // overlaps b
        {400, SoundChannel::Player, SoundEvent::Play, a},
        {450, SoundChannel::Player, SoundEvent::Stop, {}}, // cuts a again
        {600, SoundChannel::MeaningSpeech, SoundEvent::Speak, QStringLiteral("妈妈")},
    };
    // Mixed over 1000 ms: 8000 frames of 2 bytes each.
    const QByteArray pcm = mixer.mix(events, f, 1000);
    QCOMPARE(pcm.size(), 8000 * 2); // one second, silent to its end
    // ms * 8 turns milliseconds into a frame index at 8000 Hz, so 200 ms is frame 1600.
    auto at = [&pcm](int ms) { return sampleAt(pcm, ms * 8); };
    QCOMPARE(at(50), qint16(1000));
    QCOMPARE(at(120), qint16(30000));
    QCOMPARE(at(200), qint16(32767)); // 30000 + 5000 clipped
    QCOMPARE(at(260), qint16(30000)); // speech over
    QCOMPARE(at(320), qint16(0));     // b was 200 ms long
    QCOMPARE(at(420), qint16(1000));
    QCOMPARE(at(460), qint16(0)); // stopped
    QCOMPARE(at(650), qint16(5000));
    QCOMPARE(at(990), qint16(0));
    QCOMPARE(spoken, (QStringList{QStringLiteral("мама"), QStringLiteral("妈妈")}));
    // 8-bit stereo of the same log: unsigned, both channels.
    const QByteArray narrow = mixer.mix(events, PcmFormatByNumber(2), 1000);
    QCOMPARE(narrow.size(), 8000 * 2);
    // 8-bit samples are unsigned around 128 and keep the high byte: 1000 / 256 is 3, so 131 in
    // both channels of the frame at 50 ms, byte 50 * 8 * 2.
    QCOMPARE(uchar(narrow.at(50 * 8 * 2)), uchar(128 + 1000 / 256));
    QCOMPARE(uchar(narrow.at(50 * 8 * 2 + 1)), uchar(128 + 1000 / 256));
}

void TestVideoFiles::mixerResamplesRealMp3() {
    const QString mp3 = QStringLiteral(QUORVEL_FIXTURES "/mp3/cbr32_16k_mono.mp3");
    QVector<qint16> at16k, at44k;
    QString error;
    QVERIFY2(DecodeSoundFile(mp3, 16000, 1, at16k, &error), qPrintable(error));
    QVERIFY(DecodeSoundFile(mp3, 44100, 2, at44k));
    // More than 1600 samples is more than 0.1 s at 16 kHz mono.
    QVERIFY(at16k.size() > 1600);
    // The same length at another rate, in two channels.
    const double seconds16 = at16k.size() / 16000.0;
    const double seconds44 = at44k.size() / 2 / 44100.0;
    QVERIFY2(qAbs(seconds16 - seconds44) < 0.01, qPrintable(QString::number(seconds44)));
    // A file named .mp3 that is not audio must fail to decode.
    QVERIFY(
        !DecodeSoundFile(QStringLiteral(QUORVEL_FIXTURES "/mp3/notaudio.mp3"), 16000, 1, at16k));
}

QTEST_GUILESS_MAIN(TestVideoFiles)
#include "tst_videofiles.moc"
