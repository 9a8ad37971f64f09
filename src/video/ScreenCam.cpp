/*
 * Numbers and hands on frames of the card. StartRecording() stores the source and sink, resets the
 * FrameNumbering to the frame time and starts the timer. On each tick, captureFrame() asks
 * m_numbering which frame number is due for the elapsed time. A due frame is grabbed between two
 * grabbing() signals, and m_numbering.written() records it only when the sink accepts it. Stop()
 * freezes elapsedMs() at m_stop and emits a final status.
 */
#include "video/ScreenCam.h"

#include "common/Clock.h"
#include "common/Timer.h"

ScreenCam::ScreenCam(TimerFactory& timers, const Clock& clock, QObject* parent)
    : QObject(parent), m_timers(timers), m_clock(clock) {}

ScreenCam::~ScreenCam() = default;

bool ScreenCam::StartRecording(FrameSource source, FrameSink sink) {
    if (m_recording)
        return false;
    if (!m_timer) {
        m_timer = m_timers.createTimer(QStringLiteral("Frame_Timer"));
        connect(m_timer.get(), &Timer::timeout, this, &ScreenCam::captureFrame);
    }
    m_source = std::move(source);
    m_sink = std::move(sink);
    // A fresh numbering per recording, so counts and skips start from zero.
    m_numbering = FrameNumbering(m_settings.frameTimeMs);
    m_recording = true;
    m_start = m_clock.elapsedMs();
    m_stop = m_start;
    m_lastStatus = m_start;
    m_timer->setInterval(qMax(1, m_settings.frameTimeMs));
    m_timer->start();
    captureFrame();
    return true;
}

void ScreenCam::Stop() {
    if (!m_recording)
        return;
    m_recording = false;
    m_stop = m_clock.elapsedMs();
    m_timer->stop();
    Q_EMIT statusChanged(msPerFrame(), framesWritten(), skippedFrames());
}

qint64 ScreenCam::elapsedMs() const {
    return (m_recording ? m_clock.elapsedMs() : m_stop) - m_start;
}

void ScreenCam::captureFrame() {
    if (!m_recording)
        return;
    const qint64 now = m_clock.elapsedMs();
    const qint64 elapsed = now - m_start;
    // A negative result grabs nothing, and only the status check below runs.
    const int number = m_numbering.due(elapsed);
    if (number >= 0) {
        Q_EMIT grabbing(true);
        const QImage frame = m_source ? m_source() : QImage();
        Q_EMIT grabbing(false);
        if (frame.isNull())
            Q_EMIT captureFailed();
        else if (m_sink && m_sink(frame, number))
            m_numbering.written(elapsed);
    }
    if (now - m_lastStatus > 500) {
        m_lastStatus = now;
        Q_EMIT statusChanged(msPerFrame(), framesWritten(), skippedFrames());
    }
}
