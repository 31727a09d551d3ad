/*
 * Builds CSV text in one reused buffer and hands it to the sink once it reaches kTextChunk. The
 * header opens the first piece, so a grid without used data rows still produces one write.
 */
#include "platform/grid_csv.h"

#include <cstdint>
#include <optional>
#include <string>

#include "core/record.h"
#include "core/trace/trace_csv.h"

namespace platform {

namespace {

void AppendGridRow(std::string& out, const GridCells& cells, int row) {
    trace::AppendCsvRowNumber(out, static_cast<std::uint64_t>(row));
    for (int col = 0; col < kRecordFields; ++col) {
        // Number comes first to keep the exact double; Text would give its display form, and
        // serves text and empty cells.
        if (const std::optional<double> number = cells.Number(col, row)) {
            trace::AppendCsvNumberField(out, *number);
        } else {
            trace::AppendCsvField(out, cells.Text(col, row));
        }
    }
    out += trace::kCsvLineEnd;
}

}  // namespace

CsvEnd WriteGridCsv(const GridCells& cells, const CsvSink& sink) {
    const int last = cells.LastUsedRow();
    const int total = last < 1 ? 0 : last;
    std::string chunk;
    chunk.reserve(GridCells::kTextChunk + 4096);
    trace::AppendCsvHeader(chunk);
    for (int row = 1;; ++row) {
        const bool finished = row > total;
        // Tested before the row is appended, so row - 1 rows are complete here and the last
        // partial piece goes out before Done.
        if (finished || chunk.size() >= GridCells::kTextChunk) {
            if (sink.cancel != nullptr && sink.cancel->load(std::memory_order_relaxed)) return CsvEnd::Cancelled;
            if (!sink.write(chunk)) return CsvEnd::WriteFailed;
            chunk.clear();
            if (sink.progress) sink.progress(row - 1, total);
        }
        if (finished) return CsvEnd::Done;
        AppendGridRow(chunk, cells, row);
    }
}

}  // namespace platform
