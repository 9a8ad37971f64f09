#pragma once

#include <QDate>
#include <QtGlobal>

// Time as the program sees it: today's date for plan days, a monotonic
// millisecond count for timers. Tests hand in a fake that they advance.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDate today() const = 0;
    virtual qint64 elapsedMs() const = 0;
};

class SystemClock final : public Clock {
public:
    SystemClock();
    QDate today() const override;
    qint64 elapsedMs() const override;

private:
    qint64 m_start;
};
