#pragma once

#include "video/VideoFormulas.h"
#include "video/WavFile.h"

#include <QAudioDevice>
#include <QObject>

#include <memory>

class QAudioSource;
class QIODevice;

// Records a sound input in a chosen PCM format into a WAV file, reporting
// the level (the peak of each buffer, 0 ... 100) and the recorded time.
class AudioRecorder : public QObject {
    Q_OBJECT
public:
    explicit AudioRecorder(QObject* parent = nullptr);
    ~AudioRecorder() override;

    static QAudioFormat toAudioFormat(const PcmFormat& format);
    // Whether device can record in format.
    static bool canRecord(const QAudioDevice& device, const PcmFormat& format);

    // False when the input or the file cannot be opened.
    bool start(const QAudioDevice& device, const PcmFormat& format, const QString& path,
               int volume);
    // Completes the WAV file.
    void stop();
    bool isRecording() const { return m_source != nullptr; }
    // 0 ... 100
    void setVolume(int volume);

Q_SIGNALS:
    void levelChanged(int level, qint64 recordedMs);

private:
    void readAvailable();

    std::unique_ptr<QAudioSource> m_source;
    QIODevice* m_input = nullptr;
    WavWriter m_wav;
};

// The peak of 8-bit unsigned or 16-bit signed samples, 0 ... 100.
int PeakLevel(const char* data, qint64 size, int bits);
