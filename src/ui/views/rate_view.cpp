/*
 * Shows what one learning rate means for a training set, as lines of text above a sweep plot. A
 * new problem is stored and counted as a generation, computed on a lane of the shared
 * computations, and comes back to Show, which fills the plot and the label. The three generation
 * counters tie this together: a computation starts only while the view is visible and the
 * requested generation has not been started, and a result of another generation is dropped. The
 * figures are kept after that, so a change of type size only writes the text again. Each change of
 * text also renews the accessible description.
 */
#include "ui/views/rate_view.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>
#include <stdexcept>
#include <utility>

#include "core/lab/rate_outcome.h"
#include "engine/sweep_runs.h"
#include "ui/common/number_qstring.h"
#include "ui/views/classroom_type.h"
#include "ui/views/rate_sweep_plot.h"

namespace {

// The outcome decides the ending of the sentence. The two cases that do not settle return first,
// so the logarithms below are taken only for a run that settles.
QString ContractionLine(const analysis::RateFigures& f, bool classroom) {
    const QString head =
        RateView::tr("At the rate in the box (%1) each epoch multiplies the distance to the limit by %2")
            .arg(ShownNumber(f.rate, classroom), ShownNumber(f.contraction, classroom));
    switch (lab::OutcomeAt(f)) {
    case lab::RateOutcome::StaysAtStart:
        return head + RateView::tr(": at rate 0 no weight moves, so this run neither settles nor diverges; its TSS "
                                   "stays at %1, where it starts.")
                          .arg(ShownNumber(f.startTss, classroom));
    case lab::RateOutcome::Diverges:
        return head + RateView::tr(": 1 or more, so this run does not settle; it diverges.");
    case lab::RateOutcome::Settles: break;
    }
    // With an exact fit the TSS goes with the square of the distance, hence the factor 2: a
    // contraction of 0.1 gives -2·log10(0.1) = 2 decades per epoch. In the other case below, the
    // same 0.1 gives 1 decade.
    if (f.exactFit) {
        return head + RateView::tr(": the TSS falls by about %1 decades per epoch (2·log10 of it).")
                          .arg(ShownNumber(-2.0 * std::log10(f.contraction), classroom));
    }
    // The errors where the run settles are not zero: the TSS moves with the weights' distance.
    return head + RateView::tr(": the TSS settles at %1, its distance to it falling by about %2 decades per "
                               "epoch (log10 of it).")
                      .arg(ShownNumber(f.settledTss, classroom), ShownNumber(-std::log10(f.contraction), classroom));
}

// Diverges leaves the switch for the last return, so that every path returns a word. Without a
// default label the compiler can warn when an outcome is added and not handled here.
QString OutcomeWord(lab::RateOutcome outcome) {
    switch (outcome) {
    case lab::RateOutcome::Settles: return RateView::tr("converges");
    case lab::RateOutcome::StaysAtStart: return RateView::tr("stays where it starts");
    case lab::RateOutcome::Diverges: break;
    }
    return RateView::tr("diverges");
}

QString LimitLine(const analysis::RateFigures& f, bool classroom) {
    const QString head = RateView::tr("Limit: %1 of the %2 patterns are independent; a converging run heads for the "
                                      "least-squares weights X⁺t (see Limit in the weight map)")
                             .arg(f.rank)
                             .arg(f.patterns);
    if (f.exactFit) return head + RateView::tr(", which meet every target: TSS 0.");
    return head + RateView::tr(", TSS %1: the targets cannot all be met, so a run at a fixed rate ends circling "
                               "near them instead of settling.")
                      .arg(ShownNumber(f.limitTss, classroom));
}

}  // namespace

