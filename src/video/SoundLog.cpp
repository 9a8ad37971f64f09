/*
 * Records timed sound events. SoundLog stamps each note with the milliseconds since start(), and
 * both wrappers forward each call to the real player or speech instance before noting it.
 */
#include "video/SoundLog.h"

#include "common/Clock.h"

void SoundLog::start() {
    m_events.clear();
    // Event times are relative to this moment, so the first note lies near zero.
    m_origin = m_clock.elapsedMs();
    m_on = true;
}

qint64 SoundLog::elapsedMs() const {
    return m_clock.elapsedMs() - m_origin;
}

void SoundLog::note(SoundChannel channel, SoundEvent::Kind kind, const QString& what) {
    if (m_on)
        m_events.append({elapsedMs(), channel, kind, what});
}

void LoggingSoundPlayer::play(const QString& path) {
    if (m_inner)
        m_inner->play(path); // a player failure is not a sound that was heard
    m_log.note(SoundChannel::Player, SoundEvent::Play, path);
}

void LoggingSoundPlayer::stop() {
    if (m_inner)
        m_inner->stop();
    m_log.note(SoundChannel::Player, SoundEvent::Stop);
}

void LoggingSpeechServer::Speak(const QString& text) {
    m_inner.Speak(text);
    // The channel given at construction tells word speech from meaning speech in the log.
    m_log.note(m_channel, SoundEvent::Speak, text);
}

void LoggingSpeechServer::Stop() {
    m_inner.Stop();
    m_log.note(m_channel, SoundEvent::Stop);
}
