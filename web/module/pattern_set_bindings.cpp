// The training sets of the page: the built-in digits and the user's own, as the core holds them.

#include <emscripten/bind.h>

#include <cstddef>

#include "core/patterns/pattern_set.h"

namespace {

double PatternCount(const patterns::PatternSet& set) { return static_cast<double>(set.Size()); }

}  // namespace

EMSCRIPTEN_BINDINGS(deltapad_pattern_set) {
    emscripten::class_<patterns::PatternSet>("PatternSet")
        .constructor<>()
        .function("size", &PatternCount);
}
