/*
 * Estimates the speed of a run from timed samples of its row count, kept in a queue that spans the
 * window; while measuring, a timer calls Measure, which drops old samples, updates the rate and
 * reports it.
 */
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
    counts_.assign(1, {now_(), rowsShown_()});
    timer_.start();
}

void RowRateClock::RunStarted() {
    rowsPerSecond_ = 0.0;
    // Row counts are unsigned, so samples of the previous run must go, or the difference would
    // wrap around.
    if (Measuring()) counts_.assign(1, {now_(), 0});
}

void RowRateClock::Measure() {
    const Count latest{now_(), rowsShown_()};
    if (counts_.empty()) counts_.push_back(latest);
    while (counts_.size() > 1 && latest.ms - counts_[1].ms >= kWindowMs) counts_.pop_front();
    // With samples every 250 ms and the latest at 2250, the one at 0 has been dropped and 250 is
    // the start: 500 rows since then give 250 rows/s.
    const Count& start = counts_.front();
    if (latest.ms > start.ms) {
        rowsPerSecond_ = static_cast<double>(latest.rows - start.rows) * 1000.0 / static_cast<double>(latest.ms - start.ms);
    }
    counts_.push_back(latest);
    emit Measured();
}
