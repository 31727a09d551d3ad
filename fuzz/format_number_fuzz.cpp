// FormatNumber on any double (the input's first 8 bytes), with '.', ',' and a two-byte
// separator: the text equals the reference writing, is never empty, has at most 15 significant
// digits, stays within the buffer, and reads back within the rounding of 15 digits.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/text/number_text.h"
#include "core/text/text_conversion.h"
#include "properties.h"
#include "reference.h"

namespace {

int SignificantDigits(std::string_view text) {
    const auto exponent = text.find('E');
    if (exponent != std::string_view::npos) text = text.substr(0, exponent);
    int digits = 0;
    bool leading = true;
    for (const char c : text) {
        if (c < '0' || c > '9') continue;
        if (leading && c == '0') continue;
        leading = false;
        ++digits;
    }
    return digits;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    unsigned char bytes[sizeof(double)] = {};
    std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
    double value = 0;
    std::memcpy(&value, bytes, sizeof value);
    char shown[64];
    std::snprintf(shown, sizeof shown, "%a", value);
    const std::string_view input(shown);

    // The point, a one-byte separator and U+066B, the Arabic decimal separator, of two bytes.
    for (const std::string separator : {".", ",", "\xD9\xAB"}) {
        const numbers::FormatSettings settings(separator);
        // Exactly the documented room, on the heap, so that a write past it is caught.
        const auto buffer = std::make_unique<char[]>(numbers::kNumberTextCapacity);
        const char* end = numbers::FormatNumber(value, buffer.get(), settings);
        Check(end > buffer.get() && end <= buffer.get() + numbers::kNumberTextCapacity, "text within the buffer",
              input);
        const std::string text(static_cast<const char*>(buffer.get()), end);
        Check(text == numbers::FormatNumber(value, settings), "both forms agree", input, text);
        Check(text == reference::WriteNumber(value, separator), "reference writing", input,
              text + ", expected " + reference::WriteNumber(value, separator));
        Check(SignificantDigits(text) <= 15, "at most 15 significant digits", input, text);
        if (!std::isfinite(value) || WrittenPastTheRange(input, text, settings)) continue;

        double reread = 0;
        try {
            reread = numbers::TextToFloat(text, settings);
        } catch (const core::EConvertError&) {
            Check(false, "reads back", input, text);
        }
        // Half a unit in the 15th digit, plus the spacing of doubles there (fixed among the
        // subnormals, which hold fewer than 15 digits).
        const double bound = 5e-15 * std::fabs(value) + std::ldexp(std::fabs(value), -52) +
                             std::numeric_limits<double>::denorm_min();
        const double error = std::fabs(reread - value);
        Check(error <= bound || reread == value, "reads back within 15-digit rounding", input, text);
        Check(numbers::FormatNumber(reread, settings) == text, "read back writes the same text", input, text);
    }
    return 0;
}
