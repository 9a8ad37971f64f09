#include "sound/MpegAudioReader.h"

#include "fakes/TestPaths.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

QByteArray fixture(const QString& name) {
    QFile file(fixturePath(QStringLiteral("mp3/") + name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

// A frame: the four header bytes, then zeros up to its length.
QByteArray frame(quint8 b1, quint8 b2, quint8 b3, int length) {
    QByteArray bytes(length, '\0');
    bytes[0] = char(0xFF);
    bytes[1] = char(b1);
    bytes[2] = char(b2);
    bytes[3] = char(b3);
    return bytes;
}

void putBigEndian(QByteArray& bytes, int at, quint32 value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(value >> (24 - 8 * i));
}

// An ID3v2.3 tag of exactly `total` bytes (header included), all padding.
QByteArray id3v2Tag(int total) {
    QByteArray tag(total, '\0');
    const int size = total - 10;
    tag.replace(0, 5, QByteArray("ID3\x03\x00", 5));
    tag[6] = char((size >> 21) & 0x7F);
    tag[7] = char((size >> 14) & 0x7F);
    tag[8] = char((size >> 7) & 0x7F);
    tag[9] = char(size & 0x7F);
    return tag;
}

QByteArray id3v1Tag() {
    QByteArray tag(128, '\0');
    tag.replace(0, 3, "TAG");
    return tag;
}

// Reads bytes from memory the way the reader reads a file.
struct MemoryRead {
    explicit MemoryRead(const QByteArray& bytes) : data(bytes) {
        buffer.setData(data);
        buffer.open(QIODevice::ReadOnly);
        reader.ReadFromDevice(buffer);
    }
    QByteArray data;
    QBuffer buffer;
    MpegAudioReader reader;
};

// Every field the reader yields, as "name=value" texts, so that a comparison
// of two readings names the field that differs.
QStringList readings(const MpegAudioReader& r) {
    QStringList list;
    auto add = [&list](const char* name, const QVariant& value) {
        list << QStringLiteral("%1=%2").arg(QLatin1String(name), value.toString());
    };
    add("Found", r.Found());
    add("Opened", r.Opened());
    add("ReadFailed", r.ReadFailed());
    add("FileLength", r.FileLength());
    add("VersionIndex", r.VersionIndex());
    add("LayerIndex", r.LayerIndex());
    add("ChannelModeIndex", r.ChannelModeIndex());
    add("BitRateIndex", r.BitRateIndex());
    add("SampleRateIndex", r.SampleRateIndex());
    add("PaddingBit", r.PaddingBit());
    add("FramePosition", r.FramePosition());
    add("AudioStart", r.AudioStart());
    add("AudioEnd", r.AudioEnd());
    add("Vbr", r.Vbr());
    add("Frames", r.Frames());
    add("Bytes", r.Bytes());
    add("BitRate", r.BitRate());
    add("SampleRate", r.SampleRate());
    add("DurationMs", r.DurationMs());
    add("Valid", r.Valid());
    add("Id3v2Size", r.Id3v2Size());
    add("HasId3v1", r.HasId3v1());
    add("Lyrics3Version", r.Lyrics3Version());
    add("Lyrics3Size", r.Lyrics3Size());
    return list;
}

// A device whose reads fail, as a failing disk's would.
class FailingDevice final : public QIODevice {
public:
    FailingDevice() { open(QIODevice::ReadOnly); }
    qint64 size() const override { return 100000; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64) override { return -1; }
};

// Counts what the reader takes from a device.
class CountingBuffer final : public QBuffer {
public:
    qint64 bytesRead = 0;

protected:
    qint64 readData(char* data, qint64 size) override {
        const qint64 n = QBuffer::readData(data, size);
        if (n > 0)
            bytesRead += n;
        return n;
    }
};

// MPEG-1 Layer III, 128 kbit/s: 417 bytes a frame at 44.1 kHz, 384 at 48 kHz.
constexpr quint8 kMpeg1Layer3 = 0xFB;
constexpr quint8 k128At44k = 0x90;
constexpr quint8 k128At48k = 0x94;
constexpr quint8 kStereo = 0x00;

} // namespace

class TestMp3Reader : public QObject {
    Q_OBJECT

private slots:
    void fixtures_data();
    void fixtures();
    void notMpegAudio();
    void frameLength_data();
    void frameLength();
    void cbrDurationCountsAudioBytes();
    void vbrHeaders_data();
    void vbrHeaders();
    void id3v2TagIsSkipped_data();
    void id3v2TagIsSkipped();
    void frameSearch_data();
    void frameSearch();
    void damagedFiles_data();
    void damagedFiles();
    void readsOnlyTheBlocksItNeeds();
    void readFailureIsReported();
    void fileReadsLikeDevice_data();
    void fileReadsLikeDevice();
    void notARegularFile();
};

// The facts of each fixture come from how make-fixtures.sh made it (encoder
// options, tag sizes) and from ffprobe, never from this reader.
void TestMp3Reader::fixtures_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("layer");
    QTest::addColumn<int>("sampleRate");
    QTest::addColumn<int>("kbps");
    QTest::addColumn<QString>("channelMode");
    QTest::addColumn<bool>("vbr");
    QTest::addColumn<int>("id3v2");
    QTest::addColumn<int>("id3v1");
    QTest::addColumn<int>("lyrics3");
    QTest::addColumn<int>("audioBytes");
    QTest::addColumn<int>("ffprobeFrames");
    QTest::addColumn<int>("ffprobeMs");

    QFile facts(fixturePath(QStringLiteral("mp3/fixtures.tsv")));
    QVERIFY(facts.open(QIODevice::ReadOnly | QIODevice::Text));
    while (!facts.atEnd()) {
        const QStringList f =
            QString::fromUtf8(facts.readLine()).trimmed().split(QLatin1Char('\t'));
        if (f.size() != 13)
            continue;
        QTest::newRow(qPrintable(f[0]))
            << f[0] << f[1] << f[2] << f[3].toInt() << f[4].toInt() << f[5] << (f[6] == "1")
            << f[7].toInt() << f[8].toInt() << f[9].toInt() << f[10].toInt() << f[11].toInt()
            << f[12].toInt();
    }
}

void TestMp3Reader::fixtures() {
    QFETCH(QString, file);
    QFETCH(QString, version);
    QFETCH(QString, layer);
    QFETCH(int, sampleRate);
    QFETCH(int, kbps);
    QFETCH(QString, channelMode);
    QFETCH(bool, vbr);
    QFETCH(int, id3v2);
    QFETCH(int, id3v1);
    QFETCH(int, lyrics3);
    QFETCH(int, audioBytes);
    QFETCH(int, ffprobeFrames);
    QFETCH(int, ffprobeMs);

    MpegAudioReader reader;
    QVERIFY(reader.ReadFromFile(fixturePath(QStringLiteral("mp3/") + file)));
    QVERIFY(reader.Valid());
    QCOMPARE(reader.VersionText(), version);
    QCOMPARE(reader.LayerText(), layer);
    QCOMPARE(reader.SampleRate(), sampleRate);
    QCOMPARE(reader.ChannelModeText(), channelMode);
    QCOMPARE(reader.Vbr(), vbr);
    QCOMPARE(reader.Id3v2Size(), qint64(id3v2));
    QCOMPARE(reader.HasId3v1(), id3v1 == 128);
    QCOMPARE(reader.Lyrics3Size(), qint64(lyrics3));
    QCOMPARE(reader.AudioStart(), qint64(id3v2));
    QCOMPARE(reader.AudioEnd() - reader.AudioStart(), qint64(audioBytes));

    const int samplesPerFrame = version == QLatin1String("MPEG 1") ? 1152 : 576;
    if (vbr) {
        // The Xing header counts the audio frames that ffprobe decodes.
        QCOMPARE(reader.Frames(), quint32(ffprobeFrames));
        QVERIFY2(qAbs(reader.BitRate() - kbps) <= 1, qPrintable(QString::number(reader.BitRate())));
        QCOMPARE(reader.DurationMs(), double(ffprobeFrames) * samplesPerFrame * 1000 / sampleRate);
    } else {
        QCOMPARE(reader.BitRate(), kbps);
        QCOMPARE(reader.DurationMs(), double(audioBytes) * 8 / kbps);
    }
    // ffprobe leaves out the encoder's information frame of a CBR file and
    // estimates tagged files from their size; we count every audio byte.
    const double tolerance = qMax(100.0, ffprobeMs * 0.015);
    QVERIFY2(
        qAbs(reader.DurationMs() - ffprobeMs) <= tolerance,
        qPrintable(QStringLiteral("%1 ms, ffprobe %2 ms").arg(reader.DurationMs()).arg(ffprobeMs)));
}

void TestMp3Reader::notMpegAudio() {
    MpegAudioReader reader;
    QVERIFY(!reader.ReadFromFile(fixturePath(QStringLiteral("mp3/notaudio.mp3"))));
    QVERIFY(!reader.Found());
    QVERIFY(!reader.Valid());
    QVERIFY(!reader.ReadFailed());
    QCOMPARE(reader.VersionIndex(), 1);
    QCOMPARE(reader.LayerIndex(), 0);
    QCOMPARE(reader.ChannelModeIndex(), 4);
    QCOMPARE(reader.ChannelModeText(), QStringLiteral("Unknown"));
    QCOMPARE(reader.BitRate(), 0);
    QCOMPARE(reader.SampleRate(), 0);
    QCOMPARE(reader.DurationMs(), 0.0);

    // A missing file is simply not found; a good read before leaves nothing behind.
    QVERIFY(reader.ReadFromFile(fixturePath(QStringLiteral("mp3/cbr8_8k_mono.mp3"))));
    QVERIFY(!reader.ReadFromFile(fixturePath(QStringLiteral("mp3/no-such-file.mp3"))));
    QVERIFY(!reader.ReadFailed());
    QCOMPARE(reader.ChannelModeIndex(), 4);
    QCOMPARE(reader.FileLength(), qint64(0));
}

// Lengths worked out by hand from the standards' formulas and tables.
void TestMp3Reader::frameLength_data() {
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<int>("length");
    QTest::newRow("MPEG-1 III 128k 44.1k") << QByteArray("\xFF\xFB\x90\x00", 4) << 417;
    QTest::newRow("MPEG-1 III 128k 44.1k padded") << QByteArray("\xFF\xFB\x92\x00", 4) << 418;
    QTest::newRow("MPEG-1 III 320k 32k") << QByteArray("\xFF\xFB\xE8\xC0", 4) << 1440;
    QTest::newRow("MPEG-1 II 384k 32k padded") << QByteArray("\xFF\xFD\xEA\x00", 4) << 1729;
    QTest::newRow("MPEG-1 I 448k 48k") << QByteArray("\xFF\xFF\xE4\x00", 4) << 448;
    QTest::newRow("MPEG-1 I 32k 44.1k padded") << QByteArray("\xFF\xFF\x12\x00", 4) << 38;
    QTest::newRow("MPEG-2 III 32k 16k") << QByteArray("\xFF\xF3\x48\xC4", 4) << 144;
    QTest::newRow("MPEG-2 III 160k 22.05k") << QByteArray("\xFF\xF3\xE0\x00", 4) << 522;
    QTest::newRow("MPEG-2 II 160k 16k padded") << QByteArray("\xFF\xF5\xEA\x00", 4) << 1441;
    QTest::newRow("MPEG-2 I 256k 24k") << QByteArray("\xFF\xF7\xE4\x00", 4) << 256;
    QTest::newRow("MPEG 2.5 III 8k 8k") << QByteArray("\xFF\xE3\x18\xC4", 4) << 72;
    QTest::newRow("MPEG 2.5 III 160k 11.025k") << QByteArray("\xFF\xE3\xE0\x00", 4) << 1044;
    // Not headers.
    QTest::newRow("no sync") << QByteArray("\xFE\xFB\x90\x00", 4) << 0;
    QTest::newRow("short sync") << QByteArray("\xFF\xDB\x90\x00", 4) << 0;
    QTest::newRow("reserved version") << QByteArray("\xFF\xEB\x90\x00", 4) << 0;
    QTest::newRow("reserved layer") << QByteArray("\xFF\xF9\x90\x00", 4) << 0;
    QTest::newRow("free bit rate") << QByteArray("\xFF\xFB\x00\x00", 4) << 0;
    QTest::newRow("bad bit rate") << QByteArray("\xFF\xFB\xF0\x00", 4) << 0;
    QTest::newRow("reserved sample rate") << QByteArray("\xFF\xFB\x9C\x00", 4) << 0;
    QTest::newRow("reserved emphasis") << QByteArray("\xFF\xFB\x90\x02", 4) << 0;
}

void TestMp3Reader::frameLength() {
    QFETCH(QByteArray, header);
    QFETCH(int, length);
    const auto* h = reinterpret_cast<const unsigned char*>(header.constData());
    QCOMPARE(MpegAudioReader::FrameLength(h), length);
    QCOMPARE(MpegAudioReader::IsValidHeader(h), length != 0);
}

void TestMp3Reader::cbrDurationCountsAudioBytes() {
    // 1 000 000 bytes at 128 kbit/s, no tags: 62 500 ms, whole frames or not.
    QByteArray data;
    while (data.size() < 1000000)
        data += frame(kMpeg1Layer3, k128At48k, kStereo, 384);
    data.truncate(1000000);
    MemoryRead read(data);
    QVERIFY(read.reader.Valid());
    QVERIFY(!read.reader.Vbr());
    QCOMPARE(read.reader.BitRate(), 128);
    QCOMPARE(read.reader.SampleRate(), 48000);
    QCOMPARE(read.reader.DurationMs(), 62500.0);

    // The same audio between an ID3v2 tag and an ID3v1 tag lasts as long.
    MemoryRead tagged(id3v2Tag(300) + data + id3v1Tag());
    QVERIFY(tagged.reader.HasId3v1());
    QCOMPARE(tagged.reader.AudioStart(), qint64(300));
    QCOMPARE(tagged.reader.AudioEnd(), qint64(1000300));
    QCOMPARE(tagged.reader.DurationMs(), 62500.0);
}

void TestMp3Reader::vbrHeaders_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("vbr");
    QTest::addColumn<quint32>("frames");
    QTest::addColumn<int>("bitRate");
    QTest::addColumn<double>("durationMs");

    const double xingMs = 1000.0 * 1152 * 1000 / 44100; // 26122.449
    // 1000 frames of 417 bytes; the first carries the header.
    auto xing = [](int at, quint32 flags, quint32 frames, quint32 bytes) {
        QByteArray first = frame(kMpeg1Layer3, k128At44k, kStereo, 417);
        first.replace(at, 4, "Xing");
        putBigEndian(first, at + 4, flags);
        int field = at + 8;
        if (flags & 1) {
            putBigEndian(first, field, frames);
            field += 4;
        }
        if (flags & 2)
            putBigEndian(first, field, bytes);
        return first + frame(kMpeg1Layer3, k128At44k, kStereo, 417).repeated(999);
    };
    const double cbrMs = 417000.0 * 8 / 128;
    QTest::newRow("Xing, 1000 frames at 44.1 kHz")
        << xing(36, 0x0F, 1000, 417000) << true << 1000u << 128 << xingMs;
    // Without a byte count the audio bytes stand in for it.
    QTest::newRow("Xing without byte count")
        << xing(36, 0x01, 1000, 0) << true << 1000u << 128 << xingMs;
    QTest::newRow("Xing without frame count")
        << xing(36, 0x02, 0, 417000) << true << 0u << 128 << cbrMs;
    // Stereo MPEG-1 keeps it after 32 bytes of side information, not 17.
    QTest::newRow("Xing at the mono place of a stereo frame")
        << xing(21, 0x0F, 1000, 417000) << false << 0u << 128 << cbrMs;

    QByteArray vbri = frame(kMpeg1Layer3, k128At44k, 0xC0, 417); // mono: VBRI stays at 36
    vbri.replace(36, 4, "VBRI");
    putBigEndian(vbri, 46, 300000);
    putBigEndian(vbri, 50, 1000);
    vbri += frame(kMpeg1Layer3, k128At44k, 0xC0, 417);
    QTest::newRow("VBRI") << vbri << true << 1000u << 92 << xingMs;
}

