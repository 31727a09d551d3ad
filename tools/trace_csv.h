#pragma once

// The trace as CSV for spreadsheets (RFC 4180): a header line, then one line per grid row with
// 30 fields, the row number and the grid's 29 cells. Numbers are in the grid's number text but
// always with a decimal point, whatever the locale, since a comma separates the fields. A field
// holding a comma, a double quote or a line break is put in double quotes, its quotes doubled.
// Every line ends in CRLF, as RFC 4180 has it.

#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/grid_cells.h"

namespace trace {

inline constexpr int kCsvCells = 29;
inline constexpr std::string_view kCsvLineEnd = "\r\n";

// "row,epoch,pattern,output,error,w0,...,w24" and the line end.
void AppendCsvHeader(std::string& out);
// A pattern row: its row number and the 29 numbers of the record.
void AppendCsvRecordRow(std::string& out, std::uint64_t row, std::span<const double> record);
// An epoch's row: its row number, "TSS Value", the TSS as WM_TSS carries it, 27 empty fields.
void AppendCsvTssRow(std::string& out, std::uint64_t row, std::int32_t tss);

enum class CsvEnd { Done, Cancelled, WriteFailed };

struct CsvSink {
    // Takes the next piece of text (about platform::GridCells::kTextChunk bytes); false when it
    // could not be written, which ends the writing.
    std::function<bool(std::string_view)> write;
    // Called after every piece with the rows written so far and the rows to write.
    std::function<void(int rowsDone, int rowsTotal)> progress;
    // Looked at before every piece; set from any thread to stop.
    const std::atomic<bool>* cancel = nullptr;
};

// The header and rows 1 to the last used row of cells (the grid's header row 0 is left out),
// decoded in order: numbers exactly as stored, texts as they are. Rows without any cell in
// between give lines of empty fields.
CsvEnd WriteGridCsv(const platform::GridCells& cells, const CsvSink& sink);

}  // namespace trace
