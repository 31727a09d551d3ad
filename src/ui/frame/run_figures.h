#pragma once

#include <functional>
#include <optional>

#include "core/analysis/rate_analysis.h"

namespace platform {
class LatestComputations;
}

// The exact figures the window needs besides the Learning rate panel: the limit weights of the
// set in use, for the weight map, and the figures of each run's own set and rate, for its
// predicted fall and the note when it is above the critical rate. They are computed in lanes of
// the window's computations, so nothing waits for them, and each set and each run's problem
// only once in a row.
class RunFigures {
public:
    // What the analysis of a run depends on.
    struct Problem {
        PatternSeq patterns;
        DoubleSeq targets;
        double rate = 0.0;
        bool operator==(const Problem&) const = default;
    };
    struct Lanes {
        int set = 0;
        int run = 0;
    };
    // Called with the figures once they are ready; none for a set the analysis cannot take.
    using Ready = std::function<void(const std::optional<analysis::RateFigures>& figures)>;

    RunFigures(platform::LatestComputations& computations, Lanes lanes, Ready setReady, Ready runReady);

    // The set in use changed (or may have): its figures follow unless they are those of the last
    // set asked about.
    void SetInUse(const PatternSeq& patterns, const DoubleSeq& targets);
    // A run starts: its figures follow, at once when they are those of the previous run.
    void RunStarted(Problem run);

    // The figures of the latest run: computed here, and on this thread when they are not yet
    // ready (a save right as the run starts); none for a set the analysis cannot take.
    std::optional<analysis::RateFigures> OfLatestRun() const;
    // The critical rate of a set, once its figures are here: it does not depend on the rate, so
    // a run of the set in use can be judged as it starts.
    std::optional<double> CriticalRateOf(const PatternSeq& patterns, const DoubleSeq& targets) const;

private:
    // The problem asked about last in a lane, and its figures once they came.
    struct Analysed {
        std::optional<Problem> problem;
        std::optional<std::optional<analysis::RateFigures>> figures;
    };

    void Request(int lane, Problem problem, Analysed& analysed, const Ready& ready);

    platform::LatestComputations& computations_;
    Lanes lanes_;
    Ready setReady_;
    Ready runReady_;
    Analysed set_;
    Analysed run_;
};
