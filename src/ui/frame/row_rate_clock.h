#pragma once

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <deque>
#include <functional>

// Rows per second of a run while rows come, refreshed with the status bar but measured over
// the last two seconds at least, so that slow and bursty paces read steadily. A paused run
// runs no timer of the window.
class RowRateClock : public QObject {
    Q_OBJECT

public:
    static constexpr int kPeriodMs = 250;
    static constexpr int kWindowMs = 2000;
    // Milliseconds from any fixed moment; a steady clock unless another is given.
    using Milliseconds = std::function<std::int64_t()>;

    // rowsShown: the rows the run has shown so far.
    explicit RowRateClock(std::function<std::uint64_t()> rowsShown, Milliseconds now = SteadyMilliseconds);

    // Measuring starts counting from the rows shown now; stopping forgets the rate.
    void SetMeasuring(bool measuring);
    bool Measuring() const { return timer_.isActive(); }
    // A new run has shown no rows and has no rate yet.
    void RunStarted();
    // The rate of the rows since the start of the window: the latest moment measured at least
    // kWindowMs ago, or the start of measuring. The timer calls it at the end of each period.
    void Measure();
    double RowsPerSecond() const noexcept { return rowsPerSecond_; }

    static std::int64_t SteadyMilliseconds();

signals:
    // A period has ended; the status bar shows its rate.
    void Measured();

private:
    std::function<std::uint64_t()> rowsShown_;
    Milliseconds now_;
    QTimer timer_;
    struct Count {
        std::int64_t ms = 0;
        std::uint64_t rows = 0;
    };
    // The counts of the window, oldest first.
    std::deque<Count> counts_;
    double rowsPerSecond_ = 0.0;
};
