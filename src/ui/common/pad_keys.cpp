#include "ui/common/pad_keys.h"

#include <algorithm>

#include "core/record.h"

int PadKeyTarget(int pixel, int key, Qt::KeyboardModifiers modifiers) {
    const bool control = modifiers.testFlag(Qt::ControlModifier);
    const int row = pixel / kPadSide;
    const int col = pixel % kPadSide;
    switch (key) {
    case Qt::Key_Left:
        return row * kPadSide + std::max(col - 1, 0);
    case Qt::Key_Right:
        return row * kPadSide + std::min(col + 1, kPadSide - 1);
    case Qt::Key_Up:
        return std::max(row - 1, 0) * kPadSide + col;
    case Qt::Key_Down:
        return std::min(row + 1, kPadSide - 1) * kPadSide + col;
    case Qt::Key_Home:
        return control ? 0 : row * kPadSide;
    case Qt::Key_End:
        return control ? kPixelCount - 1 : row * kPadSide + kPadSide - 1;
    default:
        return -1;
    }
}
