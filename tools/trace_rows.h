#pragma once

// The rows of the window's trace grid as lines of tab-separated text, as the grid copies its
// cells, for the trace exporter (trace_csv.h has them as CSV).

#include <cstdint>
#include <span>
#include <string>

#include "platform/number_text.h"

namespace trace {

inline constexpr int kColumns = 29;

// A pattern row: the 29 number texts of a record (epoch, pattern, output, error, weights).
void AppendRecordRow(std::string& out, std::span<const double> record,
                     const platform::FormatSettings& settings = platform::CurrentFormatSettings());
// An epoch's row: "TSS Value", the TSS as WM_TSS carries it, then 27 empty cells.
void AppendTssRow(std::string& out, std::int32_t tss,
                  const platform::FormatSettings& settings = platform::CurrentFormatSettings());

}  // namespace trace
