/*
 * Formats trace rows as delimited text lines, appended to the caller's string. Both row functions
 * pass their cells through AppendCell, which alone decides on separator and quoting.
 */
#include "trace_rows.h"

#include <string_view>

namespace trace {

namespace {

void AppendCell(std::string& out, std::string_view text, Format format, bool first) {
    // The caller must say which cell is first, since out may already hold earlier rows.
    if (!first) out += format == Format::Csv ? ',' : '\t';
    // A decimal comma needs this too: in Csv, 0,5 is written as "0,5".
    if (format == Format::Csv && text.find_first_of(",\"") != std::string_view::npos) {
        out += '"';
        for (const char c : text) {
            if (c == '"') out += '"';
            out += c;
        }
        out += '"';
        return;
    }
    out += text;
}

}  // namespace

void AppendRecordRow(std::string& out, std::span<const double> record, Format format,
                     const platform::FormatSettings& settings) {
    char buffer[platform::kNumberTextCapacity];
    for (std::size_t i = 0; i < record.size(); ++i) {
        const char* end = platform::FormatNumber(record[i], buffer, settings);
        AppendCell(out, std::string_view(buffer, static_cast<std::size_t>(end - buffer)), format, i == 0);
    }
    out += '\n';
}

void AppendTssRow(std::string& out, std::int32_t tss, Format format, const platform::FormatSettings& settings) {
    AppendCell(out, "TSS Value", format, true);
    AppendCell(out, platform::FormatNumber(static_cast<double>(tss), settings), format, false);
    // Columns 2 to 28 add only their separator, giving 27 empty cells.
    for (int column = 2; column < kColumns; ++column) AppendCell(out, {}, format, false);
    out += '\n';
}

}  // namespace trace
