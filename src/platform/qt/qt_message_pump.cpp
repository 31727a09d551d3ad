#include "platform/qt/qt_message_pump.h"

#include <chrono>

#include "platform/message_port.h"
#include "platform/qt/sent_message_gate.h"

namespace platform {
namespace {

constexpr std::chrono::milliseconds kTurnBudget{8};
constexpr std::chrono::microseconds kNextSendWait{50};

}  // namespace

QtMessagePump::QtMessagePump(QObject* parent) : QObject(parent), port_(MessagePort::ForCurrentThread()) {
    port_.SetWakeCallback([this] { Schedule(); });
}

QtMessagePump::~QtMessagePump() {
    port_.SetWakeCallback(nullptr);
}

void QtMessagePump::Schedule() {
    if (!scheduled_.exchange(true)) QMetaObject::invokeMethod(this, &QtMessagePump::Pump, Qt::QueuedConnection);
}

void QtMessagePump::SetGate(SentMessageGate* gate) {
    gate_ = gate;
    Schedule();
}

void QtMessagePump::GateOpened() {
    Schedule();
}

// A sent message held back by the gate is no work: a paused worker costs no turns.
bool QtMessagePump::HasWork() const {
    if (port_.HasPosted()) return true;
    return port_.HasSent() && (!gate_ || gate_->MayDeliver());
}

void QtMessagePump::Pump() {
    scheduled_.store(false);
    // Messages that arrive while a handler fails must still get their turn.
    struct Reschedule {
        QtMessagePump& pump;
        ~Reschedule() {
            if (pump.HasWork()) pump.Schedule();
        }
    } reschedule{*this};
    if (!gate_ || gate_->Open()) {
        DeliverAtFullSpeed();
    } else {
        DeliverThroughGate();
    }
    port_.DeliverPosted();
}

// A sender answered at once sends its next message within microseconds, so a turn keeps
// delivering while messages keep coming, up to a bound that leaves input, paint and timers
// their turn.
void QtMessagePump::DeliverAtFullSpeed() {
    const auto deadline = std::chrono::steady_clock::now() + kTurnBudget;
    do {
        port_.DeliverSent();
    } while (std::chrono::steady_clock::now() < deadline && port_.SpinForSent(kNextSendWait));
}

void QtMessagePump::DeliverThroughGate() {
    const auto deadline = std::chrono::steady_clock::now() + kTurnBudget;
    while (gate_->MayDeliver() && std::chrono::steady_clock::now() < deadline) {
        const auto delivered = port_.DeliverNextSent();
        if (!delivered) break;
        gate_->Delivered(*delivered);
    }
}

}  // namespace platform
