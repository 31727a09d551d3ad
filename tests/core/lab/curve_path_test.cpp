#include "core/lab/curve_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using lab::ClippedCurve;
using lab::CurvePiece;
using lab::PlotEdge;
using Point = CurvePiece::Point;

learning::TssHistory History(const std::vector<double>& tss) {
    learning::TssHistory history;
    for (const double value : tss) history.Append(value);
    return history;
}

void ExpectPieces(const std::vector<CurvePiece>& pieces, const std::vector<CurvePiece>& expected, const char* what) {
    ASSERT_EQ(pieces.size(), expected.size()) << what;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        EXPECT_EQ(pieces[k].enters, expected[k].enters) << what << " " << k;
        EXPECT_EQ(pieces[k].leaves, expected[k].leaves) << what << " " << k;
        ASSERT_EQ(pieces[k].points.size(), expected[k].points.size()) << what << " " << k;
        for (std::size_t p = 0; p < pieces[k].points.size(); ++p) {
            EXPECT_NEAR(pieces[k].points[p].column, expected[k].points[p].column, 1e-9) << what << " " << k << "," << p;
            EXPECT_NEAR(pieces[k].points[p].position, expected[k].points[p].position, 1e-9) << what << " " << k << "," << p;
        }
    }
}

// An axis of decades 0 to 4 over as many columns as epochs: epoch e in column e, TSS 10^k at
// position k / 4.
TEST(CurvePathTest, ACurveIsCutWhereItLeavesTheAxisAndGoesOnWhereItComesBack) {
    const learning::LogAxis axis{0, 4};
    const double kInf = std::numeric_limits<double>::infinity();
    const struct {
        const char* what;
        std::vector<double> tss;
        std::vector<CurvePiece> pieces;
    } cases[] = {
        {"within the axis", {1e4, 1e2, 1}, {{{{0, 1}, {1, 0.5}, {2, 0}}}}},
        {"climbs out of the top halfway to its next epoch",
         {1e2, 1e6, 1e8},
         {{{{0, 0.5}, {0.5, 1}}, PlotEdge::None, PlotEdge::Top}}},
        {"falls from above into the axis", {1e8, 1e6, 1e2}, {{{{1.5, 1}, {2, 0.5}}, PlotEdge::Top}}},
        {"out at the foot and back",
         {1e2, 1e-2, 1e2},
         {{{{0, 0.5}, {0.5, 0}}, PlotEdge::None, PlotEdge::Bottom}, {{{1.5, 0}, {2, 0.5}}, PlotEdge::Bottom}}},
        {"through the whole height between two epochs",
         {1e-4, 1e8},
         {{{{1.0 / 3, 0}, {2.0 / 3, 1}}, PlotEdge::Bottom, PlotEdge::Top}}},
        {"a TSS of 0 leaves the foot next to the epoch before",
         {1e4, 0.0},
         {{{{0, 1}, {1e-6, 0}}, PlotEdge::None, PlotEdge::Bottom}}},
        {"the values that are not finite are not drawn", {1e2, kInf, std::nan("")}, {{{{0, 0.5}}}}},
        {"never within the axis", {1e6, 1e7}, {}},
        {"no epoch", {}, {}},
    };
    for (const auto& c : cases) {
        const int columns = std::max<int>(1, static_cast<int>(c.tss.size()));
        ExpectPieces(ClippedCurve(History(c.tss), columns, static_cast<std::uint64_t>(columns), axis), c.pieces, c.what);
    }
}

// Many epochs to a column: each column's stroke spans its TSS, entered at the end nearer to the
// column before, and a stroke reaching beyond the top is cut there.
TEST(CurvePathTest, AColumnsStrokeIsCutAtTheEdgeItReaches) {
    // Columns of two epochs: (1E3, 1E1), (1E2, 1E6).
    ExpectPieces(ClippedCurve(History({1e3, 1e1, 1e2, 1e6}), 2, 4, {0, 4}),
                 {{{{0, 0.75}, {0, 0.25}, {1, 0.5}, {1, 1}}, PlotEdge::None, PlotEdge::Top}}, "two epochs a column");
}

}  // namespace
