#include "platform/qt/qt_message_pump.h"

#include <chrono>

#include "platform/message_port.h"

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

void QtMessagePump::Pump() {
    scheduled_.store(false);
    // Messages that arrive while a handler fails must still get their turn.
    struct Reschedule {
        QtMessagePump& pump;
        ~Reschedule() {
            if (pump.port_.HasSent() || pump.port_.HasPosted()) pump.Schedule();
        }
    } reschedule{*this};
    // A sender answered at once sends its next message within microseconds, so a turn keeps
    // delivering while messages keep coming, up to a bound that leaves input, paint and timers
    // their turn.
    const auto deadline = std::chrono::steady_clock::now() + kTurnBudget;
    do {
        port_.DeliverSent();
    } while (std::chrono::steady_clock::now() < deadline && port_.SpinForSent(kNextSendWait));
    port_.DeliverPosted();
}

}  // namespace platform
