// TextToIntDef agrees with the reference reading on every text; no text reads out of bounds.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/text/text_conversion.h"
#include "properties.h"
#include "reference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Two defaults tell a rejected text from one that reads as a default's value.
    const std::int32_t first = numbers::TextToIntDef(text, 1);
    const std::int32_t second = numbers::TextToIntDef(text, 2);
    const auto expected = reference::ReadInt(text);
    if (expected) {
        Check(first == *expected && second == *expected, "reads as the reference value", text,
              std::to_string(first) + " and " + std::to_string(second) + ", expected " + std::to_string(*expected));
    } else {
        Check(first == 1 && second == 2, "rejected text gives the default", text,
              std::to_string(first) + " and " + std::to_string(second));
    }
    return 0;
}
