#pragma once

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

}  // namespace lab::window_layout
