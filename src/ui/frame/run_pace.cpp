#include "ui/frame/run_pace.h"

#include <algorithm>

#include "engine/notifications.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_message_pump.h"

namespace {

// Timers finer than a screen refresh would cost processor time for nothing: fast speeds let
// several rows through per tick.
constexpr int kShortestTickMs = 16;

platform::QtMessagePump* Pump() {
    return platform::Application::MessagePump();
}

}  // namespace

RunPace::RunPace(QObject* parent) : QObject(parent) {
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &RunPace::Tick);
    if (auto* pump = Pump()) pump->SetGate(this);
}

RunPace::~RunPace() {
    if (auto* pump = Pump()) pump->SetGate(nullptr);
}

int RunPace::RowsPerSecond(int speed) {
    if (speed <= kFullSpeed || speed > kSlowestSpeed) return 0;
    return kRowsPerSecond[static_cast<std::size_t>(speed - 1)];
}

void RunPace::SetSpeed(int speed) {
    speed = std::clamp(speed, kFullSpeed, kSlowestSpeed);
    if (speed == speed_) return;
    speed_ = speed;
    allowance_ = 1.0;  // a new speed shows its first row at once
    UpdateTimer();
    LetThrough();
    emit Changed();
}

void RunPace::Slower() {
    SetSpeed(speed_ + 1);
}

void RunPace::Faster() {
    SetSpeed(speed_ - 1);
}

void RunPace::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (!paused_) {
        steps_ = 0;
        toEpochEnd_ = false;
        allowance_ = 1.0;
    }
    UpdateTimer();
    LetThrough();
    emit Changed();
}

void RunPace::Step() {
    ++steps_;
    SetPaused(true);
    LetThrough();
}

void RunPace::StepEpoch() {
    toEpochEnd_ = true;
    SetPaused(true);
    LetThrough();
}

void RunPace::Drain() {
    draining_ = true;
    LetThrough();
}

void RunPace::RunStarted() {
    running_ = true;
    draining_ = false;
    steps_ = 0;
    toEpochEnd_ = false;
    allowance_ = 1.0;
    UpdateTimer();
}

void RunPace::RunEnded() {
    running_ = false;
    draining_ = false;
    steps_ = 0;
    toEpochEnd_ = false;
    UpdateTimer();
}

bool RunPace::Open() const {
    return draining_ || (!paused_ && speed_ == kFullSpeed && steps_ == 0 && !toEpochEnd_);
}

bool RunPace::MayDeliver() const {
    if (draining_ || steps_ > 0 || toEpochEnd_) return true;
    if (paused_) return false;
    return speed_ == kFullSpeed || allowance_ >= 1.0;
}

void RunPace::Delivered(platform::UINT msg) {
    if (draining_) {
        // A stopped run: its last rows are no steps of the next one.
    } else if (steps_ > 0) {
        --steps_;
    } else if (toEpochEnd_) {
        if (msg == WM_TSS) toEpochEnd_ = false;
    } else if (speed_ != kFullSpeed) {
        allowance_ -= 1.0;
    }
    emit RowDelivered(msg);
}

void RunPace::Tick() {
    const int rate = RowsPerSecond(speed_);
    const double seconds = static_cast<double>(sinceTick_.restart()) / 1000.0;
    // At most two ticks' worth, so that a late tick does not turn into a burst.
    const double most = std::max(1.0, 2.0 * rate * timer_.interval() / 1000.0);
    allowance_ = std::min(most, allowance_ + seconds * rate);
    if (allowance_ >= 1.0) LetThrough();
}

// The timer runs only while a run goes on at a paced speed, unpaused.
void RunPace::UpdateTimer() {
    const int rate = RowsPerSecond(speed_);
    if (!running_ || paused_ || rate == 0) {
        timer_.stop();
        return;
    }
    timer_.setInterval(std::max(kShortestTickMs, 1000 / rate));
    sinceTick_.start();
    timer_.start();
}

void RunPace::LetThrough() {
    if (auto* pump = Pump()) pump->GateOpened();
}
