#pragma once

#include "video/VideoFormulas.h"
#include "video/VideoWriter.h"

#include <QImage>
#include <QObject>

#include <functional>
#include <memory>

class Clock;
class Timer;
class TimerFactory;

// The camera's settings, as the options dialog sets them.
struct CamSettings {
    int frameTimeMs = 100; // time between captured frames
    VideoSettings video;   // compressor, playback rate, key frames, quality
    bool recordPointer = true;
    bool showFrame = true;
};

// Films the card: a grab every frame time on the GUI thread, each grab
// numbered by its time since the start (elapsed / frame time, rounded) and
// handed to the encoder at that position; frames jumped over are counted
// as skipped, so the video keeps real time. The status is reported every
// 500 ms.
class ScreenCam : public QObject {
    Q_OBJECT
public:
    // An empty image is a grab that failed.
    using FrameSource = std::function<QImage()>;
    // Takes the frame for its position; false when it could not (a full
    // queue): the frame is then skipped.
    using FrameSink = std::function<bool(const QImage&, qint64 frameNumber)>;

    ScreenCam(TimerFactory& timers, const Clock& clock, QObject* parent = nullptr);
    ~ScreenCam() override;

    CamSettings& settings() { return m_settings; }
    const CamSettings& settings() const { return m_settings; }

    // False when a recording runs already. The first frame is grabbed at once.
    bool StartRecording(FrameSource source, FrameSink sink);
    void Stop();
    bool recording() const { return m_recording; }

    int framesWritten() const { return m_numbering.framesWritten(); }
    int skippedFrames() const { return m_numbering.skippedFrames(); }
    double msPerFrame() const { return m_numbering.msPerFrame(); }
    // Frames the video holds: the last frame number written + 1.
    int frameCount() const { return m_numbering.lastWritten() + 1; }
    // How long the last recording ran.
    qint64 elapsedMs() const;

Q_SIGNALS:
    // MP4UpdateInfo
    void statusChanged(double msPerFrame, int framesWritten, int skippedFrames);
    // Around each grab: the corner frame turns pale yellow and back.
    void grabbing(bool active);
    // A grab gave no image: "Error capturing a frame!"
    void captureFailed();

private:
    void captureFrame();

    TimerFactory& m_timers;
    const Clock& m_clock;
    // Made at the first recording: the timers of what drives the recording
    // are older, and fire first at equal times.
    std::unique_ptr<Timer> m_timer;
    CamSettings m_settings;
    FrameSource m_source;
    FrameSink m_sink;
    FrameNumbering m_numbering;
    bool m_recording = false;
    qint64 m_start = 0;
    qint64 m_stop = 0;
    qint64 m_lastStatus = 0;
};
