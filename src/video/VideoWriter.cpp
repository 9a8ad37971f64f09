/*
 * Wraps FFmpeg for the recorder in three parts. Compressor probing opens an encoder at a trial
 * size and frees it again; EnumerateCompressors and ChooseCompressor use this to pick an encoder
 * and a frame size it accepts. VideoFileWriter opens a file with one encoded video stream and
 * takes frames numbered by the caller. It skips images equal to the previous one and encodes the
 * held image again on close, so the file reaches the last frame number. JoinVideoAndSound copies
 * the finished video stream, without re-encoding, together with a WAV's sound into an AVI (sound
 * copied) or an MP4 (sound encoded to AAC), writing a .part file that replaces the target only on
 * success.
 */
#include "video/VideoWriter.h"

#include "video/VideoFormulas.h"
#include "video/WavFile.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <cmath>
#include <cstdio>
#include <mutex>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace {

// The buffer is zero-filled so the text ends within AV_ERROR_MAX_STRING_SIZE bytes.
QString avError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}

// Encoders refusing a size say so on the console; the program tries others.
void quietLibraries() {
    // call_once sets the level a single time, even when probing runs on several threads.
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_FATAL); });
}

// name is looked up with avcodec_find_encoder_by_name; description is the text shown beside it.
struct Candidate {
    const char* name;
    const char* description;
};
// In the order the options dialog lists them.
const Candidate kCandidates[] = {
    {"msvideo1", "Default Compressor"},
    {"mpeg4", "MPEG-4 part 2"},
    {"mjpeg", "Motion JPEG"},
    {"libx264", "H.264 (libx264)"},
    {"ffv1", "FFV1 (lossless)"},
    {"rawvideo", "Uncompressed"},
};

// rawvideo is forced to BGR24. Other encoders get the first pixel format they list, or YUV420P
// when they list none.
AVPixelFormat pixelFormatFor(const AVCodec* codec) {
    if (codec->id == AV_CODEC_ID_RAWVIDEO)
        return AV_PIX_FMT_BGR24;
    if (codec->pix_fmts && codec->pix_fmts[0] != AV_PIX_FMT_NONE)
        return codec->pix_fmts[0];
    return AV_PIX_FMT_YUV420P;
}

// An encoder context made ready for size; null when the encoder refuses.
AVCodecContext* openEncoder(const AVCodec* codec, QSize size, const VideoSettings& s,
                            bool globalHeader, QString* error) {
    // Every rejection frees the context, so the caller owns only a context that opened.
    AVCodecContext* c = avcodec_alloc_context3(codec);
    if (!c)
        return nullptr;
    // time_base is 1/fps, so a frame's pts is simply its frame number.
    const int fps = qBound(1, s.fps, 1000);
    c->width = size.width();
    c->height = size.height();
    c->time_base = {1, fps};
    c->framerate = {fps, 1};
    c->pix_fmt = pixelFormatFor(codec);
    c->gop_size = qMax(1, s.keyFrameEvery);
    c->keyint_min = qMax(1, s.keyFrameEvery); // Microsoft Video 1 keys on this
    // With no B-frames, the encoder emits packets in the order frames go in.
    c->max_b_frames = 0;
    c->thread_count = 1;
    // Quality is scaled to 0 ... 1, so 7500 becomes 0.75.
    const double q = qBound(0, s.quality, 10000) / 10000.0;
    switch (codec->id) {
    case AV_CODEC_ID_MPEG4:
    case AV_CODEC_ID_MJPEG:
    case AV_CODEC_ID_MSMPEG4V3:
        // Quality 10000 is the best quantiser (2), 0 the worst (31).
        c->flags |= AV_CODEC_FLAG_QSCALE;
        // For q = 0.75 this is 31 - 21.75 = 9.25, rounded to quantiser 9, then scaled into lambda
        // units by FF_QP2LAMBDA.
        c->global_quality = int(FF_QP2LAMBDA * std::lround(31 - q * 29));
        break;
    case AV_CODEC_ID_H264:
        // CRF runs backwards from quality: 10000 gives 0, 7500 gives 12.75 and 0 gives 51.
        av_opt_set_double(c->priv_data, "crf", 51 - q * 51, 0);
        av_opt_set(c->priv_data, "preset", "veryfast", 0);
        break;
    default:
        break;
    }
    // Containers flagged AVFMT_GLOBALHEADER need the codec headers in the stream parameters, so
    // the encoder is told to put them there.
    if (globalHeader)
        c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    const int rc = avcodec_open2(c, codec, nullptr);
    if (rc < 0) {
        if (error)
            *error = avError(rc);
        avcodec_free_context(&c);
        return nullptr;
    }
    return c;
}

} // namespace

