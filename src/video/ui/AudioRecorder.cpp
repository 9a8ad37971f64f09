/*
 * Records an audio input straight into a WAV file. start() opens the input in push mode, and each
 * readyRead appends the new bytes to the WavWriter and emits their peak with the time recorded so
 * far. stop() drains the input and completes the file.
 */
#include "video/ui/AudioRecorder.h"

#include <QAudioSource>
#include <QtEndian>

#include <cstdlib>

int PeakLevel(const char* data, qint64 size, int bits) {
    int peak = 0;
    if (bits == 8) {
        // 8-bit samples centre on 128 and are scaled by 256 to the 16-bit range: byte 255 gives
        // 127 * 256 = 32512, which is level 99.
        for (qint64 i = 0; i < size; ++i)
            peak = qMax(peak, std::abs(int(uchar(data[i])) - 128) * 256);
    } else {
        // A trailing odd byte is skipped.
        for (qint64 i = 0; i + 1 < size; i += 2)
            peak = qMax(peak, std::abs(int(qFromLittleEndian<qint16>(data + i))));
    }
    return qMin(100, peak * 100 / 32767);
}

AudioRecorder::AudioRecorder(QObject* parent) : QObject(parent) {}

AudioRecorder::~AudioRecorder() {
    stop();
}

QAudioFormat AudioRecorder::toAudioFormat(const PcmFormat& f) {
    QAudioFormat a;
    a.setSampleRate(f.sampleRate);
    a.setChannelCount(f.channels);
    a.setSampleFormat(f.bits == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    return a;
}

bool AudioRecorder::canRecord(const QAudioDevice& device, const PcmFormat& format) {
    return !device.isNull() && device.isFormatSupported(toAudioFormat(format));
}

bool AudioRecorder::start(const QAudioDevice& device, const PcmFormat& format, const QString& path,
                          int volume) {
    stop();
    // The format is checked before the file is created, so an unsupported format leaves no file.
    if (!canRecord(device, format) || !m_wav.open(path, format))
        return false;
    m_source = std::make_unique<QAudioSource>(device, toAudioFormat(format));
    // Volume is clamped to 0 ... 100 and mapped to the source's 0 ... 1.
    m_source->setVolume(qBound(0, volume, 100) / 100.0);
    m_input = m_source->start();
    if (!m_input || m_source->error() != QAudio::NoError) {
        m_source.reset();
        m_input = nullptr;
        m_wav.close();
        return false;
    }
    connect(m_input, &QIODevice::readyRead, this, &AudioRecorder::readAvailable);
    return true;
}

void AudioRecorder::readAvailable() {
    if (!m_input)
        return;
    const QByteArray data = m_input->readAll();
    if (data.isEmpty())
        return;
    m_wav.write(data);
    const PcmFormat& f = m_wav.format();
    // 88200 bytes at 44100 Hz and 2 bytes per frame give 1000 ms; the qMax keeps a zero rate from
    // dividing by zero.
    const qint64 ms = m_wav.dataBytes() * 1000 / qMax(1, f.sampleRate * f.bytesPerFrame());
    Q_EMIT levelChanged(PeakLevel(data.constData(), data.size(), f.bits), ms);
}

void AudioRecorder::stop() {
    if (!m_source)
        return;
    // Reads what is still buffered before the source goes, so the end of the sound reaches the
    // file.
    readAvailable();
    m_source->stop();
    m_source.reset();
    m_input = nullptr;
    m_wav.close();
}

void AudioRecorder::setVolume(int volume) {
    if (m_source)
        m_source->setVolume(qBound(0, volume, 100) / 100.0);
}
