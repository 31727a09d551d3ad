#pragma once

#include <QMainWindow>

#include <cstdint>
#include <memory>

#include "platform/qt/latest_computations.h"
#include "ui/frame/panel_room.h"
#include "ui/frame/run_figures.h"
#include "ui/frame/run_status.h"
#include "ui/frame/settings_file.h"

namespace trace {
struct RunSummary;
}

class ChallengesPanel;
class ClassroomView;
class ExplainStepPanel;
class ExplainStepView;
class ExportActions;
class LessonActions;
class PatternSetActions;
class PredictionPanel;
class QAction;
class QComboBox;
class QDockWidget;
class QKeySequence;
class RateSliderPanel;
class RateView;
class RunControls;
class RunLifeCycle;
class RunPace;
class RunStatusBar;
class TForm1;

// The program's top-level window: the window TForm1 as its central area, exactly as it is,
// with a menu bar, a tool bar of run controls, a status bar and the lab's panels around it.
// It wires its parts together; each part is a class of its own.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    using RunState = RunStatus::RunState;
    // The largest selection of the grid copied at once: about a tenth of a second of copying
    // (see the benchmark's copy figure); a larger one is pointed to "Save trace as CSV…".
    static constexpr std::int64_t kCopyCellLimit = 500000;

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    TForm1& Form() const noexcept { return *form_; }
    RunPace& Pace() const noexcept { return *pace_; }
    PatternSetActions& Patterns() const noexcept { return *patterns_; }
    LessonActions& Lessons() const noexcept { return *lessons_; }
    RateView& Rates() const noexcept { return *rateView_; }
    ExplainStepView& Explanation() const;
    QDockWidget* RateDock() const noexcept { return rateDock_; }
    QDockWidget* ExplainDock() const;
    RateSliderPanel& SliderPanel() const noexcept { return *rateSlider_; }
    // View > Predict first and its Predictions panel.
    PredictionPanel& Predictions() const noexcept { return *predictions_; }
    RunState State() const;
    // True while an analysis for the window is still being computed.
    bool Computing() const;

    // The run controls, also in the menu and tool bar.
    QAction* PauseAction() const;
    QAction* StopAction() const;
    QAction* SlowerAction() const;
    QAction* FasterAction() const;
    QAction* StepAction() const;
    QAction* StepEpochAction() const;
    QAction* FollowAction() const;
    QAction* ClassroomAction() const;
    // Returns the explanation, the weight map and the learning curve from a selected row to
    // the run (Escape in the grid too).
    QAction* FollowRunAction() const;
    QComboBox* SpeedBox() const;
    QAction* SaveCsvAction() const;
    QAction* SaveSummaryAction() const;

    // What "Save run summary…" writes about the last run.
    trace::RunSummary LastRunSummary() const;

    // The status bar's texts: state, epoch, row and rate.
    QString StateText() const;
    QString EpochText() const;
    QString RowText() const;
    QString RateText() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The lanes of the window's computations, in the order they go first: what a run shows as
    // it starts, the weight map's limit, the Learning rate panel.
    enum Lane { kRunLane, kSetLane, kPanelLane, kLaneCount };

    void CreatePanels();
    void AddPanel(QDockWidget& panel, const QKeySequence& key);
    void CreatePredictions();
    void CreateMenus();
    void UpdateRateProblem();
    void OnCopyRefused(qint64 cells);

    // Before everything that asks for computations, so that it is still there as they go.
    platform::LatestComputations computations_{kLaneCount};
    TForm1* form_;
    RunPace* pace_;
    PatternSetActions* patterns_;
    RunFigures runFigures_;
    PanelRoom panelRoom_;
    SettingsFile settings_;
    RunControls* controls_;
    RateView* rateView_ = nullptr;
    QDockWidget* rateDock_ = nullptr;
    ExplainStepPanel* explainPanel_ = nullptr;
    ChallengesPanel* challenges_ = nullptr;
    RateSliderPanel* rateSlider_ = nullptr;
    ExportActions* exports_ = nullptr;
    std::unique_ptr<RunStatusBar> statusFields_;
    RunLifeCycle* lifeCycle_ = nullptr;
    ClassroomView* classroom_ = nullptr;
    LessonActions* lessons_ = nullptr;
    PredictionPanel* predictions_ = nullptr;
};
