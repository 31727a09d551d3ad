#include "ui/common/description_throttle.h"

#include <QWidget>

DescriptionThrottle& DescriptionThrottle::Of(QWidget& widget) {
    auto* throttle = widget.findChild<DescriptionThrottle*>(QString(), Qt::FindDirectChildrenOnly);
    return throttle ? *throttle : *new DescriptionThrottle(widget);
}

DescriptionThrottle::DescriptionThrottle(QWidget& widget) : QObject(&widget), widget_(widget) {
    timer_.setSingleShot(true);
    // A coarse timer may fire 5 % early, which would break the once-a-second promise.
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(kIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &DescriptionThrottle::Tick);
}

void DescriptionThrottle::Offer(const QString& text) {
    const bool hold = streaming_ && timer_.isActive();
    streaming_ = false;
    if (hold) {
        pending_ = text;
        hasPending_ = true;
        return;
    }
    Apply(text);
}

void DescriptionThrottle::Apply(const QString& text) {
    hasPending_ = false;
    pending_.clear();
    if (text == widget_.accessibleDescription()) return;
    widget_.setAccessibleDescription(text);
    timer_.start();  // the second in which no streamed change shows
}

void DescriptionThrottle::Tick() {
    if (hasPending_) Apply(QString(pending_));  // a copy: Apply clears pending_
}