QString DefaultCompressorName() {
    return QStringLiteral("msvideo1");
}

// Each candidate is probed at 320×200, in table order, and the list is capped at 32 entries.
QList<VideoCompressor> EnumerateCompressors() {
    quietLibraries();
    QList<VideoCompressor> list;
    for (const Candidate& c : kCandidates) {
        if (list.size() >= 32)
            break;
        if (CompressorAccepts(QString::fromLatin1(c.name), QSize(320, 200)))
            list.append({QString::fromLatin1(c.name), QString::fromUtf8(c.description)});
    }
    return list;
}

// Unknown names, non-video encoders and empty sizes fail without opening anything. Otherwise the
// encoder is opened with default settings and freed at once.
bool CompressorAccepts(const QString& name, QSize size) {
    quietLibraries();
    const AVCodec* codec = avcodec_find_encoder_by_name(name.toLatin1().constData());
    if (!codec || codec->type != AVMEDIA_TYPE_VIDEO || size.isEmpty())
        return false;
    AVCodecContext* c = openEncoder(codec, size, VideoSettings{}, false, nullptr);
    const bool ok = c != nullptr;
    avcodec_free_context(&c);
    return ok;
}

// Tries the requested encoder at the exact size, then at sizes aligned to 2, 4 and 8. The default
// encoder gets the same attempts, and then fellBack is set. If everything fails, the default is
// returned untested at the 4-aligned size. For example, 321×201 with a limit of 400×300 first
// tries 322×202 at alignment 2.
CompressorChoice ChooseCompressor(const QString& name, QSize size, QSize limit) {
    auto fit = [&](const QString& n, CompressorChoice& choice) {
        if (CompressorAccepts(n, size)) {
            choice = {n, size, false};
            return true;
        }
        for (int alignment : {2, 4, 8}) {
            const QSize aligned = AlignSize(size, alignment, limit);
            if (CompressorAccepts(n, aligned)) {
                choice = {n, aligned, false};
                return true;
            }
        }
        return false;
    };
    CompressorChoice choice;
    if (fit(name, choice))
        return choice;
    if (fit(DefaultCompressorName(), choice)) {
        choice.fellBack = true;
        return choice;
    }
    return {DefaultCompressorName(), AlignSize(size, 4, limit), true};
}

// Owns every FFmpeg object of one open file. Because the destructor runs however far open got,
// each early return in open only has to drop the unique_ptr.
struct VideoFileWriter::Av {
    AVFormatContext* out = nullptr;
    AVCodecContext* enc = nullptr;
    AVStream* stream = nullptr;
    SwsContext* sws = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    bool headerWritten = false;

    // The trailer is not written here; close writes it before resetting. pb is closed before the
    // format context is freed.
    ~Av() {
        sws_freeContext(sws);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&enc);
        if (out) {
            if (out->pb)
                avio_closep(&out->pb);
            avformat_free_context(out);
        }
    }
};

VideoFileWriter::VideoFileWriter() = default;

VideoFileWriter::~VideoFileWriter() {
    close();
}

bool VideoFileWriter::isOpen() const {
    return m_av != nullptr;
}

