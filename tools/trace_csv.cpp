/*
 * Builds CSV lines by appending to a string the caller owns, and can stream a whole grid through a
 * sink. The row functions never clear that string, so rows pile up until WriteGridCsv hands the
 * chunk over and empties it. Each row starts with its number, and the field helpers put the comma
 * before their own text.
 */
#include "trace_csv.h"

#include <charconv>
#include <optional>

#include "platform/number_text.h"

namespace trace {

namespace {

constexpr platform::FormatSettings kDecimalPoint{'.'};

void AppendField(std::string& out, std::string_view text) {
    out += ',';
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    // Doubling inner quotes keeps them from ending the field: a"b becomes "a""b".
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

void AppendNumberField(std::string& out, double value) {
    char buffer[platform::kNumberTextCapacity];
    const char* end = platform::FormatNumber(value, buffer, kDecimalPoint);
    out += ',';
    out.append(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

void AppendRowNumber(std::string& out, std::uint64_t row) {
    // The largest 64-bit row number has 20 digits, so the conversion cannot run out of room.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, row);
    out.append(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

void AppendGridRow(std::string& out, const platform::GridCells& cells, int row) {
    AppendRowNumber(out, static_cast<std::uint64_t>(row));
    for (int col = 0; col < kCsvCells; ++col) {
        // Tests whether a number is present, not its value, so a stored 0 is still written as a
        // number.
        if (const std::optional<double> number = cells.Number(col, row)) {
            AppendNumberField(out, *number);
        } else {
            AppendField(out, cells.Text(col, row));
        }
    }
    out += kCsvLineEnd;
}

}  // namespace

void AppendCsvHeader(std::string& out) {
    out += "row,epoch,pattern,output,error";
    for (int w = 0; w < kCsvCells - 4; ++w) {
        out += ",w";
        AppendRowNumber(out, static_cast<std::uint64_t>(w));
    }
    out += kCsvLineEnd;
}

void AppendCsvRecordRow(std::string& out, std::uint64_t row, std::span<const double> record) {
    AppendRowNumber(out, row);
    for (const double value : record) AppendNumberField(out, value);
    out += kCsvLineEnd;
}

void AppendCsvTssRow(std::string& out, std::uint64_t row, std::int32_t tss) {
    AppendRowNumber(out, row);
    out += ",TSS Value";
    AppendNumberField(out, static_cast<double>(tss));
    // 29 - 2 = 27 bare commas are 27 empty fields, which keeps the row at 30 fields.
    out.append(static_cast<std::size_t>(kCsvCells - 2), ',');
    out += kCsvLineEnd;
}

CsvEnd WriteGridCsv(const platform::GridCells& cells, const CsvSink& sink) {
    const int last = cells.LastUsedRow();
    const int total = last < 1 ? 0 : last;
    std::string chunk;
    chunk.reserve(platform::GridCells::kTextChunk + 4096);
    AppendCsvHeader(chunk);
    for (int row = 1;; ++row) {
        // The check precedes the row, so a chunk holds whole rows up to row - 1. With total 0 the
        // first pass is already finished and still writes the header.
        const bool finished = row > total;
        if (finished || chunk.size() >= platform::GridCells::kTextChunk) {
            // Cancelling drops the text gathered since the last write.
            if (sink.cancel != nullptr && sink.cancel->load(std::memory_order_relaxed)) return CsvEnd::Cancelled;
            if (!sink.write(chunk)) return CsvEnd::WriteFailed;
            chunk.clear();
            if (sink.progress) sink.progress(row - 1, total);
        }
        if (finished) return CsvEnd::Done;
        AppendGridRow(chunk, cells, row);
    }
}

}  // namespace trace
