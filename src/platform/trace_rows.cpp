/*
 * Reads a grid row back as a typed trace row, chosen by the text in its first cell.
 */
#include "platform/trace_rows.h"

#include <cmath>
#include <cstddef>

#include "core/record.h"

namespace platform {

step_explanation::TraceRow ReadTraceRow(const GridCells& cells, int row) {
    step_explanation::TraceRow read;
    if (row < 1 || !cells.Contains(0, row)) return read;
    if (cells.Text(0, row) == "TSS Value") {
        read.kind = step_explanation::TraceRow::Kind::Tss;
        // Without a number here the row still counts as a TSS row, with NaN as its value.
        read.values[kTssValueCell] = cells.Number(kTssValueCell, row).value_or(std::nan(""));
        return read;
    }
    for (int c = 0; c < static_cast<int>(read.values.size()); ++c) {
        const auto value = cells.Number(c, row);
        // One cell without a number rejects the whole row, including the values already read.
        if (!value) return {};
        read.values[static_cast<std::size_t>(c)] = *value;
    }
    read.kind = step_explanation::TraceRow::Kind::Pattern;
    return read;
}

}  // namespace platform
