#pragma once

#include <cstddef>
#include <string>

#include "core/text/format_settings.h"

namespace numbers {

// Room that the buffer form of FormatNumber needs; the longest text is 21 bytes besides its
// separator ("-1.23456789012346E-308"), so 25 with a separator of 4 bytes.
inline constexpr std::size_t kNumberTextCapacity = 32;
static_assert(kNumberTextCapacity >= 21 + FormatSettings::kMaxSeparatorSize);

// General format with 15 significant digits: fixed notation for decimal exponents -4..14,
// otherwise scientific ("1E-5", "1.5E20"); trailing zeros dropped; "INF", "-INF", "NAN".
std::string FormatNumber(double value, const FormatSettings& settings = CurrentFormatSettings());

// Allocation-free form: writes into buffer (at least kNumberTextCapacity chars) and returns
// the end of the text; no terminating zero is written.
char* FormatNumber(double value, char* buffer, const FormatSettings& settings);

// The value rounded to the given significant digits, as number text ("40.2", "-1.9E56").
std::string CompactNumber(double value, int digits,
                          const FormatSettings& settings = CurrentFormatSettings());

// The shortest text that reads back to the same double, with a decimal point whatever the
// locale ("0.1", "1e+300", "inf"): how files keep numbers exactly.
std::string RoundTripText(double value);

}  // namespace numbers
