// The Explain step panel's text: how a row of the page's run follows from the step before, in
// the sentences the page passes in its own language, every number in the grid's number text;
// and the unit drawn for a row, with the same explanation for a screen reader.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/lab/neuron_diagram.h"
#include "core/lab/weight_map_layout.h"
#include "core/patterns/pattern_set.h"
#include "core/text/number_text.h"
#include "core/trace/step_explanation.h"
#include "web/module/caption_value.h"
#include "web/module/drawing_values.h"
#include "web/module/page_run.h"

namespace {

using emscripten::val;
namespace se = step_explanation;

// The explanation's sentences in English, in the order ExplainRow takes their translations.
val ExplainPhrases() {
    se::Phrases phrases;
    std::vector<std::string> texts;
    phrases.ForEach([&texts](const std::string& phrase) { texts.push_back(phrase); });
    return val::array(texts);
}

// The English sentences replaced by the given ones, in ExplainPhrases' order; any missing
// stays English.
se::Phrases PhrasesFrom(const val& translated) {
    const std::vector<std::string> texts = emscripten::vecFromJSArray<std::string>(translated);
    se::Phrases phrases;
    std::size_t k = 0;
    phrases.ForEach([&](std::string& phrase) {
        if (k < texts.size()) phrase = texts[k];
        ++k;
    });
    return phrases;
}

// Grid row `row` (the run's first row is 1) of the run, as SteppedRun recomputes it.
se::RowReader ReaderOf(const PageRun& run) {
    return [&run](int row) {
        return row >= 1 ? run.Stepped().Row(static_cast<std::uint64_t>(row - 1)) : se::TraceRow{};
    };
}

// The explanation of grid row `row` of the run, which trains `set` at `rate`:
// {kind: "none" | "pattern" | "tss", html, plain} with the lines in both notations (the Html
// numbers to `digits` significant digits when above 0, the plain ones always exact), and for a
// pattern of the set its pixels, its number and its target as the grid writes them.
val ExplainRow(const PageRun& run, const patterns::PatternSet& set, double rate, double row, const val& phrases,
               int digits) {
    const se::RunContext context{set.Inputs(), set.Targets(), rate, 1};
    const se::Explanation explanation = se::Explain(ReaderOf(run), static_cast<int>(row), context);
    val result = val::object();
    if (std::holds_alternative<std::monostate>(explanation)) {
        result.set("kind", std::string("none"));
        return result;
    }
    const se::Phrases translated = PhrasesFrom(phrases);
    result.set("html", val::array(se::Lines(explanation, se::Notation::Html, translated, se::NumberStyle{digits})));
    result.set("plain", val::array(se::Lines(explanation, se::Notation::Plain, translated)));
    const auto* step = std::get_if<se::PatternStep>(&explanation);
    result.set("kind", std::string(step ? "pattern" : "tss"));
    if (step && step->index) {
        result.set("pixels", val::array(step->pixels));
        result.set("pattern", numbers::FormatNumber(step->pattern));
        result.set("target", numbers::FormatNumber(step->target));
    }
    return result;
}

namespace diagram = lab::neuron_diagram;

val Strings(const std::array<std::string, kPixelCount>& texts) {
    return val::array(texts.begin(), texts.end());
}

val DiagramCaptions(const diagram::Texts& texts) {
    val result = val::object();
    result.set("output", CaptionValue(texts.output));
    result.set("lines", CaptionsValue({texts.lines.begin(), texts.lines.end()}));
    return result;
}

// The unit drawn for grid row `row` of the run (lab::neuron_diagram::StepToDraw), or null:
// {heading, weights, exactWeights, lit, sum, shown: {output, lines}, exact: {output, lines},
// plain} with the numbers shown to classroom view's digits where `classroom`, and the step's
// explanation in plain text in the given sentences, for a screen reader.
val NeuronDiagram(const PageRun& run, const patterns::PatternSet& set, double rate, double row, const val& phrases,
                  bool classroom) {
    const se::RunContext context{set.Inputs(), set.Targets(), rate, 1};
    const std::optional<se::PatternStep> step = diagram::StepToDraw(ReaderOf(run), static_cast<int>(row), context);
    if (!step) return val::null();
    const diagram::Texts shown = diagram::DiagramTexts(*step, classroom ? diagram::Digits::Classroom : diagram::Digits::Exact);
    const diagram::Texts exact = diagram::DiagramTexts(*step, diagram::Digits::Exact);
    std::array<std::string, kPixelCount> exactWeights;
    for (int k = 0; k < kPixelCount; ++k) exactWeights[static_cast<std::size_t>(k)] = diagram::ExactWeight(*step, k);
    val result = val::object();
    result.set("heading", CaptionValue(shown.heading));
    result.set("weights", Strings(shown.weights));
    result.set("exactWeights", Strings(exactWeights));
    result.set("lit", val::array(shown.lit.begin(), shown.lit.end()));
    result.set("sum", shown.sum);
    result.set("shown", DiagramCaptions(shown));
    result.set("exact", DiagramCaptions(exact));
    result.set("plain", val::array(se::Lines(se::Explanation(*step), se::Notation::Plain, PhrasesFrom(phrases))));
    return result;
}

// Where the unit's parts go in a view of width x height for a line of type, the size of the
// cells' numbers for a type scaled by typeScale, and the colours.
val NeuronLayout(double width, double height, double line, double typeScale) {
    const diagram::Layout layout = diagram::DiagramLayout(static_cast<int>(width), static_cast<int>(height), static_cast<int>(line));
    val inputs = val::array();
    for (int k = 0; k < kPixelCount; ++k) inputs.call<void>("push", RectValue(diagram::InputRect(layout, k)));
    val lines = val::array();
    for (int i = 0; i < diagram::kLines; ++i) lines.call<void>("push", RectValue(diagram::Line(layout, i)));
    val result = val::object();
    result.set("heading", RectValue(layout.heading));
    result.set("cell", layout.cell);
    result.set("cellTextSize", lab::weight_map_layout::CellTextSize(layout.cell, typeScale));
    result.set("cellLineColour", Hex(lab::weight_map_layout::kLineColour));
    result.set("inputs", inputs);
    result.set("sum", RectValue(layout.sum));
    result.set("output", RectValue(layout.output));
    result.set("lines", lines);
    result.set("litColour", Hex(diagram::kLitColour));
    result.set("unlitColour", Hex(diagram::kUnlitColour));
    result.set("lineColour", Hex(diagram::kLineColour));
    return result;
}

val NothingToDraw() {
    return CaptionValue(diagram::NothingToDraw());
}

}  // namespace

EMSCRIPTEN_BINDINGS(deltapad_explain) {
    emscripten::function("explainPhrases", &ExplainPhrases);
    emscripten::function("explainRow", &ExplainRow);
    emscripten::function("neuronDiagram", &NeuronDiagram);
    emscripten::function("neuronLayout", &NeuronLayout);
    emscripten::function("neuronNothingToDraw", &NothingToDraw);
}
