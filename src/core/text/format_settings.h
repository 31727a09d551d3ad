#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace numbers {

// Locale-dependent parts of number text.
//
// The decimal separator is one UTF-8 character of up to 4 bytes (U+066B, the Arabic decimal
// separator, is 2). A separator that could not be read back or would break a line of the grid
// or of the trace is not used and '.' takes its place: empty text, more than one character,
// invalid UTF-8, an ASCII digit, '+', '-', 'E', 'e', a space, a control character or a
// no-break space (U+00A0, U+202F).
class FormatSettings {
public:
    static constexpr std::size_t kMaxSeparatorSize = 4;

    // The decimal point.
    constexpr FormatSettings() = default;
    // The given separator if it is usable, else the decimal point.
    explicit FormatSettings(std::string_view decimalSeparator);
    explicit FormatSettings(char decimalSeparator) : FormatSettings(std::string_view(&decimalSeparator, 1)) {}

    std::string_view DecimalSeparator() const noexcept { return {separator_.data(), size_}; }

    friend bool operator==(const FormatSettings&, const FormatSettings&) = default;

private:
    std::array<char, kMaxSeparatorSize> separator_{'.'};
    std::uint8_t size_ = 1;
};

// Whether text may serve as a decimal separator (see FormatSettings).
bool IsUsableDecimalSeparator(std::string_view text);

// The settings of the C library's current locale (LC_NUMERIC), which the window and the
// exporter both set from the environment at start.
FormatSettings LocaleFormatSettings();

// Process-wide settings, initialised on first use from LocaleFormatSettings().
// Read and written on the main thread only.
const FormatSettings& CurrentFormatSettings();
void SetCurrentFormatSettings(const FormatSettings& settings);

}  // namespace numbers
