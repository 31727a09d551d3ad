#include "ui/frame/row_rate_clock.h"

#include <chrono>
#include <utility>

RowRateClock::RowRateClock(std::function<std::uint64_t()> rowsShown, Milliseconds now)
    : rowsShown_(std::move(rowsShown)), now_(std::move(now)) {
    timer_.setInterval(kPeriodMs);
    connect(&timer_, &QTimer::timeout, this, &RowRateClock::Measure);
}

std::int64_t RowRateClock::SteadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void RowRateClock::SetMeasuring(bool measuring) {
    if (measuring == Measuring()) return;
    if (!measuring) {
        timer_.stop();
        rowsPerSecond_ = 0.0;
        return;
    }
    periodRows_ = rowsShown_();
    periodStart_ = now_();
    timer_.start();
}

void RowRateClock::RunStarted() {
    periodRows_ = 0;
    rowsPerSecond_ = 0.0;
}

void RowRateClock::Measure() {
    const std::int64_t now = now_();
    const double seconds = static_cast<double>(now - periodStart_) / 1000.0;
    periodStart_ = now;
    const std::uint64_t rows = rowsShown_();
    if (seconds > 0.0) rowsPerSecond_ = static_cast<double>(rows - periodRows_) / seconds;
    periodRows_ = rows;
    emit Measured();
}
