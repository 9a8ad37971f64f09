#include "sound/Mp3Encoder.h"

#include "common/Gbk.h"

#include <QSaveFile>
#include <QtEndian>

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// LAME's speed against quality: 5 is its "good speed, reasonable quality",
// indistinguishable from its slower settings for speech at these rates.
constexpr int kLameQuality = 5;

const Mp3Format& formatAt(int index) {
    const QList<Mp3Format>& formats = Mp3Formats();
    if (index < 0 || index >= formats.size())
        throw SpeechError(QStringLiteral("no MP3 format %1").arg(index));
    return formats.at(index);
}

struct LameDeleter {
    void operator()(lame_global_flags* gfp) const { lame_close(gfp); }
};
using Lame = std::unique_ptr<lame_global_flags, LameDeleter>;

Lame openEncoder(const Mp3Format& format, int inputRate) {
    Lame lame(lame_init());
    if (!lame)
        throw SpeechError(QStringLiteral("the MP3 encoder cannot start"));
    lame_global_flags* gfp = lame.get();
    lame_set_num_channels(gfp, 1);
    lame_set_mode(gfp, MONO);
    lame_set_in_samplerate(gfp, inputRate);
    lame_set_out_samplerate(gfp, format.sampleRate);
    lame_set_VBR(gfp, vbr_off);
    lame_set_brate(gfp, format.bitRateKbps);
    lame_set_quality(gfp, kLameQuality);
    // Files are joined frame to frame: an Info frame would sit in the middle
    // of the joined file, and tags come only from us, at the end.
    lame_set_bWriteVbrTag(gfp, 0);
    lame_set_write_id3tag_automatic(gfp, 0);
    if (lame_init_params(gfp) < 0) {
        throw SpeechError(QStringLiteral("the MP3 encoder refuses %1 from %2 Hz")
                              .arg(format.name)
                              .arg(inputRate));
    }
    return lame;
}

// All the frames LAME makes of samples (little-endian int16, mono).
QByteArray encodeFrames(const Mp3Format& format, int inputRate, const QByteArray& samples) {
    Lame lame = openEncoder(format, inputRate);
    const int count = int(samples.size() / 2);
    QByteArray out;
    // LAME's own bound for one call, plus a flush's worth.
    out.resize(qsizetype(count) * 5 / 4 + 7200 + 7200);
    int written = 0;
    if (count > 0) {
        std::vector<short> pcm(size_t(count), 0);
        const auto* bytes = reinterpret_cast<const uchar*>(samples.constData());
        for (int i = 0; i < count; ++i)
            pcm[size_t(i)] = short(qFromLittleEndian<qint16>(bytes + 2 * i));
        written = lame_encode_buffer(lame.get(), pcm.data(), nullptr, count,
                                     reinterpret_cast<unsigned char*>(out.data()), int(out.size()));
        if (written < 0)
            throw SpeechError(QStringLiteral("MP3 encoding failed (%1)").arg(written));
    }
    const int flushed =
        lame_encode_flush(lame.get(), reinterpret_cast<unsigned char*>(out.data()) + written,
                          int(out.size()) - written);
    if (flushed < 0)
        throw SpeechError(QStringLiteral("MP3 encoding failed (%1)").arg(flushed));
    out.resize(written + flushed);
    return out;
}

int samplesPerFrame(const Mp3Format& format) {
    // Layer III: 1152 samples a frame in MPEG-1 (32 kHz and up), 576 below.
    return format.sampleRate >= 32000 ? 1152 : 576;
}

// The length of the frame at offset: from the format (every frame has its
// bit rate and rate) and the header's padding bit. 0 when no frame starts
// there.
int frameLengthAt(const QByteArray& frames, qsizetype offset, const Mp3Format& format) {
    if (offset + 4 > frames.size())
        return 0;
    const auto b0 = uchar(frames.at(offset));
    const auto b1 = uchar(frames.at(offset + 1));
    if (b0 != 0xFF || (b1 & 0xE0) != 0xE0)
        return 0;
    const int padding = (uchar(frames.at(offset + 2)) >> 1) & 1;
    const int coefficient = format.sampleRate >= 32000 ? 144 : 72;
    return coefficient * format.bitRateKbps * 1000 / format.sampleRate + padding;
}

} // namespace

const QList<Mp3Format>& Mp3Formats() {
    // The rates LAME resamples to from espeak-ng's 22050 Hz; 8 and 11 kHz are
    // MPEG 2.5, 16 and 22 kHz MPEG 2, 44 kHz MPEG 1.
    static const QList<Mp3Format> formats = {
        {8, 8000, QStringLiteral("8kBPS, 8kHz, Mono")},
        {16, 11025, QStringLiteral("16kBPS, 11kHz, Mono")},
        {32, 16000, QStringLiteral("32kBPS, 16kHz, Mono")},
        {32, 22050, QStringLiteral("32kBPS, 22kHz, Mono")},
        {64, 22050, QStringLiteral("64kBPS, 22kHz, Mono")},
        {128, 44100, QStringLiteral("128kBPS, 44kHz, Mono")},
    };
    return formats;
}

QByteArray Id3v1Tag(const QString& title) {
    QByteArray tag(128, '\0');
    tag.replace(0, 3, "TAG");
    QByteArray bytes;
    const QString text = title.simplified();
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        i += length;
        const QByteArray encoded =
            gbk::canEncode(character) ? gbk::encode(character) : QByteArray("?");
        if (bytes.size() + encoded.size() > 30)
            break;
        bytes += encoded;
    }
    tag.replace(3, bytes.size(), bytes);
    tag[127] = char(0xFF); // no genre
    return tag;
}

QByteArray EncodeMp3(const PcmAudio& audio, int formatIndex, const QString& title) {
    const Mp3Format& format = formatAt(formatIndex);
    if (audio.sampleRate <= 0 && !audio.samples.isEmpty())
        throw SpeechError(QStringLiteral("audio without a sample rate"));
    const int inputRate = audio.sampleRate > 0 ? audio.sampleRate : format.sampleRate;
    return encodeFrames(format, inputRate, audio.samples) + Id3v1Tag(title);
}

QByteArray EncodeSilenceMp3(int ms, int formatIndex, bool withTag) {
    const Mp3Format& format = formatAt(formatIndex);
    const int perFrame = samplesPerFrame(format);
    // Two frames at least: a reader takes a frame for one only when another
    // follows it.
    const int wanted = std::max(
        2, int(std::lround(double(std::max(ms, 0)) * format.sampleRate / 1000.0 / perFrame)));
    // LAME adds its delay and padding at both ends; encode more than enough
    // and keep the first frames. Cutting at the end is safe: a frame's data
    // only ever reaches back into earlier frames.
    const QByteArray frames = encodeFrames(format, format.sampleRate,
                                           QByteArray(qsizetype(wanted + 2) * perFrame * 2, 0));
    qsizetype end = 0;
    for (int n = 0; n < wanted; ++n) {
        const int length = frameLengthAt(frames, end, format);
        if (length == 0)
            throw SpeechError(QStringLiteral("the MP3 encoder made too few frames"));
        end += length;
    }
    QByteArray out = frames.left(end);
    if (withTag)
        out += Id3v1Tag(QString());
    return out;
}

void WriteMp3File(const QString& path, const QByteArray& data) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw SpeechError(QStringLiteral("cannot write %1: %2").arg(path, reason));
    }
}
