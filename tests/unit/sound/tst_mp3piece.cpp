#include "fakes/TestPaths.h"
#include "sound/Mp3Join.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Recordings as the exports join them: only whole audio frames, and their
// playing time, checked against what ffprobe reads in the fixtures.
class TestMp3Piece : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void framesAndTime_data();
    void framesAndTime();
    void notAudio();
    void missingFile();
};

static QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TestMp3Piece::framesAndTime_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("audioBytes"); // the frames joined
    QTest::addColumn<double>("ms");      // ffprobe's frames at their length
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<bool>("id3v1");
    // 58 frames of 144 bytes, 576 samples at 16 kHz.
    QTest::newRow("plain") << "cbr32_16k_mono.mp3" << 8352 << 2088.0 << 16000 << 1 << false;
    QTest::newRow("ID3v2 before") << "id3v2_cbr32_16k_mono.mp3" << 8352 << 2088.0 << 16000 << 1
                                  << false;
    QTest::newRow("ID3v1 after") << "id3v1_cbr32_16k_mono.mp3" << 8352 << 2088.0 << 16000 << 1
                                 << true;
    QTest::newRow("Lyrics3 after")
        << "lyrics3v2_cbr32_16k_mono.mp3" << 8352 << 2088.0 << 16000 << 1 << true;
    // FFmpeg's Info frame is left out: 86 frames of 144 bytes remain.
    QTest::newRow("Info frame") << "ffmpeg_cbr48_24k_mono.mp3" << 86 * 144 << 2064.0 << 24000 << 1
                                << true;
    // A Xing frame too: ffprobe reads 58 frames.
    QTest::newRow("Xing frame") << "vbr_16k_mono.mp3" << -1 << 2088.0 << 16000 << 1 << false;
    // LAME's Info frame (one frame of the stream's size) is left out too.
    QTest::newRow("64 kbit/s") << "cbr64_32k_mono.mp3" << 8640 - 288 << 29 * 1152 * 1000.0 / 32000
                               << 32000 << 1 << false;
    QTest::newRow("stereo") << "cbr64_22k_stereo.mp3" << 8776 - 208 << 41 * 576 * 1000.0 / 22050
                            << 22050 << 2 << false;
}

void TestMp3Piece::framesAndTime() {
    QFETCH(QString, file);
    QFETCH(int, audioBytes);
    QFETCH(double, ms);
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(bool, id3v1);
    const QString path = fixturePath(QStringLiteral("mp3/") + file);
    const Mp3Piece piece = ReadMp3Piece(path);
    QCOMPARE(piece.status, Mp3Piece::Ok);
    if (audioBytes >= 0)
        QCOMPARE(piece.audio.size(), audioBytes);
    QCOMPARE(piece.durationMs, ms);
    QCOMPARE(piece.sampleRate, rate);
    QCOMPARE(piece.channels, channels);
    QCOMPARE(piece.id3v1.isEmpty(), !id3v1);
    // The joined bytes start with a frame that is audio, not a tag frame.
    QVERIFY(piece.audio.size() > 40);
    QCOMPARE(quint8(piece.audio.at(0)), quint8(0xFF));
    QVERIFY(!piece.audio.left(64).contains("Xing"));
    QVERIFY(!piece.audio.left(64).contains("Info"));
    // A cut-off last frame is not joined.
    const QByteArray bytes = readAll(path);
    const Mp3Piece cut = Mp3PieceFromBytes(bytes.left(bytes.size() - (id3v1 ? 128 : 0) - 50));
    QCOMPARE(cut.status, Mp3Piece::Ok);
    QVERIFY(cut.audio.size() < piece.audio.size());
    QVERIFY(cut.durationMs < piece.durationMs);
}

void TestMp3Piece::notAudio() {
    QTemporaryDir dir;
    // A WAV file: its samples must never be joined into an MP3 stream, even
    // when they happen to hold something like a frame header.
    QByteArray wav("RIFF\x24\x10\x00\x00WAVEfmt ", 16);
    wav += QByteArray(64, '\0') + QByteArray::fromHex("fff3144400") + QByteArray(4096, '\x11');
    QCOMPARE(Mp3PieceFromBytes(wav).status, Mp3Piece::NotMpeg);
    QCOMPARE(ReadMp3Piece(fixturePath(QStringLiteral("mp3/notaudio.mp3"))).status,
             Mp3Piece::NotMpeg);
    QCOMPARE(Mp3PieceFromBytes(QByteArray()).status, Mp3Piece::NotMpeg);
}

void TestMp3Piece::missingFile() {
    const Mp3Piece piece = ReadMp3Piece(QStringLiteral("/nonexistent/a.mp3"));
    QCOMPARE(piece.status, Mp3Piece::Missing);
    QVERIFY(piece.audio.isEmpty());
}

QTEST_GUILESS_MAIN(TestMp3Piece)
#include "tst_mp3piece.moc"
