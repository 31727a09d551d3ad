#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/text/number_text.h"

namespace numbers {

// The most characters an edit box for a number takes: plenty for any number written out, and a
// pasted page is cut at once instead of being read, kept and quoted whole.
constexpr int kMaxNumberBoxCharacters = 300;

// Decimal integer with optional surrounding spaces/tabs and sign; any other text, or a value
// outside the 32-bit range, gives defaultValue.
std::int32_t TextToIntDef(std::string_view text, std::int32_t defaultValue);

// Decimal floating point number with optional surrounding spaces/tabs, sign, one decimal
// separator ('.' or settings.DecimalSeparator(), whole) and exponent ("E"/"e").  Values too
// small for a double give the nearest double (0 or a subnormal).
// Throws EConvertError for any other text and for values beyond the range of a double.
double TextToFloat(std::string_view text, const FormatSettings& settings = CurrentFormatSettings());

// The message of TextToFloat's error: "'abc' is not a valid floating point value", the text
// quoted as outside_text::Excerpt shows it, at most 60 characters.
std::string NotAFloatMessage(std::string_view text);

// TextToFloat without the exception, telling text that is no number from a number beyond the
// range of a double.
struct FloatReading {
    enum class Fault { None, NotANumber, OutOfRange };
    double value = 0.0;
    Fault fault = Fault::None;
};
FloatReading ReadFloat(std::string_view text, const FormatSettings& settings = CurrentFormatSettings());

}  // namespace numbers
