#pragma once

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>

// Rows per second of a run, measured over the status bar's refresh period while rows come: a
// paused run runs no timer of the window.
class RowRateClock : public QObject {
    Q_OBJECT

public:
    static constexpr int kPeriodMs = 250;
    // Milliseconds from any fixed moment; a steady clock unless another is given.
    using Milliseconds = std::function<std::int64_t()>;

    // rowsShown: the rows the run has shown so far.
    explicit RowRateClock(std::function<std::uint64_t()> rowsShown, Milliseconds now = SteadyMilliseconds);

    // Measuring starts a period at the rows shown now; stopping forgets the rate.
    void SetMeasuring(bool measuring);
    bool Measuring() const { return timer_.isActive(); }
    // A new run has shown no rows and has no rate yet.
    void RunStarted();
    // Ends the period: the rate is that of its rows. The timer calls it at the end of each period.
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
    std::int64_t periodStart_ = 0;
    std::uint64_t periodRows_ = 0;
    double rowsPerSecond_ = 0.0;
};
