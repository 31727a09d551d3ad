/*
 * Keeps the flags and counters that decide how many rows may go through. MayDeliver and
 * RowsAllowed rank them alike: draining first, then counted steps, then a step to the epoch's end,
 * then the pause, and last the speed's allowance. Tick adds to the allowance, while Delivered and
 * Shown take from whichever of these let the rows through, so they must use the same ranking.
 * Starting or ending a run clears pending steps but leaves speed and pause as they were.
 */
#include "core/lab/pace.h"

#include <algorithm>
#include <cstddef>

namespace lab {

int Pace::RowsPerSecond(int speed) {
    // A rate of 0 means no pacing. The table starts at speed 1, hence the index speed - 1: speed 1
    // gives 5000 and speed 12 gives 1.
    if (speed <= kFullSpeed || speed > kSlowestSpeed) return 0;
    return kRowsPerSecond[static_cast<std::size_t>(speed - 1)];
}

bool Pace::SetSpeed(int speed) {
    speed = std::clamp(speed, kFullSpeed, kSlowestSpeed);
    if (speed == speed_) return false;
    speed_ = speed;
    allowance_ = 1.0;  // a new speed shows its first row at once
    return true;
}

bool Pace::SetPaused(bool paused) {
    if (paused == paused_) return false;
    paused_ = paused;
    // Resuming drops unfinished steps; otherwise they would still outrank the speed.
    if (!paused_) {
        steps_ = 0;
        toEpochEnd_ = false;
        allowance_ = 1.0;
    }
    return true;
}

void Pace::Step() {
    // Calls add up: two before a row is delivered let two rows through despite the pause.
    ++steps_;
    paused_ = true;
}

void Pace::StepEpoch() {
    toEpochEnd_ = true;
    paused_ = true;
}

void Pace::Drain() {
    draining_ = true;
}

void Pace::RunStarted() {
    running_ = true;
    draining_ = false;
    steps_ = 0;
    toEpochEnd_ = false;
    allowance_ = 1.0;
}

void Pace::RunEnded() {
    running_ = false;
    draining_ = false;
    steps_ = 0;
    toEpochEnd_ = false;
}

bool Pace::Open() const {
    return draining_ || (!paused_ && speed_ == kFullSpeed && steps_ == 0 && !toEpochEnd_);
}

bool Pace::MayDeliver() const {
    if (draining_ || steps_ > 0 || toEpochEnd_) return true;
    if (paused_) return false;
    return speed_ == kFullSpeed || allowance_ >= 1.0;
}

void Pace::Delivered(bool tssRow) {
    if (draining_) {
        // A stopped run: its last rows are no steps of the next one.
    } else if (steps_ > 0) {
        --steps_;
    } else if (toEpochEnd_) {
        if (tssRow) toEpochEnd_ = false;
    } else if (speed_ != kFullSpeed) {
        allowance_ -= 1.0;
    }
}

bool Pace::Ticking() const {
    return running_ && !paused_ && RowsPerSecond(speed_) > 0;
}

int Pace::TickMs() const {
    const int rate = RowsPerSecond(speed_);
    // The division may round to 0, as 1000 / 5000 does, and the lower bound then gives 16 ms. At
    // 50 rows per second the tick is 20 ms.
    return rate == 0 ? kShortestTickMs : std::max(kShortestTickMs, 1000 / rate);
}

std::uint64_t Pace::RowsAllowed(std::uint64_t rowsToEpochEnd) const {
    if (draining_) return kAnyRows;
    if (steps_ > 0) return static_cast<std::uint64_t>(steps_);
    if (toEpochEnd_) return rowsToEpochEnd;
    if (paused_) return 0;
    if (speed_ == kFullSpeed) return kAnyRows;
    return allowance_ >= 1.0 ? static_cast<std::uint64_t>(allowance_) : 0;
}

void Pace::Shown(std::uint64_t rows, bool reachedEpochEnd) {
    if (draining_ || rows == 0) return;
    if (steps_ > 0) {
        // The smaller of the two is taken, so steps_ stops at 0 and the cast to int cannot
        // overflow.
        steps_ -= static_cast<int>(std::min<std::uint64_t>(rows, static_cast<std::uint64_t>(steps_)));
    } else if (toEpochEnd_) {
        if (reachedEpochEnd) toEpochEnd_ = false;
    } else if (speed_ != kFullSpeed) {
        allowance_ -= static_cast<double>(rows);
    }
}

bool Pace::Tick(double seconds) {
    const int rate = RowsPerSecond(speed_);
    // At most two ticks' worth, so that a late tick does not turn into a burst.
    const double most = std::max(1.0, 2.0 * rate * TickMs() / 1000.0);
    // At 5000 rows per second and 16 ms ticks the allowance stops at 160 rows; at 1 row per second
    // it stops at 2.
    allowance_ = std::min(most, allowance_ + seconds * rate);
    return allowance_ >= 1.0;
}

}  // namespace lab
