/*
 * Drives a lesson video as a small state machine over m_recording and m_ending, acting on the
 * window only through the Hooks callbacks. RecordMP4Click() checks the list and the sound source,
 * shows the title card, starts the camera and the logo, and arms m_videoTimer. When that timer
 * fires, the card ends and auto-play starts. The recording ends in STOPClick(), which can be
 * reached directly, through autoPlayStopped(), or through m_endTimer, which endOfListReached()
 * arms one step time ahead.
 */
#include "video/LessonRecording.h"

#include "common/Prompter.h"
#include "common/Timer.h"

LessonRecording::LessonRecording(TimerFactory& timers, Prompter& prompter, Hooks hooks,
                                 QObject* parent)
    : QObject(parent), m_prompter(prompter), m_hooks(std::move(hooks)),
      m_endTimer(timers.createTimer(QStringLiteral("VideoEnd_Timer"))),
      m_videoTimer(timers.createTimer(QStringLiteral("Video_Timer"))) {
    connect(m_videoTimer.get(), &Timer::timeout, this, &LessonRecording::Video_TimerTimer);
    connect(m_endTimer.get(), &Timer::timeout, this, &LessonRecording::STOPClick);
}

LessonRecording::~LessonRecording() = default;

void LessonRecording::RecordMP4Click() {
    if (m_recording)
        return;
    // Either warning leaves every state untouched, so the click can simply be repeated.
    if (m_hooks.listEmpty()) {
        m_prompter.warning(QStringLiteral("提示"),
                           QStringLiteral(" 单词列表中没有单词, 不能导出视频文件！  "));
        return;
    }
    const bool sound = m_hooks.soundChecked();
    if (sound && !m_hooks.soundSourceReady()) {
        m_prompter.warning(QStringLiteral("提示"),
                           QStringLiteral(" 音频格式或音频输入选择错误, 请重新选择！  "));
        return;
    }
    m_hooks.stopAutoPlay();
    m_hooks.beginRecordingLook();
    m_hooks.showTitleCard();
    m_recording = true;
    m_withSound = sound;
    m_ending = false;
    Q_EMIT recordingChanged(true);
    // On failure, the looks set above are undone and listeners are told that recording ended;
    // sound and timers were not started yet.
    if (!m_hooks.startCamera()) {
        m_recording = false;
        m_hooks.endTitleCard();
        m_hooks.endRecordingLook();
        Q_EMIT recordingChanged(false);
        return;
    }
    if (sound)
        m_hooks.startSound();
    m_hooks.playLogo();
    // The title card lasts one step time plus 1.5 s, so steps of 2000 ms give 3500 ms.
    m_videoTimer->setInterval(m_hooks.stepTimeMs() + 1500);
    m_videoTimer->start();
}

void LessonRecording::Video_TimerTimer() {
    m_videoTimer->stop();
    if (!m_recording)
        return;
    m_hooks.endTitleCard();
    // Auto-play runs first, so that the word shown sets the step time.
    m_hooks.startAutoPlay();
    m_hooks.showCurrentWord();
}

void LessonRecording::STOPClick() {
    m_endTimer->stop();
    m_videoTimer->stop();
    if (!m_recording)
        return;
    m_recording = false;
    m_ending = false;
    m_hooks.endRecordingLook();
    Q_EMIT recordingChanged(false);
    m_hooks.stopAutoPlay();
    m_hooks.stopCamera();
    if (m_withSound)
        m_hooks.stopSound();
}

void LessonRecording::autoPlayStopped() {
    // While the title card timer runs, or the end is already pending, a stop of auto-play does not
    // end the recording.
    if (m_recording && !m_ending && !m_videoTimer->isActive())
        STOPClick();
}

void LessonRecording::endOfListReached() {
    if (!m_recording || m_ending || m_videoTimer->isActive())
        return;
    m_ending = true;
    // A step time of zero or less still gives a 1 ms delay.
    m_endTimer->setInterval(qMax(1, m_hooks.stepTimeMs()));
    m_endTimer->start();
}
