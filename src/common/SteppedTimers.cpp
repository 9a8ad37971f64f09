/*
 * A virtual time m_now moves only inside advance and fireNext. Each timer made here stores its due
 * time on that clock, and the factory fires due timers one at a time, earliest first. The factory
 * keeps QPointers to the timers it created, so a destroyed timer drops out of the search.
 */
#include "common/SteppedTimers.h"

class SteppedTimerFactory::SteppedTimer final : public Timer {
public:
    SteppedTimer(SteppedTimerFactory& owner, const QString& name) : m_owner(owner) {
        setObjectName(name);
    }
    // Changing the interval of a running timer restarts its wait from the current virtual time.
    void setInterval(int ms) override {
        m_interval = ms;
        if (m_active)
            m_due = m_owner.m_now + m_interval;
    }
    int interval() const override { return m_interval; }
    void start() override {
        m_active = true;
        m_due = m_owner.m_now + m_interval;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }

    SteppedTimerFactory& m_owner;
    int m_interval = 1000;
    bool m_active = false;
    qint64 m_due = 0;
};

SteppedTimerFactory::SteppedTimerFactory() = default;
SteppedTimerFactory::~SteppedTimerFactory() = default;

std::unique_ptr<Timer> SteppedTimerFactory::createTimer(const QString& name) {
    auto timer = std::make_unique<SteppedTimer>(*this, name);
    m_timers.append(timer.get());
    return timer;
}

// Because the comparison is strict, when two timers fall due at the same moment the one created
// earlier fires first.
SteppedTimerFactory::SteppedTimer* SteppedTimerFactory::nextDue(qint64 until) const {
    SteppedTimer* next = nullptr;
    for (const QPointer<SteppedTimer>& t : m_timers) {
        if (t && t->m_active && t->m_due <= until && (!next || t->m_due < next->m_due))
            next = t;
    }
    return next;
}

// The clock jumps to the due time before the signal is emitted, so a slot that starts a timer
// schedules it from that moment. A slot that calls stop or start overrides the new due time set
// here.
void SteppedTimerFactory::fire(SteppedTimer* timer) {
    m_now = timer->m_due;
    // A timer of 0 ms fires once per step of the clock, never in a loop.
    timer->m_due = m_now + qMax(1, timer->m_interval);
    Q_EMIT timer->timeout();
}

// Example: a 300 ms timer started at 0, then advance(1000), fires at 300, 600 and 900, and the
// clock ends at 1000.
void SteppedTimerFactory::advance(qint64 ms) {
    const qint64 end = m_now + ms;
    while (SteppedTimer* next = nextDue(end))
        fire(next);
    m_now = end;
}

bool SteppedTimerFactory::fireNext(qint64 limitMs) {
    SteppedTimer* next = nextDue(m_now + limitMs);
    if (!next)
        return false;
    fire(next);
    return true;
}
