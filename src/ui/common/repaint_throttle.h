#pragma once

#include <QTimer>

#include <functional>

class QWidget;

// Repaints a widget at most about 30 times a second however often its data changes: a change
// after a quiet spell repaints at once, later ones wait for the next tick, and the timer stops
// when a tick finds nothing new.
class RepaintThrottle {
public:
    static constexpr int kIntervalMs = 33;

    // refresh runs right before each repaint that changes ask for.
    explicit RepaintThrottle(QWidget* widget, std::function<void()> refresh = {});

    // Cheap enough to call for every record of a run.
    void Changed() {
        if (pending_) return;
        pending_ = true;
        if (!timer_.isActive()) {
            Flush();
            timer_.start();
        }
    }

private:
    void Tick();
    void Flush();

    QWidget* widget_;
    std::function<void()> refresh_;
    QTimer timer_;
    bool pending_ = false;
};