// Both children have this widget as parent, so Qt deletes them with it. The label gets its text
// before Describe runs, because without figures the description is read from the label.
RateView::RateView(platform::LatestComputations& computations, int lane, QWidget* parent)
    : QWidget(parent),
      computations_(&computations),
      lane_(lane),
      figuresLabel_(new QLabel(this)),
      plot_(new RateSweepPlot(this)) {
    setObjectName(QStringLiteral("RateView"));
    setAccessibleName(tr("Learning rate"));
    figuresLabel_->setObjectName(QStringLiteral("RateFigures"));
    figuresLabel_->setAccessibleName(tr("Learning rate figures"));
    figuresLabel_->setWordWrap(true);
    figuresLabel_->setTextFormat(Qt::PlainText);
    figuresLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Selectable by keyboard, so that the figures can be reached with Tab and read out.
    figuresLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    figuresLabel_->setFocusPolicy(Qt::TabFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(figuresLabel_);
    layout->addWidget(plot_, 1);
    figuresLabel_->setText(tr("The figures of the training set appear here."));
    plot_->SetNote(tr("The rate sweep appears here."));
    Describe();
}

RateView::~RateView() = default;

// Every call counts as a new generation, even with equal values. While the view is hidden only the
// counter moves, and showEvent starts the latest problem.
void RateView::SetProblem(PatternSeq patterns, DoubleSeq targets, double rate, std::int32_t epochs) {
    problem_ = Problem{std::move(patterns), std::move(targets), rate, epochs};
    ++requested_;
    StartIfStale();
}

void RateView::SetProblemKeepingRate(PatternSeq patterns, DoubleSeq targets, std::int32_t epochs) {
    // Without an earlier problem there is no rate to keep, and an unchanged set and epoch count
    // would only repeat the computation.
    if (!problem_ || (problem_->patterns == patterns && problem_->targets == targets && problem_->epochs == epochs)) {
        return;
    }
    // The rate is passed by value, so it is read before SetProblem replaces problem_.
    SetProblem(std::move(patterns), std::move(targets), problem_->rate, epochs);
}

// Qt has marked the widget visible by the time this event arrives, so the visibility test in
// StartIfStale passes.
void RateView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    StartIfStale();
}

// What a hidden view would compute nobody reads; it is computed again when the view is shown.
void RateView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Equal counters mean that nothing is being computed for this view, so there is nothing to
    // cancel.
    if (started_ == shown_ || !computations_) return;
    computations_->Cancel(lane_);
    // Taking started_ back makes the cancelled problem stale again: with requested 3, started 3
    // and shown 2 it becomes 2, which differs from 3, and the next showEvent starts generation 3
    // once more.
    started_ = shown_;
}

void RateView::StartIfStale() {
    if (!problem_ || !isVisible() || started_ == requested_ || !computations_) return;
    // Noted before the request, so that another show event for the same generation does not ask
    // twice.
    started_ = requested_;
    // The result may come back after the view is gone.
    computations_->Request(lane_, [view = QPointer(this), generation = requested_,
                                  problem = *problem_](std::stop_token stop) -> platform::LatestComputations::Apply {
        // Compute works on the copied problem and never touches the view. Only the inner function
        // does, after checking through the QPointer that the view still exists.
        return [view, result = Compute(stop, generation, problem)] {
            if (view) view->Show(result);
        };
    });
}

// Static, so that it can use nothing but its arguments. The generation travels with the result for
// Show to compare.
RateView::Result RateView::Compute(std::stop_token stop, std::uint64_t generation, const Problem& problem) {
    Result result;
    result.generation = generation;
    result.epochs = analysis::SweepEpochs(problem.epochs);
    // The figures come first: when AnalyseRate throws invalid_argument the sweep is skipped and
    // figures stays empty, which is how Show recognises a set without analysis.
    try {
        result.figures = analysis::AnalyseRate(problem.patterns, problem.targets, problem.rate);
        result.points = analysis::SweepRuns(problem.patterns, problem.targets, result.epochs, stop);
    } catch (const std::invalid_argument& error) {
        result.error = tr("No analysis for this training set: %1.").arg(QString::fromUtf8(error.what()));
    }
    return result;
}

