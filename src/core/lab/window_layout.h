#pragma once

#include <algorithm>

#include "core/lab/rect.h"

// Where the window's own area and its learning views stand, in the window's pixels: one place
// for every edition that draws the window.

namespace lab::window_layout {

// The window's client area, kept exactly.
inline constexpr int kClientWidth = 796;
inline constexpr int kClientHeight = 532;
// Where the frame opens on the screen, when the screen has room for it there.
inline constexpr int kFrameLeft = 202;
inline constexpr int kFrameTop = 146;

// The learning views keep clear of the controls: the left ones end at x 153 (Label6 at
// (96, 272) widens with its caption), the pad spans x 427..527 and y 88..213, Label1 the top.
inline constexpr int kViewsTop = 22;
inline constexpr int kMapLeft = 166;
inline constexpr int kMapWidth = 250;
inline constexpr int kMapBottom = 262;
inline constexpr int kCurveLeft = 540;
inline constexpr int kViewsMargin = 8;

// A view's place inside its panel.
using ViewPlace = Rect;

// The weight map has a fixed place (it must stay clear of Label6 below it); a panel too low for
// it shortens it.
constexpr ViewPlace WeightMapPlace(int panelHeight) {
    return {kMapLeft, kViewsTop, kMapWidth, std::clamp(panelHeight - kViewsMargin - kViewsTop, 0, kMapBottom - kViewsTop)};
}

// The learning curve takes what the panel leaves right of the pad.
constexpr ViewPlace LearningCurvePlace(int panelWidth, int panelHeight) {
    return {kCurveLeft, kViewsTop, std::max(0, panelWidth - kViewsMargin - kCurveLeft),
            std::max(0, panelHeight - kViewsMargin - kViewsTop)};
}

}  // namespace lab::window_layout
