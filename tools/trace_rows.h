#pragma once

// The rows of the window's trace grid as lines of text, for the trace exporter.

#include <cstdint>
#include <span>
#include <string>

#include "platform/number_text.h"

namespace trace {

// Tab-separated as the grid copies its cells, or comma-separated where a cell holding a comma
// (a number written with a decimal comma) is put in double quotes.
enum class Format { Tab, Csv };

inline constexpr int kColumns = 29;

// A pattern row: the 29 number texts of a record (epoch, pattern, output, error, weights).
void AppendRecordRow(std::string& out, std::span<const double> record, Format format,
                     const platform::FormatSettings& settings = platform::CurrentFormatSettings());
// An epoch's row: "TSS Value", the TSS as WM_TSS carries it, then 27 empty cells.
void AppendTssRow(std::string& out, std::int32_t tss, Format format,
                  const platform::FormatSettings& settings = platform::CurrentFormatSettings());

}  // namespace trace