void TestMp3Reader::vbrHeaders() {
    QFETCH(QByteArray, data);
    QFETCH(bool, vbr);
    QFETCH(quint32, frames);
    QFETCH(int, bitRate);
    QFETCH(double, durationMs);
    MemoryRead read(data);
    QVERIFY(read.reader.Found());
    QCOMPARE(read.reader.Vbr(), vbr);
    QCOMPARE(read.reader.Frames(), frames);
    QVERIFY(read.reader.Valid());
    QCOMPARE(read.reader.BitRate(), bitRate);
    QCOMPARE(read.reader.DurationMs(), durationMs);
}

void TestMp3Reader::id3v2TagIsSkipped_data() {
    QTest::addColumn<QByteArray>("tag");
    QTest::addColumn<int>("tagSize");
    QTest::newRow("4096 bytes") << id3v2Tag(4096) << 4096;
    QByteArray withFooter = id3v2Tag(4096);
    withFooter[3] = 4;
    withFooter[5] = char(0x10);
    withFooter += QByteArray("3DI\x04\x00\x10", 6) + withFooter.mid(6, 4);
    QTest::newRow("ID3v2.4 with footer") << withFooter << 4106;
    QByteArray bigger = id3v2Tag(20000);
    QTest::newRow("20000 bytes") << bigger << 20000;
}

