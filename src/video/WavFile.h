#pragma once

#include "video/VideoFormulas.h"

#include <QByteArray>
#include <QFile>
#include <QString>

// A PCM WAV file written as the sound arrives: the header is written first
// with empty sizes and completed when the file is closed, so a recording cut
// short still ends as a file players read.
class WavWriter {
public:
    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // Creates the file anew; false (with the reason in error()) when it
    // cannot be written.
    bool open(const QString& path, const PcmFormat& format);
    bool isOpen() const { return m_file.isOpen(); }
    bool write(const char* data, qint64 size);
    bool write(const QByteArray& data) { return write(data.constData(), data.size()); }
    // Completes the header; false when that failed.
    bool close();
    qint64 dataBytes() const { return m_dataBytes; }
    const PcmFormat& format() const { return m_format; }
    QString error() const { return m_file.errorString(); }

private:
    QFile m_file;
    PcmFormat m_format;
    qint64 m_dataBytes = 0;
};

// Writes a whole WAV file at once.
bool WriteWavFile(const QString& path, const PcmFormat& format, const QByteArray& pcm);

// Reads a PCM WAV file (the chunks the writer makes, other chunks skipped):
// false when it is not one.
bool ReadWavFile(const QString& path, PcmFormat& format, QByteArray& pcm);
