#pragma once

// The engine's record of a step as a message carries it: the one place where the message's
// parameter becomes the record's address and back.

#include "core/record.h"
#include "platform/message_port.h"

namespace platform {

// The parameter that carries record; the record must outlive the synchronous send.
LPARAM RecordParameter(const StudyDataRecord& record) noexcept;
// The record that message carries, valid while its sender waits for the handler.
const StudyDataRecord& RecordOf(const TMessage& message) noexcept;

}  // namespace platform
