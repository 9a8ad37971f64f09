#include "sound/MpegAudioReader.h"

#include <QFile>
#include <QIODevice>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// A frame is at most 1729 bytes long (MPEG-1 Layer II, 384 kbit/s, 32 kHz,
// padded), so a block of twice that holds any candidate frame together with
// the header of the frame after it.
constexpr qint64 kLongestFrame = 1729;
constexpr qint64 kBlockSize = 2 * kLongestFrame;
constexpr qint64 kId3v1Size = 128;
constexpr qint64 kLyrics3v1MaxText = 5100;

// Bit rates in kbit/s by [MPEG-1 ? 0 : 1][layer index 1..3 -> III, II, I][index].
// MPEG 2.5 uses the MPEG-2 tables, as everybody does.
constexpr int kBitRates[2][4][16] = {
    {
        {},
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},     // Layer III
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},    // Layer II
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0}, // Layer I
    },
    {
        {},
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},      // Layer III
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},      // Layer II
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0}, // Layer I
    },
};

// Sample rates in Hz by [version index][sample-rate index].
constexpr int kSampleRates[4][4] = {
    {11025, 12000, 8000, 0}, // MPEG 2.5
    {0, 0, 0, 0},            // reserved
    {22050, 24000, 16000, 0},
    {44100, 48000, 32000, 0},
};

constexpr int kVersionMpeg1 = 3;
constexpr int kLayerI = 3;
constexpr int kLayerIII = 1;
constexpr int kChannelMono = 3;

int versionBits(const unsigned char* h) {
    return (h[1] >> 3) & 3;
}
int layerBits(const unsigned char* h) {
    return (h[1] >> 1) & 3;
}
int bitRateBits(const unsigned char* h) {
    return h[2] >> 4;
}
int sampleRateBits(const unsigned char* h) {
    return (h[2] >> 2) & 3;
}
int paddingBit(const unsigned char* h) {
    return (h[2] >> 1) & 1;
}
int channelModeBits(const unsigned char* h) {
    return h[3] >> 6;
}

int bitRateKbps(int version, int layer, int index) {
    return kBitRates[version == kVersionMpeg1 ? 0 : 1][layer][index];
}

// Bytes per frame per (bit/s / Hz): samples per frame / 8.
int coefficient(int version, int layer) {
    if (version == kVersionMpeg1)
        return layer == kLayerI ? 48 : 144;
    if (layer == kLayerI)
        return 24;
    return layer == kLayerIII ? 72 : 144;
}

int paddingSize(int layer) {
    return layer == kLayerI ? 4 : 1;
}

