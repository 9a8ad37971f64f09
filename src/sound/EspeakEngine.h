#pragma once

#include "sound/SpeechServer.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <mutex>

// How one synthesis should sound. The ranges are those of SpeechServer:
// volume 0 ... 100, rate and pitch -10 ... 10 with 0 the voice's own.
struct SpeechSettings {
    QString voice;   // a name of EspeakEngine::voices(): "ru", "cmn", "en-us"
    QString variant; // empty, or a voice variant such as "f3" (female) or "m3" (male)
    int volume = 100;
    int rate = 0;
    int pitch = 0;
};

// espeak-ng's parameters for our ranges; values outside are clamped first.
// Rate: 0 is 175 words a minute, -10 half that, +10 two and a half times.
int EspeakRate(int rate);
// Pitch: 0 is espeak-ng's 50, -10 its 0 and +10 its 100.
int EspeakPitch(int pitch);
// Volume: 100 is espeak-ng's normal 100; nothing louder (it would distort).
int EspeakVolume(int volume);

// Lets another thread stop a synthesis that is running or not yet started.
class SpeechCancel {
public:
    void cancel() { m_cancelled.store(true, std::memory_order_relaxed); }
    bool cancelled() const {
        m_checks.fetch_add(1, std::memory_order_relaxed);
        return m_cancelled.load(std::memory_order_relaxed);
    }
    // How often the synthesis has asked, once before it starts and once a
    // block of samples after: more than one means it is under way.
    int checks() const { return m_checks.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> m_cancelled{false};
    mutable std::atomic<int> m_checks{0};
};

// The one espeak-ng engine of the process. espeak-ng keeps the voice and all
// parameters in globals, so every synthesis runs under one lock and sets the
// caller's voice and parameters first: two speech servers with different
// settings never hear each other's.
//
// espeak-ng also carries a little state from one synthesis to the next (the
// pitch flutter's phase, and a trailing pause that depends on what was said
// before); synthesize() cuts the silence at both ends, so that a word lasts
// the same whatever came before it, an aborted synthesis included.
class EspeakEngine {
public:
    // The engine, started on first use with the installed espeak-ng data.
    // Throws SpeechError when espeak-ng cannot start (no data installed).
    static EspeakEngine& instance();

    // The installed voices by the names SelectVoice and the settings file
    // use: the file name of each espeak-ng voice, lower case ("cmn", "en",
    // "en-us", "ru"), sorted, each once.
    const QStringList& voices() const { return m_voices; }
    bool hasVoice(const QString& name) const;
    // espeak-ng's own sample rate (22050 Hz).
    int sampleRate() const { return m_sampleRate; }

    // Speaks text into samples at sampleRate(), blocking the calling thread
    // (and any other synthesis) until done. Returns no samples when cancel
    // was set before or during the synthesis, or when text has nothing to
    // say. Throws SpeechError for a voice or variant that is not installed.
    PcmAudio synthesize(const QString& text, const SpeechSettings& settings,
                        const SpeechCancel* cancel = nullptr);

    EspeakEngine(const EspeakEngine&) = delete;
    EspeakEngine& operator=(const EspeakEngine&) = delete;

private:
    EspeakEngine();
    ~EspeakEngine() = default;
    void selectVoice(const SpeechSettings& settings);

    std::mutex m_mutex;
    QString m_error;
    QString m_dataPath;
    QStringList m_voices;
    int m_sampleRate = 0;
};
