#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "core/lab/rect.h"

// Where the weight map draws its parts inside its own area, in pixels from its top left corner:
// the caption on the first line, the 5x5 cells below it with the scale bar and its labels to their
// right, the range line under the cells and the view buttons at the foot. Each edition measures
// its type and buttons; the places follow from those alone.
namespace lab::weight_map_layout {

inline constexpr int kFocusMargin = 3;  // room for the focus frame around the cells
inline constexpr int kBarGap = 6;
inline constexpr int kBarWidth = 10;
inline constexpr int kLabelGap = 4;
inline constexpr int kCaptionGap = 3;
inline constexpr int kRangeGap = 3;
inline constexpr int kButtonsGap = 2;
// Between two view buttons side by side.
inline constexpr int kButtonSpacing = 8;
// The numbers in the cells: a size that fits a cell, bounded (times the type's scale).
inline constexpr int kCellTextMin = 7;
inline constexpr int kCellTextMax = 12;
// A number must leave this much of its cell free to be written in it.
inline constexpr int kCellTextMargin = 4;
// Colours as 0xRRGGBB: a cell without a value, the lines between cells and around the bar, and
// the frame of a cell the selected step changed.
inline constexpr std::uint32_t kEmptyCellColour = 0xebebeb;
inline constexpr std::uint32_t kLineColour = 0xa0a0a0;
inline constexpr std::uint32_t kOutlineColour = 0x202020;

// The widest label the scale bar may take, whose width the labels are given.
const char* WidestLabel(bool classroom);

using lab::Rect;

struct Layout {
    Rect caption;
    Rect grid;
    int cell = 0;
    Rect bar;
    int labelLeft = 0;
    Rect range;
    Rect buttons;

    friend constexpr bool operator==(const Layout&, const Layout&) = default;
};

// The edition's measures: a line of its type, its buttons' height and WidestLabel's width.
struct Measures {
    double line = 0.0;
    double buttonHeight = 0.0;
    double labelWidth = 0.0;
};

// The parts in a map of width x height; the cells as large as the room allows (none in too small
// a map).
Layout MapLayout(int width, int height, const Measures& measures);
// Cell k, where pad pixel k sits.
Rect CellRect(const Layout& layout, int k);
// The cell at a point, -1 outside the cells.
int CellAt(const Layout& layout, int x, int y);
// The size of the numbers written in a cell, for a type scaled by typeScale.
int CellTextSize(int cell, double typeScale);
// The numbers written in the cells, each to two digits, none for zero (white says it already):
// all of them when each fits its cell as width() measures it, else none (a few numbers among
// blank cells would look like the only ones that matter).
std::vector<std::string> CellTexts(std::span<const double> values, int cell,
                                   const std::function<double(const std::string&)>& width);

}  // namespace lab::weight_map_layout
