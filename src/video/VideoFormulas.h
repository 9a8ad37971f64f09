#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

// The arithmetic of the video page and its options dialog, free of widgets.

// TrackBarRecord (1 ... 1000) and the frame time in ms, logarithmic from
// 1 ms to one minute.
int FrameTimeFromTrack(int position);
int TrackFromFrameTime(int ms);
// TrackBarPlayback (1 ... 1000) and the playback rate, 1 ... 50 fps.
int FpsFromTrack(int position);
int TrackFromFps(int fps);
// TrackBarQuality (0 ... 100) and the compressor quality, 0 ... 10000.
int QualityFromTrack(int position);
int TrackFromQuality(int quality);

// SpeedButtonUP and SpeedButton11: the filmed height one step of 4 smaller
// or larger, on a multiple of 4.
int NudgeHeightDown(int height);
int NudgeHeightUp(int height);

// SpeedButton13: the card grows to the next multiple of 4 in width, by
// taking the pixels from the navigation panel when it can spare them, else
// by growing the window.
struct WidthNudge {
    int navWidth = 0;   // the navigation panel's new width
    int windowGrow = 0; // how much wider the window becomes
};
WidthNudge NudgeWidthGrow(int cardWidth, int navWidth, int navMinWidth);
// SpeedButton12: the navigation panel's new width (the card shrinks to a
// multiple of 4).
int NudgeWidthShrinkNav(int cardWidth, int navWidth);

// Label19: "录像区域: " + height + "×" + width.
QString AreaText(int height, int width);

// A frame size raised to the next multiple of alignment, or lowered to the
// previous one where the raised size would exceed limit.
int AlignExtent(int extent, int alignment, int limit);
QSize AlignSize(QSize size, int alignment, QSize limit);

// The twenty PCM formats of FormatWav, k = 1 ... 20.
struct PcmFormat {
    int sampleRate = 22050;
    int bits = 16;
    int channels = 1;
    int bytesPerFrame() const { return bits / 8 * channels; }
    qint64 bytesFor(qint64 ms) const { return ms * sampleRate / 1000 * bytesPerFrame(); }
    bool operator==(const PcmFormat&) const = default;
};
constexpr int kPcmFormatCount = 20;
// The format used where none is stored: 22050 Hz, 16-bit, mono.
constexpr int kDefaultPcmFormat = 11;
// k outside 1 ... 20 gives the default format.
PcmFormat PcmFormatByNumber(int k);
// "22050 Hz, 16 位, 单声道"
QString PcmFormatName(const PcmFormat& format);
QStringList PcmFormatNames();

// Label14's status line.
QString CaptureStatusText(double msPerFrame, int framesWritten, int skippedFrames);
// Position: the recorded sound time, seconds and hundredths ("3.25"), with
// minutes ("1:03.25") and hours ("1:01:03.25") as the time grows.
QString RecordedTimeText(qint64 ms);

// Which frame a grab at elapsed ms becomes: the frame number is the elapsed
// time over the frame time, rounded; a frame is written only when it lies
// beyond the last one written (or is frame 0), and frames jumped over count
// as skipped.
class FrameNumbering {
public:
    explicit FrameNumbering(int frameTimeMs = 100) : m_frameTime(qMax(1, frameTimeMs)) {}
    // The frame number a grab at elapsed would be written at, or -1 when
    // that frame was written already.
    int due(qint64 elapsedMs) const;
    // The frame for elapsed was written: counters move.
    void written(qint64 elapsedMs);

    int framesWritten() const { return m_frames; }
    int skippedFrames() const { return m_skipped; }
    int lastWritten() const { return m_last; }
    double msPerFrame() const { return m_msPerFrame; }

private:
    int m_frameTime;
    int m_last = -1;
    int m_frames = 0;
    int m_skipped = 0;
    qint64 m_lastElapsed = 0;
    double m_msPerFrame = 0;
};
