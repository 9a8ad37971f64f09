/*
 * Drives LessonRecording through a rig of fake timers, a fake prompter and hooks that log to a
 * time line, then checks the order and timing of what a recording does. The rig's clock reads the
 * fake timers' time, so ScreenCam frame numbers and logged times both follow advance(). A word
 * timer stands in for auto-play: it steps through the words and tells the recording when the list
 * ends or play stops. The tests cover a full run, a user stop, refusals before start, and how the
 * frame time setting changes the number of frames captured.
 */
#include "common/Clock.h"
#include "fakes/FakePrompter.h"
#include "fakes/FakeTimers.h"
#include "video/LessonRecording.h"
#include "video/ScreenCam.h"

#include <QtTest>

namespace {

// The fake timers' time as a clock.
class TimersClock final : public Clock {
public:
    // Holds a reference, so the timer factory must outlive the clock.
    explicit TimersClock(const FakeTimerFactory& timers) : m_timers(timers) {}
    QDate today() const override { return QDate(2026, 1, 1); }
    qint64 elapsedMs() const override { return m_timers.now(); }

private:
    const FakeTimerFactory& m_timers;
};

// A list of words stepped through by a stand-in for auto-play: every word
// shown arms the step timer, the last word ends the list. What happens is
// written to a time line: "2500 show 1", "3500 stop camera".
struct Rig {
    FakeTimerFactory timers;
    // Members are initialised in declaration order, so timers exists before clock, wordTimer and
    // cam, which all use it.
    TimersClock clock{timers};
    FakePrompter prompter;
    QStringList events;
    int words = 3;
    int current = 1;
    bool sound = false;
    bool soundReady = true;
    bool autoPlaying = false;
    int stepMs = 1000;
    std::unique_ptr<Timer> wordTimer = timers.createTimer(QStringLiteral("Word_Timer"));
    std::unique_ptr<LessonRecording> rec;
    ScreenCam cam{timers, clock};
    QList<qint64> frames;

    void note(const QString& what) {
        events << QStringLiteral("%1 %2").arg(timers.now()).arg(what);
    }
    // Notifies the recording only if auto-play was running, so a second stop, or one after the
    // list has ended, is not reported twice.
    void stopAutoPlay() {
        const bool was = autoPlaying;
        autoPlaying = false;
        wordTimer->stop();
        if (was)
            rec->autoPlayStopped();
    }
    // At the last word it reports the end of the list before stopping auto-play; otherwise it
    // re-arms the word timer with stepMs.
    void show() {
        note(QStringLiteral("show %1").arg(current));
        if (current == words) {
            rec->endOfListReached();
            stopAutoPlay();
        } else {
            wordTimer->setInterval(stepMs);
        }
    }

    Rig() {
        LessonRecording::Hooks h;
        h.listEmpty = [this] { return words == 0; };
        h.soundChecked = [this] { return sound; };
        h.soundSourceReady = [this] { return soundReady; };
        h.stopAutoPlay = [this] { stopAutoPlay(); };
        h.startAutoPlay = [this] {
            autoPlaying = true;
            // The first interval is fixed at 1000 ms, and later steps use stepMs from show, which
            // is also 1000 by default.
            wordTimer->setInterval(1000);
            wordTimer->start();
        };
        h.beginRecordingLook = [this] { note(QStringLiteral("level frame for recording")); };
        h.endRecordingLook = [this] { note(QStringLiteral("level frame back")); };
        h.showTitleCard = [this] { note(QStringLiteral("title")); };
        h.endTitleCard = [] {};
        h.showCurrentWord = [this] { show(); };
        h.startCamera = [this] {
            note(QStringLiteral("camera"));
            // The source returns a plain 8x8 image, and the sink records each frame number and
            // reports success, so frames lists every frame the camera handed over.
            return cam.StartRecording([] { return QImage(8, 8, QImage::Format_RGB32); },
                                      [this](const QImage&, qint64 n) {
                                          frames << n;
                                          return true;
                                      });
        };
        h.stopCamera = [this] {
            cam.Stop();
            note(QStringLiteral("stop camera"));
        };
        h.startSound = [this] { note(QStringLiteral("sound")); };
        h.stopSound = [this] { note(QStringLiteral("stop sound")); };
        h.playLogo = [this] { note(QStringLiteral("logo")); };
        h.stepTimeMs = [this] { return stepMs; };
        rec = std::make_unique<LessonRecording>(timers, prompter, h);
        // Each timeout moves to the next word and shows it. With three words and a 1000 ms step,
        // show 1, 2 and 3 land at 2500, 3500 and 4500 ms.
        QObject::connect(wordTimer.get(), &Timer::timeout, [this] {
            ++current;
            show();
        });
    }
};

} // namespace

class TestLessonRecording : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wholeListEndsOneStepAfterTheLastWord();
    void userStopActsAtOnce_data();
    void userStopActsAtOnce();
    void refusals_data();
    void refusals();
    void frameTimeAgainstPlaybackRate_data();
    void frameTimeAgainstPlaybackRate();
};

