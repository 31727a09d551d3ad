// The training sets of the page: the built-in digits and the user's own, as the core holds them,
// read from and written to the pattern file's text, and built from the editor's patterns.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/patterns/pattern_file.h"
#include "core/patterns/pattern_set.h"
#include "core/text/number_text.h"

namespace {

using emscripten::val;

double PatternCount(const patterns::PatternSet& set) { return static_cast<double>(set.Size()); }

// {set} for a usable file's bytes (a Uint8Array, read as they are, so that bytes that are not
// UTF-8 are refused as on the desktop), else {error} as the core words it ("line 7: ...").
val ParsePatternFile(const val& bytes) {
    std::string text(bytes["length"].as<std::size_t>(), '\0');
    val(emscripten::typed_memory_view(text.size(), reinterpret_cast<unsigned char*>(text.data())))
        .call<void>("set", bytes);
    patterns::ReadResult read = patterns::ParsePatternFile(text);
    val result = val::object();
    if (read.set) {
        result.set("set", std::move(*read.set));
    } else {
        result.set("error", read.error);
    }
    return result;
}

// Each pattern as {pixels: 25 numbers 0 or 1, target, targetText}, the target's text the
// shortest that reads back to it, as the desktop's editor shows it.
val SetPatterns(const patterns::PatternSet& set) {
    val list = val::array();
    for (const patterns::Pattern& pattern : set.Patterns()) {
        val entry = val::object();
        entry.set("pixels", val::array(pattern.pixels.begin(), pattern.pixels.end()));
        entry.set("target", pattern.target);
        entry.set("targetText", numbers::RoundTripText(pattern.target));
        list.call<void>("push", entry);
    }
    return list;
}

// The set of the editor's patterns ({pixels, target} each), or null when they break a rule
// of the set.
val SetFromPatterns(const val& list) {
    std::vector<patterns::Pattern> edited;
    const auto count = list["length"].as<std::size_t>();
    for (std::size_t i = 0; i < count; ++i) {
        const val entry = list[i];
        patterns::Pattern pattern;
        const std::vector<double> pixels = emscripten::vecFromJSArray<double>(entry["pixels"]);
        for (std::size_t k = 0; k < pattern.pixels.size() && k < pixels.size(); ++k) pattern.pixels[k] = pixels[k];
        pattern.target = entry["target"].as<double>();
        edited.push_back(pattern);
    }
    std::optional<patterns::PatternSet> set = patterns::PatternSet::FromPatterns(std::move(edited));
    return set ? val(std::move(*set)) : val::null();
}

// The target typed into the editor, under the pattern file's rule; undefined for other text.
val ParseTarget(const std::string& text) {
    const std::optional<double> target = patterns::ParseTarget(text);
    return target ? val(*target) : val::undefined();
}

std::string TargetText(double target) { return numbers::RoundTripText(target); }

bool SameSet(const patterns::PatternSet& a, const patterns::PatternSet& b) { return a == b; }

bool IsBuiltInDigits(const patterns::PatternSet& set) { return set == patterns::BuiltInDigits(); }

}  // namespace

EMSCRIPTEN_BINDINGS(deltapad_pattern_set) {
    emscripten::class_<patterns::PatternSet>("PatternSet")
        .constructor<>()
        .function("size", &PatternCount);
    emscripten::function("parsePatternFile", &ParsePatternFile);
    emscripten::function("formatPatternFile", &patterns::FormatPatternFile);
    emscripten::function("setPatterns", &SetPatterns);
    emscripten::function("setFromPatterns", &SetFromPatterns);
    emscripten::function("parseTarget", &ParseTarget);
    emscripten::function("targetText", &TargetText);
    emscripten::function("sameSet", &SameSet);
    emscripten::function("isBuiltInDigits", &IsBuiltInDigits);
    emscripten::constant("patternFileMaxBytes", static_cast<double>(patterns::kMaxFileBytes));
}
