/*
 * Checks the limits on a column's width, both for a key press through AfterKey and for a dragged
 * width through Clamped. The step and the greatest width scale with the type, while the least
 * width stays at 16 pixels.
 */
#include "core/lab/column_width.h"

#include <gtest/gtest.h>

namespace {

using lab::column_width::Key;

// Widths in pixels of the current type; the steps and the widest column grow with it.
TEST(ColumnWidthTest, AKeyStepsTheColumnWithinItsLimits) {
    // A step is 8 pixels at scale 1 and 12 at 1.5. The limits apply after the step: 900 less 8 is
    // still past 512, so it becomes 512.
    const struct {
        const char* name;
        int width;
        Key key;
        double typeScale;
        int after;
    } cases[] = {
        {"wider by a digit", 64, Key::Wider, 1.0, 72},
        {"narrower by a digit", 64, Key::Narrower, 1.0, 56},
        {"the step grows with classroom view's type", 100, Key::Wider, 1.5, 112},
        {"a small type's step is at least a pixel", 40, Key::Narrower, 0.1, 39},
        {"never narrower than the least", 20, Key::Narrower, 1.0, 16},
        {"at the least already", 16, Key::Narrower, 1.0, 16},
        {"never wider than the most", 508, Key::Wider, 1.0, 512},
        {"the most grows with the type", 1020, Key::Wider, 2.0, 1024},
        {"a dragged width past the most comes back to it", 900, Key::Narrower, 1.0, 512},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lab::column_width::AfterKey(c.width, c.key, c.typeScale), c.after) << c.name;
    }
}

TEST(ColumnWidthTest, ADraggedWidthStaysWithinTheLimits) {
    // At scale 0.01 the greatest width would be about 5 pixels, below the least; the least wins
    // and gives 16.
    const struct {
        int width;
        double typeScale;
        int clamped;
    } cases[] = {{1, 1.0, 16}, {-40, 1.5, 16}, {164, 1.0, 164}, {2000, 1.0, 512}, {2000, 1.5, 768}, {100, 0.01, 16}};
    for (const auto& c : cases) {
        EXPECT_EQ(lab::column_width::Clamped(c.width, c.typeScale), c.clamped) << c.width << " at " << c.typeScale;
    }
}

}  // namespace
