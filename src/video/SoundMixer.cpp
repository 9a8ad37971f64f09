/*
 * Builds a PCM sound track from logged sound events with FFmpeg. DecodeSoundFile() decodes an
 * audio file and resamples it to interleaved 16-bit samples at the wanted rate and channel count.
 * samplesFor() caches these per channel, kind and text, and first renders speech to a temporary
 * file through m_speech. mix() adds every Play and Speak event into a 32-bit buffer, from its time
 * until the next event on its channel. PcmBytes() clamps the sum and packs it as 8-bit or 16-bit
 * little-endian PCM.
 */
#include "video/SoundMixer.h"

#include <QDir>

#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace {

// Turns a negative FFmpeg return code into av_strerror's message.
QString avError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}

// Deleters for unique_ptr, so that each FFmpeg object is released on every early return; the free
// functions take a pointer to the pointer.
struct FormatCloser {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct CodecFreer {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct SwrFreer {
    void operator()(SwrContext* c) const { swr_free(&c); }
};
struct FrameFreer {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFreer {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};

} // namespace

bool DecodeSoundFile(const QString& path, int sampleRate, int channels, QVector<qint16>& samples,
                     QString* error) {
    // Every failure return comes before decoding, so samples is empty whenever false is returned.
    samples.clear();
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    AVFormatContext* raw = nullptr;
    int rc = avformat_open_input(&raw, QFile::encodeName(path).constData(), nullptr, nullptr);
    if (rc < 0)
        return fail(avError(rc));
    // Owned only once opening succeeded, because avformat_open_input frees the context itself on
    // failure.
    std::unique_ptr<AVFormatContext, FormatCloser> input(raw);
    if ((rc = avformat_find_stream_info(input.get(), nullptr)) < 0)
        return fail(avError(rc));
    const AVCodec* codec = nullptr;
    const int stream = av_find_best_stream(input.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (stream < 0 || !codec)
        return fail(QStringLiteral("no sound in the file"));
    std::unique_ptr<AVCodecContext, CodecFreer> dec(avcodec_alloc_context3(codec));
    avcodec_parameters_to_context(dec.get(), input->streams[stream]->codecpar);
    if ((rc = avcodec_open2(dec.get(), codec, nullptr)) < 0)
        return fail(avError(rc));

    AVChannelLayout outLayout;
    av_channel_layout_default(&outLayout, channels);
    // An input that gives only a channel count gets the default layout for that count, which the
    // resampler needs.
    if (dec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&dec->ch_layout, dec->ch_layout.nb_channels);
    SwrContext* swrRaw = nullptr;
    rc = swr_alloc_set_opts2(&swrRaw, &outLayout, AV_SAMPLE_FMT_S16, sampleRate, &dec->ch_layout,
                             dec->sample_fmt, dec->sample_rate, 0, nullptr);
    std::unique_ptr<SwrContext, SwrFreer> swr(swrRaw);
    if (rc < 0 || (rc = swr_init(swr.get())) < 0)
        return fail(avError(rc));

    std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
    std::unique_ptr<AVFrame, FrameFreer> frame(av_frame_alloc());
    auto drain = [&]() -> bool {
        while ((rc = avcodec_receive_frame(dec.get(), frame.get())) >= 0) {
            // The vector grows by the resampler's upper bound and then shrinks to what swr_convert
            // wrote; for example, room 1200 at 2 channels first adds 2400 values.
            const int room = swr_get_out_samples(swr.get(), frame->nb_samples);
            const qsizetype at = samples.size();
            samples.resize(at + qsizetype(room) * channels);
            // Interleaved S16 has one plane, so a single pointer to the vector's new tail
            // suffices.
            uint8_t* out = reinterpret_cast<uint8_t*>(samples.data() + at);
            const int got = swr_convert(swr.get(), &out, room,
                                        const_cast<const uint8_t**>(frame->extended_data),
                                        frame->nb_samples);
            samples.resize(at + qsizetype(qMax(0, got)) * channels);
            av_frame_unref(frame.get());
        }
        // EAGAIN (more input needed) and EOF are the normal ends; other codes mean a decode error,
        // and the callers here ignore the result.
        return rc == AVERROR(EAGAIN) || rc == AVERROR_EOF;
    };
    while (av_read_frame(input.get(), packet.get()) >= 0) {
        if (packet->stream_index == stream) {
            // A damaged packet is skipped, as players do.
            if (avcodec_send_packet(dec.get(), packet.get()) >= 0)
                drain();
        }
        av_packet_unref(packet.get());
    }
    // A null packet flushes the decoder, and the drain collects its last frames.
    avcodec_send_packet(dec.get(), nullptr);
    drain();
    // What the resampler still holds.
    for (;;) {
        // Null input empties the resampler 4096 samples per channel at a time, until it returns
        // nothing.
        const int room = 4096;
        const qsizetype at = samples.size();
        samples.resize(at + qsizetype(room) * channels);
        uint8_t* out = reinterpret_cast<uint8_t*>(samples.data() + at);
        const int got = swr_convert(swr.get(), &out, room, nullptr, 0);
        samples.resize(at + qsizetype(qMax(0, got)) * channels);
        if (got <= 0)
            break;
    }
    av_channel_layout_uninit(&outLayout);
    return true;
}

QByteArray PcmBytes(const QVector<qint32>& mixed, const PcmFormat& format) {
    QByteArray out;
    // 8-bit PCM is unsigned: the high byte of the clamped value plus 128, so -32768 becomes 0 and
    // 32767 becomes 255.
    if (format.bits == 8) {
        out.resize(mixed.size());
        uchar* p = reinterpret_cast<uchar*>(out.data());
        for (qsizetype i = 0; i < mixed.size(); ++i) {
            const qint32 v = qBound<qint32>(-32768, mixed.at(i), 32767);
            p[i] = uchar((v >> 8) + 128);
        }
    } else {
        out.resize(mixed.size() * 2);
        char* p = out.data();
        for (qsizetype i = 0; i < mixed.size(); ++i) {
            const auto v = qint16(qBound<qint32>(-32768, mixed.at(i), 32767));
            // Low byte first, which is little-endian.
            p[2 * i] = char(v & 0xff);
            p[2 * i + 1] = char((v >> 8) & 0xff);
        }
    }
    return out;
}

const QVector<qint16>& SoundMixer::samplesFor(const SoundEvent& event, const PcmFormat& format) {
    // The key includes the channel, so the same file on two channels is decoded twice, but repeats
    // on one channel are decoded once.
    const QString key = QString::number(int(event.channel)) + QLatin1Char(':') +
                        QString::number(int(event.kind)) + QLatin1Char(':') + event.what;
    auto found = m_cache.constFind(key);
    if (found != m_cache.constEnd())
        return *found;
    QVector<qint16> samples;
    if (event.kind == SoundEvent::Play) {
        // A file that fails to decode leaves samples empty, and that silence is cached too.
        DecodeSoundFile(event.what, format.sampleRate, format.channels, samples);
    } else if (event.kind == SoundEvent::Speak && m_speech) {
        // Each rendering gets a new numbered file in m_workDir, which is removed once decoded,
        // whether or not speaking succeeded.
        const QString file =
            QDir(m_workDir).filePath(QStringLiteral("speech%1.mp3").arg(++m_rendered));
        try {
            m_speech(event.channel, event.what, file);
            DecodeSoundFile(file, format.sampleRate, format.channels, samples);
        } catch (const std::exception&) {
            // Unspoken text stays silent in the track.
        }
        QFile::remove(file);
    }
    return *m_cache.insert(key, samples);
}

QByteArray SoundMixer::mix(const QList<SoundEvent>& events, const PcmFormat& format,
                           qint64 lengthMs) {
    const int ch = format.channels;
    // The buffer length is in frames: 2000 ms at 44100 Hz gives 88200 frames, each holding ch
    // values.
    const qint64 frames = qMax<qint64>(0, lengthMs) * format.sampleRate / 1000;
    QVector<qint32> sum(frames * ch, 0);
    for (qsizetype i = 0; i < events.size(); ++i) {
        const SoundEvent& e = events.at(i);
        if (e.kind == SoundEvent::Stop)
            continue;
        // Cut at the next event of the same channel.
        qint64 endMs = lengthMs;
        // The next event on the same channel, of any kind, ends this sound; the last one runs to
        // lengthMs.
        for (qsizetype j = i + 1; j < events.size(); ++j) {
            if (events.at(j).channel == e.channel) {
                endMs = events.at(j).ms;
                break;
            }
        }
        const QVector<qint16>& s = samplesFor(e, format);
        const qint64 first = e.ms * format.sampleRate / 1000;
        const qint64 last = qMin(frames, endMs * format.sampleRate / 1000);
        // Takes the shorter of the gap and the decoded sound; a gap of zero or less gives no
        // frames.
        const qint64 count = qMin<qint64>(last - first, s.size() / ch);
        for (qint64 f = 0; f < count; ++f) {
            // Frames that would fall before the track start are dropped.
            if (first + f < 0)
                continue;
            for (int c = 0; c < ch; ++c)
                sum[(first + f) * ch + c] += s.at(f * ch + c);
        }
    }
    return PcmBytes(sum, format);
}
