/*
 * Builds the trace's CSV by appending to a string the caller owns. The row number opens a line
 * without a comma and each later field brings its own comma in front, so the row functions only
 * keep that order and close with the line end.
 */
#include "core/trace/trace_csv.h"

#include <charconv>

#include "core/text/number_text.h"

namespace trace {

namespace {

constexpr numbers::FormatSettings kDecimalPoint{};

}  // namespace

void AppendCsvField(std::string& out, std::string_view text) {
    out += ',';
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

void AppendCsvNumberField(std::string& out, double value) {
    char buffer[numbers::kNumberTextCapacity];
    const char* end = numbers::FormatNumber(value, buffer, kDecimalPoint);
    out += ',';
    out.append(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

void AppendCsvRowNumber(std::string& out, std::uint64_t row) {
    // The largest 64-bit number has 20 digits, so to_chars has room enough and its error code
    // needs no check.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, row);
    out.append(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

void AppendCsvHeader(std::string& out) {
    out += "row,epoch,pattern,output,error";
    for (int w = 0; w < kRecordWeights; ++w) {
        out += ",w";
        AppendCsvRowNumber(out, static_cast<std::uint64_t>(w));
    }
    out += kCsvLineEnd;
}

void AppendCsvRecordRow(std::string& out, std::uint64_t row, std::span<const double> record) {
    AppendCsvRowNumber(out, row);
    for (const double value : record) AppendCsvNumberField(out, value);
    out += kCsvLineEnd;
}

void AppendCsvTssRow(std::string& out, std::uint64_t row, std::int32_t tss) {
    AppendCsvRowNumber(out, row);
    out += ",TSS Value";
    AppendCsvNumberField(out, static_cast<double>(tss));
    // Row number, label and TSS make 3 of the 30 fields; 29 - 2 = 27 bare commas add the empty
    // rest.
    out.append(static_cast<std::size_t>(kRecordFields - 2), ',');
    out += kCsvLineEnd;
}

}  // namespace trace
