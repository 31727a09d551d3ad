#pragma once

// One row of the trace with its exact numbers, as the grid, the stepped run and the explanation
// of a step share it.

#include "core/record.h"

namespace trace {

struct TraceRow {
    enum class Kind { Empty, Pattern, Tss };
    Kind kind = Kind::Empty;
    // Pattern: the record the row shows. Tss: values[kTssValueCell] is the TSS the row shows.
    StudyDataRecord values{};
};

}  // namespace trace