void TestMp3Reader::id3v2TagIsSkipped() {
    QFETCH(QByteArray, tag);
    QFETCH(int, tagSize);
    const QByteArray audio = fixture(QStringLiteral("cbr32_16k_mono.mp3"));
    MemoryRead plain(audio);
    MemoryRead tagged(tag + audio);
    QVERIFY(tagged.reader.Valid());
    QCOMPARE(tagged.reader.Id3v2Size(), qint64(tagSize));
    QCOMPARE(tagged.reader.FramePosition(), qint64(tagSize));
    QCOMPARE(tagged.reader.FileLength(), qint64(audio.size() + tag.size()));
    QCOMPARE(tagged.reader.DurationMs(), plain.reader.DurationMs());
}

// Where the search takes the first frame: a header only counts when the next
// frame starts with one too, and a block is searched from its first 1730
// offsets before the next block of 3458 bytes is read.
void TestMp3Reader::frameSearch_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<qint64>("framePosition");

    QTest::newRow("audio at once") << QByteArray() << qint64(0);
    QTest::newRow("600 bytes of junk") << QByteArray(600, '\0') << qint64(600);
    QByteArray falseSync(600, '\0');
    falseSync.replace(0, 4, QByteArray("\xFF\xFB\x90\x00", 4));
    QTest::newRow("false sync at 0") << falseSync << qint64(600);
    QByteArray falseChain(600, '\x11');
    falseChain.replace(10, 4, QByteArray("\xFF\xF3\x48\xC4", 4));  // a frame of 144 ...
    falseChain.replace(154, 4, QByteArray("\xFF\xF3\x4C\xC4", 4)); // ... and no header after it
    QTest::newRow("false sync, broken second header") << falseChain << qint64(600);
    QTest::newRow("1729 bytes of junk") << QByteArray(1729, '\0') << qint64(1729);
    // Junk past the first block's candidates: the first frame that starts
    // within the second block's first 1730 bytes is taken.
    QTest::newRow("2000 bytes of junk") << QByteArray(2000, '\0') << qint64(2000 + 144 * 11);
    QTest::newRow("5000 bytes of junk") << QByteArray(5000, '\0') << qint64(5000);
}

