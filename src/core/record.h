#pragma once

// The shape of what the unit learns and reports: a 5x5 pad of pixels, one weight a pixel, and
// the record of one step with its fields in the order the trace grid shows them.

#include <array>
#include <cstdint>

// The pad is kPadSide pixels square; pixel k sits in row k / kPadSide, column k % kPadSide.
inline constexpr int kPadSide = 5;
inline constexpr int kPixelCount = kPadSide * kPadSide;
inline constexpr int kRecordWeights = kPixelCount;

// Positions of a record's fields: epoch, pattern index, output before the correction, error
// (target - output), then the 25 weights after the correction.
namespace record_field {
inline constexpr int kEpoch = 0;
inline constexpr int kPattern = 1;
inline constexpr int kOutput = 2;
inline constexpr int kError = 3;
inline constexpr int kFirstWeight = 4;
}  // namespace record_field

// A record fills one row of the trace, one field a column.
inline constexpr int kRecordFields = record_field::kFirstWeight + kRecordWeights;
using StudyDataRecord = std::array<double, kRecordFields>;

// An epoch's row of the trace: "TSS Value" in its first cell, the TSS in this one.
inline constexpr int kTssValueCell = 1;

// The TSS as an epoch's "TSS Value" row carries it: truncated toward zero, saturated outside
// the 32-bit range (NaN gives the largest value, as a TSS that has left all bounds).
std::int32_t TssParameter(double tss);
