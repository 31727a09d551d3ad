/*
 * Turns text into integers and floating point numbers. A float passes three stages: Trim drops the
 * blanks, MatchFloat tests the whole text against the grammar and records where the sign and the
 * separator stand, and ReadFloat copies the number with '.' as its separator for ParseDouble.
 * TextToFloat turns either fault of ReadFloat into an exception, while TextToIntDef goes its own
 * way and answers bad text with the default.
 */
#include "core/text/text_conversion.h"

#include <cstddef>
#include <string>

#include "core/errors.h"
#include "core/text/double_chars.h"
#include "core/text/outside_text.h"

namespace numbers {

namespace {

// An edit box can hold a pasted page; its message quotes the start of it.
constexpr std::size_t kQuotedCharacters = 60;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Pieces of a number that matched the grammar; positions index the trimmed text.
struct FloatParts {
    bool negative = false;
    std::size_t mantissaBegin = 0;  // after the sign
    std::size_t separatorAt = std::string_view::npos;
    std::size_t separatorSize = 0;
    std::size_t mantissaEnd = 0;  // at 'E'/'e' or the end
};

// Bytes of the decimal separator at text[i], 0 when there is none.
std::size_t SeparatorAt(std::string_view text, std::size_t i, std::string_view separator) {
    // The caller keeps i below text.size(). An empty separator gives 0 as well, since it matches
    // anywhere but has no bytes.
    if (text[i] == '.') return 1;
    return text.substr(i).starts_with(separator) ? separator.size() : 0;
}

// True only when the whole text is a number; after false, parts may be half filled. For "-1,5E3"
// with the separator "," it finds negative, mantissaBegin 1, separatorAt 2 and separatorSize 1.
bool MatchFloat(std::string_view text, std::string_view separator, FloatParts& parts) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        parts.negative = text[i] == '-';
        ++i;
    }
    parts.mantissaBegin = i;
    bool anyDigit = false;
    while (i < n) {
        if (IsDigit(text[i])) {
            anyDigit = true;
            ++i;
            continue;
        }
        const std::size_t separatorSize = SeparatorAt(text, i, separator);
        // A second separator ends the mantissa like any foreign character: "1.2.3" stops at index
        // 3 and is refused below, because no exponent starts there.
        if (separatorSize == 0 || parts.separatorAt != std::string_view::npos) break;
        parts.separatorAt = i;
        parts.separatorSize = separatorSize;
        i += separatorSize;
    }
    parts.mantissaEnd = i;
    // One digit on either side of the separator is enough, so "5." and ".5" pass while "." and
    // "E5" do not.
    if (!anyDigit) return false;
    if (i == n) return true;
    if (text[i] != 'E' && text[i] != 'e') return false;
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    if (i == n) return false;
    for (; i < n; ++i) {
        if (!IsDigit(text[i])) return false;
    }
    return true;
}

}  // namespace

std::int32_t TextToIntDef(std::string_view text, std::int32_t defaultValue) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return defaultValue;
    // Magnitude of INT32_MIN; one past INT32_MAX.
    constexpr std::int64_t kLimit = 2'147'483'648LL;
    std::int64_t magnitude = 0;
    for (const char c : text) {
        if (!IsDigit(c)) return defaultValue;
        magnitude = magnitude * 10 + (c - '0');
        // Testing after each digit keeps magnitude small enough for 64 bits however long the text
        // is.
        if (magnitude > kLimit) return defaultValue;
    }
    // "-2147483648" is accepted, "2147483648" gives the default.
    if (!negative && magnitude == kLimit) return defaultValue;
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

FloatReading ReadFloat(std::string_view text, const FormatSettings& settings) {
    const std::string_view number = Trim(text);
    FloatParts parts;
    if (!MatchFloat(number, settings.DecimalSeparator(), parts)) return {0.0, FloatReading::Fault::NotANumber};

    // ParseDouble takes neither a leading '+' nor a locale separator.
    constexpr std::size_t kInlineCapacity = 64;
    char inlineBuffer[kInlineCapacity];
    std::string longBuffer;
    char* normalised = inlineBuffer;
    // The copy is never longer than number: a '+' is dropped and a separator shrinks to one byte.
    if (number.size() > kInlineCapacity) {
        longBuffer.resize(number.size());
        normalised = longBuffer.data();
    }
    std::size_t length = 0;
    if (parts.negative) normalised[length++] = '-';
    for (std::size_t i = parts.mantissaBegin; i < number.size(); ++i) {
        if (i == parts.separatorAt) {
            normalised[length++] = '.';
            // The loop's own ++i takes the last step: a separator of 2 bytes at index 3 goes on at
            // 5.
            i += parts.separatorSize - 1;
        } else {
            normalised[length++] = number[i];
        }
    }

    const DoubleParse parsed = ParseDouble(std::string_view(normalised, length));
    switch (parsed.outcome) {
    case DoubleParse::Outcome::Ok:
        return {parsed.value, FloatReading::Fault::None};
    case DoubleParse::Outcome::Overflow:
        return {0.0, FloatReading::Fault::OutOfRange};
    case DoubleParse::Outcome::Invalid:
        break;
    }
    return {0.0, FloatReading::Fault::NotANumber};
}

std::string NotAFloatMessage(std::string_view text) {
    return "'" + outside_text::Excerpt(text, kQuotedCharacters) + "' is not a valid floating point value";
}

double TextToFloat(std::string_view text, const FormatSettings& settings) {
    const FloatReading reading = ReadFloat(text, settings);
    // A number out of range gets the same message as text that is no number.
    if (reading.fault != FloatReading::Fault::None) throw core::EConvertError(NotAFloatMessage(text));
    return reading.value;
}

}  // namespace numbers
