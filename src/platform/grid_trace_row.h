#pragma once

// The trace's rows read back from the grid's cells with their exact numbers.

#include "core/trace/trace_row.h"
#include "platform/grid_cells.h"

namespace platform {

// A pattern row (every cell a number), a "TSS Value" row, or Empty for the header, rows
// outside the cells and anything else.
trace::TraceRow ReadTraceRow(const GridCells& cells, int row);

}  // namespace platform
