#pragma once

#include <QObject>
#include <QString>

#include <functional>

#include <optional>
#include <utility>

#include "core/analysis/rate_analysis.h"
#include "core/patterns/pattern_set.h"
#include "core/trace/run_summary.h"
#include "ui/frame/row_rate_clock.h"
#include "ui/frame/run_status.h"

class ExplainStepPanel;
class ExportActions;
class QMainWindow;
class RunControls;
class RunFigures;
class RunPace;
class RunStatusBar;
class TForm1;

// A run from its start to its end, as the window around the form follows it: the run controls'
// stop and steps, the pace, the status bar, the exports, the Explain step panel and the note on
// a rate above the set's critical rate. The form starts runs and reports them; this class
// keeps what the frame shows of them.
class RunLifeCycle : public QObject {
    Q_OBJECT

public:
    struct Parts {
        TForm1& form;
        RunPace& pace;
        RunControls& controls;
        RunStatusBar& status;
        RunFigures& figures;
        ExplainStepPanel& explanation;
        ExportActions& exports;
    };

    RunLifeCycle(QMainWindow& window, Parts parts);

    RunStatus::RunState State() const;
    const RunStatus& Status() const noexcept { return status_; }
    RunStatus::Progress Progress() const;
    // What "Save run summary…" writes about the last run.
    trace::RunSummary LastRunSummary() const;

    // Asked before Step (F10) takes its step; false leaves it untaken.
    void SetAskBeforeStep(std::function<bool()> ask) { askBeforeStep_ = std::move(ask); }

    // The figures of the run's own set and rate have come (none for a set the analysis cannot
    // take): the dashed line of the fall they predict, and the note on a diverging rate.
    void RunFiguresCame(const std::optional<analysis::RateFigures>& figures);

private:
    void OnRunStarted();
    void OnRunEnded();
    void OnTraceCleared();
    void OnTraceMemoryExhausted(quint64 limitBytes);
    void OnPaceChanged();
    void OnPacedRow();
    void StepRun(void (RunPace::*step)());
    void StopRun();
    void WarnAboveCriticalRate(double rate, double criticalRate);
    void FollowNewestRow();
    void UpdateRateClock();
    void UpdateExports();
    void UpdateStatus();

    QMainWindow& window_;
    Parts parts_;
    RunStatus status_;
    RowRateClock rateClock_;
    std::function<bool()> askBeforeStep_;
    // The set the last run trained on, for its summary.
    patterns::PatternSet runSet_;
};
