#pragma once

// What the fuzz targets share: a failed property ends the run with the texts involved
// (libFuzzer then keeps the input), and the one place where written number text leaves the
// range of a double.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/text/number_text.h"
#include "core/text/text_conversion.h"
#include "reference.h"

inline void Check(bool holds, const char* property, std::string_view input, std::string_view detail = {}) {
    if (holds) return;
    std::fprintf(stderr, "property failed: %s\n  input:  \"%.*s\"\n  detail: %.*s\n", property,
                 static_cast<int>(input.size()), input.data(), static_cast<int>(detail.size()), detail.data());
    std::abort();
}

// The largest doubles (1.797693134862315E308 and up) are written correctly rounded to 15 digits
// as 1.79769313486232E308, which lies beyond the range of a double, and TextToFloat rejects
// that text as it rejects every text beyond the range. True, after checking exactly that, when
// the written text is beyond the range; false when it must read back.
inline bool WrittenPastTheRange(std::string_view input, const std::string& written,
                                const numbers::FormatSettings& settings) {
    if (reference::ReadFloat(written, settings.DecimalSeparator()).valid) return false;
    const std::string largest = "1" + std::string(settings.DecimalSeparator()) + "79769313486232E308";
    Check(written == largest || written == "-" + largest, "only the largest doubles are written past the range",
          input, written);
    bool rejected = false;
    try {
        numbers::TextToFloat(written, settings);
    } catch (const core::EConvertError&) {
        rejected = true;
    }
    Check(rejected, "text beyond the range is rejected", input, written);
    return true;
}
