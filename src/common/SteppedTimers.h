#pragma once

#include "common/Timer.h"

#include <QList>
#include <QPointer>

// Timers on a clock that moves only when advance() is called: every timer
// that falls due fires in time order, as the event loop would fire it. The
// command line runs the games on it, so that a run takes no real time and
// gives the same output on any machine.
class SteppedTimerFactory final : public TimerFactory {
public:
    SteppedTimerFactory();
    ~SteppedTimerFactory() override;
    std::unique_ptr<Timer> createTimer(const QString& name) override;

    qint64 now() const { return m_now; }
    // Moves the clock by ms, firing due timers one at a time.
    void advance(qint64 ms);
    // Moves the clock to the next timer that falls due and fires it; false
    // when no timer is running or the next one is further than limitMs away.
    bool fireNext(qint64 limitMs);

private:
    class SteppedTimer;
    SteppedTimer* nextDue(qint64 until) const;
    void fire(SteppedTimer* timer);

    qint64 m_now = 0;
    QList<QPointer<SteppedTimer>> m_timers;
};