void TestMp3Reader::frameSearch() {
    QFETCH(QByteArray, before);
    QFETCH(qint64, framePosition);
    const QByteArray audio = fixture(QStringLiteral("cbr32_16k_mono.mp3")); // 144-byte frames
    MemoryRead read(before + audio);
    QVERIFY(read.reader.Valid());
    QCOMPARE(read.reader.FramePosition(), framePosition);
    QCOMPARE(read.reader.AudioStart(), framePosition);
    QCOMPARE(read.reader.DurationMs(), double(before.size() + audio.size() - framePosition) / 4);
}

void TestMp3Reader::damagedFiles_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("found");
    QTest::addColumn<double>("durationMs");

    const QByteArray audio = fixture(QStringLiteral("cbr32_16k_mono.mp3"));
    const QByteArray vbr = fixture(QStringLiteral("vbr_16k_mono.mp3"));
    QTest::newRow("empty") << QByteArray() << false << 0.0;
    QTest::newRow("three bytes") << audio.left(3) << false << 0.0;
    QTest::newRow("one frame") << audio.left(144) << false << 0.0;
    QTest::newRow("one frame and a header") << audio.left(148) << true << 148 / 4.0;
    QTest::newRow("cut in the middle") << audio.left(5001) << true << 5001 / 4.0;
    const int firstFrame =
        MpegAudioReader::FrameLength(reinterpret_cast<const unsigned char*>(vbr.constData()));
    // The Xing header still speaks for the whole stream of 58 frames.
    QTest::newRow("VBR cut after its second header")
        << vbr.left(firstFrame + 4) << true << 58 * 576 * 1000 / 16000.0;
    QTest::newRow("ID3v2 longer than the file")
        << id3v2Tag(20000).left(2000) + audio << false << 0.0;
    QTest::newRow("only an ID3v1 tag") << id3v1Tag() << false << 0.0;
    // A Lyrics3 size that does not fit is no tag; the bytes stay audio.
    const QByteArray bogusLyrics = QByteArray("999999LYRICS200");
    QTest::newRow("Lyrics3 larger than the file")
        << audio + bogusLyrics + id3v1Tag() << true << (audio.size() + 15) / 4.0;
    QTest::newRow("Lyrics3 size not digits")
        << audio + QByteArray("00x030LYRICS200") + id3v1Tag() << true << (audio.size() + 15) / 4.0;
    QTest::newRow("Lyrics3 v1 without its begin marker")
        << audio + QByteArray("LYRICSEND") + id3v1Tag() << true << (audio.size() + 9) / 4.0;
    QTest::newRow("Lyrics3 without ID3v1")
        << audio + QByteArray("LYRICSBEGINabcLYRICSEND") << true << (audio.size() + 23) / 4.0;
}

