#pragma once

// A grid's cells written out as the trace's CSV (core/trace/trace_csv.h), in pieces, so that a
// long trace can be saved on a thread of its own with progress and a way to stop.

#include <atomic>
#include <functional>
#include <string_view>

#include "platform/grid_cells.h"

namespace platform {

enum class CsvEnd { Done, Cancelled, WriteFailed };

struct CsvSink {
    // Takes the next piece of text (about GridCells::kTextChunk bytes); false when it could not
    // be written, which ends the writing.
    std::function<bool(std::string_view)> write;
    // Called after every piece with the rows written so far and the rows to write.
    std::function<void(int rowsDone, int rowsTotal)> progress;
    // Looked at before every piece; set from any thread to stop.
    const std::atomic<bool>* cancel = nullptr;
};

// The header and rows 1 to the last used row of cells (the grid's header row 0 is left out),
// decoded in order: numbers exactly as stored, texts as they are. Rows without any cell in
// between give lines of empty fields.
CsvEnd WriteGridCsv(const GridCells& cells, const CsvSink& sink);

}  // namespace platform
