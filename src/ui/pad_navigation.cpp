#include "ui/pad_navigation.h"

#include <QKeyEvent>

#include <algorithm>

#include "ui/controls.h"

PadNavigation::PadNavigation(const Pixels& pixels) : QObject(pixels.front()->parentWidget()), pixels_(pixels) {
    for (TSpeedButton* pixel : pixels_) {
        pixel->setFocusPolicy(Qt::NoFocus);
        pixel->installEventFilter(this);
    }
    pixels_[current_]->setFocusPolicy(Qt::TabFocus);
}

bool PadNavigation::eventFilter(QObject* watched, QEvent* event) {
    const int pixel = IndexOf(watched);
    if (pixel < 0) return false;
    if (event->type() == QEvent::FocusIn) {
        MakeCurrent(pixel);  // however the focus came, Tab comes back here
    } else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int target = Target(pixel, key->key(), key->modifiers());
        if (target < 0) return false;
        MakeCurrent(target);
        pixels_[target]->setFocus(Qt::OtherFocusReason);
        return true;  // at an edge the key is still the pad's, not the next control's
    }
    return false;
}

int PadNavigation::IndexOf(const QObject* object) const {
    const auto found = std::find(pixels_.begin(), pixels_.end(), object);
    return found == pixels_.end() ? -1 : static_cast<int>(found - pixels_.begin());
}

int PadNavigation::Target(int pixel, int key, Qt::KeyboardModifiers modifiers) {
    // Modifiers other than Ctrl on Home and End do not change where a key leads: a button's
    // own handling of arrows would move the focus out of the pad past the Tab order.
    const bool control = modifiers.testFlag(Qt::ControlModifier);
    const int row = pixel / kSide;
    const int col = pixel % kSide;
    switch (key) {
    case Qt::Key_Left:
        return row * kSide + std::max(col - 1, 0);
    case Qt::Key_Right:
        return row * kSide + std::min(col + 1, kSide - 1);
    case Qt::Key_Up:
        return std::max(row - 1, 0) * kSide + col;
    case Qt::Key_Down:
        return std::min(row + 1, kSide - 1) * kSide + col;
    case Qt::Key_Home:
        return control ? 0 : row * kSide;
    case Qt::Key_End:
        return control ? kPixelCount - 1 : row * kSide + kSide - 1;
    default:
        return -1;
    }
}

void PadNavigation::MakeCurrent(int pixel) {
    if (pixel == current_) return;
    pixels_[pixel]->setFocusPolicy(Qt::TabFocus);
    pixels_[current_]->setFocusPolicy(Qt::NoFocus);
    current_ = pixel;
}

PadNavigation* InstallPadNavigation(const PadNavigation::Pixels& pixelsInTagOrder) {
    return new PadNavigation(pixelsInTagOrder);
}
