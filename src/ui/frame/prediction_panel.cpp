/*
 * Holds at most one open prediction each for a step, a run and the recognition test, from the
 * moment the student answers until the program's own result can be set against it. The AskBefore
 * functions store the prediction and tell the caller whether to go on; signals of the form and the
 * pace later bring the result. Each handler takes its prediction out of its optional, has it
 * checked, counts it in the tally and then calls Show to log it. A prediction whose result cannot
 * be matched to it is dropped without being counted.
 */
#include "ui/frame/prediction_panel.h"

#include <QAction>
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <stdexcept>
#include <utility>

#include "core/lab/run_settings.h"
#include "core/trace/trace_row.h"
#include "platform/grid_trace_row.h"
#include "ui/common/caption_text.h"
#include "ui/frame/explain_step_panel.h"
#include "ui/frame/prediction_dialog.h"
#include "ui/frame/run_pace.h"
#include "ui/frame/tform1.h"
#include "ui/views/classroom_type.h"
#include "ui/views/learning_curve.h"

namespace prediction = lab::prediction;

PredictionPanel::PredictionPanel(QMainWindow& window, Parts parts)
    : QObject(&window),
      parts_(parts),
      action_(new QAction(tr("&Predict first"), &window)),
      dock_(new QDockWidget(tr("Predictions"), &window)),
      log_(new QPlainTextEdit),
      tallyLabel_(new QLabel) {
    action_->setCheckable(true);
    action_->setStatusTip(tr("Before a step, a run or the recognition test, say what you expect"));
    connect(action_, &QAction::toggled, this, [this](bool on) {
        if (on) dock_->show();
        // Switching either way drops the open predictions, so an answer given before the mode was
        // turned off is not judged later. The log and the tally stay.
        Forget();
    });

    log_->setObjectName(QStringLiteral("PredictionLog"));
    log_->setReadOnly(true);
    log_->setAccessibleName(tr("Predictions"));
    tallyLabel_->setObjectName(QStringLiteral("PredictionTally"));
    tallyLabel_->setTextFormat(Qt::PlainText);
    tallyLabel_->setText(CaptionText({tally_.Text()}));
    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(log_, 1);
    layout->addWidget(tallyLabel_);
    dock_->setObjectName(QStringLiteral("PredictionDock"));
    dock_->setWidget(panel);

    TForm1& form = parts_.form;
    connect(&form, &TForm1::RunStarted, this, &PredictionPanel::OnRunStarted);
    connect(&form, &TForm1::RunEnded, this, &PredictionPanel::OnRunEnded);
    connect(&form, &TForm1::TraceCleared, this, &PredictionPanel::Forget);
    // After the form's own handler: the test has answered by then.
    connect(form.Button2, &TButton::clicked, this, &PredictionPanel::OnTestDone);
    connect(&parts_.pace, &RunPace::RowDelivered, this, &PredictionPanel::OnRowDelivered);
}

QString PredictionPanel::LogText() const {
    return log_->toPlainText();
}

// Button2 is the recognition test; any other button passed here is treated as one that starts a
// run.
bool PredictionPanel::AskBeforeClick(const TButton& button) {
    if (!action_->isChecked()) return true;
    return &button == parts_.form.Button2 ? AskBeforeTest() : AskBeforeRun();
}

// The run is held while the student thinks, so that the row asked about is still the next.
bool PredictionPanel::AskBeforeStep() {
    if (!action_->isChecked()) return true;
    TForm1& form = parts_.form;
    RunPace& pace = parts_.pace;
    const bool wasPaused = pace.Paused();
    // The dialog runs an event loop of its own, in which rows could go on arriving, so the pace
    // has to be held before the row count is read and the question is built.
    pace.SetPaused(true);
    const bool inProgress = form.RunInProgress();
    // During a run the question comes from the run's own set and epochs, not from the set in use
    // or the box, which may differ from them by now. Without a run, the step will start one from
    // exactly those.
    const PatternSeq& patterns = inProgress ? form.RunContext().patterns : form.TrainingSet.Inputs();
    const DoubleSeq& targets = inProgress ? form.RunContext().targets : form.TrainingSet.Targets();
    const auto epochs = static_cast<std::uint32_t>(
        inProgress ? form.RunEpochs() : lab::EpochCount(form.Edit1->text().toStdString()));
    const auto next = prediction::NextPatternRow(inProgress, form.RowsShown(), patterns.size(), epochs);
    // With no next pattern row there is nothing to predict, and the step goes on unasked.
    if (!next) return true;
    const QString question = CaptionText({prediction::StepQuestion(*next, targets[next->pattern])});
    const std::optional<double> predicted = PredictionDialog::AskOutput(dock_, question, classroom_);
    if (!predicted) {
        // A cancelled step leaves the run as it was: still paused if it was paused before, going
        // on otherwise.
        pace.SetPaused(wasPaused);
        return false;
    }
    // The row stored is the count of rows shown before the step. With 7 rows shown it is 7, and
    // the answer is there once the count reaches 8. A step that starts a run stores 0, because the
    // new run counts from its own first row.
    step_ = PendingStep{inProgress ? form.RowsShown() : 0, !inProgress, *predicted, question};
    return true;
}

