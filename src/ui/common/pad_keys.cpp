/*
 * Translates Qt's arrow, Home and End keys into lab::PadKey and leaves the movement itself to
 * lab::PadKeyTarget.
 */
#include "ui/common/pad_keys.h"

#include <optional>

#include "core/lab/pad_keys.h"

namespace {

// An empty result marks a key that does not move, which PadKeyTarget turns into -1.
std::optional<lab::PadKey> PadKeyOf(int key) {
    switch (key) {
    case Qt::Key_Left: return lab::PadKey::Left;
    case Qt::Key_Right: return lab::PadKey::Right;
    case Qt::Key_Up: return lab::PadKey::Up;
    case Qt::Key_Down: return lab::PadKey::Down;
    case Qt::Key_Home: return lab::PadKey::Home;
    case Qt::Key_End: return lab::PadKey::End;
    default: return std::nullopt;
    }
}

}  // namespace

int PadKeyTarget(int pixel, int key, Qt::KeyboardModifiers modifiers) {
    const std::optional<lab::PadKey> padKey = PadKeyOf(key);
    if (!padKey) return -1;
    return lab::PadKeyTarget(pixel, *padKey, modifiers.testFlag(Qt::ControlModifier));
}