// Steps run in a fixed order: container, encoder, stream, file, header, frame buffer, converter.
// Any failure returns false with m_error set and leaves m_av null, because the earlier close
// already reset it.
bool VideoFileWriter::open(const QString& path, const VideoSettings& settings, QSize size) {
    quietLibraries();
    close();
    m_error.clear();
    m_lastFrame = -1;
    m_repeatedTo = -1;
    m_lastImage = QImage();
    m_size = size;
    auto av = std::make_unique<Av>();
    const QByteArray file = QFile::encodeName(path);
    // With no format name given, FFmpeg picks the container from the path's extension.
    int rc = avformat_alloc_output_context2(&av->out, nullptr, nullptr, file.constData());
    if (rc < 0 || !av->out) {
        m_error = avError(rc);
        return false;
    }
    const AVCodec* codec =
        avcodec_find_encoder_by_name(settings.compressor.toLatin1().constData());
    if (!codec) {
        m_error = QStringLiteral("no encoder %1").arg(settings.compressor);
        return false;
    }
    av->enc = openEncoder(codec, size, settings, av->out->oformat->flags & AVFMT_GLOBALHEADER,
                          &m_error);
    if (!av->enc)
        return false;
    av->stream = avformat_new_stream(av->out, nullptr);
    // The muxer may change the stream's time base while the header is written, which is why
    // drainPackets rescales each packet.
    av->stream->time_base = av->enc->time_base;
    av->stream->avg_frame_rate = av->enc->framerate;
    avcodec_parameters_from_context(av->stream->codecpar, av->enc);
    // msvideo1 in an AVI gets the MSVC four-character code as its tag.
    if (codec->id == AV_CODEC_ID_MSVIDEO1 && QString::fromLatin1(av->out->oformat->name) ==
                                                 QLatin1String("avi"))
        av->stream->codecpar->codec_tag = MKTAG('M', 'S', 'V', 'C');
    if ((rc = avio_open(&av->out->pb, file.constData(), AVIO_FLAG_WRITE)) < 0) {
        m_error = avError(rc);
        return false;
    }
    if ((rc = avformat_write_header(av->out, nullptr)) < 0) {
        m_error = avError(rc);
        return false;
    }
    av->headerWritten = true;
    // One frame buffer in the encoder's pixel format is reused for every image.
    av->frame = av_frame_alloc();
    av->frame->format = av->enc->pix_fmt;
    av->frame->width = size.width();
    av->frame->height = size.height();
    if ((rc = av_frame_get_buffer(av->frame, 0)) < 0) {
        m_error = avError(rc);
        return false;
    }
    // Source and destination sizes are equal, so SWS_POINT does no scaling, only pixel format
    // conversion. QImage's 32-bit RGB formats lie in memory as BGRA on little-endian machines.
    av->sws = sws_getContext(size.width(), size.height(), AV_PIX_FMT_BGRA, size.width(),
                             size.height(), av->enc->pix_fmt, SWS_POINT, nullptr, nullptr,
                             nullptr);
    av->packet = av_packet_alloc();
    if (!av->sws) {
        m_error = QStringLiteral("no conversion to the encoder's pixel format");
        return false;
    }
    // m_av is set only after every step succeeded, so isOpen is true only for a fully opened file.
    m_av = std::move(av);
    return true;
}

namespace {

// Pulls every packet the encoder has ready, rescales it from the encoder's time base to the
// stream's and hands it to the muxer. EAGAIN (more input needed) and EOF (fully flushed) end the
// loop successfully; any other negative code is a failure.
bool drainPackets(AVFormatContext* out, AVCodecContext* enc, AVStream* stream, AVPacket* packet,
                  QString& error) {
    int rc;
    while ((rc = avcodec_receive_packet(enc, packet)) >= 0) {
        av_packet_rescale_ts(packet, enc->time_base, stream->time_base);
        packet->stream_index = stream->index;
        rc = av_interleaved_write_frame(out, packet);
        if (rc < 0) {
            error = avError(rc);
            return false;
        }
    }
    return rc == AVERROR(EAGAIN) || rc == AVERROR_EOF;
}

} // namespace

// Frame numbers at or below the last one encoded or repeated are ignored and still count as
// success. Each write must therefore carry a larger number than the one before.
bool VideoFileWriter::write(const QImage& image, qint64 frameNumber) {
    if (!m_av) {
        m_error = QStringLiteral("the file is not open");
        return false;
    }
    if (frameNumber <= qMax(m_lastFrame, m_repeatedTo))
        return true;
    // A card that did not change costs a comparison, not a compression.
    if (!m_lastImage.isNull() && image == m_lastImage) {
        // For example, frame 3 is encoded and frames 4 and 5 bring the same image: m_repeatedTo
        // becomes 5, and pts 4 and 5 receive no frame of their own.
        m_repeatedTo = frameNumber;
        return true;
    }
    m_repeatedTo = -1;
    m_lastImage = image;
    return encode(image, frameNumber);
}

