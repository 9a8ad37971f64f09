/*
 * Implements SpeechServer on the shared engine. The voice, format and parameter setters only check
 * and store values, mostly into m_settings, and each synthesis hands those settings to the engine
 * whole. Speak first cancels the previous request through Stop, then queues a task on the
 * one-thread pool. The task holds a copy of the settings and its own SpeechCancel, and its samples
 * come back to m_receiver's thread by a queued call, which plays them only while that request is
 * still m_speaking. SpeakToFile and synthesize run on the caller's thread and leave m_speaking
 * alone.
 */
#include "sound/EspeakSpeechServer.h"

#include "sound/Mp3Encoder.h"

#include <QMetaObject>

#include <algorithm>

EspeakSpeechServer::EspeakSpeechServer(std::unique_ptr<PcmOutput> output)
    : m_engine(EspeakEngine::instance()), m_output(std::move(output)), m_format(DefaultMp3Format) {
    // value(0) gives an empty name, not a failure, when no voice is installed.
    m_settings.voice = m_engine.voices().value(0);
    m_worker.setMaxThreadCount(1);
}

EspeakSpeechServer::~EspeakSpeechServer() {
    // Cancelling first lets a running synthesis stop at its next check, so the wait below is
    // short; the wait must end before the members the task reaches through this are destroyed.
    if (m_speaking)
        m_speaking->cancel();
    m_worker.waitForDone();
}

int EspeakSpeechServer::VoiceCount() const {
    return int(m_engine.voices().size());
}

QString EspeakSpeechServer::VoiceName(int index) const {
    return m_engine.voices().value(index);
}

void EspeakSpeechServer::SelectVoice(int index) {
    if (index < 0 || index >= VoiceCount())
        throw SpeechError(QStringLiteral("no voice %1").arg(index));
    // Index and name are stored together so that selectedVoice() names the voice the next
    // synthesis uses.
    m_voice = index;
    m_settings.voice = m_engine.voices().at(index);
}

int EspeakSpeechServer::FormatCount() const {
    return int(Mp3Formats().size());
}

void EspeakSpeechServer::SelectFormat(int index) {
    if (index < 0 || index >= FormatCount())
        throw SpeechError(QStringLiteral("no format %1").arg(index));
    m_format = index;
}

QString EspeakSpeechServer::FormatName() const {
    return Mp3Formats().at(m_format).name;
}

void EspeakSpeechServer::setVolume(int volume) {
    m_settings.volume = std::clamp(volume, 0, 100);
}

void EspeakSpeechServer::setRate(int rate) {
    // Out-of-range values are clamped rather than refused: setRate(25) stores 10.
    m_settings.rate = std::clamp(rate, -10, 10);
}

void EspeakSpeechServer::setPitch(int pitch) {
    m_settings.pitch = std::clamp(pitch, -10, 10);
}

void EspeakSpeechServer::setVariant(const QString& variant) {
    // Working on a copy means a throwing synthesize leaves the stored variant unchanged, so the
    // line that stores it runs only for an installed variant.
    SpeechSettings trial = m_settings;
    trial.variant = variant;
    // An empty text selects the voice and says nothing: the check costs no
    // synthesis.
    m_engine.synthesize(QString(), trial);
    m_settings.variant = variant;
}

PcmAudio EspeakSpeechServer::synthesize(const QString& text) const {
    return m_engine.synthesize(text, m_settings);
}

void EspeakSpeechServer::Speak(const QString& text) {
    Stop();
    if (!m_output)
        return;
    auto cancel = std::make_shared<SpeechCancel>();
    m_speaking = cancel;
    // The settings are copied when the request is queued, so setters called afterwards affect only
    // later requests; the captured shared_ptr keeps the flag alive after Stop resets m_speaking.
    m_worker.start([this, cancel, text, settings = m_settings] {
        // A request superseded while still waiting in the queue skips the synthesis entirely.
        if (cancel->cancelled())
            return;
        PcmAudio audio;
        try {
            audio = m_engine.synthesize(text, settings, cancel.get());
        } catch (const SpeechError&) {
            return; // speaking fails quietly: nothing is heard
        }
        if (cancel->cancelled() || audio.samples.isEmpty())
            return;
        // Played on our thread, unless a newer Speak or a Stop came first
        // (the check there is final: cancelling happens on that thread too).
        QMetaObject::invokeMethod(
            &m_receiver,
            [this, cancel, audio = std::move(audio)] {
                if (!cancel->cancelled() && m_speaking == cancel)
                    m_output->play(audio);
            },
            Qt::QueuedConnection);
    });
}

void EspeakSpeechServer::Stop() {
    if (m_speaking) {
        m_speaking->cancel();
        m_speaking.reset();
    }
    if (m_output)
        m_output->stop();
}

void EspeakSpeechServer::SpeakToFile(const QString& text, const QString& path) {
    // This neither cancels nor waits for a Speak; the engine's lock serialises the two, and errors
    // from synthesis or writing reach the caller.
    const PcmAudio audio = m_engine.synthesize(text, m_settings);
    WriteMp3File(path, EncodeMp3(audio, m_format, text));
}
