/*
 * Assembles the main window: it creates the form, the run controls, the side panels, the menus and
 * the objects that run and export, and connects them. Edits to the epoch and rate boxes or to the
 * pattern set go through UpdateRateProblem to the rate view and runFigures_, whose callbacks pass
 * the figures on to the weight map, the challenges, the rate slider and the run's life cycle. The
 * parts receive references to one another, so the order of creation in the constructor matters.
 * Most of the remaining methods hand out actions and texts owned by those parts.
 */
#include "ui/frame/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QDockWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>

#include <utility>

#include "core/lab/run_settings.h"
#include "core/lab/window_layout.h"
#include "core/text/text_conversion.h"
#include "ui/exports/export_actions.h"
#include "ui/frame/challenges_panel.h"
#include "ui/frame/classroom_view.h"
#include "ui/frame/explain_step_panel.h"
#include "ui/frame/help_menu.h"
#include "ui/frame/language_menu.h"
#include "ui/frame/lesson_actions.h"
#include "ui/frame/pattern_set_actions.h"
#include "ui/frame/rate_slider_panel.h"
#include "ui/frame/prediction_panel.h"
#include "ui/frame/run_controls.h"
#include "ui/frame/run_life_cycle.h"
#include "ui/frame/run_pace.h"
#include "ui/frame/run_status_bar.h"
#include "ui/frame/tform1.h"
#include "ui/views/learning_curve.h"
#include "ui/views/rate_view.h"
#include "ui/views/weight_map.h"

namespace {

constexpr QSize kFormSize{lab::window_layout::kClientWidth, lab::window_layout::kClientHeight};

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent),
      form_(new TForm1(this)),
      pace_(new RunPace(this)),
      patterns_(new PatternSetActions(*form_, this)),
      runFigures_(
          computations_, {kSetLane, kRunLane},
          [this](const std::optional<analysis::RateFigures>& figures) {
              // These callbacks use members set later: challenges_ and rateSlider_ in
              // CreatePanels, lifeCycle_ after it. Neither callback may run before its members are
              // set. Without figures the weight map is not called, while the challenges and the
              // slider receive the empty value.
              if (figures) form_->WeightMap1->ShowLimit(figures->limitWeights);
              challenges_->SetAnalysed(figures);
              rateSlider_->SetFigures(figures);
          },
          [this](const std::optional<analysis::RateFigures>& figures) { lifeCycle_->RunFiguresCame(figures); }),
      panelRoom_(*this, *form_, kFormSize),
      controls_(new RunControls(*this, *pace_)) {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Form1"));
    setCentralWidget(form_);
    // Comes first because the objects below take the panels by reference: the exports need
    // rateView_, the life cycle needs explainPanel_ and exports_, and classroom view needs the
    // slider and the challenges as well. CreatePredictions then uses lifeCycle_ and classroom_,
    // and CreateMenus gathers actions from nearly everything. Moving a step up would dereference a
    // pointer that is not set yet.
    CreatePanels();
    // The summary is passed as a function, not a value: lifeCycle_, which supplies it, is created
    // two statements later, and each export must ask for the run that is last at that time.
    exports_ = new ExportActions(*this, *form_, *rateView_, [this] { return LastRunSummary(); });
    statusFields_ = std::make_unique<RunStatusBar>(*statusBar(), patterns_->StatusField());
    lifeCycle_ = new RunLifeCycle(
        *this, {*form_, *pace_, *controls_, *statusFields_, runFigures_, *explainPanel_, *exports_});
    classroom_ = new ClassroomView(*this, {*form_, *rateView_, explainPanel_->View(), explainPanel_->Neuron(),
                                           rateSlider_->View(), challenges_->Content(), *controls_->Bar(), panelRoom_});
    CreatePredictions();
    CreateMenus();
    // A copy beyond this many cells is refused, and the grid reports it through CopyRefused.
    form_->RunGrid->SetCopyCellLimit(kCopyCellLimit);
    // Queued: the message box must not open inside the grid's key handling.
    connect(form_->RunGrid, &platform::StringGrid::CopyRefused, this, &MainWindow::OnCopyRefused, Qt::QueuedConnection);
    panelRoom_.FitStartUp();
    form_->Button1->setFocus();
    // Said once; the defaults are in use.
    if (!settings_.Problem().isEmpty()) statusBar()->showMessage(settings_.Problem());
}

