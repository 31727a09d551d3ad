#include "core/lab/window_placement.h"

#include <gtest/gtest.h>

namespace {

using namespace lab::window_placement;

// A frame 800×650 around the 796×532 area, 118 of it bars, at its start-up place.
constexpr Frame kFrame{{202, 146, 800, 650}, 118};

TEST(WindowPlacementTest, TheFrameStartsWholeInTheRoomMovedNoMoreThanNeeded) {
    const struct {
        Rect room;
        Rect frame;
    } cases[] = {
        {{0, 0, 1920, 1040}, {202, 146, 800, 650}},  // room for the start-up place
        {{0, 0, 1280, 720}, {202, 70, 800, 650}},    // moved up just enough
        {{0, 30, 1280, 690}, {202, 70, 800, 650}},   // below a panel at the screen's top
        {{0, 0, 900, 1024}, {100, 146, 800, 650}},   // moved left just enough
        {{0, 0, 640, 480}, {0, 0, 800, 650}},        // larger than the room: at its top left
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StartUpFrame(800, 650, c.room), c.frame) << c.room.width << "×" << c.room.height;
    }
}

TEST(WindowPlacementTest, PanelsGoBesideWhereTheRoomIsWideElseBelowAndStackWhereItIsTall) {
    const Panels rate{{400}, 420, 6, 30};
    const Panels both{{400, 300}, 420, 6, 30};
    const struct {
        const char* name;
        Panels panels;
        Rect room;
        Placement placement;
    } cases[] = {
        {"none", {}, {0, 0, 1280, 720}, {Side::kBeside, Stack::kOneAboveTheOther, {202, 70, 800, 650}}},
        {"one, wide room", rate, {0, 0, 1920, 1040}, {Side::kBeside, Stack::kOneAboveTheOther, {202, 146, 1226, 650}}},
        // The frame grows to the column's height, 118 + 400 + 6 + 300.
        {"both, wide room", both, {0, 0, 1920, 1040}, {Side::kBeside, Stack::kOneAboveTheOther, {202, 146, 1226, 824}}},
        // The room is on the frame's left: the frame moves, the panels stay beside it.
        {"one, 1366", rate, {0, 0, 1366, 728}, {Side::kBeside, Stack::kOneAboveTheOther, {140, 78, 1226, 650}}},
        {"both, 1280×720: tabs", both, {0, 0, 1280, 720}, {Side::kBeside, Stack::kTabs, {54, 70, 1226, 650}}},
        {"one, portrait", rate, {0, 0, 1024, 1280}, {Side::kBelow, Stack::kOneAboveTheOther, {202, 146, 800, 1056}}},
        {"both, portrait: tabs", both, {0, 0, 1024, 1280}, {Side::kBelow, Stack::kTabs, {202, 146, 800, 1086}}},
        // Neither beside nor below: beside in what the room leaves.
        {"one, 1024×768", rate, {0, 0, 1024, 768}, {Side::kBeside, Stack::kOneAboveTheOther, {0, 118, 1024, 650}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlacePanels(kFrame, c.panels, c.room), c.placement) << c.name;
    }
}

// Whole steps of 1/20 that fit the width and the upper panel with a band of the trace (311 + 56).
TEST(WindowPlacementTest, ClassroomScaleIsTheLargestStepThatFitsAndNeverBelowOne) {
    const struct {
        int width;
        int height;
        double scale;
    } cases[] = {
        {796, 532, 1.0},    // the start-up area
        {500, 300, 1.0},    // smaller: the form keeps its size
        {1280, 600, 1.6},   // 1280×720 maximised: 1280 / 796 = 1.608
        {1280, 580, 1.55},  // the height decides: 580 / 367 = 1.580
        {860, 600, 1.05},   // a panel beside takes the width
        {1920, 950, 2.4},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(ClassroomScale(c.width, c.height), c.scale) << c.width << "×" << c.height;
    }
}

TEST(WindowPlacementTest, ScaledEdgesRoundToTheNearestPixel) {
    EXPECT_EQ(Scaled(427, 1.6), 683);
    EXPECT_EQ(Scaled(447, 1.6), 715);  // the next pad pixel 32 wide
    EXPECT_EQ(Scaled(25, 1.6), 40);
    EXPECT_EQ(Scaled(5, 1.5), 8);
    EXPECT_EQ(Scaled(796, 1.0), 796);
}

}  // namespace
