// The exports of the page: the trace as the desktop's CSV, a range of rows at a time so that a
// long trace is written in slices, and the run summary as the desktop's JSON document.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/analysis/rate_analysis.h"
#include "core/patterns/pattern_set.h"
#include "core/record.h"
#include "core/trace/run_summary.h"
#include "core/trace/trace_csv.h"
#include "web/module/page_run.h"

namespace {

using trace::TraceRow;

std::string CsvHeader() {
    std::string out;
    trace::AppendCsvHeader(out);
    return out;
}

// Rows first … first + count - 1 (0-based) of the run, each numbered as the grid numbers it
// (the run's first row is row 1), of those the grid holds only, as a Blob of the file's bytes:
// the bytes are copied once, from the module's memory into the Blob, where a string would be
// decoded from UTF-8 and encoded again, which costs the page more than writing the rows.
emscripten::val CsvRows(const PageRun& run, double first, double count) {
    std::string out;
    const auto begin = static_cast<std::uint64_t>(first);
    const auto end = std::min(begin + static_cast<std::uint64_t>(count), run.HeldRowCount());
    for (std::uint64_t index = begin; index < end; ++index) {
        const TraceRow row = run.Stepped().Row(index);
        if (row.kind == TraceRow::Kind::Pattern) {
            trace::AppendCsvRecordRow(out, index + 1, row.values);
        } else if (row.kind == TraceRow::Kind::Tss) {
            trace::AppendCsvTssRow(out, index + 1, static_cast<std::int32_t>(row.values[kTssValueCell]));
        }
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(out.data());
    emscripten::val parts = emscripten::val::array();
    parts.call<void>("push", emscripten::val(emscripten::typed_memory_view(out.size(), bytes)));
    return emscripten::val::global("Blob").new_(parts);
}

// The summary of a run that has ended or been stopped, byte for byte the desktop's document.
std::string RunSummaryJson(const PageRun& run, const patterns::PatternSet& set, double rate, std::int32_t epochs,
                           bool stopped) {
    const trace::SteppedRun& stepped = run.Stepped();
    trace::RunSummary summary;
    summary.patterns = set;
    summary.rate = rate;
    summary.epochCount = static_cast<std::uint32_t>(epochs);
    summary.epochsRun = stepped.RowCount() / stepped.RowsPerEpoch();
    summary.finalTss = stepped.LastEpochTss();
    summary.weights = stepped.Weights();
    summary.end = stopped ? trace::RunEnd::Stopped : trace::EndOfFinishedRun(summary.finalTss, summary.weights);
    // A set of the page is always one the engine trains, which the analysis takes.
    summary.analysis = analysis::AnalyseRate(set.Inputs(), set.Targets(), rate);
    return trace::RunSummaryJson(summary, DELTAPAD_VERSION);
}

// The rows the CSV of the run writes after its header: those the grid holds.
double CsvRowCount(const PageRun& run) { return static_cast<double>(run.HeldRowCount()); }

}  // namespace

EMSCRIPTEN_BINDINGS(deltapad_exports) {
    emscripten::function("csvHeader", &CsvHeader);
    emscripten::function("csvRowCount", &CsvRowCount);
    emscripten::function("csvRows", &CsvRows);
    emscripten::function("runSummaryJson", &RunSummaryJson);
}