// closeEvent calls FormClose too, so a window that is closed and then destroyed runs it twice;
// FormClose has to bear that. A window destroyed without being closed depends on the call here.
MainWindow::~MainWindow() {
    // The engine must be gone before the pace that may be holding its messages.
    form_->FormClose(form_);
    // The panels are hidden while the base class takes the window down, when the panel's
    // handlers must no longer run.
    disconnect(explainPanel_->Dock(), nullptr, explainPanel_, nullptr);
    // Both docks belong to the same panel object, so both need their connections to it cut.
    disconnect(explainPanel_->NeuronDock(), nullptr, explainPanel_, nullptr);
}

// The learning rate, the rate slider, the explanation of a step, the unit drawn and the challenges
// are panels beside the window's own area, hidden until asked for, so that the window starts as
// it always does.
void MainWindow::CreatePanels() {
    // The view computes on a lane of its own, apart from the two that runFigures_ uses for the set
    // and the run.
    rateView_ = new RateView(computations_, kPanelLane);
    rateDock_ = new QDockWidget(tr("Learning rate"), this);
    rateDock_->setObjectName(QStringLiteral("LearningRateDock"));
    rateDock_->setWidget(rateView_);
    AddPanel(*rateDock_, QKeySequence(Qt::CTRL | Qt::Key_L));
    explainPanel_ = new ExplainStepPanel(*this, *form_);
    AddPanel(*explainPanel_->Dock(), QKeySequence(Qt::CTRL | Qt::Key_I));
    AddPanel(*explainPanel_->NeuronDock(), QKeySequence(Qt::CTRL | Qt::Key_U));
    rateSlider_ = new RateSliderPanel(*this, *form_);
    AddPanel(*rateSlider_->Dock(), QKeySequence(Qt::CTRL | Qt::Key_J));
    challenges_ = new ChallengesPanel(*this, *form_, runFigures_);
    AddPanel(*challenges_->Dock(), QKeySequence(Qt::CTRL | Qt::Key_H));

    // The epoch count, the rate and the set each change the same problem, so the three signals
    // lead to one method that reads everything afresh.
    connect(form_->Edit1, &QLineEdit::textChanged, this, &MainWindow::UpdateRateProblem);
    connect(form_->Edit2, &QLineEdit::textChanged, this, &MainWindow::UpdateRateProblem);
    connect(patterns_, &PatternSetActions::SetChanged, this, &MainWindow::UpdateRateProblem);
    connect(patterns_, &PatternSetActions::SetChanged, this,
            [this] { form_->LearningCurve1->SetTrainingSetName(patterns_->SetName()); });
    // Called once by hand, since the starting values were in place before the signals were
    // connected. It needs rateView_, and runFigures_ may report to the panels made above, so it
    // stays at the end.
    UpdateRateProblem();
}

// Beside the window's own area or below it, as the panel room places them; never over it.
void MainWindow::AddPanel(QDockWidget& panel, const QKeySequence& key) {
    // The top area is left out, so a panel cannot be docked between the menu bar and the form.
    panel.setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea | Qt::BottomDockWidgetArea);
    // Vertical orientation stacks the panels in the right-hand area one below another.
    addDockWidget(Qt::RightDockWidgetArea, &panel, Qt::Vertical);
    panel.hide();
    // The shortcut sits on the dock's own toggle action, which CreateMenus later puts into the
    // View menu. An empty key sequence gives the panel no shortcut.
    panel.toggleViewAction()->setShortcut(key);
    // The room is the context: it goes before the base class hides the panels on the way down.
    connect(&panel, &QDockWidget::visibilityChanged, &panelRoom_, &PanelRoom::PanelsChanged);
    connect(&panel, &QDockWidget::topLevelChanged, &panelRoom_, &PanelRoom::PanelsChanged);
}

