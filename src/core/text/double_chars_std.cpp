#include "core/text/double_chars.h"

#include <charconv>
#include <cstddef>
#include <system_error>

namespace numbers::std_chars {

namespace {

// Decimal exponent of the first nonzero digit of text of the form ParseDouble takes ("123" ->
// 2, "0.05" -> -2, "5e-3" -> -3); only called when there is one. Saturates so that absurd
// exponents cannot overflow.
long long MagnitudeOf(std::string_view text) {
    const std::size_t begin = text.starts_with('-') ? 1 : 0;
    std::size_t end = text.find_first_of("eE");
    if (end == std::string_view::npos) end = text.size();
    const std::size_t point = text.find('.');
    const std::size_t integerEnd = point < end ? point : end;

    // Decimal exponent of the digit at the current index.
    long long position = static_cast<long long>(integerEnd - begin) - 1;
    long long firstNonZero = 0;
    for (std::size_t i = begin; i < end; ++i) {
        if (i == point) continue;
        if (text[i] != '0') {
            firstNonZero = position;
            break;
        }
        --position;
    }
    long long exponent = 0;
    bool negativeExponent = false;
    std::size_t i = end + 1;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negativeExponent = text[i] == '-';
        ++i;
    }
    constexpr long long kLimit = 1'000'000'000'000LL;
    for (; i < text.size() && exponent < kLimit; ++i) exponent = exponent * 10 + (text[i] - '0');
    return firstNonZero + (negativeExponent ? -exponent : exponent);
}

}  // namespace

char* WriteScientific(double value, int precision, char* first, char* last) {
    return std::to_chars(first, last, value, std::chars_format::scientific, precision).ptr;
}

char* WriteShortest(double value, char* first, char* last) { return std::to_chars(first, last, value).ptr; }

DoubleParse ParseDouble(std::string_view text) {
    const char* end = text.data() + text.size();
    double value = 0;
    const std::from_chars_result result = std::from_chars(text.data(), end, value);
    if (result.ec == std::errc::invalid_argument || result.ptr != end) return {0.0, DoubleParse::Outcome::Invalid};
    if (result.ec == std::errc::result_out_of_range) {
        // Reported for a value rounded to zero as well (subnormal results come back as they
        // are), and the value is then left as it was.
        if (MagnitudeOf(text) >= 0) return {0.0, DoubleParse::Outcome::Overflow};
        return {text.starts_with('-') ? -0.0 : 0.0, DoubleParse::Outcome::Ok};
    }
    return {value, DoubleParse::Outcome::Ok};
}

}  // namespace numbers::std_chars
