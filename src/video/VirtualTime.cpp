/*
 * Virtual clock and its timers. Each timer keeps a due time on its owner's clock, and step() picks
 * the earliest active timer, moves the clock to it, schedules that timer's next firing and emits
 * timeout. Timers are listed at creation, and destroyed ones are skipped because their QPointer
 * entries turn null.
 */
#include "video/VirtualTime.h"

class VirtualTime::VirtualTimer final : public Timer {
public:
    VirtualTimer(VirtualTime& owner, const QString& name) : m_owner(owner) {
        setObjectName(name);
    }
    // While the timer is active, a new interval counts from now, not from the last firing.
    void setInterval(int ms) override {
        m_interval = ms;
        if (m_active)
            m_due = m_owner.m_now + qMax(1, m_interval);
    }
    int interval() const override { return m_interval; }
    void start() override {
        m_active = true;
        m_due = m_owner.m_now + qMax(1, m_interval);
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }

    VirtualTime& m_owner;
    int m_interval = 1000;
    bool m_active = false;
    qint64 m_due = 0;
};

std::unique_ptr<Timer> VirtualTime::createTimer(const QString& name) {
    auto timer = std::make_unique<VirtualTimer>(*this, name);
    m_timers.append(timer.get());
    return timer;
}

qint64 VirtualTime::nextDue() const {
    qint64 due = -1;
    for (const QPointer<VirtualTimer>& t : m_timers) {
        if (t && t->m_active && (due < 0 || t->m_due < due))
            due = t->m_due;
    }
    return due;
}

bool VirtualTime::step() {
    VirtualTimer* next = nullptr;
    // The strict < keeps the earlier-created timer when due times are equal.
    for (const QPointer<VirtualTimer>& t : std::as_const(m_timers)) {
        if (t && t->m_active && (!next || t->m_due < next->m_due))
            next = t;
    }
    if (!next)
        return false;
    m_now = qMax(m_now, next->m_due);
    // The clock never goes back, and the timer is rescheduled before it fires, so a slot that
    // stops or restarts it overrides this. The 1 ms minimum keeps time moving: an interval of 0
    // due at 500 fires again at 501.
    next->m_due = m_now + qMax(1, next->m_interval);
    Q_EMIT next->timeout();
    return true;
}