// A rate that is no number asks nothing: the click says what is wrong with it.
bool PredictionPanel::AskBeforeRun() {
    const std::optional<double> rate = prediction::ReadPredictedNumber(parts_.form.Edit2->text().toStdString());
    if (!rate) return true;
    const QString question = CaptionText({prediction::RunQuestion(*rate)});
    const auto predicted = PredictionDialog::AskRun(dock_, question, classroom_);
    if (!predicted) return false;
    run_ = PendingRun{*predicted, question};
    return true;
}

bool PredictionPanel::AskBeforeTest() {
    const QString question = CaptionText({prediction::TestQuestion()});
    const std::optional<double> predicted = PredictionDialog::AskOutput(dock_, question, classroom_);
    if (!predicted) return false;
    test_ = PendingTest{*predicted, question};
    return true;
}

void PredictionPanel::SetClassroom(bool on) {
    // Kept as well as applied, because each dialog is built anew and takes the type size from this
    // flag.
    classroom_ = on;
    SetClassroomType(*dock_->widget(), on);
}

// A new run leaves a step asked about in the run before it unanswered, unless the step starts it.
void PredictionPanel::OnRunStarted() {
    // The exchange clears startsRun, so a step survives the start of its own run once and from
    // then on waits for its row; a further start finds the flag false and drops the step.
    if (step_ && !std::exchange(step_->startsRun, false)) step_.reset();
}

void PredictionPanel::OnRunEnded() {
    step_.reset();  // a run that ended early never showed the row
    if (!run_) return;
    // The prediction is taken out before anything can return early, so a run that cannot be
    // analysed does not leave it behind for the next run.
    const PendingRun run = *std::exchange(run_, std::nullopt);
    const TForm1& form = parts_.form;
    const auto& context = form.RunContext();
    analysis::RateFigures figures;
    try {
        // Uses the set and rate the run was trained with, since the boxes may have been edited
        // while it ran.
        figures = analysis::AnalyseRate(context.patterns, context.targets, context.rate);
    } catch (const std::invalid_argument&) {
        return;  // a set the analysis cannot take has no verdict
    }
    const prediction::Checked verdict = prediction::CheckRunVerdict(run.prediction.guess, figures);
    tally_.Count(verdict.right);
    // The verdict and the TSS guess are counted separately, so one run can add two results to the
    // tally, yet both are logged under one question.
    prediction::Checked shown = verdict;
    const learning::TssHistory& history = form.LearningCurve1->History();
    // A guess of the TSS is judged only if one was typed and the curve has at least one value to
    // compare it with.
    if (run.prediction.tss && history.Count() > 0) {
        const prediction::Checked tss = prediction::CheckTssGuess(*run.prediction.tss, history.Last());
        tally_.Count(tss.right);
        shown.captions.push_back({" ", {}, false});
        shown.captions.insert(shown.captions.end(), tss.captions.begin(), tss.captions.end());
    }
    Show(run.question, shown);
}

void PredictionPanel::OnRowDelivered() {
    // While startsRun is still set, the step's run has not been announced, so a row arriving now
    // is not the one asked about.
    if (!step_ || step_->startsRun) return;
    const PendingStep step = *step_;
    const TForm1& form = parts_.form;
    // The row asked about is not shown yet, so the prediction stays open.
    if (form.RowsShown() <= step.row) return;
    step_.reset();
    const trace::TraceRow row = platform::ReadTraceRow(form.RunGrid->Model()->Cells(), form.NewestRow());
    // The newest row is the one asked about only if exactly one row was added. After a step stored
    // at 7, a count of 8 is judged, but at 9 the newest row is a later one and the prediction is
    // dropped uncounted. A row of another kind than Pattern is dropped too.
    if (form.RowsShown() != step.row + 1 || row.kind != trace::TraceRow::Kind::Pattern) return;
    const prediction::Checked checked = prediction::CheckStep(step.predicted, row.values[record_field::kOutput]);
    tally_.Count(checked.right);
    Show(step.question, checked);
    ExplainStepPanel& explanation = parts_.explanation;
    if (!explanation.Followed().ExplanationFollowsRun()) explanation.FollowRunAction()->trigger();
    explanation.Dock()->show();
}

void PredictionPanel::OnTestDone() {
    if (!test_) return;
    const PendingTest test = *std::exchange(test_, std::nullopt);
    TForm1& form = parts_.form;
    const patterns::Pixels pixels = form.PadPixels();
    // The output is computed again from the pad's pixels and the trained weights, so both must
    // still be as they were when the test answered.
    const double answered = form.ComputeOutput(DoubleSeq(pixels.begin(), pixels.end()), form.TrainedWeights);
    const prediction::Checked checked = prediction::CheckTest(test.predicted, answered);
    tally_.Count(checked.right);
    Show(test.question, checked);
}

void PredictionPanel::Forget() {
    step_.reset();
    run_.reset();
    test_.reset();
}

// Callers count the result in the tally first, so that the label set here already includes it.
void PredictionPanel::Show(const QString& question, const prediction::Checked& checked) {
    log_->appendPlainText(question + QLatin1Char('\n') + CaptionText(checked.captions) + QLatin1Char('\n'));
    tallyLabel_->setText(CaptionText({tally_.Text()}));
}