// Off until the user chooses it: the buttons and Step then ask first.
void MainWindow::CreatePredictions() {
    // Made after the life cycle and classroom view, because both are used here. The two hooks
    // below call predictions_ through this, so the panel must exist before a click or a step can
    // ask.
    predictions_ = new PredictionPanel(*this, {*form_, *pace_, *explainPanel_});
    AddPanel(*predictions_->Dock(), QKeySequence());
    form_->AskBeforeClick = [this](const TButton& button) { return predictions_->AskBeforeClick(button); };
    lifeCycle_->SetAskBeforeStep([this] { return predictions_->AskBeforeStep(); });
    // toggled is sent however the action changes, so the panel follows a click in the menu as well
    // as a lesson that triggers the action.
    connect(classroom_->Action(), &QAction::toggled, predictions_, &PredictionPanel::SetClassroom);
}

void MainWindow::CreateMenus() {
    auto* train = new QAction(tr("&Train"), this);
    train->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    // The entry clicks the real button instead of starting a run itself, so it follows the
    // button's path; while the button is disabled, click() does nothing.
    connect(train, &QAction::triggered, form_->Button1, &QAbstractButton::click);
    // The panels that lessons save and restore. The prediction panel is not among them, so opening
    // a lesson neither shows nor hides it.
    const std::map<lesson::Panel, QDockWidget*> panels = {{lesson::Panel::Rate, rateDock_},
                                                          {lesson::Panel::Slider, rateSlider_->Dock()},
                                                          {lesson::Panel::Explain, explainPanel_->Dock()},
                                                          {lesson::Panel::Unit, explainPanel_->NeuronDock()},
                                                          {lesson::Panel::Challenges, challenges_->Dock()}};
    // The values are matched to the fields of Parts by position. Train, Stop and the classroom
    // action are all QAction references in a row, so swapping two of them would still compile and
    // make lessons trigger the wrong action.
    lessons_ = new LessonActions(*this, {*form_, *pace_, *patterns_, *train, *controls_->Stop(), *classroom_->Action(),
                                         *controls_->Bar(), panels, settings_});

    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addActions({patterns_->EditAction(), patterns_->OpenAction(), patterns_->SaveAsAction()});
    file->addSeparator();
    file->addActions({lessons_->OpenAction(), lessons_->SaveAsAction()});
    file->addSeparator();
    file->addActions({exports_->SaveCsv(), exports_->SavePicture(), exports_->CopyPicture(), exports_->SaveSummary()});
    file->addSeparator();
    // Quitting closes the window, so it goes through closeEvent and FormClose like the window's
    // own close button.
    QAction* quit = file->addAction(tr("&Quit"), this, &QWidget::close);
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu* run = menuBar()->addMenu(tr("&Run"));
    run->addAction(train);
    run->addSeparator();
    run->addActions({controls_->Pause(), controls_->Stop(), controls_->Step(), controls_->StepEpoch()});
    run->addSeparator();
    run->addActions({controls_->Slower(), controls_->Faster()});

    QMenu* view = menuBar()->addMenu(tr("&View"));
    view->setObjectName(QStringLiteral("ViewMenu"));
    view->addAction(controls_->Follow());
    view->addAction(form_->LearningCurve1->ClearEarlierRunsAction());
    view->addSeparator();
    view->addAction(classroom_->Action());
    // addMenu does not take ownership of a menu passed to it, so the View menu is given as parent
    // and deletes it. The Help menu below is owned by the menu bar in the same way.
    view->addMenu(new LanguageMenu(settings_, *this, view));
    // These are the docks' own toggle actions, so their check marks stay right when a panel is
    // closed by its title bar or by a lesson.
    view->addAction(rateDock_->toggleViewAction());
    view->addAction(rateSlider_->Dock()->toggleViewAction());
    view->addAction(explainPanel_->Dock()->toggleViewAction());
    view->addAction(explainPanel_->NeuronDock()->toggleViewAction());
    view->addAction(explainPanel_->FollowRunAction());
    view->addAction(challenges_->Dock()->toggleViewAction());
    view->addSeparator();
    view->addAction(predictions_->Action());
    view->addAction(predictions_->Dock()->toggleViewAction());
    view->addSeparator();
    view->addAction(lessons_->ShowAllAction());

    menuBar()->addMenu(new HelpMenu(*this, menuBar()));
}

