#pragma once

// The rows of the window's trace grid as lines of tab-separated text, as the grid copies its
// cells, for the trace exporter (trace_csv.h has them as CSV).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "core/record.h"
#include "core/text/number_text.h"

namespace trace {

// The trace grid's row count for a run: the header and one row per pattern and per epoch's TSS,
// in 32-bit arithmetic as the window sizes its grid (a negative or huge count wraps; the grid
// keeps at least one row).
std::int32_t GridRowsFor(std::int32_t epochs, std::size_t patterns);
// Of the rows a run has computed, those its grid holds and its CSV writes: the grid's rows after
// the header, never more than the run's.
std::uint64_t RowsTheGridHolds(std::int32_t epochs, std::size_t patterns, std::uint64_t rowsRun);

// A pattern row: the 29 number texts of a record (epoch, pattern, output, error, weights).
void AppendRecordRow(std::string& out, std::span<const double> record,
                     const numbers::FormatSettings& settings = numbers::CurrentFormatSettings());
// An epoch's row: "TSS Value", the TSS as WM_TSS carries it, then 27 empty cells.
void AppendTssRow(std::string& out, std::int32_t tss,
                  const numbers::FormatSettings& settings = numbers::CurrentFormatSettings());

}  // namespace trace