void TestMp3Reader::damagedFiles() {
    QFETCH(QByteArray, data);
    QFETCH(bool, found);
    QFETCH(double, durationMs);
    MemoryRead read(data);
    QCOMPARE(read.reader.Found(), found);
    QCOMPARE(read.reader.Valid(), found);
    QVERIFY(!read.reader.ReadFailed());
    QCOMPARE(read.reader.DurationMs(), durationMs);
    if (!found)
        QCOMPARE(read.reader.ChannelModeIndex(), 4);
}

void TestMp3Reader::readsOnlyTheBlocksItNeeds() {
    QByteArray data = id3v2Tag(1000);
    while (data.size() < 2000000)
        data += frame(kMpeg1Layer3, k128At48k, kStereo, 384);
    data += QByteArray("LYRICSBEGINLYRICSEND") + id3v1Tag();
    CountingBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    MpegAudioReader reader;
    QVERIFY(reader.ReadFromDevice(buffer));
    QCOMPARE(reader.Lyrics3Version(), 1);
    QCOMPARE(reader.Lyrics3Size(), qint64(20));
    // The ID3v2 header, the tail with the tags, the Lyrics3 area, one block.
    QVERIFY2(buffer.bytesRead <= 10 + 143 + 5111 + 3458,
             qPrintable(QString::number(buffer.bytesRead)));
}

