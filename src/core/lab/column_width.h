#pragma once

#include <algorithm>
#include <cmath>

// How wide a column of the trace grid may be, and how a key widens or narrows it: Ctrl+Shift+Right
// and Ctrl+Shift+Left on the grid change its current column, as dragging its edge in the header
// row does. Widths are in pixels of the grid's current type, which is typeScale times its first
// type; the steps and the widest column grow with the type, so that they stay as many characters.
namespace lab::column_width {

// A column in the grid's first type, without the line after it.
inline constexpr int kFirst = 64;
// The narrowest column, in any type: room for a digit and the mark of a rounded number.
inline constexpr int kMin = 16;
// The widest column in the first type: a number's longest text with room to spare.
inline constexpr int kMaxInFirstType = 512;
// A key's step in the first type: about a digit.
inline constexpr int kStepInFirstType = 8;

enum class Key { Narrower, Wider };

inline int Scaled(int firstTypePixels, double typeScale) {
    return static_cast<int>(std::lround(firstTypePixels * typeScale));
}

// A width asked for, by a drag or a key, within the limits.
inline int Clamped(int width, double typeScale) {
    return std::clamp(width, kMin, std::max(kMin, Scaled(kMaxInFirstType, typeScale)));
}

// The width a key makes of a column `width` pixels wide.
inline int AfterKey(int width, Key key, double typeScale) {
    const int step = std::max(1, Scaled(kStepInFirstType, typeScale));
    return Clamped(key == Key::Wider ? width + step : width - step, typeScale);
}

}  // namespace lab::column_width
