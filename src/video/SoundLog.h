#pragma once

#include "sound/SoundPlayer.h"
#include "sound/SpeechServer.h"

#include <QList>
#include <QString>

class Clock;

// What the program played while a lesson video was being recorded, so that
// its sound track can be made afterwards without a sound card: every play,
// speak and stop with its time on the clock, on three channels.
enum class SoundChannel { Player, WordSpeech, MeaningSpeech };

struct SoundEvent {
    enum Kind { Play, Speak, Stop };
    qint64 ms = 0; // since the log was started
    SoundChannel channel = SoundChannel::Player;
    Kind kind = Stop;
    QString what; // the file played or the text spoken
    bool operator==(const SoundEvent&) const = default;
};

class SoundLog {
public:
    explicit SoundLog(const Clock& clock) : m_clock(clock) {}
    // Empties the log; times count from now.
    void start();
    // Noting is on between start() and stop() only.
    void stop() { m_on = false; }
    bool isOn() const { return m_on; }
    void note(SoundChannel channel, SoundEvent::Kind kind, const QString& what = {});
    const QList<SoundEvent>& events() const { return m_events; }
    qint64 elapsedMs() const;

private:
    const Clock& m_clock;
    qint64 m_origin = 0;
    bool m_on = false;
    QList<SoundEvent> m_events;
};

// The shared player with every play and stop noted. The inner player may be
// null: then nothing is heard, and the log still knows what would have been.
class LoggingSoundPlayer final : public SoundPlayer {
public:
    LoggingSoundPlayer(SoundLog& log, SoundPlayer* inner) : m_log(log), m_inner(inner) {}
    void setInner(SoundPlayer* inner) { m_inner = inner; }
    void play(const QString& path) override;
    void stop() override;

private:
    SoundLog& m_log;
    SoundPlayer* m_inner;
};

// A speech instance with every Speak and Stop noted; everything else goes to
// the inner instance unchanged.
class LoggingSpeechServer final : public SpeechServer {
public:
    LoggingSpeechServer(SoundLog& log, SoundChannel channel, SpeechServer& inner)
        : m_log(log), m_channel(channel), m_inner(inner) {}
    SpeechServer& inner() const { return m_inner; }

    int VoiceCount() const override { return m_inner.VoiceCount(); }
    QString VoiceName(int index) const override { return m_inner.VoiceName(index); }
    void SelectVoice(int index) override { m_inner.SelectVoice(index); }
    int selectedVoice() const override { return m_inner.selectedVoice(); }
    int FormatCount() const override { return m_inner.FormatCount(); }
    void SelectFormat(int index) override { m_inner.SelectFormat(index); }
    int selectedFormat() const override { return m_inner.selectedFormat(); }
    QString FormatName() const override { return m_inner.FormatName(); }
    void setVolume(int volume) override { m_inner.setVolume(volume); }
    void setRate(int rate) override { m_inner.setRate(rate); }
    void setPitch(int pitch) override { m_inner.setPitch(pitch); }
    int volume() const override { return m_inner.volume(); }
    int rate() const override { return m_inner.rate(); }
    int pitch() const override { return m_inner.pitch(); }
    void Speak(const QString& text) override;
    void Stop() override;
    void SpeakToFile(const QString& text, const QString& path) override {
        m_inner.SpeakToFile(text, path);
    }

private:
    SoundLog& m_log;
    SoundChannel m_channel;
    SpeechServer& m_inner;
};
