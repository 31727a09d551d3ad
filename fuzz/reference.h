#pragma once

// Reference readings and writings of number text for the fuzz targets, written apart from the
// platform layer: the C library's conversions plus the grammar spelled out once more.

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace reference {

inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

inline std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// A 32-bit decimal integer, or nothing. Range by comparing digit strings, not by arithmetic.
inline std::optional<std::int32_t> ReadInt(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    for (const char c : text) {
        if (!IsDigit(c)) return std::nullopt;
    }
    const auto nonZero = text.find_first_not_of('0');
    const std::string_view digits = nonZero == std::string_view::npos ? "0" : text.substr(nonZero);
    const std::string_view limit = negative ? "2147483648" : "2147483647";
    if (digits.size() > limit.size() || (digits.size() == limit.size() && digits > limit)) return std::nullopt;
    const long long magnitude = std::strtoll(std::string(digits).c_str(), nullptr, 10);
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

// What a floating point text should read as.
struct FloatReading {
    bool valid = false;  // false: the text is rejected (not a number, or beyond a double)
    double value = 0;
};

// Grammar: sign, digits with at most one separator ('.' or the whole given one) and at least
// one digit, then optionally E/e, sign, digits; spaces and tabs around. Value: strtod in the C
// locale, correctly rounded, overflow rejected.
inline FloatReading ReadFloat(std::string_view text, std::string_view separator) {
    text = Trim(text);
    std::string normalised;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') normalised += '-';
        ++i;
    }
    bool digit = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (IsDigit(text[i])) {
            digit = true;
            normalised += text[i];
        } else if (!point && text[i] == '.') {
            point = true;
            normalised += '.';
        } else if (!point && text.substr(i).starts_with(separator)) {
            point = true;
            normalised += '.';
            i += separator.size() - 1;
        } else {
            break;
        }
    }
    if (!digit) return {};
    if (i < text.size()) {
        if (text[i] != 'e' && text[i] != 'E') return {};
        normalised += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) normalised += text[i++];
        if (i == text.size()) return {};
        for (; i < text.size(); ++i) {
            if (!IsDigit(text[i])) return {};
            normalised += text[i];
        }
    }
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(normalised.c_str(), &end);
    if (end != normalised.c_str() + normalised.size()) std::abort();  // the grammar above is wrong
    if (errno == ERANGE && std::isinf(value)) return {};
    return {true, value};
}

// General format, 15 significant digits: fixed for decimal exponents -4..14, else "1.5E-6";
// trailing zeros dropped; built from printf's correctly rounded "%.14e".
inline std::string WriteNumber(double value, const std::string& separator) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    if (value == 0) return "0";
    char scientific[64];
    std::snprintf(scientific, sizeof scientific, "%.14e", std::fabs(value));
    std::string digits = std::string(1, scientific[0]) + std::string(scientific + 2, 14);
    const int exponent = std::atoi(scientific + 17);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string text = value < 0 ? "-" : "";
    if (exponent >= -4 && exponent <= 14) {
        if (exponent < 0) return text + "0" + separator + std::string(-exponent - 1, '0') + digits;
        const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= whole) return text + digits + std::string(whole - digits.size(), '0');
        return text + digits.substr(0, whole) + separator + digits.substr(whole);
    }
    text += digits.substr(0, 1);
    if (digits.size() > 1) text += separator + digits.substr(1);
    return text + "E" + std::to_string(exponent);
}

}  // namespace reference
