#include "ui/frame/main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>
#include <variant>

#include "core/analysis/rate_analysis.h"
#include "core/lab/run_settings.h"
#include "core/lab/window_layout.h"
#include "core/record.h"
#include "core/text/text_conversion.h"
#include "platform/qt/plain_text.h"
#include "platform/grid_trace_row.h"
#include "ui/common/number_qstring.h"
#include "ui/exports/picture_export.h"
#include "ui/exports/run_summary.h"
#include "ui/exports/trace_csv_saver.h"
#include "ui/frame/language.h"
#include "ui/frame/pattern_set_actions.h"
#include "ui/frame/run_pace.h"
#include "ui/frame/status_field.h"
#include "ui/frame/tform1.h"
#include "ui/frame/trace_step_keys.h"
#include "ui/views/classroom_type.h"
#include "ui/views/explain_step_view.h"
#include "ui/views/learning_curve.h"
#include "ui/views/rate_view.h"
#include "ui/views/weight_map.h"

namespace {

constexpr QSize kFormSize{lab::window_layout::kClientWidth, lab::window_layout::kClientHeight};
constexpr QPoint kFramePosition{lab::window_layout::kFrameLeft, lab::window_layout::kFrameTop};
// Up to this pace every row updates the status bar at once; faster ones wait for its refresh.
constexpr int kRowByRowStatus = 50;

QAction* MakeAction(QObject* parent, const QString& text, const QKeySequence& shortcut, const QString& tip) {
    auto* action = new QAction(text, parent);
    action->setShortcut(shortcut);
    action->setToolTip(QStringLiteral("%1 (%2)").arg(tip, shortcut.toString(QKeySequence::NativeText)));
    action->setStatusTip(tip);
    return action;
}

// The learning curve's index of a trace row's epoch, none for a number that names no epoch.
std::optional<std::uint64_t> EpochIndex(double epoch) {
    constexpr double kEpochLimit = 18446744073709551616.0;  // 2^64
    if (!(epoch >= 0.0 && epoch < kEpochLimit) || epoch != std::floor(epoch)) return std::nullopt;
    return static_cast<std::uint64_t>(epoch);
}

// The explanation above the button that returns it, and the views that follow it, to the run.
QWidget* WithFollowButton(QWidget* explanation, QAction* followRun) {
    auto* panel = new QWidget;
    auto* button = new QToolButton(panel);
    button->setObjectName(QStringLiteral("FollowRunButton"));
    button->setDefaultAction(followRun);
    button->setAccessibleName(followRun->iconText());
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(explanation, 1);
    layout->addWidget(button, 0, Qt::AlignRight);
    return panel;
}

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent),
      form_(new TForm1(this)),
      pace_(new RunPace(this)),
      patterns_(new PatternSetActions(*form_, this)),
      runFigures_(
          computations_, {kSetLane, kRunLane},
          [this](const std::optional<analysis::RateFigures>& figures) {
              if (figures) form_->WeightMap1->ShowLimit(figures->limitWeights);
          },
          [this](const std::optional<analysis::RateFigures>& figures) { OnRunFigures(figures); }),
      rateClock_([this] { return form_->RowsShown(); }),
      panelRoom_(*this, *form_, kFormSize) {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Form1"));
    setCentralWidget(form_);
    CreateActions();
    CreateExportActions();
    CreateMenus();
    CreateToolBar();
    CreateStatusBar();
    CreateDocks();
    connect(form_, &TForm1::RunStarted, this, &MainWindow::OnRunStarted);
    connect(form_, &TForm1::RunEnded, this, &MainWindow::OnRunEnded);
    connect(form_, &TForm1::TraceCleared, this, &MainWindow::OnTraceCleared);
    // Queued: the message box must not open inside the handler of the engine's row.
    connect(form_, &TForm1::TraceMemoryExhausted, this, &MainWindow::OnTraceMemoryExhausted, Qt::QueuedConnection);
    connect(pace_, &RunPace::Changed, this, &MainWindow::OnPaceChanged);
    connect(pace_, &RunPace::RowDelivered, this, &MainWindow::OnPacedRow);
    connect(form_->RunGrid->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { followed_.GridScrolled(form_->RunInProgress()); });
    connect(&rateClock_, &RowRateClock::Measured, this, &MainWindow::UpdateStatus);
    form_->RunGrid->SetCopyCellLimit(kCopyCellLimit);
    // Queued: the message box must not open inside the grid's key handling.
    connect(form_->RunGrid, &platform::StringGrid::CopyRefused, this, &MainWindow::OnCopyRefused, Qt::QueuedConnection);
    panelRoom_.FitStartUp(kFramePosition);
    OnPaceChanged();
    form_->Button1->setFocus();
    // Said once; the defaults are in use.
    if (!settings_.Problem().isEmpty()) statusBar()->showMessage(settings_.Problem());
}

