#include "ui/frame/run_life_cycle.h"

#include <QAction>
#include <QMainWindow>
#include <QMessageBox>
#include <QScopedValueRollback>
#include <QScrollBar>

#include "core/lab/critical_rate_note.h"
#include "ui/common/caption_text.h"
#include "ui/exports/export_actions.h"
#include "ui/frame/explain_step_panel.h"
#include "ui/frame/run_controls.h"
#include "ui/frame/run_figures.h"
#include "ui/frame/run_pace.h"
#include "ui/frame/run_status_bar.h"
#include "ui/frame/tform1.h"
#include "ui/views/learning_curve.h"
#include "ui/views/weight_map.h"

namespace {

// Up to this pace every row updates the status bar at once; faster ones wait for its refresh.
constexpr int kRowByRowStatus = 50;

}  // namespace

RunLifeCycle::RunLifeCycle(QMainWindow& window, Parts parts)
    : QObject(&window), window_(window), parts_(parts), rateClock_([this] { return parts_.form.RowsShown(); }) {
    TForm1& form = parts_.form;
    connect(&form, &TForm1::RunStarted, this, &RunLifeCycle::OnRunStarted);
    connect(&form, &TForm1::RunEnded, this, &RunLifeCycle::OnRunEnded);
    connect(&form, &TForm1::TraceCleared, this, &RunLifeCycle::OnTraceCleared);
    // Queued: the message box must not open inside the handler of the engine's row.
    connect(&form, &TForm1::TraceMemoryExhausted, this, &RunLifeCycle::OnTraceMemoryExhausted, Qt::QueuedConnection);
    connect(&parts_.pace, &RunPace::Changed, this, &RunLifeCycle::OnPaceChanged);
    connect(&parts_.pace, &RunPace::RowDelivered, this, &RunLifeCycle::OnPacedRow);
    connect(form.RunGrid->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { parts_.explanation.Followed().GridScrolled(parts_.form.RunInProgress()); });
    connect(&rateClock_, &RowRateClock::Measured, this, &RunLifeCycle::UpdateStatus);
    connect(parts_.controls.Stop(), &QAction::triggered, this, &RunLifeCycle::StopRun);
    connect(parts_.controls.Step(), &QAction::triggered, this, [this] {
        if (!askBeforeStep_ || askBeforeStep_()) StepRun(&RunPace::Step);
    });
    connect(parts_.controls.StepEpoch(), &QAction::triggered, this, [this] { StepRun(&RunPace::StepEpoch); });
    OnPaceChanged();
}

RunStatus::RunState RunLifeCycle::State() const {
    return status_.State(Progress());
}

RunStatus::Progress RunLifeCycle::Progress() const {
    // A paced run shows rows at its pace; only full speed has to be measured.
    const int pace = RunPace::RowsPerSecond(parts_.pace.Speed());
    const TForm1& form = parts_.form;
    const bool paced = pace > 0 && rateClock_.Measuring() && form.RowsShown() > 0;
    return {.inProgress = form.RunInProgress(),
            .paused = parts_.pace.Paused(),
            .epochs = form.RunEpochs(),
            .lastEpoch = form.LastEpoch(),
            .rowsShown = form.RowsShown(),
            .rowsPerSecond = paced ? pace : rateClock_.RowsPerSecond()};
}

trace::RunSummary RunLifeCycle::LastRunSummary() const {
    const TForm1& form = parts_.form;
    const learning::TssHistory& history = form.LearningCurve1->History();
    trace::RunSummary summary;
    summary.patterns = runSet_;
    summary.rate = form.RunContext().rate;
    summary.epochCount = static_cast<std::uint32_t>(form.RunEpochs());
    summary.epochsRun = history.Count();
    if (history.Count() > 0) summary.finalTss = history.Last();
    summary.weights = form.TrainedWeights;
    summary.end = status_.LastRunStopped() ? trace::RunEnd::Stopped
                                           : trace::EndOfFinishedRun(summary.finalTss, summary.weights);
    // None for a set the analysis cannot take: summarised without it.
    summary.analysis = parts_.figures.OfLatestRun();
    return summary;
}

void RunLifeCycle::RunFiguresCame(const std::optional<analysis::RateFigures>& figures) {
    parts_.form.LearningCurve1->SetPredictedFall(
        figures ? std::optional(learning::TssFall{figures->contraction, figures->settledTss}) : std::nullopt);
    if (figures) WarnAboveCriticalRate(figures->rate, figures->criticalRate);
}

