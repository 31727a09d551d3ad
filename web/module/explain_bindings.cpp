// The Explain step panel's text: how a row of the page's run follows from the step before, in
// the sentences the page passes in its own language, every number in the grid's number text.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "core/patterns/pattern_set.h"
#include "core/text/number_text.h"
#include "core/trace/step_explanation.h"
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

}  // namespace

EMSCRIPTEN_BINDINGS(deltapad_explain) {
    emscripten::function("explainPhrases", &ExplainPhrases);
    emscripten::function("explainRow", &ExplainRow);
}