void TestMp3Reader::readFailureIsReported() {
    FailingDevice device;
    MpegAudioReader reader;
    QVERIFY(!reader.ReadFromDevice(device));
    QVERIFY(reader.ReadFailed());
    QVERIFY(!reader.Valid());
    QCOMPARE(reader.ChannelModeIndex(), 4);
}

// A file is read with the system's calls from its head and its tail, a
// device through seeks and reads; both must give the same readings whether
// the tags, the first frame and the file's end fall inside the head or not.
void TestMp3Reader::fileReadsLikeDevice_data() {
    QTest::addColumn<QByteArray>("data");

    const QDir fixtures(fixturePath(QStringLiteral("mp3")));
    for (const QString& name : fixtures.entryList({QStringLiteral("*.mp3")}, QDir::Files))
        QTest::newRow(qPrintable(name)) << fixture(name);

    constexpr int head = int(MpegAudioReader::kFileHeadSize);
    const QByteArray frames = fixture(QStringLiteral("cbr32_16k_mono.mp3")); // no tags
    const QByteArray audio = frames.repeated(head / frames.size() + 2);
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("three bytes") << audio.left(3);
    QTest::newRow("only an ID3v1 tag") << id3v1Tag();
    // The head holds the whole file, exactly all of it, or all but a byte.
    QTest::newRow("head less one") << audio.left(head - 1);
    QTest::newRow("head") << audio.left(head);
    QTest::newRow("head and one") << audio.left(head + 1);
    QTest::newRow("head ending in ID3v1") << audio.left(head - 128) + id3v1Tag();
    QTest::newRow("ID3v1 across the head's end") << audio.left(head + 50 - 128) + id3v1Tag();
    // The first block lies inside the head, runs past its end, or beyond it.
    QTest::newRow("ID3v2, block inside") << id3v2Tag(head - 4000) + audio;
    QTest::newRow("ID3v2, block across") << id3v2Tag(head - 1000) + audio;
    QTest::newRow("ID3v2 longer than the head") << id3v2Tag(head + 5000) + audio;
    QTest::newRow("ID3v2 longer than the file") << id3v2Tag(20000).left(2000) + frames;
    QTest::newRow("ID3v2 longer than a short file") << id3v2Tag(3000).left(2000) + frames.left(500);
    QTest::newRow("5000 bytes of junk") << QByteArray(5000, '\0') + frames;
    // The Lyrics3 area is read apart on a long file.
    const QByteArray lyrics1 = QByteArray("LYRICSBEGIN") + QByteArray(3000, 'x') + "LYRICSEND";
    QTest::newRow("Lyrics3 v1, short file") << frames.left(600) + lyrics1 + id3v1Tag();
    QTest::newRow("Lyrics3 v1, long file") << audio + lyrics1 + id3v1Tag();
    QTest::newRow("Lyrics3 v2, long file")
        << audio + QByteArray("LYRICSBEGININD0000200000021LYRICS200") + id3v1Tag();
    QByteArray xing = frame(kMpeg1Layer3, k128At44k, kStereo, 417);
    xing.replace(36, 4, "Xing");
    putBigEndian(xing, 40, 0x03);
    putBigEndian(xing, 44, 100);
    putBigEndian(xing, 48, 41700);
    QTest::newRow("Xing") << xing + frame(kMpeg1Layer3, k128At44k, kStereo, 417).repeated(99);
}

