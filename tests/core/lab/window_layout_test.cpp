#include "core/lab/window_layout.h"

#include <gtest/gtest.h>

namespace {

using lab::window_layout::ViewPlace;

// The window's upper panel is 794×302 at the client area's size; a smaller window shortens the
// views and never gives them a negative size.
TEST(WindowLayoutTest, LearningViewsTakeThePanelsRoomUpToTheirLimits) {
    const struct {
        int panelWidth;
        int panelHeight;
        ViewPlace map;
        ViewPlace curve;
    } cases[] = {
        {794, 302, {166, 22, 250, 240}, {540, 22, 246, 272}},
        {1200, 600, {166, 22, 250, 240}, {540, 22, 652, 570}},
        {600, 100, {166, 22, 250, 70}, {540, 22, 52, 70}},
        {500, 20, {166, 22, 250, 0}, {540, 22, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lab::window_layout::WeightMapPlace(c.panelHeight), c.map) << c.panelWidth << "×" << c.panelHeight;
        EXPECT_EQ(lab::window_layout::LearningCurvePlace(c.panelWidth, c.panelHeight), c.curve)
            << c.panelWidth << "×" << c.panelHeight;
    }
}

}  // namespace
