#pragma once

#include <QMainWindow>

#include <cstdint>
#include <vector>

#include "core/patterns/pattern_set.h"
#include "ui/frame/followed_row.h"
#include "ui/frame/panel_room.h"
#include "platform/qt/latest_computations.h"
#include "ui/frame/row_rate_clock.h"
#include "ui/frame/run_figures.h"
#include "ui/frame/run_status.h"
#include "ui/frame/settings_file.h"

namespace trace {
struct RunSummary;
}

class QAction;
class QComboBox;
class QMenu;
class StatusField;
class ExplainStepView;
class PatternSetActions;
class QDockWidget;
class RateView;
struct PictureSource;
class RunPace;
class TForm1;

// The program's top-level window: the window TForm1 as its central area, exactly as it is,
// with a menu bar, a tool bar of run controls and a status bar around it.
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
    RateView& Rates() const noexcept { return *rateView_; }
    ExplainStepView& Explanation() const noexcept { return *explainView_; }
    QDockWidget* RateDock() const noexcept { return rateDock_; }
    QDockWidget* ExplainDock() const noexcept { return explainDock_; }
    RunState State() const;
    // True while an analysis for the window is still being computed.
    bool Computing() const;

    // The run controls, also in the menu and tool bar.
    QAction* PauseAction() const noexcept { return pause_; }
    QAction* StopAction() const noexcept { return stop_; }
    QAction* SlowerAction() const noexcept { return slower_; }
    QAction* FasterAction() const noexcept { return faster_; }
    QAction* StepAction() const noexcept { return step_; }
    QAction* StepEpochAction() const noexcept { return stepEpoch_; }
    QAction* FollowAction() const noexcept { return follow_; }
    QAction* ClassroomAction() const noexcept { return classroom_; }
    // Returns the explanation, the weight map and the learning curve from a selected row to
    // the run (Escape in the grid too).
    QAction* FollowRunAction() const noexcept { return followRun_; }
    QComboBox* SpeedBox() const noexcept { return speedBox_; }
    QAction* SaveCsvAction() const noexcept { return saveCsv_; }
    QAction* SaveSummaryAction() const noexcept { return saveSummary_; }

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

    void CreateActions();
    void CreateMenus();
    void CreateLanguageMenu(QMenu& view);
    void SetClassroom(bool on);
    void CreateToolBar();
    void CreateStatusBar();
    void CreateDocks();
    void CreateExportActions();
    void UpdateExportActions();
    std::vector<PictureSource> PictureSources();
    void SaveTraceAsCsv();
    void SaveSummary();
    void UpdateRateProblem();
    void OnRunFigures(const std::optional<analysis::RateFigures>& figures);
    void ExplainRow(int row, bool announce);
    void OnCellSelected(int row);
    bool ExplainShown() const;
    void InstallStepKeys();
    void ShowExplainedStepInViews();
    bool FollowRun();

    void UpdateRateClock();
    void OnCopyRefused(qint64 cells);
    void OnRunStarted();
    void OnRunEnded();
    void OnPaceChanged();
    void OnPacedRow();
    void StepRun(void (RunPace::*step)());
    void StopRun();
    void OnTraceCleared();
    void WarnAboveCriticalRate(double rate, double criticalRate);
    void ShowNote(const QString& text, const QString& exact);
    void OnTraceMemoryExhausted(quint64 limitBytes);
    void FollowNewestRow();
    RunStatus::Progress RunProgress() const;
    void UpdateStatus();
    void ShowUserGuide();
    static QString UserGuideSource();
    void ShowAbout();

    // Before everything that asks for computations, so that it is still there as they go.
    platform::LatestComputations computations_{kLaneCount};
    TForm1* form_;
    RunPace* pace_;
    PatternSetActions* patterns_;
    RateView* rateView_ = nullptr;
    QDockWidget* rateDock_ = nullptr;
    ExplainStepView* explainView_ = nullptr;
    QDockWidget* explainDock_ = nullptr;
    FollowedRow followed_;
    RunFigures runFigures_;
    QAction* followRun_ = nullptr;
    QAction* pause_ = nullptr;
    QAction* stop_ = nullptr;
    QAction* slower_ = nullptr;
    QAction* faster_ = nullptr;
    QAction* step_ = nullptr;
    QAction* stepEpoch_ = nullptr;
    QAction* follow_ = nullptr;
    QAction* classroom_ = nullptr;
    QComboBox* speedBox_ = nullptr;
    QAction* saveCsv_ = nullptr;
    QAction* savePicture_ = nullptr;
    QAction* copyPicture_ = nullptr;
    QAction* saveSummary_ = nullptr;
    // The set the last run trained on, for its summary.
    patterns::PatternSet runSet_;
    StatusField* stateLabel_ = nullptr;
    StatusField* epochLabel_ = nullptr;
    StatusField* rowLabel_ = nullptr;
    StatusField* rateLabel_ = nullptr;
    // What the run's settings mean for it, such as a rate that diverges.
    StatusField* noteLabel_ = nullptr;
    RunStatus runStatus_;
    RowRateClock rateClock_;
    PanelRoom panelRoom_;
    SettingsFile settings_;
};
