/*
 * Keeps the latest problem and its figures for two lanes, the set in use and the latest run, and
 * requests an analysis only when the problem differs from the one kept. Results arrive through the
 * function handed to the computations, which stores them and then calls the lane's callback.
 */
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

void RunFigures::Request(int lane, Problem problem, Analysed& analysed, const Ready& ready) {
    // Noting the problem before its figures exist lets a repeated request be recognised while the
    // first is still under way.
    analysed = {problem, std::nullopt};
    // The work owns its copy of the problem but refers to this object's members for the result, so
    // this object must still exist when the result is applied.
    computations_.Request(lane, [&analysed, &ready, problem = std::move(problem)](std::stop_token) -> Apply {
        return [&analysed, &ready, figures = Analyse(problem)] {
            analysed.figures = figures;
            ready(figures);
        };
    });
}

void RunFigures::SetInUse(const PatternSeq& patterns, const DoubleSeq& targets) {
    // What the set's figures are read for, its limit weights and critical rate, does not depend
    // on the rate.
    Problem set{patterns, targets, 0.0};
    if (set_.problem != set) Request(lanes_.set, std::move(set), set_, setReady_);
}

void RunFigures::RunStarted(Problem run) {
    if (run_.problem != run) {
        Request(lanes_.run, std::move(run), run_, runReady_);
    } else if (run_.figures) {
        // Kept from the previous run; otherwise still on its way.
        runReady_(*run_.figures);
    }
}

std::optional<double> RunFigures::CriticalRateOf(const PatternSeq& patterns, const DoubleSeq& targets) const {
    // The outer optional tells whether figures have come, the inner one whether the set could be
    // analysed; both are needed here.
    if (!set_.figures || !*set_.figures || set_.problem->patterns != patterns || set_.problem->targets != targets) {
        return std::nullopt;
    }
    return (*set_.figures)->criticalRate;
}

std::optional<analysis::RateFigures> RunFigures::OfLatestRun() const {
    if (run_.figures) return *run_.figures;
    return run_.problem ? Analyse(*run_.problem) : std::nullopt;
}
