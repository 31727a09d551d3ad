/*
 * Splits the pixel into row and column and clamps the one that moves, so that an arrow at an edge
 * returns the same pixel.
 */
#include "core/lab/pad_keys.h"

#include <algorithm>

#include "core/record.h"

namespace lab {

int PadKeyTarget(int pixel, PadKey key, bool control) {
    const int row = pixel / kPadSide;
    const int col = pixel % kPadSide;
    switch (key) {
    case PadKey::Left:
        return row * kPadSide + std::max(col - 1, 0);
    case PadKey::Right:
        // Clamping the column, not the pixel, keeps Right from wrapping: with a side of 5, pixel 9
        // stays 9.
        return row * kPadSide + std::min(col + 1, kPadSide - 1);
    case PadKey::Up:
        return std::max(row - 1, 0) * kPadSide + col;
    case PadKey::Down:
        return std::min(row + 1, kPadSide - 1) * kPadSide + col;
    case PadKey::Home:
        return control ? 0 : row * kPadSide;
    case PadKey::End:
        return control ? kPixelCount - 1 : row * kPadSide + kPadSide - 1;
    }
    return pixel;
}

}  // namespace lab
