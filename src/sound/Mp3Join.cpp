/*
 * Joins MP3 recordings byte by byte into an export, without decoding. AppendRecording and
 * AppendWhole stream a file or device into the output in 64 KiB chunks, leaving off a recording's
 * trailing ID3v1 tag. Mp3PieceFromBytes finds the first real frame after any ID3v2 tag, skips a
 * leading Xing, Info or VBRI frame, and keeps the run of frames matching that frame's version,
 * layer and sample rate, adding up their samples for the duration. ReadMp3Piece looks the path up
 * whatever its case, reads the whole file and passes its bytes to Mp3PieceFromBytes.
 */
#include "sound/Mp3Join.h"

#include "common/FileLookup.h"
#include "sound/MpegAudioReader.h"

#include <QFile>
#include <QIODevice>

#include <cstring>

namespace {

constexpr qint64 kId3v1Size = 128;
constexpr qint64 kChunk = 64 * 1024;

// Copies count bytes (all that is left when count < 0) from the source's
// current position. Returns the bytes written or -1.
qint64 copyBytes(QIODevice& output, QIODevice& source, qint64 count) {
    // Allocated once and left uninitialized, since only the bytes just read are ever written out.
    QByteArray buffer(kChunk, Qt::Uninitialized);
    qint64 copied = 0;
    while (count < 0 || copied < count) {
        const qint64 want = count < 0 ? kChunk : qMin(kChunk, count - copied);
        const qint64 got = source.read(buffer.data(), want);
        if (got < 0)
            return -1;
        // The source has ended: the count copied so far is returned, so a short source gives fewer
        // bytes than asked without an error.
        if (got == 0)
            break;
        if (output.write(buffer.constData(), got) != got)
            return -1;
        copied += got;
    }
    return copied;
}

} // namespace

qint64 AppendRecording(QIODevice& output, const QString& path) {
    // A missing file gives 0, not -1, so the export goes on without it.
    const QString existing = findFileNoCase(path);
    if (existing.isEmpty())
        return 0;
    QFile file(existing);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    qint64 keep = file.size();
    // A file shorter than 128 bytes cannot hold the tag and is copied whole from position 0.
    if (keep >= kId3v1Size) {
        char tag[3];
        if (!file.seek(keep - kId3v1Size) || file.read(tag, 3) != 3)
            return -1;
        if (std::memcmp(tag, "TAG", 3) == 0)
            keep -= kId3v1Size;
        // The tag check moved the position, and copyBytes reads from wherever the file stands.
        if (!file.seek(0))
            return -1;
    }
    return copyBytes(output, file, keep);
}

qint64 AppendWhole(QIODevice& output, QIODevice& source) {
    // A sequential source cannot seek and is copied from its current position.
    if (!source.isSequential() && !source.seek(0))
        return -1;
    return copyBytes(output, source, -1);
}

qint64 StreamTimeMs(qint64 byteCount) {
    // Slightly above 0.25 ms per byte: 4000 bytes give 1000.155, truncated to 1000; 400000 bytes
    // give 100015.
    return qint64(double(byteCount) * 0.2500387527574077);
}

namespace {

int samplesPerFrame(const unsigned char* h) {
    const int version = (h[1] >> 3) & 3; // 3 MPEG 1
    const int layer = (h[1] >> 1) & 3;   // 3 layer I, 2 II, 1 III
    if (layer == 3)
        return 384;
    if (layer == 2 || version == 3)
        return 1152;
    return 576;
}

int sampleRateOf(const unsigned char* h) {
    static const int rates[4][3] = {
        {11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};
    // Rows by version bits, columns by sample-rate bits; it is only called on headers that passed
    // IsValidHeader.
    return rates[(h[1] >> 3) & 3][(h[2] >> 2) & 3];
}

// A Xing or Info header after the side information, or a VBRI header at its
// fixed place: a frame of no audio that tells players the file's length.
bool isTagFrame(const unsigned char* frame, qint64 length) {
    const bool mpeg1 = ((frame[1] >> 3) & 3) == 3;
    const bool mono = ((frame[3] >> 6) & 3) == 3;
    // Header plus side information: MPEG-1 stereo gives 4 + 32 = 36.
    const qint64 side = 4 + (mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17));
    const auto at = [&](qint64 p, const char* tag) {
        // Each look is bounded by the frame's own length.
        return p + 4 <= length && std::memcmp(frame + p, tag, 4) == 0;
    };
    return at(side, "Xing") || at(side, "Info") || at(36, "VBRI");
}

} // namespace

