/*
 * Pure arithmetic behind the video page's controls. Slider positions map to and from frame time,
 * playback rate and compressor quality, and button nudges move frame sizes by steps of 4. Sizes
 * are aligned for encoders, PCM format numbers decode to rate, depth and channels, and status
 * texts are built. FrameNumbering holds the only state: it turns elapsed grab times into frame
 * numbers and counts frames written and skipped, so due is asked before a grab is stored and
 * written is called after it.
 */
#include "video/VideoFormulas.h"

#include <cmath>

// Exponential in position: 60000 raised to (position - 1) / 999, so 1 gives 1 ms, 1000 gives 60000
// ms and 500 gives about 244 ms.
int FrameTimeFromTrack(int position) {
    position = qBound(1, position, 1000);
    return int(std::lround(std::pow(60000.0, (position - 1) / 999.0)));
}

// Inverse of FrameTimeFromTrack through a logarithm of base 60000, rounded, so 244 ms maps back to
// 500.
int TrackFromFrameTime(int ms) {
    ms = qBound(1, ms, 60000);
    return int(std::lround(std::log(double(ms)) / std::log(60000.0) * 999.0 + 1));
}

// Linear: 1 gives 1 fps, 1000 gives 50 and 500 gives 25 (25.47 rounded).
int FpsFromTrack(int position) {
    position = qBound(1, position, 1000);
    return int(std::lround((position - 1) * 49.0 / 999.0 + 1));
}

int TrackFromFps(int fps) {
    fps = qBound(1, fps, 50);
    return int(std::lround((fps - 1) * 999.0 / 49.0 + 1));
}

// Track position times 100, so 75 becomes 7500; TrackFromQuality divides back and rounds.
int QualityFromTrack(int position) {
    return int(std::lround(qBound(0, position, 100) * 10000.0 / 100.0));
}

int TrackFromQuality(int quality) {
    return int(std::lround(qBound(0, quality, 10000) * 100.0 / 10000.0));
}

// Truncates to a multiple of 4 first, so 203 and 200 both give 196 here and 204 in NudgeHeightUp.
int NudgeHeightDown(int height) {
    return height / 4 * 4 - 4;
}

int NudgeHeightUp(int height) {
    return height / 4 * 4 + 4;
}

// r is how far the card lies past a multiple of 4. If the panel can lose 4 pixels and stay at or
// above navMinWidth, it loses 4 - r; otherwise the window widens by 4 - r. For example, card 321,
// panel 200 and minimum 150 give a panel of 197.
WidthNudge NudgeWidthGrow(int cardWidth, int navWidth, int navMinWidth) {
    const int r = cardWidth % 4;
    WidthNudge n;
    n.navWidth = navWidth;
    if (navWidth - 4 >= navMinWidth)
        n.navWidth = navWidth - 4 + r;
    else
        n.windowGrow = 4 - r;
    return n;
}

// The panel widens by 4 - cardWidth % 4, so card 321 and panel 200 give 203.
int NudgeWidthShrinkNav(int cardWidth, int navWidth) {
    return navWidth - cardWidth % 4 + 4;
}

QString AreaText(int height, int width) {
    return QStringLiteral("录像区域: %1×%2").arg(height).arg(width);
}

// Aligned extents, and alignments of 1 or less, pass unchanged. With alignment 8, 321 rises to 328
// when the limit allows and otherwise drops to 320. The result never goes below alignment itself,
// so 5 with alignment 8 gives 8 whatever the limit.
int AlignExtent(int extent, int alignment, int limit) {
    if (alignment <= 1 || extent % alignment == 0)
        return extent;
    const int up = (extent / alignment + 1) * alignment;
    if (up <= limit)
        return up;
    return qMax(alignment, extent / alignment * alignment);
}

QSize AlignSize(QSize size, int alignment, QSize limit) {
    return {AlignExtent(size.width(), alignment, limit.width()),
            AlignExtent(size.height(), alignment, limit.height())};
}

// Numbers run four per rate, each rate listing 8-bit mono, 8-bit stereo, 16-bit mono and 16-bit
// stereo. k = 11 gives i = 10, which is 22050 Hz, 16 bits, mono; k = 20 gives 48000 Hz, 16-bit
// stereo.
PcmFormat PcmFormatByNumber(int k) {
    if (k < 1 || k > kPcmFormatCount)
        k = kDefaultPcmFormat;
    static const int rates[] = {8000, 11025, 22050, 44100, 48000};
    const int i = k - 1;
    PcmFormat f;
    f.sampleRate = rates[i / 4];
    f.bits = (i % 4) < 2 ? 8 : 16;
    f.channels = (i % 2) + 1;
    return f;
}

QString PcmFormatName(const PcmFormat& format) {
    return QStringLiteral("%1 Hz, %2 位, %3")
        .arg(format.sampleRate)
        .arg(format.bits)
        .arg(format.channels == 1 ? QStringLiteral("单声道") : QStringLiteral("立体声"));
}

QStringList PcmFormatNames() {
    QStringList names;
    for (int k = 1; k <= kPcmFormatCount; ++k)
        names << PcmFormatName(PcmFormatByNumber(k));
    return names;
}

QString CaptureStatusText(double msPerFrame, int framesWritten, int skippedFrames) {
    return QStringLiteral("ms/Frame: %1, FrameNr: %2, Skipped Frames: %3")
        .arg(msPerFrame, 0, 'f', 2)
        .arg(framesWritten)
        .arg(skippedFrames);
}

// Counts in hundredths, dropping the ms below 10. 63250 ms gives 1:03.25, and negative times show
// as 0.00.
QString RecordedTimeText(qint64 ms) {
    if (ms < 0)
        ms = 0;
    const qint64 hundredths = ms / 10;
    const qint64 seconds = hundredths / 100;
    const QString tail = QStringLiteral("%1").arg(hundredths % 100, 2, 10, QLatin1Char('0'));
    if (seconds < 60)
        return QStringLiteral("%1.%2").arg(seconds).arg(tail);
    const qint64 minutes = seconds / 60;
    const QString sec = QStringLiteral("%1").arg(seconds % 60, 2, 10, QLatin1Char('0'));
    if (minutes < 60)
        return QStringLiteral("%1:%2.%3").arg(minutes).arg(sec, tail);
    return QStringLiteral("%1:%2:%3.%4")
        .arg(minutes / 60)
        .arg(minutes % 60, 2, 10, QLatin1Char('0'))
        .arg(sec, tail);
}

// Rounds to the nearest frame: with 100 ms frames, 249 ms is frame 2 and 250 ms is frame 3, since
// llround rounds halves away from zero.
int FrameNumbering::due(qint64 elapsedMs) const {
    const int n = int(std::llround(double(elapsedMs) / m_frameTime));
    return n > m_last ? n : -1;
}

void FrameNumbering::written(qint64 elapsedMs) {
    const int n = due(elapsedMs);
    if (n < 0)
        return;
    // Frames between the last one written and this one count as skipped, so last 2 and now 6 adds
    // 3. A first frame above 0 counts frames 0 to n - 1 as skipped.
    if (n - m_last >= 2 && m_last >= 0)
        m_skipped += n - m_last - 1;
    else if (m_last < 0 && n > 0)
        m_skipped += n;
    m_last = n;
    ++m_frames;
    // This is the gap between the last two writes, not an average, and it stays 0 until a second
    // frame is written.
    if (m_frames > 1)
        m_msPerFrame = double(elapsedMs - m_lastElapsed);
    m_lastElapsed = elapsedMs;
}
