/*
 * Filters the events of the pad's buttons so that one of them at a time is the Tab stop. A focus
 * change or a navigation key goes through IndexOf to MakeCurrent, which hands the Tab stop over
 * and records its holder in current_.
 */
#include "ui/frame/pad_navigation.h"

#include <QKeyEvent>

#include <algorithm>

#include "ui/common/pad_keys.h"
#include "ui/frame/controls.h"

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
        const int target = PadKeyTarget(pixel, key->key(), key->modifiers());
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

void PadNavigation::MakeCurrent(int pixel) {
    // Without this return, a second call for the same pixel would end by setting it to NoFocus,
    // and the pad would drop out of the Tab order. The FocusIn that follows a move by key is such
    // a call.
    if (pixel == current_) return;
    pixels_[pixel]->setFocusPolicy(Qt::TabFocus);
    pixels_[current_]->setFocusPolicy(Qt::NoFocus);
    current_ = pixel;
}

PadNavigation* InstallPadNavigation(const PadNavigation::Pixels& pixelsInTagOrder) {
    return new PadNavigation(pixelsInTagOrder);
}