MainWindow::~MainWindow() {
    // The engine must be gone before the pace that may be holding its messages.
    form_->FormClose(form_);
    // The panels are hidden while the base class takes the window down, when this window's
    // handlers must no longer run.
    disconnect(explainDock_, nullptr, this, nullptr);
}

void MainWindow::CreateActions() {
    pause_ = MakeAction(this, tr("&Pause"), QKeySequence(Qt::Key_F5), tr("Pause or resume the run"));
    pause_->setCheckable(true);
    pause_->setIcon(style()->standardIcon(QStyle::SP_MediaPause));
    connect(pause_, &QAction::toggled, pace_, &RunPace::SetPaused);

    stop_ = MakeAction(this, tr("S&top"), QKeySequence(Qt::Key_F6), tr("End the run now"));
    stop_->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    stop_->setEnabled(false);
    connect(stop_, &QAction::triggered, this, &MainWindow::StopRun);

    slower_ = MakeAction(this, tr("S&lower"), QKeySequence(Qt::Key_F7), tr("Show fewer rows per second"));
    slower_->setIcon(style()->standardIcon(QStyle::SP_MediaSeekBackward));
    connect(slower_, &QAction::triggered, pace_, &RunPace::Slower);

    faster_ = MakeAction(this, tr("&Faster"), QKeySequence(Qt::Key_F8), tr("Show more rows per second"));
    faster_->setIcon(style()->standardIcon(QStyle::SP_MediaSeekForward));
    connect(faster_, &QAction::triggered, pace_, &RunPace::Faster);

    step_ = MakeAction(this, tr("&Step"), QKeySequence(Qt::Key_F10), tr("Show one more row, then pause"));
    step_->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    connect(step_, &QAction::triggered, this, [this] { StepRun(&RunPace::Step); });

    stepEpoch_ = MakeAction(this, tr("Step &epoch"), QKeySequence(Qt::Key_F11),
                            tr("Show the rows up to the next TSS row, then pause"));
    stepEpoch_->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));
    connect(stepEpoch_, &QAction::triggered, this, [this] { StepRun(&RunPace::StepEpoch); });

    follow_ = new QAction(tr("&Follow the newest row"), this);
    follow_->setCheckable(true);
    follow_->setChecked(true);
    follow_->setStatusTip(tr("While a run is paced, keep its newest row in view"));

    followRun_ = MakeAction(this, tr("Follow the &run"), QKeySequence(Qt::CTRL | Qt::Key_R),
                            tr("Show the run's newest step again in place of the selected row (Escape in the grid)"));
    followRun_->setEnabled(false);
    connect(followRun_, &QAction::triggered, this, [this] { FollowRun(); });
}

// Exports read the trace, the views and the trained weights as a run has left them, so they
// wait for the run to end.
void MainWindow::CreateExportActions() {
    saveCsv_ = new QAction(tr("Save trace as &CSV…"), this);
    saveCsv_->setShortcut(QKeySequence::Save);
    saveCsv_->setStatusTip(tr("Write every row of the trace to a CSV file for a spreadsheet"));
    connect(saveCsv_, &QAction::triggered, this, &MainWindow::SaveTraceAsCsv);
    savePicture_ = new QAction(tr("Save &picture…"), this);
    savePicture_->setStatusTip(tr("Save a view or the whole window as a PNG or SVG picture"));
    connect(savePicture_, &QAction::triggered, this, [this] { SavePicture(PictureSources(), this); });
    copyPicture_ = new QAction(tr("Cop&y picture"), this);
    copyPicture_->setStatusTip(tr("Put a picture of a view or the whole window on the clipboard"));
    connect(copyPicture_, &QAction::triggered, this, [this] { CopyPicture(PictureSources(), this); });
    saveSummary_ = new QAction(tr("Save run s&ummary…"), this);
    saveSummary_->setStatusTip(tr("Write the settings, the result and the trained weights of the last run as JSON"));
    saveSummary_->setEnabled(false);
    connect(saveSummary_, &QAction::triggered, this, &MainWindow::SaveSummary);
}

