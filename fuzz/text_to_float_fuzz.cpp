// TextToFloat on any text, with '.', ',' and a two-byte separator as the locale's: accepts
// exactly the texts the reference accepts, with the same double; its result written by
// FormatNumber reads back to a number that is written the same way.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/text/number_text.h"
#include "core/text/text_conversion.h"
#include "properties.h"
#include "reference.h"

namespace {

bool SameDouble(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

std::string Bits(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The point, a one-byte separator and U+066B, the Arabic decimal separator, of two bytes.
    for (const std::string separator : {".", ",", "\xD9\xAB"}) {
        const numbers::FormatSettings settings(separator);
        const reference::FloatReading expected = reference::ReadFloat(text, separator);
        double value = 0;
        try {
            value = numbers::TextToFloat(text, settings);
        } catch (const core::EConvertError& error) {
            Check(!expected.valid, "accepted by the reference", text, error.Message());
            Check(error.Message() == "'" + std::string(text) + "' is not a valid floating point value",
                  "error names the text", text, error.Message());
            continue;
        }
        Check(expected.valid, "rejected by the reference", text, Bits(value));
        Check(SameDouble(value, expected.value), "same double as the reference", text,
              Bits(value) + ", expected " + Bits(expected.value));

        const std::string written = numbers::FormatNumber(value, settings);
        if (WrittenPastTheRange(text, written, settings)) continue;
        double reread = 0;
        try {
            reread = numbers::TextToFloat(written, settings);
        } catch (const core::EConvertError&) {
            Check(false, "written number reads back", text, written);
        }
        const std::string rewritten = numbers::FormatNumber(reread, settings);
        Check(rewritten == written, "written, read and written again gives the same text", text,
              written + " then " + rewritten);
    }
    return 0;
}
