#pragma once

#include <QObject>

#include <memory>

class QTimer;

// A repeating timer as the windows use them: an interval in milliseconds,
// started and stopped; setting the interval of a running timer starts its
// count again. Logic takes timers from a TimerFactory so that tests can drive
// them with a fake clock instead of waiting.
class Timer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void setInterval(int ms) = 0;
    virtual int interval() const = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

Q_SIGNALS:
    void timeout();
};

class TimerFactory {
public:
    virtual ~TimerFactory() = default;
    virtual std::unique_ptr<Timer> createTimer(const QString& name) = 0;
};

// Timers of the event loop.
class QtTimerFactory final : public TimerFactory {
public:
    std::unique_ptr<Timer> createTimer(const QString& name) override;
};