void MainWindow::UpdateExportActions() {
    const bool idle = !form_->RunInProgress();
    for (QAction* action : {saveCsv_, savePicture_, copyPicture_}) action->setEnabled(idle);
    saveSummary_->setEnabled(idle && runStatus_.AnyRunEnded());
}

std::vector<PictureSource> MainWindow::PictureSources() {
    return {{tr("Learning curve"), form_->LearningCurve1},
            {tr("Weight map"), form_->WeightMap1},
            {tr("Learning rate"), rateView_},
            {tr("Whole window"), this}};
}

void MainWindow::SaveTraceAsCsv() {
    const std::optional<TraceCsvSave> save = SaveTraceCsvAs(form_->RunGrid->Model()->Cells(), this);
    if (save) statusBar()->showMessage(save->message, 8000);
}

trace::RunSummary MainWindow::LastRunSummary() const {
    const auto& run = form_->RunContext();
    const auto& history = form_->LearningCurve1->History();
    RunSummary summary;
    summary.patterns = runSet_;
    summary.rate = run.rate;
    summary.epochCount = static_cast<std::uint32_t>(form_->RunEpochs());
    summary.epochsRun = history.Count();
    if (history.Count() > 0) summary.finalTss = history.Last();
    summary.weights = form_->TrainedWeights;
    summary.end = runStatus_.LastRunStopped() ? RunEnd::Stopped
                                              : trace::EndOfFinishedRun(summary.finalTss, summary.weights);
    // None for a set the analysis cannot take: summarised without it.
    summary.analysis = runFigures_.OfLatestRun();
    return summary;
}

void MainWindow::SaveSummary() {
    SaveRunSummaryAs(LastRunSummary(), this);
}

void MainWindow::CreateMenus() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addActions({patterns_->EditAction(), patterns_->OpenAction(), patterns_->SaveAsAction()});
    file->addSeparator();
    file->addActions({saveCsv_, savePicture_, copyPicture_, saveSummary_});
    file->addSeparator();
    QAction* quit = file->addAction(tr("&Quit"), this, &QWidget::close);
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu* run = menuBar()->addMenu(tr("&Run"));
    QAction* train = run->addAction(tr("&Train"), form_->Button1, &QAbstractButton::click);
    train->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    run->addSeparator();
    run->addActions({pause_, stop_, step_, stepEpoch_});
    run->addSeparator();
    run->addActions({slower_, faster_});

    QMenu* view = menuBar()->addMenu(tr("&View"));
    view->setObjectName(QStringLiteral("ViewMenu"));
    view->addAction(follow_);
    view->addAction(form_->LearningCurve1->ClearEarlierRunsAction());
    view->addSeparator();
    classroom_ = view->addAction(tr("&Classroom view"), this, &MainWindow::SetClassroom);
    classroom_->setCheckable(true);
    classroom_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    classroom_->setStatusTip(tr("Larger type and numbers to four significant digits, for a projector"));

    CreateLanguageMenu(*view);

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    QAction* guide = help->addAction(tr("&User guide"), this, &MainWindow::ShowUserGuide);
    guide->setShortcut(QKeySequence::HelpContents);
    help->addAction(tr("&About deltapad"), this, &MainWindow::ShowAbout);
}

// For a projector at the back of a room: larger type around the window and in its views, numbers
// to four significant digits with the exact ones on hover, the pad in black and white.
void MainWindow::SetClassroom(bool on) {
    form_->SetClassroom(on);
    form_->LearningCurve1->SetClassroom(on);
    form_->WeightMap1->SetClassroom(on);
    rateView_->SetClassroom(on);
    explainView_->SetClassroom(on);
    QToolBar* bar = findChild<QToolBar*>(QStringLiteral("RunControls"));
    const int icon = style()->pixelMetric(QStyle::PM_ToolBarIconSize);
    bar->setIconSize(QSize(icon, icon) * (on ? kClassroomTypeScale : 1.0));
    SetClassroomType(*bar, on);
    SetClassroomType(*statusBar(), on);
    panelRoom_.PanelsChanged();
}

