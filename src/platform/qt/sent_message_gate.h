#pragma once

#include "platform/message_port.h"

namespace platform {

// Decides when the messages sent to the main thread's windows are handled. A sender blocks
// until its message is handled, so holding a message back holds its sender: this is how a
// program paces a worker that reports by synchronous sends, without the worker knowing.
class SentMessageGate {
public:
    // True while every message may be handled as soon as it comes (the pump's fastest path).
    virtual bool Open() const = 0;
    // Whether the next sent message may be handled now.
    virtual bool MayDeliver() const = 0;
    // Called after a message passed the gate and was handled.
    virtual void Delivered(UINT msg) = 0;

protected:
    ~SentMessageGate() = default;
};

}  // namespace platform
