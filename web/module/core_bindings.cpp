// The core as the page calls it: text conversions, number text, the grid's size for a run,
// the run itself, its pace and the rows the grid and the explanation follow, the recognition
// test, and the log axes every plot of the lab draws, all computed by the same code as on the
// desktop.

#include <emscripten/bind.h>
#include <emscripten/heap.h>
#include <emscripten/val.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/delta_rule.h"
#include "core/lab/classroom_digits.h"
#include "core/lab/followed_row.h"
#include "core/lab/pace.h"
#include "core/lab/pad_keys.h"
#include "core/lab/run_settings.h"
#include "core/lab/window_layout.h"
#include "core/learning/log_axis.h"
#include "core/patterns/pattern_set.h"
#include "core/text/format_settings.h"
#include "core/text/number_text.h"
#include "core/text/text_conversion.h"
#include "core/trace/trace_rows.h"
#include "web/module/page_run.h"
#include "web/module/shown_number.h"

namespace {

using emscripten::val;

// The separator of the page's language when it is usable, else the point; returns the one used.
std::string UseDecimalSeparator(const std::string& separator) {
    numbers::SetCurrentFormatSettings(numbers::FormatSettings(separator));
    return std::string(numbers::CurrentFormatSettings().DecimalSeparator());
}

// "반복횟수": a text that is no whole number in the 32-bit range counts as 100.
std::int32_t EpochCount(const std::string& text) { return lab::EpochCount(text); }

// "학습가중치": {value} for a number, {message} with the conversion's error for any other text.
val ReadLearningRate(const std::string& text) {
    const numbers::FloatReading reading = numbers::ReadFloat(text);
    val result = val::object();
    if (reading.fault == numbers::FloatReading::Fault::None) {
        result.set("value", reading.value);
    } else {
        result.set("message", numbers::NotAFloatMessage(text));
    }
    return result;
}

std::int32_t GridRowsForSet(std::int32_t epochs, const patterns::PatternSet& set) {
    return trace::GridRowsFor(epochs, set.Size());
}

// The recognition test: the pad's 25 captions read as numbers in pixel order, weighted by the
// trained weights; {output, text}: the output and its number text.
val Recognise(const val& captions, const val& weights) {
    DoubleSeq inputs(static_cast<std::size_t>(kPixelCount), 0.0);
    const auto texts = emscripten::vecFromJSArray<std::string>(captions);
    for (std::size_t k = 0; k < inputs.size() && k < texts.size(); ++k) {
        inputs[k] = numbers::ReadFloat(texts[k]).value;
    }
    const DoubleSeq trained = emscripten::vecFromJSArray<double>(weights);
    const double output = delta_rule::UnitOutput(inputs, trained);
    val result = val::object();
    result.set("output", output);
    result.set("text", numbers::FormatNumber(output));
    return result;
}

val TrainedWeights(const PageRun& run) { return val::array(run.Weights()); }

double RowsPerEpoch(const PageRun& run) { return static_cast<double>(run.RowsPerEpoch()); }

// A number as the lab shows it, for every view and panel.
std::string NumberText(double value, int digits) { return ShownNumber(value, digits); }

// Where a value lies on a logarithmic axis from 10^lo to 10^hi: 0 at the bottom, 1 at the top.
double LogPosition(double value, double lo, double hi) { return learning::LogPosition(value, {lo, hi}); }

// The labelled decades of a log axis with at most maxTicks labels: [{exponent, position, label}].
val LogAxisTicks(double lo, double hi, int maxTicks) {
    val ticks = val::array();
    for (const int exponent : learning::LogTickExponents({lo, hi}, maxTicks)) {
        val tick = val::object();
        tick.set("exponent", exponent);
        tick.set("position", learning::LogPosition(std::pow(10.0, exponent), {lo, hi}));
        tick.set("label", learning::DecadeLabel(exponent));
        ticks.call<void>("push", tick);
    }
    return ticks;
}

std::string DecadeLabel(int exponent) { return learning::DecadeLabel(exponent); }

// The module's memory, for the page's measures: it grows with long runs' checkpoints.
double MemoryBytes() { return static_cast<double>(emscripten_get_heap_size()); }

// The pixel a browser's key (KeyboardEvent.key) leads to on the pad; -1 for a key that does
// not move.
int PadKeyTarget(int pixel, const std::string& key, bool control) {
    static const std::map<std::string, lab::PadKey, std::less<>> keys = {
        {"ArrowLeft", lab::PadKey::Left}, {"ArrowRight", lab::PadKey::Right}, {"ArrowUp", lab::PadKey::Up},
        {"ArrowDown", lab::PadKey::Down}, {"Home", lab::PadKey::Home},        {"End", lab::PadKey::End}};
    const auto found = keys.find(key);
    return found == keys.end() ? -1 : lab::PadKeyTarget(pixel, found->second, control);
}

// The speeds' rows per second, slowest last, as the speed list names them.
val PaceSpeeds() {
    return val::array(std::vector<int>(lab::Pace::kRowsPerSecond.begin(), lab::Pace::kRowsPerSecond.end()));
}

// Rows to show now; Infinity at full speed. Counts of rows cross as doubles.
double PaceRowsAllowed(const lab::Pace& pace, double rowsToEpochEnd) {
    const std::uint64_t rows = pace.RowsAllowed(static_cast<std::uint64_t>(rowsToEpochEnd));
    return rows == lab::Pace::kAnyRows ? INFINITY : static_cast<double>(rows);
}

void PaceShown(lab::Pace& pace, double rows, bool reachedEpochEnd) {
    pace.Shown(static_cast<std::uint64_t>(rows), reachedEpochEnd);
}

// The grid's top row that brings the newest row into view; null when it is in view. A function
// of the class, bound on its objects so that the grid needs nothing else of the module.
val TopRowForNewest(const lab::FollowedRow&, int newest, const lab::FollowedRow::GridView& view) {
    const std::optional<int> top = lab::FollowedRow::TopRowForNewest(newest, view);
    return top ? val(*top) : val::null();
}

// Where the window's own area and its views stand, in the window's pixels.
val WindowLayout() {
    namespace layout = lab::window_layout;
    val result = val::object();
    result.set("clientWidth", layout::kClientWidth);
    result.set("clientHeight", layout::kClientHeight);
    result.set("mapLeft", layout::kMapLeft);
    return result;
}

val PlaceObject(lab::window_layout::ViewPlace place) {
    val result = val::object();
    result.set("left", place.left);
    result.set("top", place.top);
    result.set("width", place.width);
    result.set("height", place.height);
    return result;
}

val WeightMapPlace(int panelHeight) {
    return PlaceObject(lab::window_layout::WeightMapPlace(panelHeight));
}

val LearningCurvePlace(int panelWidth, int panelHeight) {
    return PlaceObject(lab::window_layout::LearningCurvePlace(panelWidth, panelHeight));
}

}  // namespace