// The languages, each named in the interface's language; a choice is kept for the next start.
void MainWindow::CreateLanguageMenu(QMenu& view) {
    QMenu* menu = view.addMenu(tr("&Language"));
    auto* choices = new QActionGroup(menu);
    for (const QString& code : Languages()) {
        QAction* choice = menu->addAction(LanguageName(code));
        choice->setCheckable(true);
        choice->setChecked(code == InstalledLanguage());
        choices->addAction(choice);
        connect(choice, &QAction::triggered, this, [this, code] {
            if (settings_.ChooseLanguage(code)) {
                QMessageBox::information(this, tr("Language"),
                                         tr("deltapad shows its texts in this language from its next start."));
            } else {
                platform::ShowPlainMessage(
                    this, QMessageBox::Warning, tr("Language"),
                    tr("The language cannot be kept for the next start.\n%1").arg(settings_.Problem()));
            }
        });
    }
}

void MainWindow::CreateToolBar() {
    QToolBar* bar = addToolBar(tr("Run controls"));
    bar->setObjectName(QStringLiteral("RunControls"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->addActions({pause_, stop_, step_, stepEpoch_, slower_});
    speedBox_ = new QComboBox(bar);
    speedBox_->setAccessibleName(tr("Speed"));
    speedBox_->setToolTip(tr("Rows shown per second (F7 slower, F8 faster)"));
    speedBox_->addItem(tr("Full speed"));
    for (const int rate : RunPace::kRowsPerSecond) {
        speedBox_->addItem(rate == 1 ? tr("1 row/s") : tr("%1 rows/s").arg(rate));
    }
    connect(speedBox_, &QComboBox::currentIndexChanged, pace_, &RunPace::SetSpeed);
    bar->addWidget(speedBox_);
    bar->addAction(faster_);
}

void MainWindow::CreateStatusBar() {
    stateLabel_ = new StatusField(tr("Run state"), this);
    epochLabel_ = new StatusField(tr("Epoch"), this);
    rowLabel_ = new StatusField(tr("Row"), this);
    rateLabel_ = new StatusField(tr("Rows per second"), this);
    noteLabel_ = new StatusField(tr("Note"), this);
    // Permanent, so that tips and messages shown in the status bar never hide the run's state.
    for (StatusField* field : {stateLabel_, epochLabel_, rowLabel_, rateLabel_, noteLabel_}) {
        statusBar()->addPermanentWidget(field);
    }
    statusBar()->addPermanentWidget(patterns_->StatusField());
    UpdateStatus();
}

// The learning rate and the explanation of a step are panels beside the window's own area,
// hidden until asked for, so that the window starts as it always does.
void MainWindow::CreateDocks() {
    rateView_ = new RateView(computations_, kPanelLane);
    rateDock_ = new QDockWidget(tr("Learning rate"), this);
    rateDock_->setObjectName(QStringLiteral("LearningRateDock"));
    rateDock_->setWidget(rateView_);
    explainView_ = new ExplainStepView;
    explainDock_ = new QDockWidget(tr("Explain step"), this);
    explainDock_->setObjectName(QStringLiteral("ExplainStepDock"));
    explainDock_->setWidget(WithFollowButton(explainView_, followRun_));
    QMenu* view = menuBar()->findChild<QMenu*>(QStringLiteral("ViewMenu"));
    const struct {
        QDockWidget* dock;
        QKeySequence key;
    } docks[] = {{rateDock_, QKeySequence(Qt::CTRL | Qt::Key_L)}, {explainDock_, QKeySequence(Qt::CTRL | Qt::Key_I)}};
    for (const auto& [dock, key] : docks) {
        // Beside the window's own area, one above the other when both are open; never over it.
        dock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
        addDockWidget(Qt::RightDockWidgetArea, dock, Qt::Vertical);
        dock->hide();
        dock->toggleViewAction()->setShortcut(key);
        view->addAction(dock->toggleViewAction());
        connect(dock, &QDockWidget::visibilityChanged, this, [this] { panelRoom_.PanelsChanged(); });
        connect(dock, &QDockWidget::topLevelChanged, this, [this] { panelRoom_.PanelsChanged(); });
    }
    view->addAction(followRun_);

    connect(form_->Edit1, &QLineEdit::textChanged, this, &MainWindow::UpdateRateProblem);
    connect(form_->Edit2, &QLineEdit::textChanged, this, &MainWindow::UpdateRateProblem);
    connect(patterns_, &PatternSetActions::SetChanged, this, &MainWindow::UpdateRateProblem);
    connect(patterns_, &PatternSetActions::SetChanged, this,
            [this] { form_->LearningCurve1->SetTrainingSetName(patterns_->SetName()); });
    connect(form_->RunGrid, &platform::StringGrid::CurrentCellChanged, this,
            [this](int, int row) { OnCellSelected(row); });
    connect(explainDock_, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible) {
            ExplainRow(followed_.ExplainedRow(form_->NewestRow(), form_->RunGrid->Row()), false);
        } else {
            ShowExplainedStepInViews();
        }
    });
    InstallStepKeys();
    UpdateRateProblem();
}

