#pragma once

// Explains one row of the trace: how a pattern row's output, error and weights follow from the
// weights before its step, or how a "TSS Value" row follows from its epoch's errors. Every
// number is written in the grid's number text, so that each can be found in the grid.

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/delta_rule.h"
#include "core/lab/caption.h"
#include "core/record.h"
#include "core/trace/trace_row.h"

namespace step_explanation {

using Weights = std::array<double, kRecordWeights>;

using trace::TraceRow;

// Reads any row number; rows outside the trace read as Empty.
using RowReader = std::function<TraceRow(int row)>;

// The run a row belongs to: its training set, its rate and where its rows begin in the grid.
struct RunContext {
    PatternSeq patterns;
    DoubleSeq targets;
    double rate = 0.0;
    // The run's first row in the grid; rows above it belong to another run.
    int firstRow = 1;
};

// Where the weights before a step come from.
enum class Before {
    RunStart,     // the run's first step: every run starts from zero weights
    PreviousRow,  // the previous pattern row of the same run
    Unknown,      // that row is not in the trace (the tail of an interrupted run)
};

struct LitPixel {
    std::size_t pixel;
    double input;
    double before;  // unknown when the step's Before is Unknown
    double change;  // (error x rate) x input
    double after;   // the row's own weight
};

struct PatternStep {
    double epoch = 0.0;
    double pattern = 0.0;
    // The pattern's index in the training set; empty when the row names no pattern of it.
    std::optional<std::size_t> index;
    DoubleSeq pixels;
    double target = 0.0;
    Before source = Before::Unknown;
    Weights before{};
    double output = 0.0;
    double error = 0.0;
    double rate = 0.0;
    double errorTimesRate = 0.0;
    double unlitChange = 0.0;  // (error x rate) x 0: NAN once error x rate has left the doubles
    std::vector<LitPixel> lit;
    Weights after{};
    // First unlit pixel whose weight before the step is INF or NAN: it spoils the sum.
    std::optional<std::size_t> spoilingPixel;
    // The row's numbers follow, bit for bit, from what is known before the step.
    bool reproduced = false;
};

struct TssStep {
    double shown = 0.0;
    std::optional<double> epoch;
    // The epoch's errors in pattern order; empty when its rows are not all in the trace.
    std::vector<double> errors;
    std::optional<double> exact;
    // The shown value is the top of the 32-bit range rather than the TSS cut to a whole number.
    bool saturated = false;
    bool reproduced = false;
};

using Explanation = std::variant<std::monostate, PatternStep, TssStep>;

// The explanation of the given row; monostate for rows that are neither pattern nor TSS rows.
Explanation Explain(const RowReader& rows, int row, const RunContext& run);

// The same from numbers at hand: a pattern row with the weights before it (ignored when
// Unknown), and a TSS row with its epoch's errors (empty when not known).
PatternStep ExplainPattern(const StudyDataRecord& values, Before source, const Weights& before,
                           const RunContext& run);
TssStep ExplainTss(double shown, std::optional<double> epoch, std::vector<double> errors);

// Plain writes weight 3 as "w3" (for screen readers and the clipboard), Html as w<sub>3</sub>
// and each number in a span that no line break splits.
enum class Notation { Plain, Html };

// How the values are written (the counters, epoch, pattern and the grid's whole-number TSS,
// always exactly): in the grid's number text, or rounded to a number of significant digits;
// in Html each rounded number then carries its exact text as its title, shown on hover.
struct NumberStyle {
    static constexpr int kExact = 0;
    int digits = kExact;
};

// The sentences of an explanation, with %1, %2, … where its numbers and formulas go, so that a
// front end can give them in its own language. The defaults are English.
struct Phrases {
    std::string patternNotInSet = TranslatablePhrase(
        "StepExplanation",
        "Epoch %1, pattern %2: this pattern is not in the run's training set.");
    std::string patternHeading = TranslatablePhrase("StepExplanation", "Epoch %1, pattern %2, target %3.");
    std::string litPixels = TranslatablePhrase("StepExplanation", "Lit pixels: %1 (%2 of %3).");
    std::string none = TranslatablePhrase("StepExplanation", "none");
    std::string beforeFromRunStart = TranslatablePhrase(
        "StepExplanation",
        "Weights before the step: all 0, as at the start of every run.");
    std::string beforeFromPreviousRow = TranslatablePhrase(
        "StepExplanation",
        "Weights before the step: those of the previous pattern row.");
    std::string beforeUnknown = TranslatablePhrase(
        "StepExplanation",
        "Weights before the step: not in this trace, the run's earlier rows are missing.");
    std::string output = TranslatablePhrase("StepExplanation", "Output: y = %1");
    std::string outputNoPixelLit = TranslatablePhrase("StepExplanation", "Output: y = %1, no pixel is lit.");
    std::string spoilingPixel = TranslatablePhrase("StepExplanation", "Unlit pixel %1 counts as well: %2, and %3.");
    std::string error = TranslatablePhrase("StepExplanation", "Error: %1");
    std::string litChange = TranslatablePhrase("StepExplanation", "Change of each lit pixel's weight: %1");
    std::string unlitStay = TranslatablePhrase("StepExplanation", "Unlit pixels: %1, their weights stay as they were.");
    std::string unlitBecomeNan = TranslatablePhrase(
        "StepExplanation",
        "Unlit pixels: %1, so their weights become NAN.");
    std::string weightsAfter = TranslatablePhrase("StepExplanation", "Weights after the step:");
    std::string patternNotReproduced = TranslatablePhrase(
        "StepExplanation",
        "These numbers do not follow from the training set and rate given for this run.");
    std::string tssHeading = TranslatablePhrase(
        "StepExplanation",
        "TSS Value: the sum of the squared errors of the epoch's patterns.");
    std::string tssHeadingOfEpoch = TranslatablePhrase(
        "StepExplanation",
        "TSS Value of epoch %1: the sum of the squared errors of the epoch's patterns.");
    std::string tssRowsMissing = TranslatablePhrase(
        "StepExplanation",
        "The epoch's pattern rows are not all in this trace, so its sum cannot be written out.");
    std::string tssShownCut = TranslatablePhrase(
        "StepExplanation",
        "The grid shows %1: the TSS reaches the window as a whole number, its fraction cut off, "
        "not rounded.");
    std::string tssShownNan = TranslatablePhrase(
        "StepExplanation",
        "The grid shows %1: a TSS of NAN has no whole number, so it shows the largest 32-bit "
        "whole number.");
    std::string tssShownSaturated = TranslatablePhrase(
        "StepExplanation",
        "The grid shows %1: the TSS reaches the window as a 32-bit whole number, and past that "
        "range it stays at the largest, 2147483647.");
    std::string tssNotReproduced = TranslatablePhrase(
        "StepExplanation",
        "This sum does not give the TSS the row shows.");
    // Calls visit on every phrase, so that a front end can replace each by its translation.
    template <typename Visit>
    void ForEach(Visit visit) {
        for (std::string* phrase :
             {&patternNotInSet, &patternHeading, &litPixels, &none, &beforeFromRunStart, &beforeFromPreviousRow,
              &beforeUnknown, &output, &outputNoPixelLit, &spoilingPixel, &error, &litChange, &unlitStay,
              &unlitBecomeNan, &weightsAfter, &patternNotReproduced, &tssHeading, &tssHeadingOfEpoch, &tssRowsMissing,
              &tssShownCut, &tssShownNan, &tssShownSaturated, &tssNotReproduced}) {
            visit(*phrase);
        }
    }
};

// The explanation line by line; none for monostate.
std::vector<std::string> Lines(const Explanation& explanation, Notation notation = Notation::Plain,
                               const Phrases& phrases = {}, NumberStyle numbers = {});
// The lines joined by "\n".
std::string PlainText(const Explanation& explanation);

}  // namespace step_explanation
