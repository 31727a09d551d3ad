#include "ui/frame/run_figures.h"

#include <stdexcept>
#include <utility>

#include "platform/qt/latest_computations.h"

namespace {

using Apply = platform::LatestComputations::Apply;

std::optional<analysis::RateFigures> Analyse(const RunFigures::Problem& problem) {
    try {
        return analysis::AnalyseRate(problem.patterns, problem.targets, problem.rate);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

}  // namespace

RunFigures::RunFigures(platform::LatestComputations& computations, Lanes lanes, Ready setReady, Ready runReady)
    : computations_(computations), lanes_(lanes), setReady_(std::move(setReady)), runReady_(std::move(runReady)) {}

void RunFigures::SetInUse(const PatternSeq& patterns, const DoubleSeq& targets) {
    // What the set's figures are read for, its limit weights, does not depend on the rate.
    Problem set{patterns, targets, 0.0};
    if (set_ == set) return;
    set_ = set;
    setFigures_.reset();
    computations_.Request(lanes_.set, [this, set = std::move(set)](std::stop_token) -> Apply {
        return [this, figures = Analyse(set)] {
            setFigures_ = figures;
            setReady_(figures);
        };
    });
}

void RunFigures::RunStarted(Problem run) {
    if (run_ == run) {
        // Still on its way, or kept from the previous run.
        if (runFigures_) runReady_(*runFigures_);
        return;
    }
    run_ = run;
    runFigures_.reset();
    computations_.Request(lanes_.run, [this, run = std::move(run)](std::stop_token) -> Apply {
        return [this, figures = Analyse(run)] {
            runFigures_ = figures;
            runReady_(figures);
        };
    });
}

std::optional<double> RunFigures::CriticalRateOf(const PatternSeq& patterns, const DoubleSeq& targets) const {
    if (!set_ || !setFigures_ || set_->patterns != patterns || set_->targets != targets) return std::nullopt;
    return setFigures_->criticalRate;
}

std::optional<analysis::RateFigures> RunFigures::OfLatestRun() const {
    if (runFigures_) return *runFigures_;
    return run_ ? Analyse(*run_) : std::nullopt;
}