// The analysis follows the set, the rate and the epoch count as they are typed; a rate that is
// no number yet leaves the rate as it was, for the set in use.
void MainWindow::UpdateRateProblem() {
    PatternSeq patterns = form_->TrainingSet.Inputs();
    DoubleSeq targets = form_->TrainingSet.Targets();
    runFigures_.SetInUse(patterns, targets);
    const std::int32_t epochs = lab::EpochCount(form_->Edit1->text().toStdString());
    double rate = 0.0;
    try {
        rate = numbers::TextToFloat(form_->Edit2->text().toStdString());
    } catch (const std::exception&) {
        rateView_->SetProblemKeepingRate(std::move(patterns), std::move(targets), epochs);
        return;
    }
    rateView_->SetProblem(std::move(patterns), std::move(targets), rate, epochs);
}

// The figures of the run's own set and rate: the dashed line of the fall they predict, and the
// note when the run is above the set's critical rate.
void MainWindow::OnRunFigures(const std::optional<analysis::RateFigures>& figures) {
    form_->LearningCurve1->SetPredictedFall(
        figures ? std::optional(learning::TssFall{figures->contraction, figures->settledTss}) : std::nullopt);
    if (figures) WarnAboveCriticalRate(figures->rate, figures->criticalRate);
}

void MainWindow::ExplainRow(int row, bool announce) {
    const platform::GridCells& cells = form_->RunGrid->Model()->Cells();
    explainView_->ShowRow([&cells](int r) { return platform::ReadTraceRow(cells, r); }, row, form_->RunContext(),
                          announce ? ExplainStepView::Announce::Yes : ExplainStepView::Announce::No);
    ShowExplainedStepInViews();
}

void MainWindow::OnCellSelected(int row) {
    followed_.RowSelected();
    if (ExplainShown()) {
        ExplainRow(row, true);
    } else {
        ShowExplainedStepInViews();
    }
}

bool MainWindow::ExplainShown() const {
    return explainDock_->isVisible();
}

// While a step is explained, the grid's Page keys move by epochs and Escape follows the run;
// otherwise the grid pages as it always does.
void MainWindow::InstallStepKeys() {
    new TraceStepKeys(*form_->RunGrid,
                      {.rowsPerEpoch =
                           [this] {
                               const std::size_t patterns = form_->RunContext().patterns.size();
                               return ExplainShown() && patterns > 0 ? static_cast<int>(patterns + 1) : 0;
                           },
                       .firstRow = [this] { return form_->RunContext().firstRow; },
                       .lastRow = [this] { return std::min(form_->NewestRow(), form_->RunGrid->RowCount() - 1); },
                       .followRun = [this] { return ExplainShown() && FollowRun(); }});
}

// While the explanation shows a row the user selected, the weight map shows the weights after
// its step and the learning curve marks its epoch; otherwise both follow the run.
void MainWindow::ShowExplainedStepInViews() {
    const bool selected = !followed_.ExplanationFollowsRun() && ExplainShown();
    followRun_->setEnabled(selected);
    WeightMap& map = *form_->WeightMap1;
    std::optional<double> epoch;
    if (selected) {
        const int row = explainView_->ShownRow();
        const step_explanation::Explanation& shown = explainView_->Shown();
        if (const auto* step = std::get_if<step_explanation::PatternStep>(&shown)) {
            map.ShowStep(row, *step);
            epoch = step->epoch;
        } else if (const auto* tss = std::get_if<step_explanation::TssStep>(&shown); tss && tss->epoch) {
            // The explanation found the epoch's last step in the row above.
            const step_explanation::TraceRow last = platform::ReadTraceRow(form_->RunGrid->Model()->Cells(), row - 1);
            map.ShowEpochEnd(row, *tss->epoch, std::span<const double>(last.values).subspan(record_field::kFirstWeight));
            epoch = tss->epoch;
        }
    }
    if (!epoch) map.FollowRun();
    form_->LearningCurve1->SetMarkedEpoch(epoch ? EpochIndex(*epoch) : std::nullopt);
}

