#pragma once

#include <string>

#include "core/text/number_text.h"

// A number as the lab shows it: the grid's number text, or rounded to `digits` significant digits
// (classroom view) when digits is above 0.
inline std::string ShownNumber(double value, int digits) {
    return digits > 0 ? numbers::CompactNumber(value, digits) : numbers::FormatNumber(value);
}
