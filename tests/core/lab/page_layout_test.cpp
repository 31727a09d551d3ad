#include "core/lab/page_layout.h"

#include <gtest/gtest.h>

namespace {

using lab::page_layout::Arrangement;

// The window's layout where the screen holds its client area readably; the column on a phone, an
// upright tablet and a landscape phone too low for it.
TEST(PageLayoutTest, ScreensTooNarrowUprightOrLowTakeTheColumn) {
    const struct {
        int width;
        int height;
        Arrangement arrangement;
    } cases[] = {
        {796, 532, Arrangement::kWindow},   {1280, 720, Arrangement::kWindow}, {1024, 768, Arrangement::kWindow},
        {900, 400, Arrangement::kWindow},   {795, 532, Arrangement::kColumn},  {390, 844, Arrangement::kColumn},
        {768, 1024, Arrangement::kColumn},  {1024, 1025, Arrangement::kColumn}, {844, 390, Arrangement::kColumn},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lab::page_layout::ArrangementFor(c.width, c.height), c.arrangement) << c.width << "×" << c.height;
    }
}

// The largest scale at which 796×532 fits; a room with no width or height leaves it unscaled.
TEST(PageLayoutTest, WindowTakesTheLargestScaleThatFits) {
    const struct {
        double width;
        double height;
        double scale;
    } cases[] = {
        {796, 532, 1.0}, {1592, 532, 1.0}, {398, 1000, 0.5}, {1592, 1064, 2.0}, {0, 100, 1.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(lab::page_layout::FittingScale(c.width, c.height), c.scale) << c.width << "×" << c.height;
    }
}

// A third of the screen between 280 and 460 pixels, narrower (to 200) where the window would fall
// below three quarters of its size beside it.
TEST(PageLayoutTest, PanelsBesideTheWindowLeaveItReadable) {
    const struct {
        int screenWidth;
        int roomWidth;
        int roomHeight;
        int panelWidth;
    } cases[] = {
        {1280, 1280, 646, 409}, {1920, 1920, 1006, 460}, {1024, 1024, 704, 327},
        {900, 900, 468, 288},   {850, 850, 468, 253},    {796, 796, 468, 200},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lab::page_layout::PanelWidth(c.screenWidth, c.roomWidth, c.roomHeight), c.panelWidth)
            << c.screenWidth << " " << c.roomWidth << "×" << c.roomHeight;
    }
}

}  // namespace