void RateView::Show(const Result& result) {
    // A newer problem's result is on its way.
    if (result.generation != requested_) return;
    shown_ = result.generation;
    // Assigned even when empty, so that the figures of an earlier set do not remain beside the
    // error of this one.
    figures_ = result.figures;
    error_ = result.error;
    if (!figures_) {
        plot_->SetNote(result.error);
    } else {
        plot_->SetSweep(result.points, result.epochs,
                        {figures_->rate, figures_->fastestRate, figures_->criticalRate, figures_->startTss});
    }
    ShowFigures();
}

void RateView::ShowFigures() {
    if (!figures_) {
        // SetClassroom can come here before the first result. There is no error then either, and
        // the label keeps its opening text.
        if (!error_.isEmpty()) figuresLabel_->setText(error_);
        figuresLabel_->setToolTip(QString());
    } else {
        figuresLabel_->setText(FigureLines(*figures_, classroom_).join(QLatin1Char('\n')));
        figuresLabel_->setToolTip(classroom_ ? FigureLines(*figures_).join(QLatin1Char('\n')) : QString());
    }
    Describe();
}

void RateView::SetClassroom(bool on) {
    if (on == classroom_) return;
    classroom_ = on;
    // The plot grows its own type; from a larger parent it would grow twice.
    SetClassroomType(*figuresLabel_, on);
    plot_->SetClassroom(on);
    // The lines are written again from the figures already held; no new computation is needed.
    ShowFigures();
}

QString RateView::FiguresText() const {
    return figuresLabel_->text();
}

// Independent of any instance, so ShowFigures can call it twice: once for the label and once,
// unrounded, for the tool tip.
QStringList RateView::FigureLines(const analysis::RateFigures& f, bool classroom) {
    const auto shown = [classroom](double value) { return ShownNumber(value, classroom); };
    // At rank 0 one sentence stands in for the three lines about rates, so the result has four
    // lines instead of six. The bounds and the limit follow in both cases.
    const QStringList rates =
        f.rank == 0
            ? QStringList{tr("No pattern has a lit pixel: every rate leaves the weights at 0, so nothing can be "
                             "learnt; there is no critical or fastest rate.")}
            : QStringList{
                  tr("Critical rate %1: above it the weights grow without bound for this set in this order; below "
                     "it they settle.")
                      .arg(shown(f.criticalRate)),
                  ContractionLine(f, classroom),
                  tr("Fastest rate %1: each epoch there multiplies the distance to the limit by %2, the smallest "
                     "factor any rate reaches.")
                      .arg(shown(f.fastestRate), shown(f.fastestContraction)),
              };
    return rates + QStringList{
        tr("Per-pattern bound 2/max‖x‖² = %1: below it every single step shrinks the error of its own pattern; "
           "the critical rate can lie above it.")
            .arg(shown(f.perPatternBound)),
        tr("Batch bound 2/λmax(XᵀX) = %1: the limit for learning with the summed step of all patterns at "
           "once (batch learning).")
            .arg(shown(f.batchBound)),
        LimitLine(f, classroom),
    };
}

void RateView::Describe() {
    // Without figures, or without rates to name, the view's text says it all.
    if (!figures_ || figures_->rank == 0) {
        setAccessibleDescription(figuresLabel_->text());
        return;
    }
    const analysis::RateFigures& f = *figures_;
    // All nine texts go in with one arg call, which replaces the markers in a single pass, so that
    // an inserted text is not searched for markers again. The classroom setting plays no part, and
    // the description reads the same in both views.
    setAccessibleDescription(
        tr("Rate %1, contraction per epoch %2 (%3); critical rate %4; fastest rate %5 with "
           "contraction %6; per-pattern bound %7; batch bound %8; limit TSS %9.")
            .arg(NumberText(f.rate), NumberText(f.contraction), OutcomeWord(lab::OutcomeAt(f)),
                 NumberText(f.criticalRate), NumberText(f.fastestRate), NumberText(f.fastestContraction),
                 NumberText(f.perPatternBound), NumberText(f.batchBound), NumberText(f.limitTss)));
}
