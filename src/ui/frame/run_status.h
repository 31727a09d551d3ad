#pragma once

#include <QCoreApplication>
#include <QString>

#include <cstdint>

// The state of the current or last run and the status bar's texts of it: state, epoch, row and
// rows per second. How the last run ended is kept here, since the state tells it until the next
// run starts.
class RunStatus {
    Q_DECLARE_TR_FUNCTIONS(RunStatus)

public:
    enum class RunState { Idle, Running, Paused, Ended, Stopped };

    // What the window knows of the current or last run when the texts are written.
    struct Progress {
        bool inProgress = false;
        bool paused = false;
        // The epoch count as the run read it: a negative count runs for its unsigned value.
        std::int32_t epochs = 0;
        // The grid's "Ep" of the last pattern row, -1 before one.
        double lastEpoch = -1.0;
        std::uint64_t rowsShown = 0;
        double rowsPerSecond = 0.0;
    };

    void RunStarted();
    void RunEnded();
    // The user ends the run (while it was paused or not), or the window does because its trace
    // reached its memory limit.
    void RunStopped(bool whilePaused = false);
    void RunStoppedForMemory();
    // The trace of the last run was cleared: until the next run starts, there is no run.
    void RunCleared();
    bool AnyRunEnded() const noexcept { return endedOnce_; }
    bool LastRunStopped() const noexcept { return stopped_; }

    RunState State(const Progress& progress) const;
    QString StateText(const Progress& progress) const;
    QString EpochText(const Progress& progress) const;
    QString RowText(const Progress& progress) const;
    QString RateText(const Progress& progress) const;

private:
    bool stopped_ = false;
    bool stoppedForMemory_ = false;
    bool stoppedWhilePaused_ = false;
    bool endedOnce_ = false;
};
