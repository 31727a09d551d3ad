#pragma once

namespace lab {

// A rectangle in pixels: a view's place in its panel, a window's on a screen, a part of a
// drawing.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace lab
