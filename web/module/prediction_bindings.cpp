// Predict first in the page: the question before a step, a run or the recognition test, and
// each answer checked, from the core's lab::prediction as the window has them.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <optional>
#include <string>

#include "core/analysis/rate_analysis.h"
#include "core/delta_rule.h"
#include "core/lab/prediction.h"
#include "core/patterns/pattern_set.h"
#include "core/record.h"
#include "core/text/text_conversion.h"
#include "web/module/caption_value.h"
#include "web/module/page_run.h"

namespace {

using emscripten::val;
namespace prediction = lab::prediction;

val CheckedValue(const prediction::Checked& checked) {
    val result = val::object();
    result.set("right", checked.right);
    result.set("captions", CaptionsValue(checked.captions));
    return result;
}

// The run's row a step shows next (0-based) with its question; null when it asks nothing. The
// epoch count as the run reads it, a negative count as its unsigned value.
val StepQuestion(bool running, double rowsShown, const patterns::PatternSet& set, double epochs) {
    const auto epochCount = static_cast<std::uint32_t>(static_cast<std::int64_t>(epochs));
    const auto next =
        prediction::NextPatternRow(running, static_cast<std::uint64_t>(rowsShown), set.Size(), epochCount);
    if (!next) return val::null();
    val result = val::object();
    result.set("row", running ? rowsShown : 0.0);
    result.set("question", CaptionValue(prediction::StepQuestion(*next, set.Targets()[next->pattern])));
    return result;
}

// The step's row against the prediction; null when the row is no pattern row.
val CheckStep(double predicted, const PageRun& run, double row) {
    const trace::TraceRow shown = run.Stepped().Row(static_cast<std::uint64_t>(row));
    if (shown.kind != trace::TraceRow::Kind::Pattern) return val::null();
    return CheckedValue(prediction::CheckStep(predicted, shown.values[record_field::kOutput]));
}

val CheckRun(const patterns::PatternSet& set, double rate, bool grows) {
    const analysis::RateFigures figures = analysis::AnalyseRate(set.Inputs(), set.Targets(), rate);
    const auto guess = grows ? prediction::RunGuess::Grows : prediction::RunGuess::Settles;
    return CheckedValue(prediction::CheckRunVerdict(guess, figures));
}

// Against the TSS of the run's last epoch; null for a run that ended before one.
val CheckTss(double guessed, const PageRun& run) {
    const std::optional<double> tss = run.Stepped().LastEpochTss();
    return tss ? CheckedValue(prediction::CheckTssGuess(guessed, *tss)) : val::null();
}

// The pad's captions with the trained weights, as the recognition test reads them.
val CheckTest(double predicted, const val& captions, const val& weights) {
    DoubleSeq inputs(static_cast<std::size_t>(kPixelCount), 0.0);
    const auto texts = emscripten::vecFromJSArray<std::string>(captions);
    for (std::size_t k = 0; k < inputs.size() && k < texts.size(); ++k) inputs[k] = numbers::ReadFloat(texts[k]).value;
    const double answered = delta_rule::UnitOutput(inputs, emscripten::vecFromJSArray<double>(weights));
    return CheckedValue(prediction::CheckTest(predicted, answered));
}

val ReadPrediction(const std::string& text) {
    const std::optional<double> number = prediction::ReadPredictedNumber(text);
    return number ? val(*number) : val::null();
}

val RunQuestion(double rate) {
    return CaptionValue(prediction::RunQuestion(rate));
}

val TestQuestion() {
    return CaptionValue(prediction::TestQuestion());
}

val TallyText(int right, int made) {
    return CaptionValue(prediction::TallyText(right, made));
}

}  // namespace

EMSCRIPTEN_BINDINGS(deltapad_prediction) {
    emscripten::function("predictionStepQuestion", &StepQuestion);
    emscripten::function("predictionCheckStep", &CheckStep);
    emscripten::function("predictionRunQuestion", &RunQuestion);
    emscripten::function("predictionCheckRun", &CheckRun);
    emscripten::function("predictionCheckTss", &CheckTss);
    emscripten::function("predictionTestQuestion", &TestQuestion);
    emscripten::function("predictionCheckTest", &CheckTest);
    emscripten::function("predictionRead", &ReadPrediction);
    emscripten::function("predictionTallyText", &TallyText);
}
