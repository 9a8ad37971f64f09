#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

// The speech server failed: no engine, no such voice, a file that cannot be
// written. Speaking callers swallow it; generation reports it.
class SpeechError : public std::runtime_error {
public:
    explicit SpeechError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

// Audio as the synthesiser makes it: 16-bit signed mono samples.
struct PcmAudio {
    int sampleRate = 0;
    QByteArray samples; // little-endian int16, one channel
    int sampleCount() const { return int(samples.size() / 2); }
    int durationMs() const {
        return sampleRate > 0 ? int(qint64(sampleCount()) * 1000 / sampleRate) : 0;
    }
};

// One instance of the text-to-speech server: a voice with its volume, rate
// and pitch, and the output format its files are rendered in. The program
// keeps two instances, WordSpeech (the studied language) and MeaningSpeech
// (Chinese); each keeps its own settings, whatever the other one does.
//
// Voices and formats are lists known by name; a format's name is what
// Mp3ShortInfo reports for a file rendered in it ("32kBPS, 16kHz, Mono"), so
// format checks compare like with like.
class SpeechServer {
public:
    virtual ~SpeechServer() = default;

    virtual int VoiceCount() const = 0;
    virtual QString VoiceName(int index) const = 0;
    // Throws SpeechError for an index outside the list.
    virtual void SelectVoice(int index) = 0;
    virtual int selectedVoice() const = 0;

    virtual int FormatCount() const = 0;
    // Throws SpeechError for an index outside the list.
    virtual void SelectFormat(int index) = 0;
    virtual int selectedFormat() const = 0;
    // The name of the selected format.
    virtual QString FormatName() const = 0;

    // Volume 0 ... 100, rate and pitch -10 ... 10 (0 is the voice's own);
    // values outside are clamped.
    virtual void setVolume(int volume) = 0;
    virtual void setRate(int rate) = 0;
    virtual void setPitch(int pitch) = 0;
    virtual int volume() const = 0;
    virtual int rate() const = 0;
    virtual int pitch() const = 0;

    // Speaks text and returns at once; what this instance was saying is cut
    // off first. Without a sound device nothing is heard and nothing fails.
    virtual void Speak(const QString& text) = 0;
    // Cuts off this instance's speech (nothing when silent).
    virtual void Stop() = 0;
    // Renders text into an MP3 file in the selected format and returns when
    // the file is written; the file ends with an ID3v1 tag. A file that
    // cannot be written throws SpeechError naming it and the reason, and
    // leaves no partial file behind.
    virtual void SpeakToFile(const QString& text, const QString& path) = 0;
};
