/*
 * Drives a lab::Pace from a Qt timer and stands as the message pump's gate for as long as the
 * object lives. Each control changes pace_ first, then the timer, and tells the pump last through
 * GateOpened, so that a pump asking Open or MayDeliver at that moment gets the new answer.
 */
#include "ui/frame/run_pace.h"

#include "engine/notifications.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_message_pump.h"

namespace {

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

void RunPace::SetSpeed(int speed) {
    AfterChange(pace_.SetSpeed(speed));
}

void RunPace::Slower() {
    SetSpeed(Speed() + 1);
}

void RunPace::Faster() {
    SetSpeed(Speed() - 1);
}

void RunPace::SetPaused(bool paused) {
    AfterChange(pace_.SetPaused(paused));
}

void RunPace::Step() {
    const bool wasPaused = Paused();
    pace_.Step();
    // Changed goes out only when the step paused a running pace. With the pace already paused
    // AfterChange returns at once, so the LetThrough below is what releases the row.
    AfterChange(!wasPaused);
    LetThrough();
}

void RunPace::StepEpoch() {
    const bool wasPaused = Paused();
    pace_.StepEpoch();
    AfterChange(!wasPaused);
    LetThrough();
}

void RunPace::Drain() {
    pace_.Drain();
    LetThrough();
}

void RunPace::RunStarted() {
    pace_.RunStarted();
    UpdateTimer();
}

void RunPace::RunEnded() {
    pace_.RunEnded();
    UpdateTimer();
}

bool RunPace::Open() const {
    return pace_.Open();
}

bool RunPace::MayDeliver() const {
    return pace_.MayDeliver();
}

void RunPace::Delivered(platform::UINT msg) {
    pace_.Delivered(msg == WM_TSS);
    emit RowDelivered(msg);
}

void RunPace::Tick() {
    // The measured time counts, not the timer's interval: a tick that comes after 40 ms passes
    // 0.04 even if 25 ms were set.
    const double seconds = static_cast<double>(sinceTick_.restart()) / 1000.0;
    if (pace_.Tick(seconds)) LetThrough();
}

void RunPace::AfterChange(bool changed) {
    if (!changed) return;
    UpdateTimer();
    LetThrough();
    emit Changed();
}

void RunPace::UpdateTimer() {
    if (!pace_.Ticking()) {
        timer_.stop();
        return;
    }
    timer_.setInterval(pace_.TickMs());
    sinceTick_.start();
    timer_.start();
}

void RunPace::LetThrough() {
    if (auto* pump = Pump()) pump->GateOpened();
}
