// The Learning rate panel's numbers: the exact analysis of a training set at a rate, and the
// rate sweep one run per call, so that the page computes its points between its own events.
// A PatternSet always holds 1 to 100 patterns of 25 pixels with a target each, so the analysis
// never refuses one.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/analysis/rate_analysis.h"
#include "core/analysis/rate_report.h"
#include "core/analysis/rate_sweep.h"
#include "core/lab/critical_rate_note.h"
#include "core/lab/rate_outcome.h"
#include "core/lab/rate_slider.h"
#include "core/learning/log_axis.h"
#include "core/learning/tss_history.h"
#include "core/patterns/pattern_set.h"
#include "web/module/caption_value.h"
#include "web/module/shown_number.h"

namespace {

using emscripten::val;

// How fast the TSS falls at a converging rate, in decades per epoch: twice the contraction's
// when the targets can all be met (the TSS is the squared distance to the limit), once its
// when the TSS settles above 0 (it moves with the distance).
double DecadesPerEpoch(const analysis::RateFigures& f) {
    const double decades = -std::log10(f.contraction);
    return f.exactFit ? 2.0 * decades : decades;
}

std::string OutcomeName(lab::RateOutcome outcome) {
    switch (outcome) {
    case lab::RateOutcome::Settles: return "settles";
    case lab::RateOutcome::StaysAtStart: return "staysAtStart";
    case lab::RateOutcome::Diverges: break;
    }
    return "diverges";
}

// The figures of the set at the rate: `text` holds each number as the panel writes it,
// `value` the numbers the plot places, and `report` the lines of deltapad-trace --analyse.
val RateFiguresOf(const patterns::PatternSet& set, double rate, int digits) {
    const analysis::RateFigures f = analysis::AnalyseRate(set.Inputs(), set.Targets(), rate);
    const auto shown = [digits](double value) { return ShownNumber(value, digits); };
    val text = val::object();
    text.set("patterns", shown(static_cast<double>(f.patterns)));
    text.set("rank", shown(static_cast<double>(f.rank)));
    text.set("criticalRate", shown(f.criticalRate));
    text.set("fastestRate", shown(f.fastestRate));
    text.set("fastestContraction", shown(f.fastestContraction));
    text.set("rate", shown(f.rate));
    text.set("contraction", shown(f.contraction));
    text.set("decadesPerEpoch", shown(DecadesPerEpoch(f)));
    text.set("perPatternBound", shown(f.perPatternBound));
    text.set("batchBound", shown(f.batchBound));
    text.set("limitTss", shown(f.limitTss));
    text.set("settledTss", shown(f.settledTss));
    text.set("startTss", shown(f.startTss));
    std::vector<std::string> weights;
    for (const double weight : f.limitWeights) weights.push_back(shown(weight));
    text.set("limitWeights", val::array(weights));

    val value = val::object();
    value.set("rate", f.rate);
    value.set("fastestRate", f.fastestRate);
    value.set("criticalRate", f.criticalRate);
    value.set("startTss", f.startTss);

    val result = val::object();
    result.set("text", text);
    result.set("value", value);
    // Without a lit pixel nothing moves: there is no critical or fastest rate to name.
    result.set("hasRates", f.rank != 0);
    result.set("outcome", OutcomeName(lab::OutcomeAt(f)));
    result.set("exactFit", f.exactFit);
    result.set("report", trace::RateReport(f));
    return result;
}

val SweepRates() { return val::array(analysis::SweepRates()); }

double SweepEpochs(std::int32_t epochCount) { return analysis::SweepEpochs(epochCount); }

// One point of the sweep: the last TSS of the run at the rate, bit for bit the engine's.
double SweepTss(const patterns::PatternSet& set, double rate, double epochs) {
    return analysis::TssOfRun(set.Inputs(), set.Targets(), rate, static_cast<std::uint32_t>(epochs));
}

// The TSS axis of the sweep for the points computed so far: whole decades around the TSS of
// the runs that settle, up to a little above the TSS before any learning when there is one.
val SweepTssAxis(const val& tssValues, const val& settles, double startTss) {
    const std::vector<double> tss = emscripten::vecFromJSArray<double>(tssValues);
    const std::vector<bool> settled = emscripten::vecFromJSArray<bool>(settles);
    learning::ValueRange positive;
    for (std::size_t k = 0; k < tss.size() && k < settled.size(); ++k) {
        if (settled[k] && tss[k] > 0.0) positive.Include(tss[k]);
    }
    constexpr double kHeadroom = 1.5;
    const bool hasStart = startTss > 0.0 && std::isfinite(startTss);
    const learning::LogAxis axis = hasStart ? learning::LogAxisUpTo(positive, std::log10(startTss * kHeadroom))
                                            : learning::LogAxisFor(positive);
    val result = val::object();
    result.set("lo", axis.lo);
    result.set("hi", axis.hi);
    return result;
}

// The status line's note on a run above its set's critical rate, {note, tip} as captions; null
// for a run at or below it, or a set without one (critical null).
val CriticalRateNote(double rate, const val& critical) {
    const auto note = lab::NoteOnCriticalRate(
        rate, critical.isNull() ? std::nullopt : std::optional(critical.as<double>()));
    if (!note) return val::null();
    val result = val::object();
    result.set("note", CaptionValue(note->note));
    result.set("tip", CaptionValue(note->tip));
    return result;
}

// The Rate slider's scale: its last position (the first is 0) and its Page Up and Page Down step.
val RateSliderScale() {
    val result = val::object();
    result.set("lastPosition", lab::rate_slider::kLastPosition);
    result.set("pageStep", lab::rate_slider::kPageStep);
    return result;
}

// The set's fastest and critical rates on the slider: {marks: [{kind, place, name}], criticalRate},
// kind "fastest" or "critical", place from 0 to 1 along the track, name a caption; the critical
// rate is infinite for a set without one.
val RateSliderMarks(const patterns::PatternSet& set) {
    const analysis::RateFigures figures = analysis::AnalyseRate(set.Inputs(), set.Targets(), 0.0);
    val marks = val::array();
    for (const lab::rate_slider::Mark& mark : lab::rate_slider::Marks(figures)) {
        val shown = val::object();
        shown.set("kind", mark.kind == lab::rate_slider::Mark::Kind::Fastest ? "fastest" : "critical");
        shown.set("place", mark.place);
        shown.set("name", CaptionValue(mark.name));
        marks.call<void>("push", shown);
    }
    val result = val::object();
    result.set("marks", marks);
    result.set("criticalRate", figures.criticalRate);
    return result;
}

// A rate as the slider reads it out, a caption: "0.17, settles".
val RateSliderValue(double rate, double criticalRate) {
    return CaptionValue(lab::rate_slider::ValueCaption(rate, criticalRate));
}

}  // namespace

EMSCRIPTEN_BINDINGS(deltapad_rate) {
    emscripten::function("rateSliderScale", &RateSliderScale);
    emscripten::function("rateSliderRate", &lab::rate_slider::RateAt);
    emscripten::function("rateSliderPosition", &lab::rate_slider::PositionOf);
    emscripten::function("rateSliderText", &lab::rate_slider::RateText);
    emscripten::function("rateSliderMarks", &RateSliderMarks);
    emscripten::function("rateSliderValue", &RateSliderValue);
    emscripten::function("rateFigures", &RateFiguresOf);
    emscripten::function("sweepRates", &SweepRates);
    emscripten::function("sweepEpochs", &SweepEpochs);
    emscripten::function("sweepTss", &SweepTss);
    emscripten::function("sweepTssAxis", &SweepTssAxis);
    emscripten::function("criticalRateNote", &CriticalRateNote);
}
