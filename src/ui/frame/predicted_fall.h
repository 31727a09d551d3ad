#pragma once

#include <functional>
#include <optional>

#include "core/analysis/rate_analysis.h"
#include "core/learning/tss_fall.h"

// The fall of the TSS the exact analysis predicts for a run: the contraction per epoch and the
// TSS the run settles at, which the learning curve draws as its dashed line. The rate view
// analyses the set and the rate in the boxes on a thread of its own; a run takes its fall from
// those figures as soon as they are of its own set and rate. Only a run whose figures the rate view will not deliver (its set
// was never asked about, or a newer problem superseded it) is analysed here.
class PredictedFall {
public:
    // What the analysis of a run depends on.
    struct Problem {
        PatternSeq patterns;
        DoubleSeq targets;
        double rate = 0.0;
        bool operator==(const Problem&) const = default;
    };
    using Show = std::function<void(std::optional<learning::TssFall> fall)>;

    explicit PredictedFall(Show show);

    // The rate view was asked to analyse problem: the figures it reports next are of it.
    void Requested(Problem problem);
    // A run of problem starts. ready: the rate view shows the figures of the problem asked last,
    // or none when the analysis could not take it.
    void RunStarted(Problem run, bool ready, const std::optional<analysis::RateFigures>& figures);
    // The rate view shows new figures.
    void FiguresShown(const analysis::RateFigures& figures);

private:
    void ShowAnalysisOf(const Problem& run);

    Show show_;
    std::optional<Problem> requested_;
    // The run whose fall waits for the rate view's figures.
    std::optional<Problem> awaited_;
};