// Images not already RGB32 or ARGB32 are converted. An image of another size is drawn at the
// top-left of a black canvas of m_size, which crops a larger image and pads a smaller one.
bool VideoFileWriter::encode(const QImage& image, qint64 frameNumber) {
    QImage source = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
                        ? image
                        : image.convertToFormat(QImage::Format_RGB32);
    if (source.size() != m_size) {
        QImage framed(m_size, QImage::Format_RGB32);
        framed.fill(Qt::black);
        QPainter p(&framed);
        p.drawImage(0, 0, source);
        p.end();
        source = framed;
    }
    // The encoder may still hold a reference to the buffer from the previous frame; making it
    // writable keeps that data intact.
    int rc = av_frame_make_writable(m_av->frame);
    if (rc < 0) {
        m_error = avError(rc);
        return false;
    }
    const uint8_t* src[1] = {source.constBits()};
    const int stride[1] = {int(source.bytesPerLine())};
    sws_scale(m_av->sws, src, stride, 0, m_size.height(), m_av->frame->data,
              m_av->frame->linesize);
    // In the 1/fps time base, frame 6 at 10 fps plays at 0.6 s.
    m_av->frame->pts = frameNumber;
    if ((rc = avcodec_send_frame(m_av->enc, m_av->frame)) < 0) {
        m_error = avError(rc);
        return false;
    }
    // m_lastFrame moves only after the encoder accepted the frame.
    m_lastFrame = frameNumber;
    return drainPackets(m_av->out, m_av->enc, m_av->stream, m_av->packet, m_error);
}

// Encodes the held repeat, flushes the encoder with a null frame, drains the remaining packets and
// writes the trailer. A trailer error is recorded only when nothing failed before, so m_error
// keeps the first error. m_av is reset either way, so the file is closed even on failure.
bool VideoFileWriter::close() {
    if (!m_av)
        return true;
    bool ok = true;
    // The file lasts to its last frame, also when that repeats the one before.
    if (m_repeatedTo > m_lastFrame) {
        // Last encoded 3 and repeated to 5 encodes the held image again at pts 5.
        ok = encode(m_lastImage, m_repeatedTo);
        m_repeatedTo = -1;
    }
    m_lastImage = QImage();
    if (ok && avcodec_send_frame(m_av->enc, nullptr) >= 0)
        ok = drainPackets(m_av->out, m_av->enc, m_av->stream, m_av->packet, m_error);
    if (m_av->headerWritten) {
        const int rc = av_write_trailer(m_av->out);
        if (rc < 0 && ok) {
            m_error = avError(rc);
            ok = false;
        }
    }
    m_av.reset();
    return ok;
}

// ---- joining -------------------------------------------------------------

namespace {

struct InputCloser {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
using Input = std::unique_ptr<AVFormatContext, InputCloser>;

// Opens and probes the streams. On failure the error is prefixed with the file name, the context
// is closed and an empty Input is returned.
Input openInput(const QString& path, QString* error) {
    AVFormatContext* raw = nullptr;
    int rc = avformat_open_input(&raw, QFile::encodeName(path).constData(), nullptr, nullptr);
    if (rc < 0 || (rc = avformat_find_stream_info(raw, nullptr)) < 0) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), avError(rc));
        avformat_close_input(&raw);
        return {};
    }
    return Input(raw);
}