EMSCRIPTEN_BINDINGS(deltapad_core) {
    emscripten::function("useDecimalSeparator", &UseDecimalSeparator);
    emscripten::function("epochCount", &EpochCount);
    emscripten::function("readLearningRate", &ReadLearningRate);
    emscripten::function("gridRowsFor", &GridRowsForSet);
    emscripten::function("recognise", &Recognise);
    emscripten::function("memoryBytes", &MemoryBytes);
    emscripten::function("numberText", &NumberText);
    emscripten::function("logPosition", &LogPosition);
    emscripten::function("logAxisTicks", &LogAxisTicks);
    emscripten::function("decadeLabel", &DecadeLabel);
    emscripten::function("padKeyTarget", &PadKeyTarget);
    emscripten::constant("numberBoxMaxLength", numbers::kMaxNumberBoxCharacters);
    emscripten::constant("classroomDigits", lab::kClassroomDigits);
    emscripten::function("paceSpeeds", &PaceSpeeds);
    emscripten::function("windowLayout", &WindowLayout);
    emscripten::function("weightMapPlace", &WeightMapPlace);
    emscripten::function("learningCurvePlace", &LearningCurvePlace);
    emscripten::class_<lab::Pace>("Pace")
        .constructor<>()
        .function("speed", emscripten::optional_override([](const lab::Pace& pace) { return pace.Speed(); }))
        .function("setSpeed", &lab::Pace::SetSpeed)
        .function("paused", emscripten::optional_override([](const lab::Pace& pace) { return pace.Paused(); }))
        .function("setPaused", &lab::Pace::SetPaused)
        .function("step", &lab::Pace::Step)
        .function("stepEpoch", &lab::Pace::StepEpoch)
        .function("runStarted", &lab::Pace::RunStarted)
        .function("runEnded", &lab::Pace::RunEnded)
        .function("open", &lab::Pace::Open)
        .function("ticking", &lab::Pace::Ticking)
        .function("tickMs", &lab::Pace::TickMs)
        .function("tick", &lab::Pace::Tick)
        .function("rowsAllowed", &PaceRowsAllowed)
        .function("shown", &PaceShown);
    emscripten::value_object<lab::FollowedRow::GridView>("GridView")
        .field("topRow", &lab::FollowedRow::GridView::topRow)
        .field("visibleRows", &lab::FollowedRow::GridView::visibleRows)
        .field("fixedRows", &lab::FollowedRow::GridView::fixedRows);
    emscripten::class_<lab::FollowedRow>("FollowedRow")
        .constructor<>()
        .function("runStarted", &lab::FollowedRow::RunStarted)
        .function("explanationFollowsRun", emscripten::optional_override([](const lab::FollowedRow& followed) {
                      return followed.ExplanationFollowsRun();
                  }))
        .function("rowSelected", &lab::FollowedRow::RowSelected)
        .function("followRun", &lab::FollowedRow::FollowRun)
        .function("explainedRow",
                  emscripten::optional_override([](const lab::FollowedRow& followed, int newest, int selected) {
                      return followed.ExplainedRow(newest, selected);
                  }))
        .function("gridFollowsRun", emscripten::optional_override([](const lab::FollowedRow& followed) {
                      return followed.GridFollowsRun();
                  }))
        .function("topRowForNewest", &TopRowForNewest)
        .function("gridScrolled", &lab::FollowedRow::GridScrolled);
    emscripten::class_<PageRun>("PageRun")
        .constructor<const patterns::PatternSet&, double, std::int32_t>()
        .function("advance", &PageRun::Advance)
        .function("ended", &PageRun::Ended)
        .function("rowCount", &PageRun::RowCount)
        .function("rowText", &PageRun::RowText)
        .function("weights", &TrainedWeights)
        .function("rowsPerEpoch", &RowsPerEpoch);
}
