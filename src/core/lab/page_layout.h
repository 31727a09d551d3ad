#pragma once

#include <algorithm>

#include "core/lab/window_layout.h"

// How the browser page arranges the window and its panels on a screen of any size: the window
// scaled as a whole where it stays readable, or its controls in one column at touch size on a
// phone or a tablet held upright.

namespace lab::page_layout {

// The window scaled below this, its 11-pixel type is too small to read.
inline constexpr double kReadableScale = 0.75;
// A touch target's side and the smallest type of the one-column layout, in CSS pixels.
inline constexpr int kTouchTarget = 44;
inline constexpr int kTouchText = 16;
// The side of a target in rows too tight for kTouchTarget, the least WCAG 2.5.8 asks: the learning
// curve's legend entries, whose rows at kTouchTarget would leave its plot no room.
inline constexpr int kTouchRow = 24;
// The panels beside the window: a third of the screen's width within these bounds, narrower
// only to keep the window readable.
inline constexpr int kPanelWidest = 460;
inline constexpr int kPanelNarrowest = 280;
inline constexpr int kPanelNarrowestBesideSmallWindow = 200;

enum class Arrangement {
    // The window at its own layout, scaled to fit, panels beside it.
    kWindow,
    // The controls, the pad and the result in one column, the views and the grid below them,
    // panels below those, the page scrolling.
    kColumn,
};

// A screen narrower than the window, taller than wide, or too low for the window at a readable
// scale takes the column: scaling the window into it would leave its type too small to read, or
// half the screen empty.
constexpr Arrangement ArrangementFor(int screenWidth, int screenHeight) {
    const bool narrow = screenWidth < window_layout::kClientWidth;
    const bool upright = screenHeight > screenWidth;
    const bool low = screenHeight < kReadableScale * window_layout::kClientHeight;
    return narrow || upright || low ? Arrangement::kColumn : Arrangement::kWindow;
}

// The scale that fits the window's client area into a room, as large as it goes.
constexpr double FittingScale(double roomWidth, double roomHeight) {
    const double scale = std::min(roomWidth / window_layout::kClientWidth, roomHeight / window_layout::kClientHeight);
    return scale > 0 ? scale : 1.0;
}

// The width of the panels beside the window in a room of the lab (the screen less the menus and
// the status line): a third of the screen, narrower where that would shrink the window below a
// readable scale, but never so narrow that a panel's text has no room.
constexpr int PanelWidth(int screenWidth, int roomWidth, int roomHeight) {
    const int preferred = std::clamp(screenWidth * 32 / 100, kPanelNarrowest, kPanelWidest);
    if (FittingScale(roomWidth - preferred, roomHeight) >= kReadableScale) return preferred;
    const int leftByReadableWindow = roomWidth - static_cast<int>(kReadableScale * window_layout::kClientWidth + 0.5);
    return std::clamp(leftByReadableWindow, kPanelNarrowestBesideSmallWindow, preferred);
}

}  // namespace lab::page_layout
