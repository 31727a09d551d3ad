// TextToFloat on any text, with '.', ',' and a two-byte separator as the locale's: accepts
// exactly the texts the reference accepts, with the same double; its result written by
// FormatNumber reads back to a number that is written the same way; a text it refuses is quoted
// in its message as a bounded excerpt with every control character escaped.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/text/number_text.h"
#include "core/text/outside_text.h"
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

// No character in quoted that moves a terminal's cursor or passes for another: every control
// (C0, DEL, C1) is escaped.
bool ShowsNoControl(std::string_view quoted) {
    for (std::size_t i = 0; i < quoted.size(); ++i) {
        const auto byte = static_cast<unsigned char>(quoted[i]);
        if (byte < 0x20 || byte == 0x7F) return false;
        if (byte == 0xC2 && i + 1 < quoted.size() && static_cast<unsigned char>(quoted[i + 1]) < 0xA0) return false;
    }
    return true;
}

// The conversion error keeps its wording and quotes the text as a bounded, visible excerpt.
void CheckMessageQuotes(std::string_view text, const std::string& message) {
    constexpr std::string_view kWording = "' is not a valid floating point value";
    Check(message.size() > kWording.size() && message.front() == '\'' && message.ends_with(kWording),
          "error keeps its wording", text, message);
    const std::string_view quoted = std::string_view(message).substr(1, message.size() - 1 - kWording.size());
    Check(quoted == outside_text::Excerpt(text, 60), "error quotes the text's first 60 characters", text, message);
    Check(ShowsNoControl(quoted), "error quotes no control character", text, message);
    Check(text.size() > 60 || quoted == outside_text::Visible(text), "error quotes a short text whole", text, message);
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
            CheckMessageQuotes(text, error.Message());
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
