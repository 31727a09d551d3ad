#pragma once

#include <array>
#include <cstdint>

namespace lab {

// The pace at which a run's rows are shown, decided apart from any clock: the edition's timer
// calls Tick with the time that passed. Rows pushed one at a time (the engine's) ask MayDeliver
// before each and report Delivered; rows pulled by the edition (a run that computes a row only
// when it is shown) ask RowsAllowed and report Shown.
//
// Speed 0 is full speed (every row at once); speeds 1 to 12 show at most the listed number of
// rows per second. Paused, no row goes through but those of a step.
class Pace {
public:
    static constexpr std::array<int, 12> kRowsPerSecond = {5000, 2000, 1000, 500, 200, 100, 50, 20, 10, 5, 2, 1};
    static constexpr int kFullSpeed = 0;
    static constexpr int kSlowestSpeed = static_cast<int>(kRowsPerSecond.size());
    // Ticks finer than a screen refresh would cost processor time for nothing: fast speeds let
    // several rows through per tick.
    static constexpr int kShortestTickMs = 16;

    // 0 for full speed.
    static int RowsPerSecond(int speed);

    int Speed() const noexcept { return speed_; }
    // False when the speed was that already (clamped to the speeds there are).
    bool SetSpeed(int speed);
    bool Paused() const noexcept { return paused_; }
    // False when it was so already.
    bool SetPaused(bool paused);
    // Exactly one more row, then paused.
    void Step();
    // Rows up to and including the next "TSS Value" row, then paused.
    void StepEpoch();
    // Every row goes through until the run has ended, so that a stopped run can finish.
    void Drain();

    void RunStarted();
    void RunEnded();

    // Whether rows go through with no pacing at all.
    bool Open() const;
    // Whether the next row may go through now.
    bool MayDeliver() const;
    // A row went through; tssRow for a "TSS Value" row.
    void Delivered(bool tssRow);

    // Whether the clock should tick: a run going on at a paced speed, unpaused.
    bool Ticking() const;
    // The time between ticks at this speed.
    int TickMs() const;
    // The clock ticked after that many seconds; true when a row may now go through.
    bool Tick(double seconds);

    // How many rows may be shown now, given how many are left to the next "TSS Value" row
    // (itself included); kAnyRows at full speed.
    std::uint64_t RowsAllowed(std::uint64_t rowsToEpochEnd) const;
    static constexpr std::uint64_t kAnyRows = UINT64_MAX;
    // That many rows were shown; reachedEpochEnd when the last of them was a "TSS Value" row.
    void Shown(std::uint64_t rows, bool reachedEpochEnd);

private:
    int speed_ = kFullSpeed;
    bool paused_ = false;
    bool running_ = false;
    bool draining_ = false;
    int steps_ = 0;
    bool toEpochEnd_ = false;
    // Rows that may go through now at a paced speed; refilled by the ticks.
    double allowance_ = 0.0;
};

}  // namespace lab