quint32 bigEndian32(const unsigned char* p) {
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

int roundToInt(double value) {
    // Halves to even, as the program's rounding always was; out-of-range
    // values (only a damaged header gives them) are clamped, never converted
    // with undefined results.
    if (std::isnan(value))
        return 0;
    const double r = std::nearbyint(value);
    if (r >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (r <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(r);
}

} // namespace

bool MpegAudioReader::IsValidHeader(const unsigned char* h) {
    return h[0] == 0xFF && h[1] >= 0xE0 && versionBits(h) != 1 && layerBits(h) != 0 &&
           bitRateBits(h) != 0 && bitRateBits(h) != 15 && sampleRateBits(h) != 3 && (h[3] & 3) != 2;
}

int MpegAudioReader::FrameLength(const unsigned char* h) {
    if (!IsValidHeader(h))
        return 0;
    const int version = versionBits(h);
    const int layer = layerBits(h);
    const qint64 bitRate = bitRateKbps(version, layer, bitRateBits(h));
    const qint64 sampleRate = kSampleRates[version][sampleRateBits(h)];
    const qint64 length = coefficient(version, layer) * bitRate * 1000 / sampleRate;
    return int(length) + (paddingBit(h) ? paddingSize(layer) : 0);
}

void MpegAudioReader::Reset() {
    m_found = false;
    m_opened = false;
    m_readFailed = false;
    m_fileLength = 0;
    m_versionIndex = 1;
    m_layerIndex = 0;
    m_channelModeIndex = 4;
    m_bitRateIndex = 0;
    m_sampleRateIndex = 0;
    m_paddingBit = 0;
    m_nextBitRateIndex = 0;
    m_infoFrame = false;
    m_framePosition = 0;
    m_audioStart = 0;
    m_audioEnd = 0;
    m_vbr = false;
    m_frames = 0;
    m_bytes = 0;
    m_bitRate = 0;
    m_sampleRate = 0;
    m_durationMs = 0;
    m_valid = false;
    m_id3v2Size = 0;
    m_hasId3v1 = false;
    m_lyrics3Version = 0;
    m_lyrics3Size = 0;
}

QString MpegAudioReader::VersionText() const {
    static const char* const texts[] = {"MPEG 2.5", "MPEG ?", "MPEG 2", "MPEG 1"};
    return QString::fromLatin1(texts[m_versionIndex & 3]);
}

QString MpegAudioReader::LayerText() const {
    static const char* const texts[] = {"Layer ?", "Layer III", "Layer II", "Layer I"};
    return QString::fromLatin1(texts[m_layerIndex & 3]);
}

QString MpegAudioReader::ChannelModeText() const {
    static const char* const texts[] = {"Stereo", "Joint Stereo", "Dual Channel", "Mono",
                                        "Unknown"};
    return QString::fromLatin1(
        texts[m_channelModeIndex >= 0 && m_channelModeIndex <= 4 ? m_channelModeIndex : 4]);
}

// The reader's view of the data: reads at an offset, getting fewer bytes
// than asked only at the end of the data.
class MpegAudioReader::Source {
public:
    virtual ~Source() = default;
    // False on a read error; *got < size means the data ends there.
    virtual bool read(qint64 offset, char* data, qint64 size, qint64* got) = 0;
};

namespace {

class DeviceSource final : public MpegAudioReader::Source {
public:
    explicit DeviceSource(QIODevice& device) : m_device(device) {}

    bool read(qint64 offset, char* data, qint64 size, qint64* got) override {
        *got = 0;
        if (!m_device.seek(offset))
            return false;
        while (*got < size) {
            const qint64 n = m_device.read(data + *got, size - *got);
            if (n < 0)
                return false;
            if (n == 0)
                break;
            *got += n;
        }
        return true;
    }

private:
    QIODevice& m_device;
};

#ifdef Q_OS_UNIX

// A file read with the system's calls, not through QFile, which stats the
// file three times and seeks before every read: open, one read of the head,
// and for a file longer than the head its size and one read of the tail. The
// tag and frame reads that fall inside the head cost nothing more.
class FileSource final : public MpegAudioReader::Source {
public:
    enum class Result { Read, NotOpened, Failed };

    ~FileSource() override {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    // Opens the file and reads its head; gives its length in *length.
    Result open(const QString& path, qint64* length) {
        // Non-blocking, so that a named pipe given as a file cannot hang us.
        m_fd = ::open(QFile::encodeName(path).constData(),
                      O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (m_fd < 0)
            return Result::NotOpened;
        // One read: a regular file gives fewer bytes only at its end.
        ssize_t got = 0;
        do {
            got = ::pread(m_fd, m_head, size_t(kHeadSize), 0);
        } while (got < 0 && errno == EINTR);
        if (got < 0) {
            // A folder, a pipe or a terminal is not a file we can read; any
            // other error is a file that opened and failed.
            return errno == EISDIR || errno == ESPIPE ? Result::NotOpened : Result::Failed;
        }
        m_headLength = got;
        if (got < kHeadSize) {
            m_whole = true;
            *length = got;
            return Result::Read;
        }
        struct stat info;
        if (::fstat(m_fd, &info) != 0)
            return Result::Failed;
        if (!S_ISREG(info.st_mode))
            return Result::NotOpened;
        *length = qMax(qint64(info.st_size), m_headLength);
        return Result::Read;
    }

    bool read(qint64 offset, char* data, qint64 size, qint64* got) override {
        if (offset >= 0 && (offset + size <= m_headLength || m_whole)) {
            *got = qBound(qint64(0), m_headLength - offset, size);
            if (*got > 0)
                std::memcpy(data, m_head + offset, size_t(*got));
            return true;
        }
        return readDirect(offset, data, size, got);
    }

private:
    static constexpr qint64 kHeadSize = MpegAudioReader::kFileHeadSize;

    bool readDirect(qint64 offset, char* data, qint64 size, qint64* got) {
        *got = 0;
        while (*got < size) {
            const ssize_t n = ::pread(m_fd, data + *got, size_t(size - *got), off_t(offset + *got));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return false;
            }
            if (n == 0)
                break;
            *got += n;
        }
        return true;
    }

    int m_fd = -1;
    bool m_whole = false;
    qint64 m_headLength = 0;
    char m_head[kHeadSize];
};

#endif

} // namespace

bool MpegAudioReader::ReadFromFile(const QString& path) {
    Reset();
#ifdef Q_OS_UNIX
    FileSource file;
    switch (file.open(path, &m_fileLength)) {
    case FileSource::Result::NotOpened:
        return false;
    case FileSource::Result::Failed:
        m_opened = true;
        m_readFailed = true;
        return false;
    case FileSource::Result::Read:
        break;
    }
    m_opened = true;
    return readFrom(file);
#else
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    return ReadFromDevice(file);
#endif
}

bool MpegAudioReader::ReadFromDevice(QIODevice& device) {
    Reset();
    if (!device.isOpen() || !device.isReadable() || device.isSequential())
        return false;
    m_opened = true;
    m_fileLength = device.size();
    DeviceSource source(device);
    return readFrom(source);
}

bool MpegAudioReader::readFrom(Source& source) {
    if (!readTags(source) || !findFirstFrame(source) || !m_found)
        return false;
    computeResults();
    return true;
}

bool MpegAudioReader::readAt(Source& source, qint64 offset, char* data, qint64 size, qint64* got) {
    if (!source.read(offset, data, size, got)) {
        m_readFailed = true;
        return false;
    }
    return true;
}

bool MpegAudioReader::readTags(Source& source) {
    qint64 got = 0;

    // ID3v2 at the start: "ID3", version, revision, flags, then the size of
    // what follows the ten-byte header as four 7-bit bytes; a footer of ten
    // more bytes when the flags say so (ID3v2.4).
    unsigned char head[10];
    if (m_fileLength >= 10 || m_fileLength == 0) {
        if (!readAt(source, 0, reinterpret_cast<char*>(head), sizeof head, &got))
            return false;
        if (got == 10 && std::memcmp(head, "ID3", 3) == 0 && head[3] != 0xFF && head[4] != 0xFF &&
            head[6] < 0x80 && head[7] < 0x80 && head[8] < 0x80 && head[9] < 0x80) {
            const qint64 size = (qint64(head[6]) << 21) | (qint64(head[7]) << 14) |
                                (qint64(head[8]) << 7) | head[9];
            const bool footer = head[3] >= 4 && (head[5] & 0x10) != 0;
            m_id3v2Size = 10 + size + (footer ? 10 : 0);
        }
    }

    // ID3v1 in the last 128 bytes, and a Lyrics3 tag just before it.
    if (m_fileLength < kId3v1Size)
        return true;
    constexpr qint64 kTail = kId3v1Size + 15;
    unsigned char tail[kTail];
    const qint64 tailLength = qMin(m_fileLength, kTail);
    const qint64 tailStart = m_fileLength - tailLength;
    if (!readAt(source, tailStart, reinterpret_cast<char*>(tail), tailLength, &got))
        return false;
    if (got != tailLength)
        return true; // the file shrank under us: no tags
    const unsigned char* id3v1 = tail + tailLength - kId3v1Size;
    if (std::memcmp(id3v1, "TAG", 3) != 0)
        return true;
    m_hasId3v1 = true;

    const qint64 lyricsEnd = m_fileLength - kId3v1Size; // one past the Lyrics3 tag
    if (tailLength < kTail)
        return true;
    const unsigned char* marker = id3v1 - 9;
    if (std::memcmp(marker, "LYRICS200", 9) == 0) {
        // Version 2: six decimal digits give the size of the tag up to the
        // size field; the field and the end marker add 15.
        qint64 size = 0;
        for (int i = 0; i < 6; ++i) {
            const unsigned char c = tail[i];
            if (c < '0' || c > '9')
                return true;
            size = size * 10 + (c - '0');
        }
        size += 15;
        if (lyricsEnd - size >= m_id3v2Size) {
            m_lyrics3Version = 2;
            m_lyrics3Size = size;
        }
    } else if (std::memcmp(marker, "LYRICSEND", 9) == 0) {
        // Version 1: "LYRICSBEGIN", at most 5100 bytes of text, "LYRICSEND".
        // Its size is where the begin marker is.
        const qint64 textEnd = lyricsEnd - 9;
        const qint64 from = qMax(m_id3v2Size, textEnd - kLyrics3v1MaxText - 11);
        if (from >= textEnd)
            return true;
        QByteArray area(textEnd - from, Qt::Uninitialized);
        if (!readAt(source, from, area.data(), area.size(), &got))
            return false;
        area.truncate(got);
        const qsizetype begin = area.indexOf("LYRICSBEGIN");
        if (begin >= 0) {
            m_lyrics3Version = 1;
            m_lyrics3Size = lyricsEnd - (from + begin);
        }
    }
    return true;
}

bool MpegAudioReader::findFirstFrame(Source& source) {
    unsigned char block[kBlockSize];
    qint64 blockStart = m_id3v2Size;
    for (;;) {
        if (m_fileLength > 0 && blockStart >= m_fileLength)
            return true; // past the end (a tag that claims more than there is)
        qint64 got = 0;
        if (!readAt(source, blockStart, reinterpret_cast<char*>(block), kBlockSize, &got))
            return false;
        // p is a frame when the header at p is valid and so is the header
        // one frame further on, inside the block.
        const qint64 lastStart = qMin(kLongestFrame, got - 4);
        for (qint64 p = 0; p <= lastStart; ++p) {
            const int length = FrameLength(block + p);
            if (length == 0 || p + length + 4 > got || !IsValidHeader(block + p + length))
                continue;
            const unsigned char* h = block + p;
            m_found = true;
            m_framePosition = blockStart + p;
            m_versionIndex = versionBits(h);
            m_layerIndex = layerBits(h);
            m_bitRateIndex = bitRateBits(h);
            m_sampleRateIndex = sampleRateBits(h);
            m_paddingBit = paddingBit(h);
            m_channelModeIndex = channelModeBits(h);
            m_nextBitRateIndex = bitRateBits(h + length);
            readVbrHeader(block, got, p);
            return true;
        }
        if (got < kBlockSize)
            return true; // end of file: nothing found
        blockStart += kBlockSize;
    }
}

void MpegAudioReader::readVbrHeader(const unsigned char* block, qint64 blockLength, qint64 p) {
    const auto inside = [&](qint64 at, qint64 size) { return at + size <= blockLength; };
    const bool mono = m_channelModeIndex == kChannelMono;

    // A Xing header follows the side information, whose size depends on
    // version and channels.
    const qint64 sideInfoEnd =
        p + (m_versionIndex == kVersionMpeg1 ? (mono ? 21 : 36) : (mono ? 13 : 21));
    if (inside(sideInfoEnd, 8) && std::memcmp(block + sideInfoEnd, "Xing", 4) == 0) {
        m_vbr = true;
        // The flags say which counts are present; when both are (as every
        // encoder writes them), Frames is 8 and Bytes 12 bytes after "Xing".
        const quint32 flags = bigEndian32(block + sideInfoEnd + 4);
        qint64 at = sideInfoEnd + 8;
        if (flags & 1) {
            if (inside(at, 4))
                m_frames = bigEndian32(block + at);
            at += 4;
        }
        if ((flags & 2) && inside(at, 4))
            m_bytes = bigEndian32(block + at);
        return;
    }
    // "Info" is the same header in a CBR stream's first frame. That frame
    // holds no audio, and encoders may give it a higher bit rate than the
    // stream has (FFmpeg does at low rates, to make the header fit).
    m_infoFrame = inside(sideInfoEnd, 4) && std::memcmp(block + sideInfoEnd, "Info", 4) == 0;

    // A VBRI header (Fraunhofer) always sits 32 bytes after the frame header.
    const qint64 vbri = p + 36;
    if (inside(vbri, 18) && std::memcmp(block + vbri, "VBRI", 4) == 0) {
        m_vbr = true;
        m_bytes = bigEndian32(block + vbri + 10);
        m_frames = bigEndian32(block + vbri + 14);
    }
}

void MpegAudioReader::computeResults() {
    m_sampleRate = kSampleRates[m_versionIndex][m_sampleRateIndex];
    m_audioStart = m_framePosition;
    m_audioEnd = m_fileLength - (m_hasId3v1 ? kId3v1Size : 0) - m_lyrics3Size;
    const int coef = coefficient(m_versionIndex, m_layerIndex);

    if (m_vbr && m_frames > 0) {
        // A header without a byte count still has the audio bytes around it.
        const double bytes = m_bytes > 0 ? double(m_bytes) : double(m_audioEnd - m_audioStart);
        const int padding = m_paddingBit ? paddingSize(m_layerIndex) : 0;
        m_bitRate = roundToInt((bytes / m_frames - padding) * m_sampleRate / coef / 1000.0);
        m_durationMs = double(m_frames) * coef * 8 * 1000 / m_sampleRate;
    } else {
        m_bitRate = bitRateKbps(m_versionIndex, m_layerIndex,
                                m_infoFrame ? m_nextBitRateIndex : m_bitRateIndex);
        m_durationMs = double(m_audioEnd - m_audioStart) * 8 / m_bitRate;
    }
    m_valid = m_found && m_bitRate >= 8 && m_bitRate <= 448 && m_durationMs >= 0.1;
}
