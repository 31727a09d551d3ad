/*
 * Checks which pixel an arrow, Home or End key leads to from a given pixel of the 5×5 pad, with
 * and without Ctrl, through one table of PadKeyTarget calls.
 */
#include "core/lab/pad_keys.h"

#include <gtest/gtest.h>

namespace {

using lab::PadKey;

// Pixels are numbered along the rows, so Up from 12 gives 12 - 5 = 7, and Left from 10 stays there
// instead of wrapping to 9.
TEST(PadKeysTest, KeysMoveAsInAGridAndStopAtTheEdges) {
    const struct {
        int pixel;
        PadKey key;
        bool control;
        int target;
    } cases[] = {
        {12, PadKey::Left, false, 11},  {12, PadKey::Right, false, 13}, {12, PadKey::Up, false, 7},
        {12, PadKey::Down, false, 17},  {10, PadKey::Left, false, 10},  {14, PadKey::Right, false, 14},
        {2, PadKey::Up, false, 2},      {22, PadKey::Down, false, 22},  {12, PadKey::Home, false, 10},
        {12, PadKey::End, false, 14},   {12, PadKey::Home, true, 0},    {12, PadKey::End, true, 24},
        {12, PadKey::Left, true, 11},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lab::PadKeyTarget(c.pixel, c.key, c.control), c.target)
            << c.pixel << " key " << static_cast<int>(c.key) << (c.control ? " with Ctrl" : "");
    }
}

}  // namespace
