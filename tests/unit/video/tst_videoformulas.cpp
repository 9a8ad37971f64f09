/*
 * Checks the video-recording formulas with Qt Test data-driven slots. Each *_data slot fills a
 * table of rows, and QtTest runs the matching slot once per row, fetching columns by name. The
 * cases cover slider-to-value mappings and their inverses, and 4- and 8-pixel size stepping and
 * alignment clamped to a screen size. They also cover the numbered PCM format list, the status and
 * time strings, and FrameNumbering, which turns grab times into frame positions and counts skips.
 */
#include "video/VideoFormulas.h"

#include <QtTest>

class TestVideoFormulas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void trackBars_data();
    void trackBars();
    void nudges_data();
    void nudges();
    void alignment_data();
    void alignment();
    void pcmFormats_data();
    void pcmFormats();
    void texts();
    void frameNumbering_data();
    void frameNumbering();
};

void TestVideoFormulas::trackBars_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("frameMs");
    QTest::addColumn<int>("fps");
    QTest::addColumn<int>("quality");
    // Ends of the ranges, the defaults (100 ms, 10 fps), and the middle.
    QTest::newRow("first") << 1 << 1 << 1 << 100;
    QTest::newRow("last") << 1000 << 60000 << 50 << 10000;
    QTest::newRow("default frame time") << 419 << 100 << 22 << 10000;
    QTest::newRow("middle") << 500 << 244 << 25 << 10000;
    // Position 0 is expected to give the same frame time and fps as position 1, and a quality of
    // 0.
    QTest::newRow("below range") << 0 << 1 << 1 << 0;
}

void TestVideoFormulas::trackBars() {
    QFETCH(int, position);
    QFETCH(int, frameMs);
    QFETCH(int, fps);
    QFETCH(int, quality);
    QCOMPARE(FrameTimeFromTrack(position), frameMs);
    QCOMPARE(FpsFromTrack(position), fps);
    // Quality is read only up to position 100, so positions 500 and 1000 both expect 10000.
    QCOMPARE(QualityFromTrack(qMin(position, 100)), quality);
    // The dialog opens on the position that gives the value back.
    QCOMPARE(FrameTimeFromTrack(TrackFromFrameTime(frameMs)), frameMs);
    QCOMPARE(FpsFromTrack(TrackFromFps(fps)), fps);
    QCOMPARE(QualityFromTrack(TrackFromQuality(quality)), quality);
    QCOMPARE(TrackFromFrameTime(100), 419);
    QCOMPARE(FpsFromTrack(TrackFromFps(10)), 10);
    // 6550 maps to 66, so the inverse rounds to the nearest position rather than truncating down
    // to 65.
    QCOMPARE(TrackFromQuality(6550), 66);
}

void TestVideoFormulas::nudges_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("down");
    QTest::addColumn<int>("up");
    // Each row expects steps of 4 from the height rounded down to a multiple of 4: 203 gives 200,
    // so 196 down and 204 up; 4 gives 0 down and 8 up.
    QTest::newRow("203") << 203 << 196 << 204;
    QTest::newRow("200") << 200 << 196 << 204;
    QTest::newRow("4") << 4 << 0 << 8;
}

void TestVideoFormulas::nudges() {
    QFETCH(int, height);
    QFETCH(int, down);
    QFETCH(int, up);
    QCOMPARE(NudgeHeightDown(height), down);
    QCOMPARE(NudgeHeightUp(height), up);
    // SpeedButton13: the panel gives 4 - r when it can spare 4 pixels.
    QCOMPARE(NudgeWidthGrow(641, 200, 100).navWidth, 197);
    QCOMPARE(NudgeWidthGrow(641, 200, 100).windowGrow, 0);
    // With 102 against 100 the panel keeps its width, so the window takes the 3 pixels instead.
    QCOMPARE(NudgeWidthGrow(641, 102, 100).navWidth, 102);
    QCOMPARE(NudgeWidthGrow(641, 102, 100).windowGrow, 3);
    QCOMPARE(NudgeWidthShrinkNav(641, 200), 203);
    QCOMPARE(AreaText(203, 640), QStringLiteral("录像区域: 203×640"));
}

void TestVideoFormulas::alignment_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QSize>("aligned");
    QTest::newRow("already") << QSize(640, 240) << 4 << QSize(640, 240);
    QTest::newRow("raised") << QSize(641, 203) << 4 << QSize(644, 204);
    QTest::newRow("by 8") << QSize(641, 203) << 8 << QSize(648, 208);
    // Rounding up would give 1024×768, past the 1023×767 limit, so each side drops to the multiple
    // of 8 below it: 1016×760.
    QTest::newRow("lowered at the screen edge") << QSize(1021, 765) << 8 << QSize(1016, 760);
}

