#pragma once

#include <QObject>

#include <functional>
#include <memory>

class Prompter;
class Timer;
class TimerFactory;

// The course of a lesson video: the checks before it, the title card while
// the logo sounds, auto-play through the list while the camera and the
// sound run, and the stop: at once by the user (the stop button, or any
// stop of auto-play), or one step time after auto-play reached the end of
// the list, so that the last word is in the video too.
class LessonRecording : public QObject {
    Q_OBJECT
public:
    // What the recording asks of the window and the recorders.
    struct Hooks {
        std::function<bool()> listEmpty;
        std::function<bool()> soundChecked;     // Sound_Chk
        std::function<bool()> soundSourceReady; // the chosen input and format open
        std::function<void()> stopAutoPlay;     // Pause_BtnClick
        std::function<void()> startAutoPlay;    // Run_Btn disabled, Pause_Btn enabled
        // The card's level frame as CHK_RecWordLevel says, and back.
        std::function<void()> beginRecordingLook;
        std::function<void()> endRecordingLook;
        std::function<void()> showTitleCard;
        std::function<void()> endTitleCard;
        std::function<void()> showCurrentWord;
        // The camera on the card into the temporary video file; false when
        // it did not start (the reason was told).
        std::function<bool()> startCamera;
        std::function<void()> stopCamera;
        std::function<void()> startSound;
        std::function<void()> stopSound;
        std::function<void()> playLogo;
        std::function<int()> stepTimeMs; // Word_Timer's interval (Speed_Cbo)
    };

    LessonRecording(TimerFactory& timers, Prompter& prompter, Hooks hooks,
                    QObject* parent = nullptr);
    ~LessonRecording() override;

    Timer& Video_Timer() const { return *m_videoTimer; }
    bool isRecording() const { return m_recording; }
    // Whether the recording was started with Sound_Chk ticked.
    bool withSound() const { return m_withSound; }

    void RecordMP4Click();
    void Video_TimerTimer();
    void STOPClick();
    // Every stop of auto-play comes here: one by the user ends the
    // recording at once.
    void autoPlayStopped();
    // Auto-play reached the end of the list (just before it stops).
    void endOfListReached();

Q_SIGNALS:
    // STOP enabled; RecordMP4, Option, MP4Save and the options disabled.
    void recordingChanged(bool recording);

private:
    Prompter& m_prompter;
    Hooks m_hooks;
    std::unique_ptr<Timer> m_endTimer; // made first: at a tie it fires before a frame
    std::unique_ptr<Timer> m_videoTimer;
    bool m_recording = false;
    bool m_withSound = false;
    bool m_ending = false;
};