void TestMp3Reader::fileReadsLikeDevice() {
    QFETCH(QByteArray, data);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("word.mp3"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(data), data.size());
    file.close();

    MemoryRead memory(data);
    MpegAudioReader reader;
    QCOMPARE(reader.ReadFromFile(path), memory.reader.Found());
    QCOMPARE(readings(reader), readings(memory.reader));
}

// What opens but is no file of sound gives false at once, as a missing file
// does: no read error, nothing found.
void TestMp3Reader::notARegularFile() {
    QTemporaryDir dir;
    MpegAudioReader reader;
    QVERIFY(!reader.ReadFromFile(dir.path()));
    QVERIFY(!reader.Opened());
    QVERIFY(!reader.ReadFailed());

    QVERIFY(!reader.ReadFromFile(dir.filePath(QStringLiteral("missing.mp3"))));
    QVERIFY(!reader.Opened());

    QVERIFY(reader.ReadFromFile(fixturePath(QStringLiteral("mp3/cbr8_8k_mono.mp3"))));
    QVERIFY(reader.Opened());
    QVERIFY(!reader.ReadFromFile(fixturePath(QStringLiteral("mp3/notaudio.mp3"))));
    QVERIFY(reader.Opened());

#ifdef Q_OS_UNIX
    // A named pipe with nothing writing to it must not block the reader.
    const QString pipe = dir.filePath(QStringLiteral("pipe.mp3"));
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QVERIFY(!reader.ReadFromFile(pipe));
    QVERIFY(!reader.Opened());
    QVERIFY(!reader.ReadFailed());
#endif
}

QTEST_GUILESS_MAIN(TestMp3Reader)
#include "tst_mp3reader.moc"