void TestVideoFormulas::alignment() {
    QFETCH(QSize, size);
    QFETCH(int, alignment);
    QFETCH(QSize, aligned);
    QCOMPARE(AlignSize(size, alignment, QSize(1023, 767)), aligned);
}

void TestVideoFormulas::pcmFormats_data() {
    QTest::addColumn<int>("k");
    QTest::addColumn<QString>("name");
    QTest::newRow("1") << 1 << QStringLiteral("8000 Hz, 8 位, 单声道");
    QTest::newRow("4") << 4 << QStringLiteral("8000 Hz, 16 位, 立体声");
    QTest::newRow("11") << 11 << QStringLiteral("22050 Hz, 16 位, 单声道");
    QTest::newRow("14") << 14 << QStringLiteral("44100 Hz, 8 位, 立体声");
    QTest::newRow("20") << 20 << QStringLiteral("48000 Hz, 16 位, 立体声");
    // A number past the 20 formats is expected to fall back to the same name as format 11.
    QTest::newRow("out of range") << 21 << QStringLiteral("22050 Hz, 16 位, 单声道");
}

void TestVideoFormulas::pcmFormats() {
    QFETCH(int, k);
    QFETCH(QString, name);
    QCOMPARE(PcmFormatName(PcmFormatByNumber(k)), name);
    QCOMPARE(PcmFormatNames().size(), 20);
}

void TestVideoFormulas::texts() {
    QCOMPARE(CaptureStatusText(100.004, 12, 3),
             QStringLiteral("ms/Frame: 100.00, FrameNr: 12, Skipped Frames: 3"));
    QCOMPARE(RecordedTimeText(0), QStringLiteral("0.00"));
    // 3256 ms gives 3.25, not 3.26, so hundredths are truncated rather than rounded.
    QCOMPARE(RecordedTimeText(3256), QStringLiteral("3.25"));
    QCOMPARE(RecordedTimeText(63250), QStringLiteral("1:03.25"));
    // Minutes and hours appear only once reached, with the lower fields zero-padded to two digits.
    QCOMPARE(RecordedTimeText(3663250), QStringLiteral("1:01:03.25"));
}

void TestVideoFormulas::frameNumbering_data() {
    QTest::addColumn<int>("frameMs");
    QTest::addColumn<QList<int>>("grabs");     // elapsed ms of each grab
    QTest::addColumn<QList<int>>("positions"); // frame written per grab, -1 none
    QTest::addColumn<int>("skipped");
    QTest::newRow("on time") << 100 << QList<int>{0, 100, 200, 300} << QList<int>{0, 1, 2, 3} << 0;
    // Positions are elapsed time over frame time, rounded to nearest: 149 gives 1 and 251 gives 3,
    // skipping frame 2. 349 also gives 3, which is already written, so it yields -1.
    QTest::newRow("late grabs round")
        << 100 << QList<int>{0, 149, 251, 349} << QList<int>{0, 1, 3, -1} << 1;
    // 560 rounds to 6, so frames 2 to 5 count as 4 skipped; 600 gives 6 again and writes nothing.
    QTest::newRow("a long stall") << 100 << QList<int>{0, 100, 560, 600} << QList<int>{0, 1, 6, -1}
                                  << 4;
    QTest::newRow("a second per frame")
        << 1000 << QList<int>{0, 1000, 2000, 2400} << QList<int>{0, 1, 2, -1} << 0;
}

void TestVideoFormulas::frameNumbering() {
    QFETCH(int, frameMs);
    QFETCH(QList<int>, grabs);
    QFETCH(QList<int>, positions);
    QFETCH(int, skipped);
    FrameNumbering n(frameMs);
    QList<int> written;
    for (int elapsed : grabs) {
        const int due = n.due(elapsed);
        written << due;
        // Only a due frame is reported back as written, as a recorder would do after saving it.
        if (due >= 0)
            n.written(elapsed);
    }
    QCOMPARE(written, positions);
    QCOMPARE(n.skippedFrames(), skipped);
    // Every entry other than -1 is one written frame.
    QCOMPARE(n.framesWritten(), int(positions.size() - positions.count(-1)));
}

// Runs the tests under a console application, with no GUI needed.
QTEST_GUILESS_MAIN(TestVideoFormulas)
#include "tst_videoformulas.moc"
