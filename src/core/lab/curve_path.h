#pragma once

#include <cstdint>
#include <vector>

#include "core/learning/log_axis.h"
#include "core/learning/tss_history.h"

namespace lab {

// An edge of the plot that a curve crosses.
enum class PlotEdge { None, Top, Bottom };

// A piece of a curve within the plot. Its points are (pixel column, log position): the column
// counted from the plot's left, the position from 0 at the foot to 1 at the top. Where the curve
// came in across an edge or left across one, the piece's first or last point lies on that edge,
// and the edge is named, for the mark that says the curve goes on beyond it.
struct CurvePiece {
    struct Point {
        double column = 0.0;
        double position = 0.0;
        bool operator==(const Point&) const = default;
    };
    std::vector<Point> points;
    PlotEdge enters = PlotEdge::None;
    PlotEdge leaves = PlotEdge::None;
    bool operator==(const CurvePiece&) const = default;
};

// A run's curve over `columns` pixel columns of an axis of `span` epochs: in each column a
// vertical stroke from its smallest to its largest TSS, entered at the end nearer to where the
// curve left the column before. What lies beyond the axis (above its top, below its foot, a TSS
// of 0) is cut off where the curve crosses the edge, never drawn along it; the curve goes on
// where it comes back. Straight between points on the log scale.
std::vector<CurvePiece> ClippedCurve(const learning::TssHistory& history, int columns, std::uint64_t span,
                                     const learning::LogAxis& axis);

}  // namespace lab
