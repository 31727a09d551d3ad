/*
 * Pins down how the weight map is divided within a given width and height. MapLayout turns the
 * size and the type's measures into rectangles, and CellRect and CellAt convert between pixel
 * numbers and places in that layout. The text helpers then pick a type size for a cell and decide
 * whether its numbers are written at all.
 */
#include "core/lab/weight_map_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/record.h"

namespace {

namespace layout = lab::weight_map_layout;
using layout::Rect;

// Type 14 pixels a line, buttons 20 high, labels 50 wide: the window's map at start-up.
constexpr layout::Measures kWindowType{14, 20, 50};

TEST(WeightMapLayoutTest, PlacesTheCellsBarRangeAndButtons) {
    const struct {
        const char* name;
        int width;
        int height;
        layout::Measures measures;
        layout::Layout expected;
    } cases[] = {
        // Across: 250 - 3 - 6 - 10 - 4 - 50 = 177; down: 240 - 17 - (3 + 14 + 2 + 20) = 184.
        {"the window's map", 250, 240, kWindowType,
         {{0, 0, 250, 14}, {3, 17, 175, 175}, 35, {184, 17, 10, 175}, 198, {0, 195, 250, 14}, {0, 211, 250, 20}}},
        // Down: 100 - 17 - 39 = 44, a cell of 8.
        {"a low map", 250, 100, kWindowType,
         {{0, 0, 250, 14}, {3, 17, 40, 40}, 8, {49, 17, 10, 40}, 63, {0, 60, 250, 14}, {0, 76, 250, 20}}},
        // Classroom view's type: a line of 21, labels 66.4 wide leave 160.6 across, a cell of 32.
        {"larger type", 250, 240, {21, 27, 66.4},
         {{0, 0, 250, 21}, {3, 24, 160, 160}, 32, {169, 24, 10, 160}, 183, {0, 187, 250, 21}, {0, 210, 250, 27}}},
        {"no room for cells", 70, 240, kWindowType,
         {{0, 0, 70, 14}, {3, 17, 0, 0}, 0, {9, 17, 10, 0}, 23, {0, 20, 70, 14}, {0, 36, 70, 20}}},
    };
    // In the last case 70 - 3 - 6 - 10 - 4 - 50 = -3 is left across: the cell becomes 0 rather
    // than negative, and the other parts keep their gaps.
    for (const auto& c : cases) {
        EXPECT_EQ(layout::MapLayout(c.width, c.height, c.measures), c.expected) << c.name;
    }
}

TEST(WeightMapLayoutTest, FindsTheCellAtAPointWherePadPixelsSit) {
    const layout::Layout map = layout::MapLayout(250, 240, kWindowType);
    // Pixels are numbered row by row, so k % kPadSide is the column and k / kPadSide the row. Both
    // the first and the last point of a cell must lead back to it.
    for (int k = 0; k < kPixelCount; ++k) {
        const Rect cell = layout::CellRect(map, k);
        EXPECT_EQ(cell.left, 3 + 35 * (k % kPadSide)) << k;
        EXPECT_EQ(cell.top, 17 + 35 * (k / kPadSide)) << k;
        EXPECT_EQ(layout::CellAt(map, cell.left, cell.top), k);
        EXPECT_EQ(layout::CellAt(map, cell.left + cell.width - 1, cell.top + cell.height - 1), k);
    }
    // Right and bottom edges are exclusive: five cells of 35 starting at 3 end before 178, and
    // starting at 17 before 192.
    EXPECT_EQ(layout::CellAt(map, 2, 17), -1);
    EXPECT_EQ(layout::CellAt(map, 178, 17), -1) << "right of the last column";
    EXPECT_EQ(layout::CellAt(map, 3, 192), -1) << "below the last row";
    // Cells of 0 have no inside, so even the map's own corner gives -1.
    EXPECT_EQ(layout::CellAt(layout::MapLayout(70, 240, kWindowType), 3, 17), -1);
}

TEST(WeightMapLayoutTest, CellTextSizeFollowsTheCellWithinBounds) {
    const struct {
        int cell;
        double scale;
        int size;
    } cases[] = {{35, 1.0, 8}, {10, 1.0, 7}, {100, 1.0, 12}, {35, 1.5, 10}, {100, 1.5, 18}};
    // The upper bound grows with the scale: a cell of 100 is held to 12 at 1.0 and to 18 at 1.5.
    for (const auto& c : cases) EXPECT_EQ(layout::CellTextSize(c.cell, c.scale), c.size) << c.cell << " " << c.scale;
}

// Numbers are written in the cells all or none; a zero is left blank.
TEST(WeightMapLayoutTest, WritesTheCellsNumbersOnlyWhenAllFit) {
    const auto sixPerCharacter = [](const std::string& text) { return 6.0 * static_cast<double>(text.size()); };
    std::vector<double> values(kPixelCount, 0.0);
    values[1] = 1.0 / 3.0;
    values[2] = -0.25;
    std::vector<std::string> written(kPixelCount);
    written[1] = "0.33";
    written[2] = "-0.25";
    // "-0.25" takes 30 of a cell of 35 less its margin of 4.
    EXPECT_EQ(layout::CellTexts(values, 35, sixPerCharacter), written);
    // A cell of 33 leaves 29 for the 30 that "-0.25" needs, so the shorter "0.33" goes too.
    EXPECT_EQ(layout::CellTexts(values, 33, sixPerCharacter), std::vector<std::string>(kPixelCount)) << "one too wide";
    values[24] = -1.25e300;
    EXPECT_EQ(layout::CellTexts(values, 35, sixPerCharacter), std::vector<std::string>(kPixelCount));
    // No values give an empty list, not a list of blanks.
    EXPECT_TRUE(layout::CellTexts({}, 35, sixPerCharacter).empty());
}

}  // namespace

