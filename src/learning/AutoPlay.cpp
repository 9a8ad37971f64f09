#include "learning/AutoPlay.h"

#include "common/Timer.h"
#include "settings/AppState.h"

AutoPlayController::AutoPlayController(TimerFactory& timers, AppState& state, Hooks hooks,
                                       QObject* parent)
    : QObject(parent), m_state(state), m_hooks(std::move(hooks)),
      m_wordTimer(timers.createTimer(QStringLiteral("Word_Timer"))),
      m_soundTimer(timers.createTimer(QStringLiteral("Sound_Timer"))) {
    m_wordTimer->setInterval(1000);
    m_soundTimer->setInterval(1000);
    connect(m_wordTimer.get(), &Timer::timeout, this, &AutoPlayController::onWordTimer);
}

AutoPlayController::~AutoPlayController() = default;

void AutoPlayController::setSecondsPerWord(int seconds) {
    m_seconds = seconds;
    m_wordTimer->setInterval(seconds * 1000);
}

void AutoPlayController::StartAutoPlay() {
    m_wordTimer->setInterval(1000);
    m_wordTimer->start();
    m_running = true;
    m_state.ScrollDisplayEnabled = true;
    Q_EMIT runningChanged(true);
}

void AutoPlayController::StopAutoPlay() {
    m_soundTimer->stop();
    m_wordTimer->stop();
    m_running = false;
    Q_EMIT runningChanged(false);
    Q_EMIT stopped();
}

void AutoPlayController::onWordTimer() {
    if (m_hooks.rootPageShown())
        return;
    // Started on the last word (or on an empty list) there is nothing to
    // step to: stop rather than tick for ever.
    if (!m_hooks.stepToNext())
        stopAtEnd();
}

void AutoPlayController::stopAtEnd() {
    Q_EMIT endOfListReached();
    StopAutoPlay();
}

void AutoPlayController::wordShown() {
    m_wordTimer->setInterval(m_seconds * 1000);
    if (m_hooks.startWordSound && m_hooks.startWordSound()) {
        // The sound sequence paces the list now; it hands back when done.
        m_wordTimer->stop();
        return;
    }
    if (m_hooks.atLastWord()) {
        m_wordTimer->setInterval(m_seconds * 1000);
        if (!m_hooks.rootPageShown())
            stopAtEnd();
    }
}

void AutoPlayController::soundSequenceEnded() {
    m_soundTimer->stop();
    m_soundTimer->setInterval(1000);
    if (m_hooks.atLastWord() && !m_hooks.rootPageShown()) {
        stopAtEnd();
    } else if (m_running) {
        // The next word follows one second after the last sound.
        m_wordTimer->setInterval(1000);
        m_wordTimer->start();
    }
}

void AutoPlayController::listOpened() {
    m_wordTimer->stop();
}
