#include "sound/AudioSinkOutput.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QtEndian>

#include <cmath>

namespace {

QtMessageHandler g_previousHandler = nullptr;

// Qt's PulseAudio backend reports a machine without a sound server on the
// default channel when the devices are first asked for. Speech on such a
// machine is meant to be silent, not to write to the terminal.
void dropMissingServerNotice(QtMsgType type, const QMessageLogContext& context,
                             const QString& message) {
    if (message.startsWith(QLatin1String("PulseAudioService:")))
        return;
    if (g_previousHandler != nullptr)
        g_previousHandler(type, context, message);
}

QAudioDevice defaultOutput() {
    g_previousHandler = qInstallMessageHandler(dropMissingServerNotice);
    QAudioDevice device = QMediaDevices::defaultAudioOutput();
    qInstallMessageHandler(g_previousHandler);
    g_previousHandler = nullptr;
    return device;
}

// audio (16-bit mono) as format wants it: linear interpolation to its rate,
// every channel the same, its sample type. Empty for a type we do not know.
QByteArray convert(const PcmAudio& audio, const QAudioFormat& format) {
    const int channels = format.channelCount();
    const int bytes = format.bytesPerSample();
    const int rate = format.sampleRate();
    const qsizetype inCount = audio.sampleCount();
    if (channels <= 0 || rate <= 0 || inCount == 0)
        return {};
    const auto* in = reinterpret_cast<const uchar*>(audio.samples.constData());
    const auto sampleAt = [&](qsizetype i) {
        return double(qFromLittleEndian<qint16>(in + 2 * std::min(i, inCount - 1)));
    };
    const qsizetype outCount = qsizetype(double(inCount) * rate / audio.sampleRate);
    QByteArray out(outCount * channels * bytes, '\0');
    char* p = out.data();
    for (qsizetype i = 0; i < outCount; ++i) {
        const double position = double(i) * audio.sampleRate / rate;
        const auto index = qsizetype(position);
        const double fraction = position - double(index);
        const double v = sampleAt(index) * (1 - fraction) + sampleAt(index + 1) * fraction;
        for (int c = 0; c < channels; ++c, p += bytes) {
            switch (format.sampleFormat()) {
            case QAudioFormat::UInt8:
                *reinterpret_cast<quint8*>(p) = quint8(std::lround(v / 256.0) + 128);
                break;
            case QAudioFormat::Int16:
                *reinterpret_cast<qint16*>(p) = qint16(std::lround(v));
                break;
            case QAudioFormat::Int32:
                *reinterpret_cast<qint32*>(p) = qint32(std::lround(v)) * 65536;
                break;
            case QAudioFormat::Float:
                *reinterpret_cast<float*>(p) = float(v / 32768.0);
                break;
            default:
                return {};
            }
        }
    }
    return out;
}

} // namespace

struct AudioSinkOutput::Private {
    QAudioSink* sink = nullptr; // owns the buffer it reads
};

AudioSinkOutput::AudioSinkOutput() : d(std::make_unique<Private>()) {}

AudioSinkOutput::~AudioSinkOutput() {
    if (d->sink != nullptr) {
        d->sink->disconnect();
        d->sink->stop();
        delete d->sink;
    }
}

bool AudioSinkOutput::isPlaying() const {
    return d->sink != nullptr && d->sink->state() == QAudio::ActiveState;
}

void AudioSinkOutput::stop() {
    if (d->sink == nullptr)
        return;
    QAudioSink* sink = std::exchange(d->sink, nullptr);
    sink->disconnect();
    sink->stop();
    // stop() may come from the sink's own signal.
    sink->deleteLater();
}

void AudioSinkOutput::play(const PcmAudio& audio) {
    stop();
    if (audio.samples.isEmpty() || audio.sampleRate <= 0)
        return;
    const QAudioDevice device = defaultOutput();
    if (device.isNull())
        return;

    QAudioFormat format;
    format.setSampleRate(audio.sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    QByteArray data = audio.samples;
    if constexpr (QSysInfo::ByteOrder == QSysInfo::BigEndian)
        data = convert(audio, format);
    if (!device.isFormatSupported(format)) {
        format = device.preferredFormat();
        data = convert(audio, format);
        if (data.isEmpty())
            return;
    }

    auto* sink = new QAudioSink(device, format);
    auto* buffer = new QBuffer(sink);
    buffer->setData(data);
    buffer->open(QIODevice::ReadOnly);
    d->sink = sink;
    QObject::connect(sink, &QAudioSink::stateChanged, sink, [this, sink](QAudio::State state) {
        // Stopped with an error: the device went away and this sound is
        // over. Idle is not the end: it only says every sample was handed
        // to the sound server, which still holds its latency's worth of
        // them; closing the stream then would cut the word's end (a short
        // word entirely). The idle sink is closed by the next sound or Stop.
        if (d->sink == sink && state == QAudio::StoppedState && sink->error() != QAudio::NoError)
            stop();
    });
    sink->start(buffer);
    if (sink->error() != QAudio::NoError)
        stop();
}
