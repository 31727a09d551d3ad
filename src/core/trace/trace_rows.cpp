/*
 * Works out how many grid rows a run takes and fills, and appends single rows as tab-separated
 * text ended by a line feed.
 */
#include "core/trace/trace_rows.h"

#include <algorithm>
#include <string_view>

namespace trace {

std::int32_t GridRowsFor(std::int32_t epochs, std::size_t patterns) {
    // Unsigned, because signed overflow would be undefined where this may wrap. 11 patterns and
    // 100 epochs give 12 * 100 + 1 = 1201.
    const auto rowsPerEpoch = static_cast<std::uint32_t>(patterns + 1);
    return static_cast<std::int32_t>(rowsPerEpoch * static_cast<std::uint32_t>(epochs) + 1u);
}

std::uint64_t RowsTheGridHolds(std::int32_t epochs, std::size_t patterns, std::uint64_t rowsRun) {
    // A wrapped count can be zero or negative. Raised to 1 it leaves no rows after the header, and
    // the difference below cannot turn into a huge unsigned number.
    const std::int32_t gridRows = std::max(GridRowsFor(epochs, patterns), 1);
    return std::min(rowsRun, static_cast<std::uint64_t>(gridRows - 1));
}

void AppendRecordRow(std::string& out, std::span<const double> record, const numbers::FormatSettings& settings) {
    char buffer[numbers::kNumberTextCapacity];
    for (std::size_t i = 0; i < record.size(); ++i) {
        if (i > 0) out += '\t';
        const char* end = numbers::FormatNumber(record[i], buffer, settings);
        out.append(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
    }
    out += '\n';
}

void AppendTssRow(std::string& out, std::int32_t tss, const numbers::FormatSettings& settings) {
    out += "TSS Value\t";
    out += numbers::FormatNumber(static_cast<double>(tss), settings);
    out.append(static_cast<std::size_t>(kRecordFields - 2), '\t');
    out += '\n';
}

}  // namespace trace
