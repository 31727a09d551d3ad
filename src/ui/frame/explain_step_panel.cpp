/*
 * Keeps the step explanation, the unit's diagram, the weight map and the learning curve on the
 * same trace row. That row is either the run's newest or one selected in the grid; followed_ holds
 * which, and a run's start, a selection and the follow action change it. ExplainRow fills the
 * explanation first, and the other views then read the result back from view_, so this order must
 * stay.
 */
#include "ui/frame/explain_step_panel.h"

#include <QAction>
#include <QDockWidget>
#include <QMainWindow>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <variant>

#include "core/lab/neuron_diagram.h"
#include "core/record.h"
#include "platform/grid_trace_row.h"
#include "ui/common/shortcut_action.h"
#include "ui/frame/tform1.h"
#include "ui/frame/trace_step_keys.h"
#include "ui/views/explain_step_view.h"
#include "ui/views/learning_curve.h"
#include "ui/views/neuron_view.h"
#include "ui/views/weight_map.h"

namespace {

// The learning curve's index of a trace row's epoch, none for a number that names no epoch.
std::optional<std::uint64_t> EpochIndex(double epoch) {
    constexpr double kEpochLimit = 18446744073709551616.0;  // 2^64
    // Written as a negated range so that NaN, which fails both comparisons, is turned away too.
    // The limit itself is excluded because 2^64 does not fit the result type. So 3.0 gives 3,
    // while 2.5, -1 and 2^64 give none.
    if (!(epoch >= 0.0 && epoch < kEpochLimit) || epoch != std::floor(epoch)) return std::nullopt;
    return static_cast<std::uint64_t>(epoch);
}

// The explanation above the button that returns it, and the views that follow it, to the run.
QWidget* WithFollowButton(QWidget* explanation, QAction* followRun) {
    // Made without a parent: the dock takes ownership in setWidget, and the layout makes the
    // explanation a child of this panel.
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

ExplainStepPanel::ExplainStepPanel(QMainWindow& window, TForm1& form)
    : QObject(&window),
      form_(form),
      view_(new ExplainStepView),
      followRun_(MakeShortcutAction(
          &window, tr("Follow the &run"), QKeySequence(Qt::CTRL | Qt::Key_R),
          tr("Show the run's newest step again in place of the selected row (Escape in the grid)"))),
      dock_(new QDockWidget(tr("Explain step"), &window)),
      neuron_(new NeuronView),
      neuronDock_(new QDockWidget(tr("The unit"), &window)) {
    // Nothing is selected yet, so there is nothing to return from; ShowExplainedStepInViews
    // switches the action from here on.
    followRun_->setEnabled(false);
    connect(followRun_, &QAction::triggered, this, [this] { FollowRun(); });

    dock_->setObjectName(QStringLiteral("ExplainStepDock"));
    dock_->setWidget(WithFollowButton(view_, followRun_));
    connect(form_.RunGrid, &platform::StringGrid::CurrentCellChanged, this,
            [this](int, int row) { OnCellSelected(row); });
    // Also sent when a tabbed dock goes behind another or comes to the front, so a covered panel
    // counts as hidden.
    connect(dock_, &QDockWidget::visibilityChanged, this, &ExplainStepPanel::OnShownChanged);
    neuronDock_->setObjectName(QStringLiteral("NeuronDock"));
    neuronDock_->setWidget(neuron_);
    connect(neuronDock_, &QDockWidget::visibilityChanged, this, &ExplainStepPanel::OnShownChanged);
    InstallStepKeys();
}

void ExplainStepPanel::RunStarted() {
    // The explanation and the diagram keep their old content until the next row is explained; the
    // map and the curve are updated at once.
    followed_.RunStarted();
    ShowExplainedStepInViews();
}

void ExplainStepPanel::RunCleared() {
    // Clearing resets the choice of row just as a new run does, but the text and the diagram are
    // emptied as well.
    followed_.RunStarted();
    view_->ShowNothing();
    neuron_->ShowNothing();
    ShowExplainedStepInViews();
}

void ExplainStepPanel::NewestRowShown() {
    // A selected row is left alone while the run goes on. With both docks hidden no row is read,
    // and OnShownChanged catches up later.
    if (followed_.ExplanationFollowsRun() && Shown()) ExplainRow(form_.NewestRow(), false);
}

bool ExplainStepPanel::Shown() const {
    return dock_->isVisible() || neuronDock_->isVisible();
}

// The user's own moves, a selection or the return to the run, pass announce as true; updates that
// come from the run or from a dock being shown pass false.
void ExplainStepPanel::ExplainRow(int row, bool announce) {
    const platform::GridCells& cells = form_.RunGrid->Model()->Cells();
    view_->ShowRow([&cells](int r) { return platform::ReadTraceRow(cells, r); }, row, form_.RunContext(),
                   announce ? ExplainStepView::Announce::Yes : ExplainStepView::Announce::No);
    DrawExplainedStep();
    ShowExplainedStepInViews();
}

void ExplainStepPanel::DrawExplainedStep() {
    const platform::GridCells& cells = form_.RunGrid->Model()->Cells();
    const std::optional<step_explanation::PatternStep> step =
        lab::neuron_diagram::StepToDraw(view_->Shown(), [&cells](int r) { return platform::ReadTraceRow(cells, r); },
                                        view_->ShownRow(), form_.RunContext());
    // Without a step to draw the diagram is emptied, so it does not keep an earlier row's step
    // beside the new explanation.
    if (step) {
        neuron_->ShowStep(*step, view_->PlainText(*step));
    } else {
        neuron_->ShowNothing();
    }
}

void ExplainStepPanel::OnCellSelected(int row) {
    // Recorded even while both docks are hidden, so that a dock opened later explains the row
    // selected meanwhile.
    followed_.RowSelected();
    if (Shown()) {
        ExplainRow(row, true);
    } else {
        ShowExplainedStepInViews();
    }
}

void ExplainStepPanel::OnShownChanged() {
    if (Shown()) {
        ExplainRow(followed_.ExplainedRow(form_.NewestRow(), form_.RunGrid->Row()), false);
    } else {
        ShowExplainedStepInViews();
    }
}

// While a step is explained, the grid's Page keys move by epochs and Escape follows the run;
// otherwise the grid pages as it always does.
void ExplainStepPanel::InstallStepKeys() {
    // The limits are passed as functions because the pattern count, the first row and the newest
    // row can differ from run to run.
    new TraceStepKeys(*form_.RunGrid,
                      {.rowsPerEpoch =
                           [this] {
                               // An epoch takes one row for each pattern and one for its end, so
                               // 10 patterns give 11 rows. The result is 0 while no explanation is
                               // visible or there are no patterns.
                               const std::size_t patterns = form_.RunContext().patterns.size();
                               return Shown() && patterns > 0 ? static_cast<int>(patterns + 1) : 0;
                           },
                       .firstRow = [this] { return form_.RunContext().firstRow; },
                       .lastRow = [this] { return std::min(form_.NewestRow(), form_.RunGrid->RowCount() - 1); },
                       .followRun = [this] { return Shown() && FollowRun(); }});
}

void ExplainStepPanel::ShowExplainedStepInViews() {
    // With both docks hidden the views go back to the run, although followed_ still remembers the
    // selection.
    const bool selected = !followed_.ExplanationFollowsRun() && Shown();
    followRun_->setEnabled(selected);
    WeightMap& map = *form_.WeightMap1;
    std::optional<double> epoch;
    if (selected) {
        const int row = view_->ShownRow();
        const step_explanation::Explanation& shown = view_->Shown();
        if (const auto* step = std::get_if<step_explanation::PatternStep>(&shown)) {
            map.ShowStep(row, *step);
            epoch = step->epoch;
        } else if (const auto* tss = std::get_if<step_explanation::TssStep>(&shown); tss && tss->epoch) {
            // The explanation found the epoch's last step in the row above.
            const step_explanation::TraceRow last = platform::ReadTraceRow(form_.RunGrid->Model()->Cells(), row - 1);
            // The fields before the first weight are skipped. The span points into last, which
            // ends with this block, so it is valid during this call and not after it.
            map.ShowEpochEnd(row, *tss->epoch, std::span<const double>(last.values).subspan(record_field::kFirstWeight));
            epoch = tss->epoch;
        }
    }
    // Still empty when no row is selected, or when the row is neither a pattern step nor an
    // epoch's end with a known epoch.
    if (!epoch) map.FollowRun();
    // An epoch that is not a whole number clears the mark here, while the map still shows the
    // step.
    form_.LearningCurve1->SetMarkedEpoch(epoch ? EpochIndex(*epoch) : std::nullopt);
}

// Returns the explanation and the views from a selected row to the run; false when they
// followed it already.
bool ExplainStepPanel::FollowRun() {
    // The state must change before the views are updated, because ShowExplainedStepInViews reads
    // it to decide whether a row is still selected.
    if (!followed_.FollowRun()) return false;
    if (Shown()) {
        ExplainRow(form_.NewestRow(), true);
    } else {
        ShowExplainedStepInViews();
    }
    return true;
}