// The analysis follows the set, the rate and the epoch count as they are typed; a rate that is
// no number yet leaves the rate as it was, for the set in use.
void MainWindow::UpdateRateProblem() {
    PatternSeq patterns = form_->TrainingSet.Inputs();
    DoubleSeq targets = form_->TrainingSet.Targets();
    // Must stay ahead of the std::move calls below, which leave patterns and targets without
    // usable content. One of the two moves is reached per call, because the catch block returns.
    runFigures_.SetInUse(patterns, targets);
    const std::int32_t epochs = lab::EpochCount(form_->Edit1->text().toStdString());
    double rate = 0.0;
    try {
        // A text that is no number makes the conversion throw. The new set and epoch count still
        // reach the rate view then; just the rate is kept from before.
        rate = numbers::TextToFloat(form_->Edit2->text().toStdString());
    } catch (const std::exception&) {
        rateView_->SetProblemKeepingRate(std::move(patterns), std::move(targets), epochs);
        return;
    }
    rateView_->SetProblem(std::move(patterns), std::move(targets), rate, epochs);
}

void MainWindow::OnCopyRefused(qint64 cells) {
    QMessageBox::information(
        this, tr("Copy"),
        tr("The selection holds %L1 cells, more than can be copied without keeping the window waiting. "
           "Save the whole trace with File > Save trace as CSV… (Ctrl+S), or select fewer rows.")
            .arg(cells));
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The form shuts down before the close is accepted; the user is not asked and the close is not
    // refused.
    form_->FormClose(form_);
    event->accept();
}

ExplainStepView& MainWindow::Explanation() const {
    return explainPanel_->View();
}

QDockWidget* MainWindow::ExplainDock() const {
    return explainPanel_->Dock();
}

MainWindow::RunState MainWindow::State() const {
    return lifeCycle_->State();
}

bool MainWindow::Computing() const {
    // The run and set lanes belong to runFigures_ and the panel lane to the rate view, so false
    // means that none of these analyses is busy. It says nothing about whether a training run is
    // going on, which State() tells.
    return computations_.Busy(kRunLane) || computations_.Busy(kSetLane) || computations_.Busy(kPanelLane);
}

QAction* MainWindow::PauseAction() const {
    // Here and in the getters below, the caller gets the very action object that the menus hold,
    // so triggering it has the same effect as choosing the entry. The pointers stay owned by the
    // parts that made them.
    return controls_->Pause();
}

QAction* MainWindow::StopAction() const {
    return controls_->Stop();
}

QAction* MainWindow::SlowerAction() const {
    return controls_->Slower();
}

QAction* MainWindow::FasterAction() const {
    return controls_->Faster();
}

QAction* MainWindow::StepAction() const {
    return controls_->Step();
}

QAction* MainWindow::StepEpochAction() const {
    return controls_->StepEpoch();
}

QAction* MainWindow::FollowAction() const {
    return controls_->Follow();
}

QAction* MainWindow::ClassroomAction() const {
    return classroom_->Action();
}

QAction* MainWindow::FollowRunAction() const {
    return explainPanel_->FollowRunAction();
}

QComboBox* MainWindow::SpeedBox() const {
    return controls_->SpeedBox();
}

QAction* MainWindow::SaveCsvAction() const {
    return exports_->SaveCsv();
}

QAction* MainWindow::SaveSummaryAction() const {
    return exports_->SaveSummary();
}

trace::RunSummary MainWindow::LastRunSummary() const {
    // Also reached by the exports through the function passed to them in the constructor. Valid
    // once lifeCycle_ is set.
    return lifeCycle_->LastRunSummary();
}

QString MainWindow::StateText() const {
    // This text and the three after it are worded from the progress the life cycle reports at the
    // time of the call; the window keeps no copy that could go stale.
    return lifeCycle_->Status().StateText(lifeCycle_->Progress());
}

QString MainWindow::EpochText() const {
    return lifeCycle_->Status().EpochText(lifeCycle_->Progress());
}

QString MainWindow::RowText() const {
    return lifeCycle_->Status().RowText(lifeCycle_->Progress());
}

QString MainWindow::RateText() const {
    return lifeCycle_->Status().RateText(lifeCycle_->Progress());
}
