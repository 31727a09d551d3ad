#include "core/lab/cell_text.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "core/text/number_text.h"
#include "core/text/text_conversion.h"
#include "core/text/utf8.h"

namespace lab {

namespace {

// Significant digits of number text in full.
constexpr int kAllDigits = 15;

std::optional<double> CellNumber(std::string_view exact, const numbers::FormatSettings& settings) {
    const numbers::FloatReading reading = numbers::ReadFloat(exact, settings);
    switch (reading.fault) {
    case numbers::FloatReading::Fault::None:
        return reading.value;
    case numbers::FloatReading::Fault::OutOfRange:
        // The largest double's 15 digits round up past it ("1.79769313486232E308").
        return exact.starts_with('-') ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    case numbers::FloatReading::Fault::NotANumber:
        break;
    }
    return std::nullopt;
}

// Digits of the whole part of number text in fixed form ("-242.1": 3, "0.5": 0); 0 for text in
// scientific form.
int WholeDigits(std::string_view text, std::string_view separator) {
    if (text.find('E') != std::string_view::npos) return 0;
    if (text.starts_with('-')) text.remove_prefix(1);
    const std::string_view whole = text.substr(0, text.find(separator));
    return whole == "0" ? 0 : static_cast<int>(whole.size());
}

// Rounding a whole number's last digits to zeros would write another whole number.
int ClassroomDigits(std::string_view exact, std::string_view separator) {
    return std::max(kClassroomDigits, WholeDigits(exact, separator));
}

// Number text in fixed form written in scientific form, its digits unchanged: "-2100000000" as
// "-2.1E9", "0.00012" as "1.2E-4".
std::string Scientific(std::string_view fixed, std::string_view separator) {
    std::string text;
    if (fixed.starts_with('-')) {
        text = "-";
        fixed.remove_prefix(1);
    }
    const std::size_t point = fixed.find(separator);
    const std::string_view whole = fixed.substr(0, point);
    std::string digits(whole);
    if (point != std::string_view::npos) digits += fixed.substr(point + separator.size());
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return std::string(fixed);
    const int exponent = static_cast<int>(whole.size()) - 1 - static_cast<int>(first);
    digits.erase(0, first);
    digits.erase(digits.find_last_not_of('0') + 1);
    text += digits.front();
    if (digits.size() > 1) text.append(separator).append(digits, 1);
    return text + "E" + std::to_string(exponent);
}

// The number to `digits` significant digits if it fits: in fixed form where that keeps every
// digit of its whole part, else in scientific form; marked when fewer digits than mostDigits
// change its value.
std::optional<ShownCell> NumberInDigits(double value, int digits, int mostDigits, double room, const TextWidth& width,
                                        const numbers::FormatSettings& settings) {
    const std::string_view separator = settings.DecimalSeparator();
    const std::string fixed = numbers::CompactNumber(value, digits, settings);
    const bool rounded = digits < mostDigits && numbers::ReadFloat(fixed, settings).value != value;
    const std::string mark(rounded ? kRoundedMark : std::string_view());
    if (WholeDigits(fixed, separator) <= digits && width(fixed + mark) <= room) return ShownCell{fixed + mark, rounded};
    const std::string scientific =
        fixed.find('E') == std::string::npos ? Scientific(fixed, separator) + mark : fixed + mark;
    if (width(scientific) <= room) return ShownCell{scientific, rounded};
    return std::nullopt;
}

// The number to the most digits from fewest to most that fit, where fewer digits never make a
// longer text: the search halves the digits in question at each try.
std::optional<ShownCell> MostDigitsThatFit(double value, int fewest, int most, int mostDigits, double room,
                                           const TextWidth& width, const numbers::FormatSettings& settings) {
    std::optional<ShownCell> fitting;
    while (fewest <= most) {
        const int digits = (fewest + most) / 2;
        if (std::optional<ShownCell> shown = NumberInDigits(value, digits, mostDigits, room, width, settings)) {
            fitting = std::move(shown);
            fewest = digits + 1;
        } else {
            most = digits - 1;
        }
    }
    return fitting;
}

// The number to the most digits up to mostDigits that fit. Fewer digits never make a longer
// text, but for the unmarked text of mostDigits and for the step from a whole number written out
// to the scientific form of fewer digits than its whole part: each side is searched on its own.
std::optional<ShownCell> NumberToFit(double value, int mostDigits, double room, const TextWidth& width,
                                     const numbers::FormatSettings& settings) {
    if (auto full = NumberInDigits(value, mostDigits, mostDigits, room, width, settings)) return full;
    const std::string full = numbers::CompactNumber(value, mostDigits, settings);
    const int wholeDigits = std::min(WholeDigits(full, settings.DecimalSeparator()), mostDigits);
    if (auto fixed = MostDigitsThatFit(value, std::max(wholeDigits, 1), mostDigits - 1, mostDigits, room, width, settings)) {
        return fixed;
    }
    return MostDigitsThatFit(value, 1, wholeDigits - 1, mostDigits, room, width, settings);
}

// The longest start of text that fits with kElisionMark, without the spaces it ends in.
ShownCell Elided(std::string_view text, double room, const TextWidth& width) {
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at < text.size();) {
        starts.push_back(at);
        at += std::max<std::size_t>(utf8::First(text.substr(at)).length, 1);
    }
    // The whole text does not fit: the longest start to try leaves out its last character.
    for (std::size_t count = starts.size(); count-- > 1;) {
        std::string_view start = text.substr(0, starts[count]);
        start = start.substr(0, start.find_last_not_of(' ') + 1);
        if (start.empty()) continue;
        std::string cut = std::string(start) + std::string(kElisionMark);
        if (width(cut) <= room) return {std::move(cut), false};
    }
    return {std::string(kElisionMark), false};
}

}  // namespace

std::string ClassroomCellText(std::string_view exact, const numbers::FormatSettings& settings) {
    const std::optional<double> number = CellNumber(exact, settings);
    if (!number) return std::string(exact);
    return numbers::CompactNumber(*number, ClassroomDigits(exact, settings.DecimalSeparator()), settings);
}

ShownCell FitCellText(std::string_view exact, double room, const TextWidth& width, CellDigits digits,
                      const numbers::FormatSettings& settings) {
    if (digits == CellDigits::Exact && width(exact) <= room) return {std::string(exact), false};
    const std::optional<double> number = CellNumber(exact, settings);
    if (!number) return width(exact) <= room ? ShownCell{std::string(exact), false} : Elided(exact, room, width);
    const int mostDigits =
        digits == CellDigits::Classroom ? ClassroomDigits(exact, settings.DecimalSeparator()) : kAllDigits;
    return NumberToFit(*number, mostDigits, room, width, settings).value_or(ShownCell{std::string(kElisionMark), false});
}

ShownCell FitCellText(std::string_view exact, int roomCharacters, CellDigits digits,
                      const numbers::FormatSettings& settings) {
    const TextWidth characters = [](std::string_view text) { return static_cast<double>(CharacterCount(text)); };
    return FitCellText(exact, static_cast<double>(roomCharacters), characters, digits, settings);
}

int CharacterCount(std::string_view text) {
    int count = 0;
    for (std::size_t at = 0; at < text.size(); ++count) {
        at += std::max<std::size_t>(utf8::First(text.substr(at)).length, 1);
    }
    return count;
}

}  // namespace lab
