/*
 * QtTimer adapts a QTimer member to the Timer interface. It forwards each call and re-emits the
 * QTimer's timeout as Timer::timeout, and the factory returns each timer as a unique_ptr that the
 * caller owns.
 */
#include "common/Timer.h"

#include <QTimer>

namespace {

class QtTimer final : public Timer {
public:
    explicit QtTimer(const QString& name) {
        setObjectName(name);
        // PreciseTimer asks for millisecond accuracy instead of the coarser default.
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, &Timer::timeout);
    }
    void setInterval(int ms) override { m_timer.setInterval(ms); }
    int interval() const override { return m_timer.interval(); }
    void start() override { m_timer.start(); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

} // namespace

std::unique_ptr<Timer> QtTimerFactory::createTimer(const QString& name) {
    return std::make_unique<QtTimer>(name);
}
