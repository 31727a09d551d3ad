/*
 * Decides a row's kind from its cells: a fixed text in column 0 marks a Tss row, otherwise every
 * value cell must hold a number.
 */
#include "platform/grid_trace_row.h"

#include <cmath>
#include <cstddef>

#include "core/record.h"

namespace platform {

trace::TraceRow ReadTraceRow(const GridCells& cells, int row) {
    trace::TraceRow read;
    if (row < 1 || !cells.Contains(0, row)) return read;
    if (cells.Text(0, row) == "TSS Value") {
        read.kind = trace::TraceRow::Kind::Tss;
        read.values[kTssValueCell] = cells.Number(kTssValueCell, row).value_or(std::nan(""));
        return read;
    }
    for (int c = 0; c < static_cast<int>(read.values.size()); ++c) {
        const auto value = cells.Number(c, row);
        // One text or empty cell rejects the whole row, dropping the values already copied.
        if (!value) return {};
        read.values[static_cast<std::size_t>(c)] = *value;
    }
    read.kind = trace::TraceRow::Kind::Pattern;
    return read;
}

}  // namespace platform
