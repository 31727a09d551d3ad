#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <array>

#include "platform/qt/sent_message_gate.h"

// The pace at which the window takes a training run's rows. The engine waits in every
// synchronous send until the window has handled it, so a row held back here holds the run
// itself: a paused run costs no processor time, and what a run computes never changes.
//
// Speed 0 is full speed (every row at once, as without a pace); speeds 1 to 12 show at most
// the listed number of rows per second. One row is one notification sent by the engine.
class RunPace : public QObject, public platform::SentMessageGate {
    Q_OBJECT

public:
    static constexpr std::array<int, 12> kRowsPerSecond = {5000, 2000, 1000, 500, 200, 100, 50, 20, 10, 5, 2, 1};
    static constexpr int kFullSpeed = 0;
    static constexpr int kSlowestSpeed = static_cast<int>(kRowsPerSecond.size());

    // Takes the application's sent messages through this pace until destroyed.
    explicit RunPace(QObject* parent = nullptr);
    ~RunPace() override;

    int Speed() const noexcept { return speed_; }
    // 0 for full speed.
    static int RowsPerSecond(int speed);
    void SetSpeed(int speed);
    void Slower();
    void Faster();

    bool Paused() const noexcept { return paused_; }
    void SetPaused(bool paused);
    // Exactly one more row, then paused.
    void Step();
    // Rows up to and including the next "TSS Value" row, then paused.
    void StepEpoch();
    // Lets every row through until the run has ended, so that a stopped run can finish.
    void Drain();

    // The window tells the pace where a run begins and ends.
    void RunStarted();
    void RunEnded();

    bool Open() const override;
    bool MayDeliver() const override;
    void Delivered(platform::UINT msg) override;

signals:
    // Speed or pause changed.
    void Changed();
    // A row went through while the run was paced (never at full speed).
    void RowDelivered(platform::UINT msg);

private:
    void Tick();
    void UpdateTimer();
    void LetThrough();

    int speed_ = kFullSpeed;
    bool paused_ = false;
    bool running_ = false;
    bool draining_ = false;
    int steps_ = 0;
    bool toEpochEnd_ = false;
    // Rows that may go through now at a paced speed; refilled by the timer.
    double allowance_ = 0.0;
    QTimer timer_;
    QElapsedTimer sinceTick_;
};
