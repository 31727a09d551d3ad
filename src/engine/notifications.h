#pragma once

// The engine's notifications to its window, known to both sides.

#include <array>
#include <cstdint>

#include "platform/message_port.h"

inline constexpr platform::UINT WM_USER = 0x400;

// Sent after every pattern presentation; lParam is the address of a StudyDataRecord that is
// valid only while the handler runs.
inline constexpr platform::UINT WM_STUDY_DATA_GET = WM_USER + 1;
// Posted once when a run has ended; wParam and lParam are 0.
inline constexpr platform::UINT WM_STUDY_END = WM_USER + 2;
// Sent after every epoch; lParam is the epoch's TSS truncated to a signed 32-bit integer.
inline constexpr platform::UINT WM_TSS = WM_USER + 3;

inline constexpr int kRecordWeights = 25;

// Epoch, pattern index, output before the correction, error (target - output), then the 25
// weights after the correction.
using StudyDataRecord = std::array<double, 4 + kRecordWeights>;

// The TSS as WM_TSS carries it: truncated toward zero, saturated outside the 32-bit range
// (NaN gives the largest value, as a TSS that has left all bounds).
std::int32_t TssParameter(double tss);
