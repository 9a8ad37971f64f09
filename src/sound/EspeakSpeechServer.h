#pragma once

#include "sound/EspeakEngine.h"
#include "sound/PcmOutput.h"
#include "sound/SpeechServer.h"

#include <QObject>
#include <QThreadPool>

#include <memory>

// The speech server on espeak-ng and LAME. Each instance has its own voice,
// variant, volume, rate, pitch and format; all instances share the process's
// one engine, which takes each instance's settings for each synthesis.
//
// Speak synthesises on a worker thread and plays the samples through the
// output on the thread that created the server (the GUI thread); a newer
// Speak or a Stop cancels the synthesis in progress, and samples that arrive
// for a cancelled Speak are dropped. Without an output, Speak does nothing.
// SpeakToFile works on the calling thread and returns when the file is
// written.
class EspeakSpeechServer final : public SpeechServer {
public:
    // Throws SpeechError when espeak-ng cannot start. The first voice and
    // DefaultMp3Format are selected.
    explicit EspeakSpeechServer(std::unique_ptr<PcmOutput> output = {});
    ~EspeakSpeechServer() override;

    int VoiceCount() const override;
    QString VoiceName(int index) const override;
    void SelectVoice(int index) override;
    int selectedVoice() const override { return m_voice; }

    int FormatCount() const override;
    void SelectFormat(int index) override;
    int selectedFormat() const override { return m_format; }
    QString FormatName() const override;

    void setVolume(int volume) override;
    void setRate(int rate) override;
    void setPitch(int pitch) override;
    int volume() const override { return m_settings.volume; }
    int rate() const override { return m_settings.rate; }
    int pitch() const override { return m_settings.pitch; }

    void Speak(const QString& text) override;
    void Stop() override;
    void SpeakToFile(const QString& text, const QString& path) override;

    // A voice variant on top of the voice ("f3" female, "m3" male; empty for
    // the voice's own). Throws SpeechError when it is not installed.
    void setVariant(const QString& variant);
    QString variant() const { return m_settings.variant; }
    // What this instance's next synthesis will sound like: hand it to
    // EspeakEngine::synthesize on another thread to render in a pipeline.
    const SpeechSettings& settings() const { return m_settings; }
    // The samples SpeakToFile would encode, on the calling thread.
    PcmAudio synthesize(const QString& text) const;

private:
    EspeakEngine& m_engine;
    std::unique_ptr<PcmOutput> m_output;
    SpeechSettings m_settings;
    int m_voice = 0;
    int m_format = 0;
    // The Speak in progress; cancelled by the next Speak or a Stop.
    std::shared_ptr<SpeechCancel> m_speaking;
    // Lives on the creating thread: finished syntheses come back through it.
    QObject m_receiver;
    // One thread of our own, so that our Speak requests run in order and the
    // destructor can wait for the one in progress.
    QThreadPool m_worker;
};
