#pragma once

#include "common/Clock.h"

// A clock that moves only when the test says so.
class FakeClock final : public Clock {
public:
    explicit FakeClock(QDate day = QDate(2026, 1, 1)) : m_today(day) {}
    QDate today() const override { return m_today; }
    qint64 elapsedMs() const override { return m_elapsed; }

    void setToday(QDate day) { m_today = day; }
    void advance(qint64 ms) { m_elapsed += ms; }

private:
    QDate m_today;
    qint64 m_elapsed = 0;
};
