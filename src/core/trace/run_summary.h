#pragma once

// The run summary: what a run was and what it gave, as a JSON document for a script, a
// spreadsheet or a report (docs/exporter.md, "Run summary"). Real numbers are strings holding the
// shortest text that reads back to the same double, since JSON numbers cannot hold the infinities
// and NaN of a diverged run. The document is laid out as the desktop has always written it: keys
// in sorted order, four spaces an indent level, every array element on a line of its own.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/rate_analysis.h"
#include "core/patterns/pattern_set.h"

namespace trace {

// How a run came to its end.
enum class RunEnd {
    Limit,        // every epoch asked for was run
    ZeroTss,      // an epoch learnt every pattern exactly
    Diverged,     // the numbers left the range of a double
    Stopped,      // the user stopped it
    Interrupted,  // a new run was started during it
};

struct RunSummary {
    patterns::PatternSet patterns;
    double rate = 0.0;
    // The epoch count as the engine reads it ("반복횟수", unsigned).
    std::uint32_t epochCount = 0;
    std::uint64_t epochsRun = 0;
    RunEnd end = RunEnd::Limit;
    // The exact TSS of the last finished epoch; none when no epoch finished.
    std::optional<double> finalTss;
    std::vector<double> weights;
    // The exact analysis of the rate for the set, when it was made.
    std::optional<analysis::RateFigures> analysis;
};

// "limit", "zero TSS", "diverged", "stopped", "interrupted".
std::string_view RunEndText(RunEnd end);

// How a run that was not stopped nor interrupted ended, from its last epoch's TSS (none when no
// epoch finished) and its weights: a number that left the range of a double stays out of it.
RunEnd EndOfFinishedRun(std::optional<double> finalTss, const std::vector<double>& weights);

// The summary as an indented JSON document, version being the program's.
std::string RunSummaryJson(const RunSummary& summary, std::string_view version);

}  // namespace trace
