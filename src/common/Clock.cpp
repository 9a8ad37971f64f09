/*
 * SystemClock takes today's date from the system calendar and counts elapsed milliseconds on the
 * steady clock, starting from its own construction.
 */
#include "common/Clock.h"

#include <QDateTime>
#include <chrono>

namespace {
qint64 steadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

SystemClock::SystemClock() : m_start(steadyMs()) {}

QDate SystemClock::today() const { return QDate::currentDate(); }

qint64 SystemClock::elapsedMs() const { return steadyMs() - m_start; }