void RunLifeCycle::OnRunStarted() {
    TForm1& form = parts_.form;
    runSet_ = form.TrainingSet;
    parts_.explanation.RunStarted();
    status_.RunStarted();
    parts_.status.ShowNote({}, {});
    // Until the run's figures come, no dashed line: the one shown is the previous run's.
    form.LearningCurve1->SetPredictedFall(std::nullopt);
    const auto& run = form.RunContext();
    if (const auto critical = parts_.figures.CriticalRateOf(run.patterns, run.targets)) {
        WarnAboveCriticalRate(run.rate, *critical);
    }
    parts_.figures.RunStarted({run.patterns, run.targets, run.rate});
    parts_.controls.Stop()->setEnabled(true);
    UpdateExports();
    parts_.pace.RunStarted();
    rateClock_.RunStarted();
    UpdateRateClock();
    UpdateStatus();
}

// The trace was cleared for a run that could not start: the views show no run, as the grid.
void RunLifeCycle::OnTraceCleared() {
    TForm1& form = parts_.form;
    if (form.RunInProgress()) return;  // the run under way goes on writing its rows
    status_.RunCleared();
    form.LearningCurve1->ShowNoRun();
    form.WeightMap1->ShowNoRun();
    parts_.explanation.RunCleared();
    parts_.status.ShowNote({}, {});
    UpdateExports();
    UpdateStatus();
}

// A run above the critical rate of its set diverges; the status bar says so as the run starts,
// or once the figures come, while its trace is shown (a short run may have ended by then).
void RunLifeCycle::WarnAboveCriticalRate(double rate, double criticalRate) {
    if (State() == RunStatus::RunState::Idle) return;
    if (const auto note = lab::NoteOnCriticalRate(rate, criticalRate)) {
        parts_.status.ShowNote(CaptionText({note->note}), CaptionText({note->tip}));
    }
}

void RunLifeCycle::OnRunEnded() {
    parts_.explanation.NewestRowShown();
    status_.RunEnded();
    parts_.controls.Stop()->setEnabled(false);
    UpdateExports();
    parts_.pace.RunEnded();
    UpdateRateClock();
    UpdateStatus();
}

void RunLifeCycle::OnPaceChanged() {
    UpdateRateClock();
    UpdateStatus();
}

void RunLifeCycle::OnPacedRow() {
    if (parts_.controls.Follow()->isChecked() && parts_.explanation.Followed().GridFollowsRun()) FollowNewestRow();
    if (!parts_.pace.Paused() && RunPace::RowsPerSecond(parts_.pace.Speed()) > kRowByRowStatus) return;
    parts_.explanation.NewestRowShown();
    UpdateStatus();
}

// Step and Step epoch with no run start one, paused, and take their step in it.
void RunLifeCycle::StepRun(void (RunPace::*step)()) {
    TForm1& form = parts_.form;
    RunPace& pace = parts_.pace;
    if (!form.RunInProgress()) {
        const bool paused = pace.Paused();
        pace.SetPaused(true);
        {
            // The step asked its own question; the run it starts asks none.
            const QScopedValueRollback unasked(form.AskBeforeClick, {});
            form.Button1->click();
        }
        if (!form.RunInProgress()) {  // the boxes held no run; their message says why
            pace.SetPaused(paused);
            return;
        }
    }
    (pace.*step)();
}

void RunLifeCycle::StopRun() {
    if (!parts_.form.RunInProgress()) return;
    status_.RunStopped(parts_.pace.Paused());
    // The engine ends after the row it is sending; that row and its end notice must get through.
    parts_.pace.Drain();
    parts_.form.StopRun();
    UpdateStatus();
}

void RunLifeCycle::OnTraceMemoryExhausted(quint64 limitBytes) {
    // The window has already asked the engine to stop; its last rows must get through.
    status_.RunStoppedForMemory();
    parts_.pace.Drain();
    UpdateStatus();
    QMessageBox::warning(&window_, tr("Run stopped"),
                         tr("The run was stopped because its trace reached %1 MB, half of the memory that was "
                            "free when the run started. Every row so far is kept, and the recognition test uses "
                            "the weights of the last row.")
                             .arg(static_cast<double>(limitBytes) / (1024.0 * 1024.0), 0, 'f', 1));
}

void RunLifeCycle::FollowNewestRow() {
    auto& grid = *parts_.form.RunGrid;
    parts_.explanation.Followed().ScrollToNewest(parts_.form.NewestRow(),
                                                 {grid.TopRow(), grid.VisibleRowCount(), grid.FixedRows()},
                                                 [&grid](int topRow) { grid.SetTopRow(topRow); });
}

void RunLifeCycle::UpdateRateClock() {
    rateClock_.SetMeasuring(parts_.form.RunInProgress() && !parts_.pace.Paused());
}

void RunLifeCycle::UpdateExports() {
    parts_.exports.Update(parts_.form.RunInProgress(), status_.AnyRunEnded());
}

void RunLifeCycle::UpdateStatus() {
    parts_.status.Show(status_, Progress());
}
