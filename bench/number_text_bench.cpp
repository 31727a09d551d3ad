// Number text and the trace's CSV, Qt-free: the double <-> text seam of the core against the
// standard library's std::to_chars/from_chars on the numbers a trace shows, the grid's number
// text, and CSV rows per second.

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "core/patterns/pattern_set.h"
#include "core/record.h"
#include "core/text/double_chars.h"
#include "core/text/number_text.h"
#include "core/trace/stepped_run.h"
#include "core/trace/trace_csv.h"

namespace {

// The pattern rows of 200 epochs of the built-in digits at a converging rate: the numbers a
// trace writes, with many digits each.
std::vector<StudyDataRecord> TraceRecords() {
    const patterns::PatternSet digits = patterns::BuiltInDigits();
    trace::SteppedRun run(digits.Inputs(), digits.Targets(), 0.05, 200);
    std::vector<StudyDataRecord> records;
    // Next hands out the rows in order, and a row of kind Empty marks the end; rows of kinds other
    // than Pattern are dropped.
    for (trace::TraceRow row = run.Next(); row.kind != trace::TraceRow::Kind::Empty; row = run.Next()) {
        if (row.kind == trace::TraceRow::Kind::Pattern) records.push_back(row.values);
    }
    return records;
}

// Flattens the records row by row, taking each record's fields from kOutput to its end and leaving
// out those before it. The writing benchmarks all measure this same list, so their rates can be
// compared.
std::vector<double> TraceValues() {
    std::vector<double> values;
    for (const StudyDataRecord& record : TraceRecords()) {
        values.insert(values.end(), record.begin() + record_field::kOutput, record.end());
    }
    return values;
}

// Input for both parsing benchmarks. The buffer is reused, so each string copies its characters
// before the next value overwrites them; what WriteShortest returns bounds the text.
std::vector<std::string> ShortestTexts() {
    std::vector<std::string> texts;
    char buffer[64];
    for (const double value : TraceValues()) texts.emplace_back(buffer, numbers::WriteShortest(value, buffer, buffer + 64));
    return texts;
}

// Sets the total behind the items-per-second figure: 10 iterations over 400 values count as 4000
// items. Call it after the timing loop, when state.iterations() is final.
void CountItems(benchmark::State& state, std::size_t perIteration) {
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(perIteration));
}

// The values are computed before the loop, so the training run is not timed, and DoNotOptimize
// keeps the compiler from dropping a write whose result nobody reads. BM_ToCharsShortest runs the
// same loop on the standard library.
void BM_WriteShortest(benchmark::State& state) {
    const std::vector<double> values = TraceValues();
    char buffer[64];
    for (auto _ : state) {
        for (const double v : values) benchmark::DoNotOptimize(numbers::WriteShortest(v, buffer, buffer + sizeof buffer));
    }
    CountItems(state, values.size());
}

void BM_ToCharsShortest(benchmark::State& state) {
    const std::vector<double> values = TraceValues();
    char buffer[64];
    for (auto _ : state) {
        for (const double v : values) benchmark::DoNotOptimize(std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
    }
    CountItems(state, values.size());
}

// With the grid's 15 significant digits.
void BM_WriteScientific(benchmark::State& state) {
    const std::vector<double> values = TraceValues();
    char buffer[64];
    for (auto _ : state) {
        // 14 counts the digits after the point; with the one before it that makes 15.
        for (const double v : values) benchmark::DoNotOptimize(numbers::WriteScientific(v, 14, buffer, buffer + 64));
    }
    CountItems(state, values.size());
}

void BM_ToCharsScientific(benchmark::State& state) {
    const std::vector<double> values = TraceValues();
    char buffer[64];
    for (auto _ : state) {
        for (const double v : values) {
            // The precision has to match the 14 given to WriteScientific, or the two would do
            // different work.
            benchmark::DoNotOptimize(std::to_chars(buffer, buffer + 64, v, std::chars_format::scientific, 14).ptr);
        }
    }
    CountItems(state, values.size());
}

void BM_ParseDouble(benchmark::State& state) {
    const std::vector<std::string> texts = ShortestTexts();
    for (auto _ : state) {
        for (const std::string& text : texts) benchmark::DoNotOptimize(numbers::ParseDouble(text).value);
    }
    CountItems(state, texts.size());
}

void BM_FromChars(benchmark::State& state) {
    const std::vector<std::string> texts = ShortestTexts();
    for (auto _ : state) {
        for (const std::string& text : texts) {
            // from_chars leaves value unchanged when it fails, so each text starts from a defined
            // 0.
            double value = 0;
            std::from_chars(text.data(), text.data() + text.size(), value);
            benchmark::DoNotOptimize(value);
        }
    }
    CountItems(state, texts.size());
}

void BM_FormatNumber(benchmark::State& state) {
    const std::vector<double> values = TraceValues();
    // Built once outside the loop, so that only the formatting is timed.
    const numbers::FormatSettings settings;
    char buffer[numbers::kNumberTextCapacity];
    for (auto _ : state) {
        for (const double v : values) benchmark::DoNotOptimize(numbers::FormatNumber(v, buffer, settings));
    }
    CountItems(state, values.size());
}

void BM_CsvRows(benchmark::State& state) {
    const std::vector<StudyDataRecord> records = TraceRecords();
    std::string out;
    for (auto _ : state) {
        // Clearing keeps the string's capacity, so later iterations append into memory already
        // allocated. The row numbers restart too: ++row gives the first record 1, and every
        // iteration builds the same text.
        out.clear();
        std::uint64_t row = 0;
        for (const StudyDataRecord& record : records) trace::AppendCsvRecordRow(out, ++row, record);
        benchmark::DoNotOptimize(out.data());
    }
    // Items are whole rows here, not single numbers.
    CountItems(state, records.size());
}

}  // namespace

BENCHMARK(BM_WriteShortest)->Name("WriteShortest")->MinTime(0.5);
BENCHMARK(BM_ToCharsShortest)->Name("ToCharsShortest")->MinTime(0.5);
BENCHMARK(BM_WriteScientific)->Name("WriteScientific")->MinTime(0.5);
BENCHMARK(BM_ToCharsScientific)->Name("ToCharsScientific")->MinTime(0.5);
BENCHMARK(BM_ParseDouble)->Name("ParseDouble")->MinTime(0.5);
BENCHMARK(BM_FromChars)->Name("FromChars")->MinTime(0.5);
BENCHMARK(BM_FormatNumber)->Name("FormatNumber")->MinTime(0.5);
BENCHMARK(BM_CsvRows)->Name("CsvRows")->MinTime(0.5);

BENCHMARK_MAIN();