// AAC of the WAV's samples for MP4 files.
class AacEncoder {
public:
    ~AacEncoder() {
        avcodec_free_context(&m_enc);
        swr_free(&m_swr);
        av_frame_free(&m_frame);
        av_packet_free(&m_packet);
    }
    // The encoder takes planar float samples and 64 kbit/s per channel. Its time base is
    // 1/sampleRate, so pts count samples. The resampler converts only the sample format (unsigned
    // 8-bit or signed 16-bit interleaved into planar float), keeping the rate and channel layout.
    bool open(const PcmFormat& f, AVFormatContext* out, QString& error) {
        const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
        if (!codec) {
            error = QStringLiteral("no AAC encoder");
            return false;
        }
        m_enc = avcodec_alloc_context3(codec);
        m_enc->sample_fmt = AV_SAMPLE_FMT_FLTP;
        m_enc->sample_rate = f.sampleRate;
        av_channel_layout_default(&m_enc->ch_layout, f.channels);
        m_enc->bit_rate = 64000 * f.channels;
        m_enc->time_base = {1, f.sampleRate};
        if (out->oformat->flags & AVFMT_GLOBALHEADER)
            m_enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        int rc = avcodec_open2(m_enc, codec, nullptr);
        if (rc < 0) {
            error = avError(rc);
            return false;
        }
        stream = avformat_new_stream(out, nullptr);
        stream->time_base = m_enc->time_base;
        avcodec_parameters_from_context(stream->codecpar, m_enc);
        AVChannelLayout in;
        av_channel_layout_default(&in, f.channels);
        rc = swr_alloc_set_opts2(&m_swr, &m_enc->ch_layout, AV_SAMPLE_FMT_FLTP, f.sampleRate, &in,
                                 f.bits == 8 ? AV_SAMPLE_FMT_U8 : AV_SAMPLE_FMT_S16, f.sampleRate,
                                 0, nullptr);
        if (rc < 0 || swr_init(m_swr) < 0) {
            error = QStringLiteral("no sound conversion for AAC");
            return false;
        }
        m_format = f;
        m_frame = av_frame_alloc();
        m_packet = av_packet_alloc();
        return true;
    }
    // The encoded packets of the whole track, timestamps in the stream's
    // time base (set once the header is written).
    bool encode(const QByteArray& pcm, QList<AVPacket*>& packets, QString& error) {
        // Blocks hold frameSize sample frames, with 1024 used when the encoder gives no size.
        // Every block is sent as a full frame and pts advance by frameSize. The returned packets
        // keep the encoder's 1/sampleRate time base, and writeJoined rescales them.
        const int frameSize = m_enc->frame_size > 0 ? m_enc->frame_size : 1024;
        const qint64 total = pcm.size() / m_format.bytesPerFrame();
        qint64 pts = 0;
        for (qint64 at = 0; at <= total; at += frameSize) {
            // When at reaches total exactly, a null frame flushes the encoder. For example, 2048
            // sample frames with blocks of 1024 give blocks at 0 and 1024, then a flush at 2048.
            const bool flush = at == total;
            if (!flush) {
                const int n = int(qMin<qint64>(frameSize, total - at));
                av_frame_unref(m_frame);
                m_frame->format = AV_SAMPLE_FMT_FLTP;
                m_frame->nb_samples = frameSize;
                av_channel_layout_copy(&m_frame->ch_layout, &m_enc->ch_layout);
                m_frame->sample_rate = m_format.sampleRate;
                if (av_frame_get_buffer(m_frame, 0) < 0) {
                    error = QStringLiteral("out of memory");
                    return false;
                }
                const uint8_t* in = reinterpret_cast<const uint8_t*>(pcm.constData()) +
                                    at * m_format.bytesPerFrame();
                const int got = swr_convert(m_swr, m_frame->data, frameSize, &in, n);
                // The last block is padded with silence.
                for (int c = 0; c < m_format.channels; ++c) {
                    float* d = reinterpret_cast<float*>(m_frame->data[c]);
                    // Zeros fill from the converted count to the end, so a short last block of 952
                    // samples gets 72 zeros per channel.
                    for (int i = qMax(0, got); i < frameSize; ++i)
                        d[i] = 0;
                }
                m_frame->pts = pts;
                pts += frameSize;
                if (avcodec_send_frame(m_enc, m_frame) < 0) {
                    error = QStringLiteral("AAC encoding failed");
                    return false;
                }
            } else {
                avcodec_send_frame(m_enc, nullptr);
            }
            for (;;) {
                const int rc = avcodec_receive_packet(m_enc, m_packet);
                if (rc < 0)
                    break;
                // Each packet is cloned into the list, and the caller frees the clones.
                packets.append(av_packet_clone(m_packet));
                av_packet_unref(m_packet);
            }
            if (flush)
                break;
        }
        return true;
    }
    AVRational timeBase() const { return m_enc ? m_enc->time_base : AVRational{1, 1}; }
    AVStream* stream = nullptr;

private:
    AVCodecContext* m_enc = nullptr;
    SwrContext* m_swr = nullptr;
    AVFrame* m_frame = nullptr;
    AVPacket* m_packet = nullptr;
    PcmFormat m_format;
};

