#include "core/patterns/pattern_file.h"

#include <cctype>
#include <vector>

#include "core/files/file_read.h"
#include "core/files/file_save.h"
#include "core/record.h"
#include "core/text/number_text.h"
#include "core/text/outside_text.h"
#include "core/text/text_conversion.h"
#include "core/text/utf8.h"

namespace patterns {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kTargetWord = "target";
// A pattern is written as kRows lines of kColumns characters, as on the pad.
constexpr std::size_t kRows = kPadSide;
constexpr std::size_t kColumns = kPadSide;
// Longer lines are cut in messages.
constexpr std::size_t kQuotedCharacters = 40;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// A line as a message quotes it: its first kQuotedCharacters characters, what would not show
// escaped.
std::string Quoted(std::string_view line) {
    return "'" + outside_text::Excerpt(line, kQuotedCharacters) + "'";
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t SkipDigits(std::string_view text, std::size_t i) {
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i;
}

// Optional sign, digits with at most one decimal point, optional exponent: the numbers
// TextToFloat reads with '.' as separator, whatever their size.
bool IsDecimalNumber(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t integerEnd = SkipDigits(text, i);
    bool anyDigit = integerEnd > i;
    i = integerEnd;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fractionEnd = SkipDigits(text, i + 1);
        anyDigit = anyDigit || fractionEnd > i + 1;
        i = fractionEnd;
    }
    if (!anyDigit) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        const std::size_t exponentEnd = SkipDigits(text, i);
        if (exponentEnd == i) return false;
        i = exponentEnd;
    }
    return i == text.size();
}

bool IsPixelRow(std::string_view line) {
    return line.size() == kColumns && line.find_first_not_of("01") == std::string_view::npos;
}

std::string AtLine(std::size_t line, const std::string& what) {
    return "line " + std::to_string(line) + ": " + what;
}

ReadResult Failure(std::string message) {
    return {std::nullopt, std::move(message), std::nullopt};
}

// The number of a "target <number>" line, or the message saying what is wrong with it.
struct TargetReading {
    double value = 0.0;
    std::string error;
};

TargetReading ReadTargetNumber(std::string_view number) {
    if (number.empty()) return {0.0, "target has no number"};
    if (!IsDecimalNumber(number)) return {0.0, "target is not a number, found " + Quoted(number)};
    // Locale-free: the file always has a decimal point. Too small a value reads as the nearest
    // double, as in the rate box; too large a one is an error. Read without exceptions, which the
    // browser edition's build does not catch.
    const numbers::FloatReading reading = numbers::ReadFloat(number, numbers::FormatSettings{'.'});
    if (reading.fault != numbers::FloatReading::Fault::None) {
        return {0.0, "target is beyond the range of a double, found " + Quoted(number)};
    }
    return {reading.value, {}};
}

TargetReading ReadTarget(std::string_view line) {
    const bool hasWord = line.starts_with(kTargetWord) &&
                         (line.size() == kTargetWord.size() || IsBlank(line[kTargetWord.size()]));
    if (!hasWord) return {0.0, "expected 'target <number>', found " + Quoted(line)};
    return ReadTargetNumber(Trim(line.substr(kTargetWord.size())));
}

// "cannot read: no such file or directory", as the file's other messages read.
std::string CannotRead(const files::FileFailure& failure) {
    std::string reason = failure.Reason();
    if (!reason.empty()) reason.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(reason.front())));
    return "cannot read: " + reason;
}

}  // namespace

ReadResult ParsePatternFile(std::string_view bytes) {
    if (bytes.size() > kMaxFileBytes) return Failure("larger than 1 MiB");
    if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());

    std::vector<Pattern> patterns;
    std::size_t rowsRead = kRows;  // rows of the latest pattern
    std::size_t targetLine = 0;
    std::size_t lineNumber = 0;
    while (!bytes.empty()) {
        ++lineNumber;
        const std::size_t end = bytes.find('\n');
        const std::string_view rawLine = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (utf8::FirstInvalid(rawLine) != std::string_view::npos) return Failure(AtLine(lineNumber, "not UTF-8 text"));
        const std::string_view line = Trim(rawLine);
        if (line.empty() || line.front() == '#') continue;

        if (rowsRead < kRows) {
            if (!IsPixelRow(line)) {
                return Failure(AtLine(lineNumber, "expected five pixels 0 or 1, found " + Quoted(line)));
            }
            for (std::size_t column = 0; column < kColumns; ++column) {
                patterns.back().pixels[rowsRead * kColumns + column] = line[column] == '1' ? 1.0 : 0.0;
            }
            ++rowsRead;
            continue;
        }
        const TargetReading target = ReadTarget(line);
        if (!target.error.empty()) return Failure(AtLine(lineNumber, target.error));
        if (patterns.size() == kMaxPatterns) return Failure(AtLine(lineNumber, "more than 100 patterns"));
        patterns.push_back({{}, target.value});
        rowsRead = 0;
        targetLine = lineNumber;
    }
    if (rowsRead < kRows) {
        return Failure(AtLine(targetLine, "the pattern has only " + std::to_string(rowsRead) + " of its five rows"));
    }
    if (patterns.empty()) return Failure("no pattern");
    return {PatternSet::FromPatterns(std::move(patterns)), {}, std::nullopt};
}

std::optional<double> ParseTarget(std::string_view text) {
    const TargetReading reading = ReadTargetNumber(Trim(text));
    if (!reading.error.empty()) return std::nullopt;
    return reading.value;
}

std::string FormatPatternFile(const PatternSet& set) {
    std::string text = "# deltapad training set: per pattern a line \"target <number>\" and five rows of\n"
                       "# five pixels 0 or 1, top row first\n";
    for (const Pattern& pattern : set.Patterns()) {
        text += "\ntarget " + numbers::RoundTripText(pattern.target);
        for (const std::string& row : PixelRows(pattern.pixels)) text += '\n' + row;
        text += '\n';
    }
    return text;
}

std::vector<std::string> PixelRows(const Pixels& pixels) {
    std::vector<std::string> rows;
    for (std::size_t top = 0; top < kPixels; top += kColumns) {
        std::string& row = rows.emplace_back();
        for (std::size_t k = top; k < top + kColumns; ++k) row += pixels[k] == 1.0 ? '1' : '0';
    }
    return rows;
}

ReadResult LoadPatternFile(const std::filesystem::path& path) {
    // One byte past the limit is enough to tell that a file is too large.
    const files::FileBytes read = files::ReadFileBytes(path, kMaxFileBytes + 1);
    if (read.failure) return {std::nullopt, CannotRead(*read.failure), read.failure};
    return ParsePatternFile(read.bytes);
}

std::optional<files::FileFailure> SavePatternFile(const PatternSet& set, const std::filesystem::path& path) {
    return files::SaveFile(path, FormatPatternFile(set));
}

}  // namespace patterns
