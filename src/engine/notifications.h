#pragma once

// The engine's notifications to its window, known to both sides.

#include "core/record.h"
#include "platform/message_port.h"
#include "platform/record_message.h"

inline constexpr platform::UINT WM_USER = 0x400;

// Sent after every pattern presentation; lParam carries a StudyDataRecord (platform::RecordOf),
// valid only while the handler runs.
inline constexpr platform::UINT WM_STUDY_DATA_GET = WM_USER + 1;
// Posted once when a run has ended; wParam and lParam are 0.
inline constexpr platform::UINT WM_STUDY_END = WM_USER + 2;
// Sent after every epoch; lParam is the epoch's TSS as TssParameter gives it.
inline constexpr platform::UINT WM_TSS = WM_USER + 3;
