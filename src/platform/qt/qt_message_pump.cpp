#include "platform/qt/qt_message_pump.h"

#include "platform/message_port.h"

namespace platform {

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
    port_.DeliverSent();
    port_.DeliverPosted();
}

}  // namespace platform
