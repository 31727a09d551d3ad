#include "core/lab/curve_path.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace lab {

namespace {

using Point = CurvePiece::Point;

// A TSS of 0 lies infinitely far below any log axis; this far is as good for finding where the
// curve crosses the foot (next to the point before it) and keeps the arithmetic finite.
constexpr double kFarOff = 1e6;

double UnclampedPosition(double tss, const learning::LogAxis& axis) {
    if (tss <= 0.0) return -kFarOff;
    const double position = (std::log10(tss) - axis.lo) / (axis.hi - axis.lo);
    return std::clamp(position, -kFarOff, 1.0 + kFarOff);
}

// The strokes of the columns as one line, before it is cut at the edges.
std::vector<Point> Vertices(const learning::TssHistory& history, int columns, std::uint64_t span,
                            const learning::LogAxis& axis) {
    std::vector<Point> vertices;
    const std::vector<learning::ValueRange> ranges = history.Decimate(columns, span);
    for (std::size_t c = 0; c < ranges.size(); ++c) {
        if (ranges[c].empty) continue;
        const auto column = static_cast<double>(c);
        const double high = UnclampedPosition(ranges[c].max, axis);
        const double low = UnclampedPosition(ranges[c].min, axis);
        const bool highFirst =
            vertices.empty() || std::abs(vertices.back().position - high) <= std::abs(vertices.back().position - low);
        vertices.push_back({column, highFirst ? high : low});
        if (high != low) vertices.push_back({column, highFirst ? low : high});
    }
    return vertices;
}

bool Inside(const Point& point) {
    return point.position >= 0.0 && point.position <= 1.0;
}

// The part of the segment from `from` to `to` within the plot's height, as fractions of the way.
struct Visible {
    double enter;
    double exit;
    PlotEdge enterEdge;
    PlotEdge exitEdge;
};

std::optional<Visible> VisiblePart(const Point& from, const Point& to) {
    const double rise = to.position - from.position;
    if (rise == 0.0) {
        if (!Inside(from)) return std::nullopt;
        return Visible{0.0, 1.0, PlotEdge::None, PlotEdge::None};
    }
    const double atFoot = (0.0 - from.position) / rise;
    const double atTop = (1.0 - from.position) / rise;
    // Rising, the line crosses the foot first; falling, the top.
    const double first = rise > 0.0 ? atFoot : atTop;
    const double last = rise > 0.0 ? atTop : atFoot;
    const double enter = std::max(0.0, first);
    const double exit = std::min(1.0, last);
    if (enter > exit) return std::nullopt;
    const PlotEdge firstEdge = rise > 0.0 ? PlotEdge::Bottom : PlotEdge::Top;
    const PlotEdge lastEdge = rise > 0.0 ? PlotEdge::Top : PlotEdge::Bottom;
    return Visible{enter, exit, first > 0.0 ? firstEdge : PlotEdge::None, last < 1.0 ? lastEdge : PlotEdge::None};
}

Point Along(const Point& from, const Point& to, double fraction, PlotEdge edge) {
    const double column = from.column + fraction * (to.column - from.column);
    if (edge == PlotEdge::Top) return {column, 1.0};
    if (edge == PlotEdge::Bottom) return {column, 0.0};
    return {column, from.position + fraction * (to.position - from.position)};
}

}  // namespace

std::vector<CurvePiece> ClippedCurve(const learning::TssHistory& history, int columns, std::uint64_t span,
                                     const learning::LogAxis& axis) {
    const std::vector<Point> vertices = Vertices(history, columns, span, axis);
    std::vector<CurvePiece> pieces;
    std::optional<CurvePiece> open;
    if (!vertices.empty() && Inside(vertices.front())) open = CurvePiece{{vertices.front()}};
    for (std::size_t k = 1; k < vertices.size(); ++k) {
        const Point& from = vertices[k - 1];
        const Point& to = vertices[k];
        const auto visible = VisiblePart(from, to);
        if (!visible) continue;
        if (!open) {
            open = CurvePiece{{Along(from, to, visible->enter, visible->enterEdge)}, visible->enterEdge};
        }
        open->points.push_back(Along(from, to, visible->exit, visible->exitEdge));
        if (visible->exitEdge != PlotEdge::None) {
            open->leaves = visible->exitEdge;
            pieces.push_back(std::move(*open));
            open.reset();
        }
    }
    if (open) pieces.push_back(std::move(*open));
    return pieces;
}

}  // namespace lab
