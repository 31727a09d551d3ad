/*
 * Refreshes and repaints the widget on a tick with a pending change and stops the timer on an idle
 * one.
 */
#include "ui/common/repaint_throttle.h"

#include <QWidget>

#include <utility>

RepaintThrottle::RepaintThrottle(QWidget* widget, std::function<void()> refresh)
    : widget_(widget), refresh_(std::move(refresh)) {
    timer_.setInterval(kIntervalMs);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Tick(); });
}

void RepaintThrottle::Tick() {
    if (pending_) {
        Flush();
    } else {
        timer_.stop();
    }
}

void RepaintThrottle::Flush() {
    // Cleared first, so a change that refresh_ reports during a tick stays pending for the next
    // one.
    pending_ = false;
    if (refresh_) refresh_();
    widget_->update();
}
