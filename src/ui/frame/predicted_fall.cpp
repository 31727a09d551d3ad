/*
 * Hands show_ the predicted fall for the run that started, or nullopt where there is none. A run
 * of the latest requested problem uses the figures computed for it, at once or later through
 * FiguresShown; another run is analysed here, within the call.
 */
#include "ui/frame/predicted_fall.h"

#include <exception>
#include <utility>

namespace {

learning::TssFall FallOf(const analysis::RateFigures& figures) {
    return {figures.contraction, figures.settledTss};
}

}  // namespace

PredictedFall::PredictedFall(Show show) : show_(std::move(show)) {}

void PredictedFall::Requested(Problem problem) {
    requested_ = std::move(problem);
    // While set, awaited_ equals requested_. A new problem breaks that, so the waiting run is
    // analysed now instead of taking the new problem's figures.
    if (awaited_ && *awaited_ != *requested_) {
        ShowAnalysisOf(*awaited_);
        awaited_.reset();
    }
}

void PredictedFall::RunStarted(Problem run, bool ready, const std::optional<analysis::RateFigures>& figures) {
    awaited_.reset();
    // An empty requested_ also compares unequal.
    if (run != requested_) {
        ShowAnalysisOf(run);
    } else if (ready) {
        show_(figures ? std::optional(FallOf(*figures)) : std::nullopt);
    } else {
        // Until they come, no line: the one shown is the previous run's.
        show_(std::nullopt);
        awaited_ = std::move(run);
    }
}

void PredictedFall::FiguresShown(const analysis::RateFigures& figures) {
    if (!awaited_) return;
    awaited_.reset();
    show_(FallOf(figures));
}

void PredictedFall::ShowAnalysisOf(const Problem& run) {
    std::optional<learning::TssFall> fall;
    try {
        fall = FallOf(analysis::AnalyseRate(run.patterns, run.targets, run.rate));
    } catch (const std::exception&) {
        // A set the analysis cannot take has no predicted fall.
    }
    show_(fall);
}
