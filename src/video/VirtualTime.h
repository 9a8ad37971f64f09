#pragma once

#include "common/Clock.h"
#include "common/Timer.h"

#include <QList>
#include <QPointer>

// A clock and timers that move only when told: rendering a lesson video
// runs the card, auto-play and pronunciation on it, as fast as the frames
// can be made, with every timer firing at its exact time. At equal times
// the timer made first fires first.
class VirtualTime final : public Clock, public TimerFactory {
public:
    explicit VirtualTime(QDate today = QDate::currentDate()) : m_today(today) {}

    QDate today() const override { return m_today; }
    qint64 elapsedMs() const override { return m_now; }
    std::unique_ptr<Timer> createTimer(const QString& name) override;

    // Moves the clock to the next due timer and fires it; false when no
    // timer is active.
    bool step();
    // The time the next timer falls due, or -1.
    qint64 nextDue() const;

private:
    class VirtualTimer;
    QDate m_today;
    qint64 m_now = 0;
    QList<QPointer<VirtualTimer>> m_timers;
};
