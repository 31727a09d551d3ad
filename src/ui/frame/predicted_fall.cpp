#include "ui/frame/predicted_fall.h"

#include <exception>
#include <utility>

PredictedFall::PredictedFall(Show show) : show_(std::move(show)) {}

void PredictedFall::Requested(Problem problem) {
    requested_ = std::move(problem);
    if (awaited_ && *awaited_ != *requested_) {
        ShowAnalysisOf(*awaited_);
        awaited_.reset();
    }
}

void PredictedFall::RunStarted(Problem run, bool ready, const std::optional<analysis::RateFigures>& figures) {
    awaited_.reset();
    if (run != requested_) {
        ShowAnalysisOf(run);
    } else if (ready) {
        show_(figures ? std::optional(figures->contraction) : std::nullopt);
    } else {
        // Until they come, no line: the one shown is the previous run's.
        show_(std::nullopt);
        awaited_ = std::move(run);
    }
}

void PredictedFall::FiguresShown(const analysis::RateFigures& figures) {
    if (!awaited_) return;
    awaited_.reset();
    show_(figures.contraction);
}

void PredictedFall::ShowAnalysisOf(const Problem& run) {
    std::optional<double> contraction;
    try {
        contraction = analysis::AnalyseRate(run.patterns, run.targets, run.rate).contraction;
    } catch (const std::exception&) {
        // A set the analysis cannot take has no predicted fall.
    }
    show_(contraction);
}
