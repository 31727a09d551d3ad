#pragma once

#include <QObject>

#include <atomic>

namespace platform {

class MessagePort;

// Delivers the messages of the main thread's port from the Qt event loop: a message queued
// by another thread schedules one delivery turn (turns are never scheduled twice).
class QtMessagePump : public QObject {
    Q_OBJECT

public:
    explicit QtMessagePump(QObject* parent = nullptr);
    ~QtMessagePump() override;

    // One turn: the sent messages, then the posted ones.
    void Pump();

private:
    void Schedule();

    MessagePort& port_;
    std::atomic<bool> scheduled_{false};
};

}  // namespace platform