// Returns the explanation and the views from a selected row to the run; false when they
// followed it already.
bool MainWindow::FollowRun() {
    if (!followed_.FollowRun()) return false;
    if (ExplainShown()) {
        ExplainRow(form_->NewestRow(), true);
    } else {
        ShowExplainedStepInViews();
    }
    return true;
}

MainWindow::RunState MainWindow::State() const {
    return runStatus_.State(RunProgress());
}

RunStatus::Progress MainWindow::RunProgress() const {
    // A paced run shows rows at its pace; only full speed has to be measured.
    const int pace = RunPace::RowsPerSecond(pace_->Speed());
    const bool paced = pace > 0 && rateClock_.Measuring() && form_->RowsShown() > 0;
    return {.inProgress = form_->RunInProgress(),
            .paused = pace_->Paused(),
            .epochs = form_->RunEpochs(),
            .lastEpoch = form_->LastEpoch(),
            .rowsShown = form_->RowsShown(),
            .rowsPerSecond = paced ? pace : rateClock_.RowsPerSecond()};
}

QString MainWindow::StateText() const {
    return runStatus_.StateText(RunProgress());
}

QString MainWindow::EpochText() const {
    return runStatus_.EpochText(RunProgress());
}

bool MainWindow::Computing() const {
    return computations_.Busy(kRunLane) || computations_.Busy(kSetLane) || computations_.Busy(kPanelLane);
}

QString MainWindow::RowText() const {
    return runStatus_.RowText(RunProgress());
}

QString MainWindow::RateText() const {
    return runStatus_.RateText(RunProgress());
}

void MainWindow::closeEvent(QCloseEvent* event) {
    form_->FormClose(form_);
    event->accept();
}

void MainWindow::OnRunStarted() {
    runSet_ = form_->TrainingSet;
    followed_.RunStarted();
    ShowExplainedStepInViews();
    runStatus_.RunStarted();
    ShowNote({}, {});
    // Until the run's figures come, no dashed line: the one shown is the previous run's.
    form_->LearningCurve1->SetPredictedFall(std::nullopt);
    const auto& run = form_->RunContext();
    if (const auto critical = runFigures_.CriticalRateOf(run.patterns, run.targets)) {
        WarnAboveCriticalRate(run.rate, *critical);
    }
    runFigures_.RunStarted({run.patterns, run.targets, run.rate});
    stop_->setEnabled(true);
    UpdateExportActions();
    pace_->RunStarted();
    rateClock_.RunStarted();
    UpdateRateClock();
    UpdateStatus();
}

// The trace was cleared for a run that could not start: the views show no run, as the grid.
void MainWindow::OnTraceCleared() {
    if (form_->RunInProgress()) return;  // the run under way goes on writing its rows
    runStatus_.RunCleared();
    followed_.RunStarted();
    form_->LearningCurve1->ShowNoRun();
    form_->WeightMap1->ShowNoRun();
    explainView_->ShowNothing();
    ShowExplainedStepInViews();
    ShowNote({}, {});
    UpdateExportActions();
    UpdateStatus();
}

// A run above the critical rate of its set diverges; the status bar says so as the run starts,
// or once the figures come, while its trace is shown (a short run may have ended by then).
void MainWindow::WarnAboveCriticalRate(double rate, double criticalRate) {
    if (State() == RunState::Idle || !(rate > criticalRate)) return;
    ShowNote(tr("%1 is above this set's critical rate %2: the weights will grow without bound")
                 .arg(ShownNumber(rate, true), ShownNumber(criticalRate, true)),
             tr("Critical rate %1").arg(NumberText(criticalRate)));
}

// The note's numbers are rounded for reading; its tip has them exact.
void MainWindow::ShowNote(const QString& text, const QString& exact) {
    noteLabel_->ShowText(text);
    noteLabel_->setToolTip(exact);
}

void MainWindow::OnRunEnded() {
    if (followed_.ExplanationFollowsRun() && ExplainShown()) ExplainRow(form_->NewestRow(), false);
    runStatus_.RunEnded();
    stop_->setEnabled(false);
    UpdateExportActions();
    pace_->RunEnded();
    UpdateRateClock();
    UpdateStatus();
}

