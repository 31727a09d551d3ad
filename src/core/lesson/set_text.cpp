/*
 * Turns a pattern set into the one-line value of a lesson's set entry and back. Writing packs each
 * pattern's pixels into five characters and appends its target, while the built-in set shrinks to
 * a single word. Reading splits the text at the commas, checks and decodes the items in order and
 * stops at the first bad one, so a refusal carries a caption and no partial set.
 */
#include "core/lesson/set_text.h"

#include <cstddef>
#include <vector>

#include "core/lesson/lesson_failure.h"
#include "core/patterns/pattern_file.h"
#include "core/record.h"
#include "core/text/number_text.h"

namespace lesson {

namespace {

constexpr std::string_view kKey = "set";
constexpr std::string_view kRowDigits = "0123456789abcdefghijklmnopqrstuv";
constexpr char kItemSeparator = ',';
constexpr char kTargetSeparator = ':';
// 16 for a pad five pixels wide; shifted right by the column, it gives each pixel its bit.
constexpr unsigned kLeftPixel = 1u << (kPadSide - 1);

std::string RowsText(const patterns::Pixels& pixels) {
    std::string rows;
    for (std::size_t top = 0; top < pixels.size(); top += kPadSide) {
        unsigned value = 0;
        for (std::size_t column = 0; column < kPadSide; ++column) {
            // Only exactly 1.0 counts as lit. The row 01110 gives 8 + 4 + 2 = 14, written "e".
            if (pixels[top + column] == 1.0) value |= kLeftPixel >> column;
        }
        rows += kRowDigits[value];
    }
    return rows;
}

// False when a character is not a row's.
bool ReadRows(std::string_view rows, patterns::Pixels& pixels) {
    for (std::size_t row = 0; row < kPadSide; ++row) {
        // The position in the alphabet is the row's value, so upper-case letters are refused.
        const std::size_t value = kRowDigits.find(rows[row]);
        if (value == std::string_view::npos) return false;
        for (std::size_t column = 0; column < kPadSide; ++column) {
            pixels[row * kPadSide + column] = (value & (kLeftPixel >> column)) != 0 ? 1.0 : 0.0;
        }
    }
    return true;
}

// Yields at least one item: empty text gives one empty item, and a trailing comma adds another,
// which ReadSet then refuses by length.
std::vector<std::string_view> Items(std::string_view text) {
    std::vector<std::string_view> items;
    for (;;) {
        const std::size_t end = text.find(kItemSeparator);
        items.push_back(text.substr(0, end));
        if (end == std::string_view::npos) return items;
        text.remove_prefix(end + 1);
    }
}

SetReading Refused(lab::Caption failure) {
    return {std::nullopt, std::move(failure)};
}

}  // namespace

std::string SetText(const patterns::PatternSet& set) {
    // Must match the word ReadSet tests first, since "digits" would not parse as an item.
    if (set == patterns::BuiltInDigits()) return std::string(kDigitsSetText);
    std::string text;
    for (const patterns::Pattern& pattern : set.Patterns()) {
        if (!text.empty()) text += kItemSeparator;
        text += RowsText(pattern.pixels) + kTargetSeparator + numbers::RoundTripText(pattern.target);
    }
    return text;
}

SetReading ReadSet(std::string_view text) {
    if (text == kDigitsSetText) return {patterns::BuiltInDigits(), {}};
    const std::vector<std::string_view> items = Items(text);
    std::vector<patterns::Pattern> patterns;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string_view item = items[i];
        const std::size_t position = i + 1;
        if (position > patterns::kMaxPatterns) return Refused(failure::TooManyPatterns(position));
        // An item cut short (a link cut off, a lost separator) is no pattern at all.
        if (item.size() <= kPadSide + 1 || item[kPadSide] != kTargetSeparator) return Refused(failure::BadValue(kKey));
        patterns::Pattern& pattern = patterns.emplace_back();
        const std::string_view rows = item.substr(0, kPadSide);
        if (!ReadRows(rows, pattern.pixels)) return Refused(failure::BadRows(position, rows));
        const std::string_view target = item.substr(kPadSide + 1);
        const std::optional<double> value = patterns::ParseTarget(target);
        if (!value) return Refused(failure::BadTarget(position, target));
        pattern.target = *value;
    }
    std::optional<patterns::PatternSet> set = patterns::PatternSet::FromPatterns(std::move(patterns));
    if (!set) return Refused(failure::BadValue(kKey));
    return {std::move(set), {}};
}

}  // namespace lesson
