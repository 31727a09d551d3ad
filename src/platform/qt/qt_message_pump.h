#pragma once

#include <QObject>

#include <atomic>

namespace platform {

class MessagePort;
class SentMessageGate;

// Delivers the messages of the main thread's port from the Qt event loop: a message queued
// by another thread schedules one delivery turn (turns are never scheduled twice).
class QtMessagePump : public QObject {
    Q_OBJECT

public:
    explicit QtMessagePump(QObject* parent = nullptr);
    ~QtMessagePump() override;

    // One turn: the sent messages, then the posted ones.
    void Pump();

    // Sent messages pass the gate before they are handled; null lets all through. The gate
    // must outlive its use here.
    void SetGate(SentMessageGate* gate);
    // The gate lets more through now: schedules a turn.
    void GateOpened();

private:
    void Schedule();
    bool HasWork() const;
    void DeliverAtFullSpeed();
    void DeliverThroughGate();

    MessagePort& port_;
    SentMessageGate* gate_ = nullptr;
    std::atomic<bool> scheduled_{false};
};

}  // namespace platform