void MainWindow::OnPaceChanged() {
    const QSignalBlocker pauseBlocker(pause_);
    const QSignalBlocker speedBlocker(speedBox_);
    pause_->setChecked(pace_->Paused());
    speedBox_->setCurrentIndex(pace_->Speed());
    slower_->setEnabled(pace_->Speed() < RunPace::kSlowestSpeed);
    faster_->setEnabled(pace_->Speed() > RunPace::kFullSpeed);
    UpdateRateClock();
    UpdateStatus();
}

void MainWindow::UpdateRateClock() {
    rateClock_.SetMeasuring(form_->RunInProgress() && !pace_->Paused());
}

void MainWindow::OnCopyRefused(qint64 cells) {
    QMessageBox::information(
        this, tr("Copy"),
        tr("The selection holds %L1 cells, more than can be copied without keeping the window waiting. "
           "Save the whole trace with File > Save trace as CSV… (Ctrl+S), or select fewer rows.")
            .arg(cells));
}

void MainWindow::OnPacedRow() {
    if (follow_->isChecked() && followed_.GridFollowsRun()) FollowNewestRow();
    if (!pace_->Paused() && RunPace::RowsPerSecond(pace_->Speed()) > kRowByRowStatus) return;
    if (followed_.ExplanationFollowsRun() && ExplainShown()) ExplainRow(form_->NewestRow(), false);
    UpdateStatus();
}

// Step and Step epoch with no run start one, paused, and take their step in it.
void MainWindow::StepRun(void (RunPace::*step)()) {
    if (!form_->RunInProgress()) {
        const bool paused = pace_->Paused();
        pace_->SetPaused(true);
        form_->Button1->click();
        if (!form_->RunInProgress()) {  // the boxes held no run; their message says why
            pace_->SetPaused(paused);
            return;
        }
    }
    (pace_->*step)();
}

void MainWindow::StopRun() {
    if (!form_->RunInProgress()) return;
    runStatus_.RunStopped(pace_->Paused());
    // The engine ends after the row it is sending; that row and its end notice must get through.
    pace_->Drain();
    form_->StopRun();
    UpdateStatus();
}

void MainWindow::OnTraceMemoryExhausted(quint64 limitBytes) {
    // The window has already asked the engine to stop; its last rows must get through.
    runStatus_.RunStoppedForMemory();
    pace_->Drain();
    UpdateStatus();
    QMessageBox::warning(this, tr("Run stopped"),
                         tr("The run was stopped because its trace reached %1 MB, half of the memory that was "
                            "free when the run started. Every row so far is kept, and the recognition test uses "
                            "the weights of the last row.")
                             .arg(static_cast<double>(limitBytes) / (1024.0 * 1024.0), 0, 'f', 1));
}

void MainWindow::FollowNewestRow() {
    auto& grid = *form_->RunGrid;
    followed_.ScrollToNewest(form_->NewestRow(), {grid.TopRow(), grid.VisibleRowCount(), grid.FixedRows()},
                             [&grid](int topRow) { grid.SetTopRow(topRow); });
}

void MainWindow::UpdateStatus() {
    const RunStatus::Progress progress = RunProgress();
    stateLabel_->ShowText(runStatus_.StateText(progress));
    epochLabel_->ShowText(runStatus_.EpochText(progress));
    rowLabel_->ShowText(runStatus_.RowText(progress));
    rateLabel_->ShowText(runStatus_.RateText(progress));
}

// The teacher's guide in the interface's language.
QString MainWindow::UserGuideSource() {
    return InstalledLanguage() == QLatin1String("ko") ? QStringLiteral("qrc:/deltapad/docs/user-guide.ko.md")
                                                      : QStringLiteral("qrc:/deltapad/docs/user-guide.md");
}

void MainWindow::ShowUserGuide() {
    auto* dialog = new QDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(tr("deltapad user guide"));
    auto* browser = new QTextBrowser(dialog);
    browser->setAccessibleName(tr("User guide"));
    browser->setOpenExternalLinks(true);
    browser->setSource(QUrl(UserGuideSource()), QTextDocument::MarkdownResource);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(browser);
    layout->addWidget(buttons);
    dialog->resize(760, 640);
    dialog->show();
}

void MainWindow::ShowAbout() {
    QMessageBox::about(this, tr("About deltapad"),
                       tr("<p><b>deltapad %1</b></p><p>Shows how one linear unit (25 inputs, no bias, no "
                          "activation) learns 5×5 patterns by the online delta rule, step by step.</p>")
                           .arg(QStringLiteral(DELTAPAD_VERSION)));
}
