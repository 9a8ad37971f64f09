#pragma once

#include "video/SoundLog.h"
#include "video/VideoFormulas.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVector>

#include <functional>

// Decodes a sound file (MP3, WAV, anything FFmpeg reads) into interleaved
// 16-bit samples at the given rate and channel count. False with the reason
// when the file cannot be read.
bool DecodeSoundFile(const QString& path, int sampleRate, int channels, QVector<qint16>& samples,
                     QString* error = nullptr);

// Makes the sound track of a recording from its sound log: every play or
// speak sounds from its time until the next start or stop on its channel
// (a new sound cuts off the one before, as the player and the speech
// instances do), the channels are summed with clipping and the track is
// silent to its end. Speech is rendered to files in workDir by the speech
// instances' SpeakToFile; a file or text that cannot be rendered stays
// silent.
class SoundMixer {
public:
    // Renders text on a channel into path (SpeakToFile); throws on failure.
    using SpeechRenderer =
        std::function<void(SoundChannel channel, const QString& text, const QString& path)>;

    SoundMixer(QString workDir, SpeechRenderer speech)
        : m_workDir(std::move(workDir)), m_speech(std::move(speech)) {}

    // The PCM bytes of the track, lengthMs long, in format.
    QByteArray mix(const QList<SoundEvent>& events, const PcmFormat& format, qint64 lengthMs);

private:
    const QVector<qint16>& samplesFor(const SoundEvent& event, const PcmFormat& format);

    QString m_workDir;
    SpeechRenderer m_speech;
    QHash<QString, QVector<qint16>> m_cache;
    int m_rendered = 0;
};

// 16-bit interleaved samples in format's bit depth (8-bit is unsigned).
QByteArray PcmBytes(const QVector<qint32>& mixed, const PcmFormat& format);
