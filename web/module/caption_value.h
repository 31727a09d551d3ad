#pragma once

#include <emscripten/val.h>

#include <string>
#include <vector>

#include "core/lab/caption.h"

// A lab caption as the page translates it: {key, args, translated}.
inline emscripten::val CaptionValue(const lab::Caption& caption) {
    emscripten::val piece = emscripten::val::object();
    piece.set("key", std::string(caption.key));
    piece.set("args", emscripten::val::array(caption.args));
    piece.set("translated", caption.translated);
    return piece;
}

// Captions shown one after another.
inline emscripten::val CaptionsValue(const std::vector<lab::Caption>& captions) {
    emscripten::val result = emscripten::val::array();
    for (const lab::Caption& caption : captions) result.call<void>("push", CaptionValue(caption));
    return result;
}
