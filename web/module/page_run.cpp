/*
 * Runs one training run for a caller that counts in doubles, converting them to 64-bit row
 * numbers, and writes a single row as grid text.
 */
#include "web/module/page_run.h"

#include "core/trace/trace_rows.h"

PageRun::PageRun(const patterns::PatternSet& set, double learningRate, std::int32_t epochs)
    : run_(set.Inputs(), set.Targets(), learningRate, epochs), epochs_(epochs), patterns_(set.Size()) {}

std::uint64_t PageRun::HeldRowCount() const {
    return trace::RowsTheGridHolds(epochs_, patterns_, run_.RowCount());
}

// The cast drops a fraction, so 2.9 asks for 2 rows; maxRows must not be negative.
double PageRun::Advance(double maxRows) {
    return static_cast<double>(run_.Advance(static_cast<std::uint64_t>(maxRows)));
}

std::string PageRun::RowText(double index) const {
    const trace::TraceRow row = run_.Row(static_cast<std::uint64_t>(index));
    std::string text;
    switch (row.kind) {
        case trace::TraceRow::Kind::Pattern:
            trace::AppendRecordRow(text, row.values);
            break;
        case trace::TraceRow::Kind::Tss:
            trace::AppendTssRow(text, static_cast<std::int32_t>(row.values[kTssValueCell]));
            break;
        case trace::TraceRow::Kind::Empty:
            // Leaves before the pop_back below, which is undefined on an empty string.
            return text;
    }
    text.pop_back();  // the line's end
    return text;
}
