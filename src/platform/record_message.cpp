/*
 * Both directions are plain casts without a copy, so RecordOf needs a message whose parameter
 * RecordParameter made.
 */
#include "platform/record_message.h"

namespace platform {

LPARAM RecordParameter(const StudyDataRecord& record) noexcept {
    return reinterpret_cast<LPARAM>(&record);
}

const StudyDataRecord& RecordOf(const TMessage& message) noexcept {
    return *reinterpret_cast<const StudyDataRecord*>(message.LParam);
}

}  // namespace platform