// Empty wavPath gives a video-only file. For MP4 the WAV is read as raw PCM and encoded to AAC;
// for AVI it is opened as an input and its packets are copied unchanged. The video packets are
// always copied without re-encoding.
bool writeJoined(const QString& videoPath, const QString& wavPath, const QString& target,
                 const char* muxer, QString& error) {
    Input video = openInput(videoPath, &error);
    if (!video)
        return false;
    const int vIndex = av_find_best_stream(video.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (vIndex < 0) {
        error = QStringLiteral("no video stream in the recording");
        return false;
    }
    const bool mp4 = qstrcmp(muxer, "mp4") == 0;
    Input sound;
    PcmFormat wavFormat;
    QByteArray pcm;
    if (!wavPath.isEmpty()) {
        if (mp4) {
            if (!ReadWavFile(wavPath, wavFormat, pcm)) {
                error = QStringLiteral("%1: not a PCM WAV file").arg(QFileInfo(wavPath).fileName());
                return false;
            }
        } else {
            sound = openInput(wavPath, &error);
            if (!sound)
                return false;
        }
    }
    AVFormatContext* out = nullptr;
    int rc = avformat_alloc_output_context2(&out, nullptr, muxer,
                                            QFile::encodeName(target).constData());
    if (rc < 0 || !out) {
        error = avError(rc);
        return false;
    }
    // OutFreer closes and frees the output context on every return path after this point.
    struct OutFreer {
        AVFormatContext* out;
        ~OutFreer() {
            if (out->pb)
                avio_closep(&out->pb);
            avformat_free_context(out);
        }
    } outFreer{out};

    AVStream* inV = video->streams[vIndex];
    AVStream* outV = avformat_new_stream(out, nullptr);
    avcodec_parameters_copy(outV->codecpar, inV->codecpar);
    // The tag is cleared so the MP4 muxer picks its own, while an AVI keeps the input's tag.
    if (mp4)
        outV->codecpar->codec_tag = 0;
    outV->time_base = inV->time_base;
    outV->avg_frame_rate = inV->avg_frame_rate;
    outV->r_frame_rate = inV->r_frame_rate;

    AVStream* inA = nullptr;
    AVStream* outA = nullptr;
    AacEncoder aac;
    if (sound) {
        const int aIndex =
            av_find_best_stream(sound.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
        if (aIndex < 0) {
            error = QStringLiteral("no sound in the sound file");
            return false;
        }
        inA = sound->streams[aIndex];
        outA = avformat_new_stream(out, nullptr);
        avcodec_parameters_copy(outA->codecpar, inA->codecpar);
        outA->codecpar->codec_tag = 0;
        outA->time_base = inA->time_base;
    } else if (mp4 && !pcm.isNull()) {
        if (!aac.open(wavFormat, out, error))
            return false;
        outA = aac.stream;
    }
    if ((rc = avio_open(&out->pb, QFile::encodeName(target).constData(), AVIO_FLAG_WRITE)) < 0 ||
        (rc = avformat_write_header(out, nullptr)) < 0) {
        error = avError(rc);
        return false;
    }
    QList<AVPacket*> aacPackets;
    // The whole track is encoded up front, after the header, so the loop below only has to
    // interleave packets.
    if (outA && !sound && !aac.encode(pcm, aacPackets, error)) {
        for (AVPacket* p : aacPackets)
            av_packet_free(&p);
        return false;
    }
    qsizetype aacNext = 0;

    AVPacket* vp = av_packet_alloc();
    AVPacket* ap = av_packet_alloc();
    // doneA starts true when there is no sound stream, so the loop then copies video alone.
    bool haveV = false, haveA = false, doneV = false, doneA = outA == nullptr;
    auto seconds = [](const AVPacket* p, AVRational tb) {
        const int64_t t = p->dts != AV_NOPTS_VALUE ? p->dts : p->pts;
        return t == AV_NOPTS_VALUE ? 0.0 : double(t) * av_q2d(tb);
    };
    auto readFrom = [](AVFormatContext* in, int index, AVPacket* p) {
        while (av_read_frame(in, p) >= 0) {
            // Empty chunks stand for frames the recorder skipped; the muxer
            // makes its own for the gaps.
            if (p->stream_index == index && p->size > 0)
                return true;
            av_packet_unref(p);
        }
        return false;
    };
    bool ok = true;
    // Holds at most one pending packet per stream and writes whichever is earlier by dts (pts when
    // dts is missing), ties going to video. For example, video at 0.40 s and sound at 0.35 s sends
    // the sound packet first.
    while (ok && !(doneV && doneA)) {
        if (!haveV && !doneV)
            doneV = !(haveV = readFrom(video.get(), vIndex, vp));
        if (!haveA && !doneA) {
            if (sound) {
                doneA = !(haveA = readFrom(sound.get(), inA->index, ap));
            } else if (aacNext < aacPackets.size()) {
                av_packet_ref(ap, aacPackets.at(aacNext++));
                haveA = true;
            } else {
                doneA = true;
            }
        }
        // Copied sound keeps its input time base, while AAC packets use the encoder's
        // 1/sampleRate.
        const AVRational aTb = sound ? inA->time_base : (outA ? aac.timeBase() : AVRational{1, 1});
        const bool takeVideo =
            haveV && (!haveA || seconds(vp, inV->time_base) <= seconds(ap, aTb));
        AVPacket* p = takeVideo ? vp : (haveA ? ap : nullptr);
        if (!p)
            break;
        if (takeVideo) {
            av_packet_rescale_ts(p, inV->time_base, outV->time_base);
            p->stream_index = outV->index;
            haveV = false;
        } else {
            av_packet_rescale_ts(p, aTb, outA->time_base);
            p->stream_index = outA->index;
            haveA = false;
        }
        // The input file's byte position means nothing in the output, so it is cleared.
        p->pos = -1;
        if ((rc = av_interleaved_write_frame(out, p)) < 0) {
            error = avError(rc);
            ok = false;
        }
        av_packet_unref(p);
    }
    av_packet_free(&vp);
    av_packet_free(&ap);
    for (AVPacket* p : aacPackets)
        av_packet_free(&p);
    if (!ok)
        return false;
    if ((rc = av_write_trailer(out)) < 0) {
        error = avError(rc);
        return false;
    }
    // Write errors can remain stored in the I/O context after the trailer call returns, so they
    // are checked separately.
    if (out->pb && out->pb->error < 0) {
        error = avError(out->pb->error);
        return false;
    }
    return true;
}

} // namespace

// The container follows the extension: .mp4, in any case, gives MP4 and anything else gives AVI.
// The joined file is written to out plus ".part", and any old .part is removed first. On failure
// the .part file is deleted, out is left untouched and the reason goes to error.
bool JoinVideoAndSound(const QString& videoPath, const QString& wavPath, const QString& out,
                       QString* error) {
    quietLibraries();
    QString why;
    const char* muxer =
        out.endsWith(QLatin1String(".mp4"), Qt::CaseInsensitive) ? "mp4" : "avi";
    const QString part = out + QStringLiteral(".part");
    QFile::remove(part);
    bool ok = writeJoined(videoPath, wavPath, part, muxer, why);
    if (ok) {
        // rename() replaces the old file in one step.
        ok = std::rename(QFile::encodeName(part).constData(), QFile::encodeName(out).constData()) == 0;
        if (!ok)
            why = QStringLiteral("%1 cannot be replaced").arg(QFileInfo(out).fileName());
    }
    if (!ok) {
        QFile::remove(part);
        if (error)
            *error = why;
    }
    return ok;
}
