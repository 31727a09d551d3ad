#pragma once

// The trace as CSV for spreadsheets (RFC 4180): a header line, then one line per grid row with
// 30 fields, the row number and the grid's 29 cells. Numbers are in the grid's number text but
// always with a decimal point, whatever the locale, since a comma separates the fields. A field
// holding a comma, a double quote or a line break is put in double quotes, its quotes doubled.
// Every line ends in CRLF, as RFC 4180 has it.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/record.h"

namespace trace {

inline constexpr std::string_view kCsvLineEnd = "\r\n";

// "row,epoch,pattern,output,error,w0,...,w24" and the line end.
void AppendCsvHeader(std::string& out);
// A pattern row: its row number and the 29 numbers of the record.
void AppendCsvRecordRow(std::string& out, std::uint64_t row, std::span<const double> record);
// An epoch's row: its row number, "TSS Value", the TSS as WM_TSS carries it, 27 empty fields.
void AppendCsvTssRow(std::string& out, std::uint64_t row, std::int32_t tss);

// The pieces of a line: its row number, then fields each with its leading comma.
void AppendCsvRowNumber(std::string& out, std::uint64_t row);
void AppendCsvNumberField(std::string& out, double value);
void AppendCsvField(std::string& out, std::string_view text);

}  // namespace trace
