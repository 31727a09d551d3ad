/*
 * Derives the run's state from a Progress snapshot and four flags, and words it for the status
 * bar. Progress comes first: a run marked as stopped still reads as running or paused until
 * inProgress turns false, and only then do the flags decide. The text methods hold no state of
 * their own.
 */
#include "ui/frame/run_status.h"

#include <algorithm>
#include <cmath>

void RunStatus::RunStarted() {
    stopped_ = false;
    stoppedForMemory_ = false;
    stoppedWhilePaused_ = false;
}

void RunStatus::RunEnded() {
    endedOnce_ = true;
}

void RunStatus::RunStopped(bool whilePaused) {
    stopped_ = true;
    stoppedWhilePaused_ = whilePaused;
}

void RunStatus::RunStoppedForMemory() {
    stopped_ = true;
    stoppedForMemory_ = true;
}

void RunStatus::RunCleared() {
    // The stop flags must go too, since State tests stopped_ before endedOnce_ and would otherwise
    // still report a stopped run.
    RunStarted();
    endedOnce_ = false;
}

RunStatus::RunState RunStatus::State(const Progress& progress) const {
    if (progress.inProgress) return progress.paused ? RunState::Paused : RunState::Running;
    if (stopped_) return RunState::Stopped;
    return endedOnce_ ? RunState::Ended : RunState::Idle;
}

QString RunStatus::StateText(const Progress& progress) const {
    switch (State(progress)) {
    case RunState::Idle:
        return tr("no run");
    case RunState::Running:
        return tr("running");
    case RunState::Paused:
        return tr("paused");
    case RunState::Ended:
        return tr("ended");
    case RunState::Stopped:
        // Tested before the pause, because RunStoppedForMemory leaves stoppedWhilePaused_ as it
        // was.
        if (stoppedForMemory_) return tr("stopped: the trace reached its memory limit");
        // A paused engine was already computing the next row, and that row is shown.
        if (stoppedWhilePaused_) {
            return tr("stopped after row %1; the step in progress was completed")
                .arg(static_cast<qulonglong>(progress.rowsShown));
        }
        return tr("stopped");
    }
    return {};
}

QString RunStatus::EpochText(const Progress& progress) const {
    // A lastEpoch of -1 gives epoch 0, and 4 gives epoch 5.
    if (State(progress) == RunState::Idle) return {};
    // Epochs are counted from 1 here; the grid's "Ep" column counts from 0.
    const auto epoch = static_cast<qulonglong>(std::max(0.0, progress.lastEpoch + 1.0));
    // The cast goes through 32 bits so that -1 becomes 4294967295; widened directly, it would
    // become 18446744073709551615.
    const auto limit = static_cast<qulonglong>(static_cast<std::uint32_t>(progress.epochs));
    if (progress.epochs < 0) {
        return tr("epoch %1 of %2 (the negative count %3 runs as %2)").arg(epoch).arg(limit).arg(progress.epochs);
    }
    return tr("epoch %1 of %2").arg(epoch).arg(limit);
}

QString RunStatus::RowText(const Progress& progress) const {
    if (State(progress) == RunState::Idle) return {};
    return tr("row %1").arg(static_cast<qulonglong>(progress.rowsShown));
}

QString RunStatus::RateText(const Progress& progress) const {
    if (!progress.inProgress) return {};
    // Rounds to the nearest whole row, halves upward: 2.5 shows as 3.
    return tr("%1 rows/s").arg(std::lround(progress.rowsPerSecond));
}
