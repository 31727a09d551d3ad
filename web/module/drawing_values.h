#pragma once

#include <emscripten/val.h>

#include <cstdint>
#include <string>

#include "core/lab/rect.h"

// A part of a drawing as the page places it: {left, top, width, height}.
inline emscripten::val RectValue(const lab::Rect& rect) {
    emscripten::val result = emscripten::val::object();
    result.set("left", rect.left);
    result.set("top", rect.top);
    result.set("width", rect.width);
    result.set("height", rect.height);
    return result;
}

// "#rrggbb" of a colour 0xAARRGGBB.
inline std::string Hex(std::uint32_t argb) {
    constexpr char kDigits[] = "0123456789abcdef";
    std::string text = "#";
    for (const int shift : {16, 8, 0}) {
        const auto channel = (argb >> shift) & 0xffU;
        text += kDigits[channel / 16];
        text += kDigits[channel % 16];
    }
    return text;
}
