/*
 * Places the weight map's parts in a given width and height, and maps between cell numbers and
 * pixels. MapLayout takes the fixed parts off the space and gives the square grid the largest
 * whole cell that fits the rest; CellRect and CellAt then work from that Layout, so drawing and
 * hit testing agree.
 */
#include "core/lab/weight_map_layout.h"

#include <algorithm>
#include <cmath>

#include "core/record.h"
#include "core/text/number_text.h"

namespace lab::weight_map_layout {

namespace {

int Whole(double pixels) {
    return static_cast<int>(std::lround(pixels));
}

}  // namespace

const char* WidestLabel(bool classroom) {
    // The scale's labels are rounded to 3 significant digits, or to classroom view's 4.
    return classroom ? "-8.888E-888" : "-8.88E-888";
}

Layout MapLayout(int width, int height, const Measures& measures) {
    const int line = Whole(measures.line);
    const int gridTop = line + kCaptionGap;
    const double across = width - kFocusMargin - kBarGap - kBarWidth - kLabelGap - measures.labelWidth;
    const double down = height - gridTop - (kRangeGap + line + kButtonsGap + measures.buttonHeight);
    Layout layout;
    layout.caption = {0, 0, width, line};
    // The smaller direction decides: 203 across and 180 down give cells of 36. Too little room
    // would give a negative size, so it becomes 0.
    layout.cell = std::max(0, static_cast<int>(std::floor(std::min(across, down) / kPadSide)));
    // The side is built from the rounded-down cell, so the cells fill the grid without a
    // remainder.
    const int side = kPadSide * layout.cell;
    layout.grid = {kFocusMargin, gridTop, side, side};
    layout.bar = {kFocusMargin + side + kBarGap, gridTop, kBarWidth, side};
    layout.labelLeft = layout.bar.left + kBarWidth + kLabelGap;
    layout.range = {0, gridTop + side + kRangeGap, width, line};
    layout.buttons = {0, layout.range.top + line + kButtonsGap, width, Whole(measures.buttonHeight)};
    return layout;
}

Rect CellRect(const Layout& layout, int k) {
    return {layout.grid.left + (k % kPadSide) * layout.cell, layout.grid.top + (k / kPadSide) * layout.cell,
            layout.cell, layout.cell};
}

int CellAt(const Layout& layout, int x, int y) {
    const Rect& grid = layout.grid;
    // The right and lower edges are outside; a point on the right edge would otherwise count as
    // the first cell of the next row.
    if (layout.cell == 0 || x < grid.left || y < grid.top || x >= grid.left + grid.width ||
        y >= grid.top + grid.height) {
        return -1;
    }
    return (y - grid.top) / layout.cell * kPadSide + (x - grid.left) / layout.cell;
}

int CellTextSize(int cell, double typeScale) {
    // A cell of 40 asks for size 10. The type scale moves the limits, not the quarter of the cell.
    return static_cast<int>(std::clamp(cell / 4.0, kCellTextMin * typeScale, kCellTextMax * typeScale));
}

std::vector<std::string> CellTexts(std::span<const double> values, int cell,
                                   const std::function<double(const std::string&)>& width) {
    std::vector<std::string> texts;
    texts.reserve(values.size());
    for (const double value : values) {
        texts.push_back(value == 0.0 ? std::string() : numbers::CompactNumber(value, 2));
        // One text too wide blanks them all, yet the result keeps one entry per value, so indexing
        // by cell still works.
        if (width(texts.back()) > cell - kCellTextMargin) return std::vector<std::string>(values.size());
    }
    return texts;
}

}  // namespace lab::weight_map_layout