Mp3Piece Mp3PieceFromBytes(const QByteArray& bytes) {
    Mp3Piece piece;
    piece.status = Mp3Piece::NotMpeg;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qint64 size = bytes.size();
    // Recorded even for RIFF data, which is rejected just below.
    if (size >= kId3v1Size && std::memcmp(data + size - kId3v1Size, "TAG", 3) == 0)
        piece.id3v1 = bytes.right(kId3v1Size);
    if (size >= 4 && std::memcmp(data, "RIFF", 4) == 0)
        return piece;
    qint64 p = 0;
    if (size >= 10 && std::memcmp(data, "ID3", 3) == 0) {
        // Synchsafe size of seven bits a byte: size bytes 00 00 02 01 give 257, so the search
        // starts at 267.
        const qint64 tag = (qint64(data[6] & 0x7F) << 21) | (qint64(data[7] & 0x7F) << 14) |
                           (qint64(data[8] & 0x7F) << 7) | qint64(data[9] & 0x7F);
        p = 10 + tag + ((data[5] & 0x10) ? 10 : 0);
    }
    // The first frame is one whose successor (or the end of the data) follows
    // where its length says; a lone sync pattern in a tag's padding is not.
    const qint64 searchEnd = qMin(size, p + 65536);
    qint64 first = -1;
    for (; p + 4 <= searchEnd; ++p) {
        if (data[p] != 0xFF)
            continue;
        const int length = MpegAudioReader::FrameLength(data + p);
        // A header whose frame would run past the data cannot be the first.
        if (length <= 0 || p + length > size)
            continue;
        if (p + length == size ||
            (p + length + 4 <= size && MpegAudioReader::IsValidHeader(data + p + length)) ||
            (p + length + 3 <= size && std::memcmp(data + p + length, "TAG", 3) == 0)) {
            first = p;
            break;
        }
    }
    if (first < 0)
        return piece;
    const unsigned char* h = data + first;
    piece.sampleRate = sampleRateOf(h);
    piece.channels = ((h[3] >> 6) & 3) == 3 ? 1 : 2;
    const unsigned char versionLayer = h[1] & 0x1E;
    if (isTagFrame(h, MpegAudioReader::FrameLength(h)))
        first += MpegAudioReader::FrameLength(h);
    qint64 end = first;
    qint64 samples = 0;
    // The run stops at the first header that is invalid or of another version, layer or sample
    // rate, dropping trailing tags or junk.
    while (end + 4 <= size && MpegAudioReader::IsValidHeader(data + end) &&
           (data[end + 1] & 0x1E) == versionLayer && sampleRateOf(data + end) == piece.sampleRate) {
        const int length = MpegAudioReader::FrameLength(data + end);
        // A cut-off last frame is left out of both the audio and the count.
        if (end + length > size)
            break;
        samples += samplesPerFrame(data + end);
        end += length;
    }
    piece.status = Mp3Piece::Ok;
    piece.audio = bytes.mid(first, end - first);
    // For example, 100 MPEG-2 Layer III frames at 16000 Hz: 57600 samples give 3600 ms.
    piece.durationMs = double(samples) * 1000.0 / piece.sampleRate;
    return piece;
}

Mp3Piece ReadMp3Piece(const QString& path) {
    const QString existing = findFileNoCase(path);
    if (existing.isEmpty()) {
        Mp3Piece missing;
        missing.path = path;
        return missing;
    }
    QFile file(existing);
    Mp3Piece piece;
    if (!file.open(QIODevice::ReadOnly)) {
        piece.status = Mp3Piece::Unreadable;
    } else {
        const QByteArray bytes = file.readAll();
        // A read that fails partway marks the piece Unreadable instead of parsing partial bytes.
        if (file.error() != QFileDevice::NoError)
            piece.status = Mp3Piece::Unreadable;
        else
            piece = Mp3PieceFromBytes(bytes);
    }
    // Set last, because Mp3PieceFromBytes returns a piece without a path.
    piece.path = existing;
    return piece;
}
