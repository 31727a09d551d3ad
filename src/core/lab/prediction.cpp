/*
 * Words the questions put before a step, a run or a test, and checks the predictions made against
 * what came out. NextPatternRow finds the row a step question is about, and ReadPredictedNumber
 * turns the typed answer into a finite number. The Check functions each return whether the guess
 * was right together with captions to be read in sequence. Numbers the user must compare are
 * written exactly, while gaps and critical rates are rounded for reading. Only Tally keeps state,
 * and its counts are what TallyText is worded for.
 */
#include "core/lab/prediction.h"

#include <cmath>
#include <string>

#include "core/lab/classroom_digits.h"
#include "core/text/number_text.h"
#include "core/text/text_conversion.h"

namespace lab::prediction {

namespace {

// Sentences of one answer follow one another with a space, untranslated.
const Caption kSpace{" ", {}, false};

std::string Exact(double value) {
    return numbers::FormatNumber(value);
}

// A gap or a rate as the status line's note rounds it for reading.
std::string Readable(double value) {
    return numbers::CompactNumber(value, kClassroomDigits);
}

Caption WithinOutput(bool right, double tolerance) {
    return right ? Caption{TranslatablePhrase("Lab", "Right (within %1)."), {Exact(tolerance)}}
                 : Caption{TranslatablePhrase("Lab", "Not right (more than %1 off)."), {Exact(tolerance)}};
}

// Step and test predictions share this check, so both are judged by the same absolute tolerance,
// its bound included.
Checked CheckOutput(Caption said, double predicted, double answered, double tolerance) {
    // A NaN on either side is never within the tolerance.
    const bool right = std::abs(answered - predicted) <= tolerance;
    return {right, {std::move(said), kSpace, WithinOutput(right, tolerance)}};
}

Caption Outcome(const analysis::RateFigures& figures) {
    const std::string critical = Readable(figures.criticalRate);
    switch (OutcomeAt(figures)) {
    case RateOutcome::StaysAtStart:
        return {TranslatablePhrase("Lab", "It moves no weight: the TSS stays where it started."), {}};
    case RateOutcome::Settles:
        // An infinite critical rate has no useful number to show, so it gets a sentence without
        // one.
        if (std::isinf(figures.criticalRate)) {
            return {TranslatablePhrase("Lab", "It settles: this set has no critical rate."), {}};
        }
        return {TranslatablePhrase("Lab", "It settles: this set's critical rate is %1."), {critical}};
    // Leaving the switch here puts the last sentence after it, so the function returns a caption
    // on every path.
    case RateOutcome::Diverges: break;
    }
    return {TranslatablePhrase("Lab", "It grows without bound: this set's critical rate is %1."), {critical}};
}

}  // namespace

// Rows are counted from 0 over the whole run, each epoch being its patterns followed by one TSS
// row. With 10 patterns an epoch has 11 rows: after 25 rows shown, the next is epoch 2, pattern 3.
std::optional<NextRow> NextPatternRow(bool runInProgress, std::uint64_t rowsShown, std::size_t patterns,
                                      std::uint32_t epochs) {
    if (patterns == 0) return std::nullopt;
    // With no run going on, the next row is the first of a new run, whatever was shown before.
    const std::uint64_t next = runInProgress ? rowsShown : 0;
    const std::uint64_t rowsPerEpoch = patterns + 1;
    const NextRow row{next / rowsPerEpoch, static_cast<std::size_t>(next % rowsPerEpoch)};
    // An index equal to patterns is the TSS row, which has no answer to predict: with 10 patterns,
    // that is the case after 10 rows. A row past the last epoch does not exist.
    if (row.pattern == patterns || row.epoch >= epochs) return std::nullopt;
    return row;
}

Caption StepQuestion(const NextRow& row, double target) {
    return {TranslatablePhrase("Lab", "What will the unit answer for epoch %1, pattern %2 (target %3)?"),
            {std::to_string(row.epoch), std::to_string(row.pattern), Exact(target)}};
}

Caption RunQuestion(double rate) {
    return {TranslatablePhrase("Lab", "Will the rate %1 settle or grow without bound?"), {Exact(rate)}};
}

Caption TestQuestion() {
    return {TranslatablePhrase("Lab", "What will the unit answer for your drawing?"), {}};
}

std::optional<double> ReadPredictedNumber(std::string_view text) {
    const numbers::FloatReading reading = numbers::ReadFloat(text);
    // Text that reads without a fault may still give an infinity or a NaN; those are refused too,
    // so a guess from here is always finite.
    if (reading.fault != numbers::FloatReading::Fault::None || !std::isfinite(reading.value)) return std::nullopt;
    return reading.value;
}

Checked CheckStep(double predicted, double answered, const Tolerance& tolerance) {
    return CheckOutput({TranslatablePhrase("Lab", "You predicted %1; the unit answered %2 (error %3)."),
                        {Exact(predicted), Exact(answered), Readable(std::abs(answered - predicted))}},
                       predicted, answered, tolerance.output);
}

Checked CheckTest(double predicted, double answered, const Tolerance& tolerance) {
    return CheckOutput({TranslatablePhrase("Lab", "You predicted %1 for your drawing; the unit answered %2 (gap %3)."),
                        {Exact(predicted), Exact(answered), Readable(std::abs(answered - predicted))}},
                       predicted, answered, tolerance.output);
}

Checked CheckRunVerdict(RunGuess guess, const analysis::RateFigures& figures) {
    // Only growth counts against a guess that the rate settles, so a rate that moves no weight
    // makes that guess right.
    const bool grows = OutcomeAt(figures) == RateOutcome::Diverges;
    const bool right = (guess == RunGuess::Grows) == grows;
    const Caption predicted =
        guess == RunGuess::Grows
            ? Caption{TranslatablePhrase("Lab", "You predicted that the rate %1 grows without bound."),
                      {Exact(figures.rate)}}
            : Caption{TranslatablePhrase("Lab", "You predicted that the rate %1 settles."), {Exact(figures.rate)}};
    const Caption verdict = right ? Caption{TranslatablePhrase("Lab", "Right."), {}}
                                  : Caption{TranslatablePhrase("Lab", "Not right."), {}};
    // The outcome stands between the prediction and the verdict, so the reason is read before
    // right or wrong.
    return {right, {predicted, kSpace, Outcome(figures), kSpace, verdict}};
}

// The tolerance is a share of the final TSS, not a fixed distance: with a share of 0.1 and a final
// TSS of 2, guesses up to 0.2 away are right. A final TSS of 0 leaves no room, and only a guess of
// 0 matches.
Checked CheckTssGuess(double guessed, double finalTss, const Tolerance& tolerance) {
    // A run whose TSS left the range of a double matches no guess.
    const bool right =
        std::isfinite(finalTss) && std::abs(finalTss - guessed) <= tolerance.relativeTss * std::abs(finalTss);
    // The share is written as a percentage, 0.1 as 10; the percent sign is in the phrase itself.
    const std::string percent = Exact(tolerance.relativeTss * 100.0);
    const Caption within = right ? Caption{TranslatablePhrase("Lab", "Right (within %1%)."), {percent}}
                                 : Caption{TranslatablePhrase("Lab", "Not right (more than %1% off)."), {percent}};
    return {right,
            {{TranslatablePhrase("Lab", "You guessed the TSS %1; the run ended with %2."),
              {Exact(guessed), Exact(finalTss)}},
             kSpace,
             within}};
}

// Every prediction raises made_, but only a right one raises right_, so right_ never exceeds made_
// through this call.
void Tally::Count(bool right) noexcept {
    ++made_;
    if (right) ++right_;
}

Caption TallyText(int right, int made) {
    return {TranslatablePhrase("Lab", "%1 of %2 predictions right"), {std::to_string(right), std::to_string(made)}};
}

}  // namespace lab::prediction
