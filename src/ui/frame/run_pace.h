#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include "core/lab/pace.h"
#include "platform/qt/sent_message_gate.h"

// The pace at which the window takes a training run's rows. The engine waits in every
// synchronous send until the window has handled it, so a row held back here holds the run
// itself: a paused run costs no processor time, and what a run computes never changes.
//
// What the pace lets through is the core's lab::Pace; this class gives it a clock and the
// engine's notifications, one row each.
class RunPace : public QObject, public platform::SentMessageGate {
    Q_OBJECT

public:
    static constexpr auto kRowsPerSecond = lab::Pace::kRowsPerSecond;
    static constexpr int kFullSpeed = lab::Pace::kFullSpeed;
    static constexpr int kSlowestSpeed = lab::Pace::kSlowestSpeed;

    // Takes the application's sent messages through this pace until destroyed.
    explicit RunPace(QObject* parent = nullptr);
    ~RunPace() override;

    int Speed() const noexcept { return pace_.Speed(); }
    // 0 for full speed.
    static int RowsPerSecond(int speed) { return lab::Pace::RowsPerSecond(speed); }
    void SetSpeed(int speed);
    void Slower();
    void Faster();

    bool Paused() const noexcept { return pace_.Paused(); }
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
    // After a change of speed or pause: the clock follows, waiting rows may go, and the
    // window hears of it.
    void AfterChange(bool changed);
    void UpdateTimer();
    void LetThrough();

    lab::Pace pace_;
    QTimer timer_;
    QElapsedTimer sinceTick_;
};