// The recording ends by itself one step after the last word, at 5500 ms, with no user action
// during the 60 s advanced.
void TestLessonRecording::wholeListEndsOneStepAfterTheLastWord() {
    Rig r;
    r.rec->RecordMP4Click();
    QVERIFY(r.rec->isRecording());
    r.timers.advance(60000);
    QVERIFY(!r.rec->isRecording());
    QCOMPARE(r.events, (QStringList{"0 level frame for recording", "0 title", "0 camera", "0 logo",
                                    "2500 show 1", "3500 show 2", "4500 show 3",
                                    "5500 level frame back", "5500 stop camera"}));
    // Frames 0 ... 54 for 5.5 s at 100 ms, none after the stop.
    QCOMPARE(r.frames.size(), 55);
    // frameCount matching the sink's list shows that no frame was produced past the stop.
    QCOMPARE(r.frames.last(), 54);
    QCOMPARE(r.cam.frameCount(), 55);
}

void TestLessonRecording::userStopActsAtOnce_data() {
    QTest::addColumn<bool>("byStopButton");
    QTest::newRow("auto-play stopped (F6, Space, Pause_Btn)") << false;
    QTest::newRow("STOP") << true;
}

void TestLessonRecording::userStopActsAtOnce() {
    QFETCH(bool, byStopButton);
    Rig r;
    r.sound = true;
    r.rec->RecordMP4Click();
    // At 3600 ms the second word is showing. The stop must restore the look and close the camera
    // and sound at that same time.
    r.timers.advance(3600);
    if (byStopButton)
        r.rec->STOPClick();
    else
        r.stopAutoPlay();
    QVERIFY(!r.rec->isRecording());
    QCOMPARE(r.events.mid(r.events.size() - 3),
             (QStringList{"3600 level frame back", "3600 stop camera", "3600 stop sound"}));
    // The stop also halts the word timer, so advancing further shows no more words.
    r.timers.advance(10000);
    QVERIFY(!r.events.last().contains(QLatin1String("show")));
    QVERIFY(!r.autoPlaying);
}

void TestLessonRecording::refusals_data() {
    QTest::addColumn<int>("words");
    QTest::addColumn<bool>("sound");
    QTest::addColumn<bool>("ready");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty list") << 0 << false << true
                                << QStringLiteral(" 单词列表中没有单词, 不能导出视频文件！  ");
    QTest::newRow("input cannot open")
        << 3 << true << false << QStringLiteral(" 音频格式或音频输入选择错误, 请重新选择！  ");
    // Without Sound_Chk no sound is recorded, so its choice does not matter.
    QTest::newRow("no sound wanted") << 3 << false << false << QString();
}

void TestLessonRecording::refusals() {
    QFETCH(int, words);
    QFETCH(bool, sound);
    QFETCH(bool, ready);
    QFETCH(QString, message);
    Rig r;
    r.words = words;
    r.sound = sound;
    r.soundReady = ready;
    r.rec->RecordMP4Click();
    // Recording starts exactly when no message is expected.
    QCOMPARE(r.rec->isRecording(), message.isEmpty());
    if (!message.isEmpty()) {
        QCOMPARE(r.prompter.messages.size(), 1);
        QCOMPARE(r.prompter.messages.first().text, message);
        QCOMPARE(r.prompter.messages.first().caption, QStringLiteral("提示"));
        QCOMPARE(r.prompter.messages.first().kind, QStringLiteral("warning"));
        // A refusal comes before any logging hook runs, so the time line stays empty.
        QVERIFY(r.events.isEmpty());
    } else {
        r.timers.advance(60000);
        // Neither "sound" nor "stop sound" appears anywhere on the time line.
        QVERIFY(!r.events.join(QLatin1Char(',')).contains(QLatin1String("sound")));
    }
}

void TestLessonRecording::frameTimeAgainstPlaybackRate_data() {
    QTest::addColumn<int>("frameMs");
    QTest::addColumn<int>("frames");
    // 5.5 s of recording at 10 fps: real time, or ten times faster.
    QTest::newRow("100 ms") << 100 << 55;
    QTest::newRow("1000 ms") << 1000 << 6;
}

void TestLessonRecording::frameTimeAgainstPlaybackRate() {
    QFETCH(int, frameMs);
    QFETCH(int, frames);
    Rig r;
    // The setting is changed before recording starts, so the camera uses it from the first frame.
    r.cam.settings().frameTimeMs = frameMs;
    r.rec->RecordMP4Click();
    r.timers.advance(60000);
    QCOMPARE(r.cam.frameCount(), frames);
    const double videoSeconds = double(r.cam.frameCount()) / r.cam.settings().video.fps;
    // Frames divided by fps and scaled by frameMs/100 must come within 0.5 s of the 5.5 s
    // recorded. At 1000 ms, 6 frames at 10 fps give 0.6 s, times 10 is 6 s, exactly 0.5 off.
    QVERIFY(qAbs(videoSeconds * frameMs / 100 - 5.5) <= 0.5);
    // No frame is skipped at either setting, so the lower count comes from the longer frame time
    // alone.
    QCOMPARE(r.cam.skippedFrames(), 0);
}

QTEST_GUILESS_MAIN(TestLessonRecording)
#include "tst_lessonrecording.moc"
