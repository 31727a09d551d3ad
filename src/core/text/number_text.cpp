/*
 * Turns doubles into text for display, with at most 15 significant digits and the chosen
 * separator, or into text that reads back exactly. In FormatNumber, special values and smaller
 * whole numbers leave early; the rest are written in scientific form, taken apart into digits and
 * exponent, and laid out again. CompactNumber rounds by writing and rereading decimal text, then
 * hands the result to FormatNumber.
 */
#include "core/text/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/text/double_chars.h"

namespace numbers {

namespace {

constexpr int kSignificantDigits = 15;
// 0.0001 is still written in fixed notation, while 0.00001 becomes 1E-5.
constexpr int kMinFixedExponent = -4;
constexpr int kMaxFixedExponent = kSignificantDigits - 1;

char* CopyLiteral(char* out, const char* text) {
    const std::size_t length = std::strlen(text);
    std::memcpy(out, text, length);
    return out + length;
}

char* CopySeparator(char* out, std::string_view separator) {
    std::memcpy(out, separator.data(), separator.size());
    return out + separator.size();
}

}  // namespace

// The buffer must hold kNumberTextCapacity chars. No terminating null is written, so the returned
// end is the only mark of the length.
char* FormatNumber(double value, char* buffer, const FormatSettings& settings) {
    char* out = buffer;
    if (std::isnan(value)) return CopyLiteral(out, "NAN");
    if (std::isinf(value)) return CopyLiteral(out, value < 0 ? "-INF" : "INF");
    if (value == 0) {
        // Negative zero too: "-0" would only puzzle the reader.
        *out = '0';
        return out + 1;
    }
    if (value < 0) {
        *out++ = '-';
        value = -value;
    }
    // Whole numbers below 1E15 have at most 15 digits and need no rounding; they are common in
    // tables and the integer conversion is much cheaper.
    if (value < 1e15) {
        // The cast cannot overflow, as value is positive and below 1e15 here.
        const auto whole = static_cast<std::int64_t>(value);
        if (static_cast<double>(whole) == value) {
            // The bound is one short of the capacity because a minus sign may already take the
            // first char.
            return std::to_chars(out, out + kNumberTextCapacity - 1, whole).ptr;
        }
    }

    // "d.dddddddddddddde-xxx": correctly rounded digits and the exponent of the rounded value,
    // so 999999999999999.9 already arrives as 1.00000000000000e+15.
    char scratch[kNumberTextCapacity];
    const char* converted = WriteScientific(value, kSignificantDigits - 1, scratch, scratch + sizeof scratch);
    // The sign was stripped above, so the layout is fixed: one digit, the point, then 14 digits.
    const char* mark = scratch + 2 + (kSignificantDigits - 1);  // at 'e'

    char digits[kSignificantDigits];
    digits[0] = scratch[0];
    std::memcpy(digits + 1, scratch + 2, kSignificantDigits - 1);
    // Trailing zeros go, but the first digit stays: 0.1 arrives as 1.00000000000000e-01 and keeps
    // one digit.
    int digitCount = kSignificantDigits;
    while (digitCount > 1 && digits[digitCount - 1] == '0') --digitCount;

    const bool negativeExponent = mark[1] == '-';
    int exponent = 0;
    for (const char* p = mark + 2; p != converted; ++p) exponent = exponent * 10 + (*p - '0');
    if (negativeExponent) exponent = -exponent;

    const std::string_view separator = settings.DecimalSeparator();
    if (exponent >= kMinFixedExponent && exponent <= kMaxFixedExponent) {
        if (exponent < 0) {
            *out++ = '0';
            out = CopySeparator(out, separator);
            // The zeros between separator and first digit number one less than the exponent's
            // size: 0.00123 has exponent -3 and gets two.
            for (int i = -1; i > exponent; --i) *out++ = '0';
            std::memcpy(out, digits, static_cast<std::size_t>(digitCount));
            return out + digitCount;
        }
        const int integerDigits = exponent + 1;
        // Whole values below 1e15 have already returned, so this is for values that became whole
        // by rounding: 2.9999999999999996 gives 3.
        if (digitCount <= integerDigits) {
            std::memcpy(out, digits, static_cast<std::size_t>(digitCount));
            out += digitCount;
            for (int i = digitCount; i < integerDigits; ++i) *out++ = '0';
            return out;
        }
        // For 12.5 the digits are 125 and the exponent is 1, so two digits go before the separator
        // and one after.
        std::memcpy(out, digits, static_cast<std::size_t>(integerDigits));
        out += integerDigits;
        out = CopySeparator(out, separator);
        const int fractionDigits = digitCount - integerDigits;
        std::memcpy(out, digits + integerDigits, static_cast<std::size_t>(fractionDigits));
        return out + fractionDigits;
    }

    *out++ = digits[0];
    if (digitCount > 1) {
        out = CopySeparator(out, separator);
        std::memcpy(out, digits + 1, static_cast<std::size_t>(digitCount - 1));
        out += digitCount - 1;
    }
    *out++ = 'E';
    if (negativeExponent) {
        *out++ = '-';
        exponent = -exponent;
    }
    // |exponent| is 5..324 here.
    if (exponent >= 100) *out++ = static_cast<char>('0' + exponent / 100);
    // Testing the whole exponent rather than its tens digit keeps the middle zero of 105.
    if (exponent >= 10) *out++ = static_cast<char>('0' + exponent / 10 % 10);
    *out++ = static_cast<char>('0' + exponent % 10);
    return out;
}

std::string FormatNumber(double value, const FormatSettings& settings) {
    char buffer[kNumberTextCapacity];
    char* end = FormatNumber(value, buffer, settings);
    return std::string(buffer, end);
}

std::string CompactNumber(double value, int digits, const FormatSettings& settings) {
    // Infinities, NaN and a digit count below 1 take the ordinary form.
    if (!std::isfinite(value) || digits < 1) return FormatNumber(value, settings);
    // Rounded through decimal text: scaling by a power of ten would overflow near the ends of
    // the range of a double. Beyond 17 digits every double is its own rounding.
    char text[32];
    // Precision counts the digits after the point, hence one less than the significant digits.
    // 1234.567 at 3 digits becomes 1.23e+03 and is finally written as 1230.
    const char* printed = WriteScientific(value, std::min(digits, 17) - 1, text, text + sizeof text);
    const std::string_view printedText(text, static_cast<std::size_t>(printed - text));
    const DoubleParse parsed = ParseDouble(printedText);
    // FormatNumber still limits the result to 15 digits, so asking for 16 or 17 shows no more.
    if (parsed.outcome == DoubleParse::Outcome::Ok) return FormatNumber(parsed.value, settings);
    // Rounded up past the largest double (1.8E308): written from the digits, in the number
    // text's scientific form.
    const std::size_t e = printedText.find('e');
    std::string mantissa(printedText.substr(0, e));
    // Zeros are trimmed only behind a point: 1.80 becomes 1.8, and a lone digit such as 2 is left
    // alone.
    if (mantissa.find('.') != std::string::npos) {
        mantissa.erase(mantissa.find_last_not_of('0') + 1);
        if (mantissa.back() == '.') mantissa.pop_back();
    }
    if (const std::size_t point = mantissa.find('.'); point != std::string::npos) {
        mantissa.replace(point, 1, settings.DecimalSeparator());
    }
    // std::stoi accepts the leading plus, so "+308" comes out as 308 without a sign.
    const int exponent = std::stoi(std::string(printedText.substr(e + 1)));
    return mantissa + "E" + std::to_string(exponent);
}

std::string RoundTripText(double value) {
    char text[32];
    // Takes no settings, so the decimal point does not follow the chosen separator.
    char* end = WriteShortest(value, text, text + sizeof text);
    return std::string(text, end);
}

}  // namespace numbers
