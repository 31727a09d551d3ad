#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/analysis/rate_analysis.h"
#include "core/lab/caption.h"
#include "core/lab/rate_outcome.h"

// "Predict first": the question asked before a step, a run or the recognition test, how the
// answer typed is checked against what the unit then does, and what is said of it. Nothing is
// kept beyond the program's session and nothing names the person who answers.
namespace lab::prediction {

// How near a prediction must come to count as right; a lesson may set other values.
struct Tolerance {
    // An output within this of the unit's: half the step of 10 between the built-in targets.
    double output = 5.0;
    // A TSS guess within this fraction of the TSS the run ended with.
    double relativeTss = 0.1;
};

// A row the next step shows, as the grid numbers it (epochs and patterns from 0).
struct NextRow {
    std::uint64_t epoch = 0;
    std::size_t pattern = 0;
};

// The pattern row a step shows next: with no run in progress a step starts one at its first
// row, else it shows the row after the rows shown, each epoch being its patterns and then its
// "TSS Value" row. None when that row is a "TSS Value" row or lies past the run's epochs.
std::optional<NextRow> NextPatternRow(bool runInProgress, std::uint64_t rowsShown, std::size_t patterns,
                                      std::uint32_t epochs);

// The questions.
Caption StepQuestion(const NextRow& row, double target);
Caption RunQuestion(double rate);
Caption TestQuestion();

// What the student expects of a run: it settles, or it grows without bound.
enum class RunGuess { Settles, Grows };
struct RunPrediction {
    RunGuess guess = RunGuess::Settles;
    // The TSS the student expects the run to end with, if any.
    std::optional<double> tss;
};

// A typed number as the window's edit boxes read it; none for text that is no finite number.
std::optional<double> ReadPredictedNumber(std::string_view text);

// A prediction checked: whether it was right, and what is said of it.
struct Checked {
    bool right = false;
    std::vector<Caption> captions;
};

// The output of a step's row, or the recognition test's answer for the drawing.
Checked CheckStep(double predicted, double answered, const Tolerance& tolerance = {});
Checked CheckTest(double predicted, double answered, const Tolerance& tolerance = {});

// The run's verdict against its set's analysis at its rate: a rate that moves no weight
// (RateOutcome::StaysAtStart) leaves the TSS where it started, bounded, so "settles" is right
// for it and "grows" is not.
Checked CheckRunVerdict(RunGuess guess, const analysis::RateFigures& figures);
// The guess of the TSS against the TSS the run ended with, within Tolerance::relativeTss of it.
Checked CheckTssGuess(double guessed, double finalTss, const Tolerance& tolerance = {});

// "%1 of %2 predictions right".
Caption TallyText(int right, int made);

// The predictions made and those right while the program is open.
class Tally {
public:
    void Count(bool right) noexcept;
    int Made() const noexcept { return made_; }
    int Right() const noexcept { return right_; }
    Caption Text() const { return TallyText(right_, made_); }

private:
    int made_ = 0;
    int right_ = 0;
};

}  // namespace lab::prediction
