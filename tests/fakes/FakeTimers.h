#pragma once

#include "common/Timer.h"

#include <QList>
#include <QPointer>
#include <QString>

// Timers on a clock of the test's own: advance() moves time and fires every
// timer that falls due, in time order, as the event loop would.
class FakeTimerFactory final : public TimerFactory {
public:
    class FakeTimer final : public Timer {
    public:
        FakeTimer(FakeTimerFactory& owner, const QString& name) : m_owner(owner) {
            setObjectName(name);
        }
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

    private:
        friend class FakeTimerFactory;
        FakeTimerFactory& m_owner;
        int m_interval = 1000;
        bool m_active = false;
        qint64 m_due = 0;
    };

    std::unique_ptr<Timer> createTimer(const QString& name) override {
        auto timer = std::make_unique<FakeTimer>(*this, name);
        m_timers.append(timer.get());
        return timer;
    }

    qint64 now() const { return m_now; }

    // Moves the clock by ms, firing due timers one at a time.
    void advance(qint64 ms) {
        const qint64 end = m_now + ms;
        for (;;) {
            FakeTimer* next = nullptr;
            for (const QPointer<FakeTimer>& t : std::as_const(m_timers)) {
                if (t && t->m_active && t->m_due <= end && (!next || t->m_due < next->m_due))
                    next = t;
            }
            if (!next)
                break;
            m_now = next->m_due;
            next->m_due = m_now + qMax(1, next->m_interval);
            Q_EMIT next->timeout();
        }
        m_now = end;
    }

private:
    qint64 m_now = 0;
    QList<QPointer<FakeTimer>> m_timers;
};
