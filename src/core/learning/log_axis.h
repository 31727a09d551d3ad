#pragma once

// A logarithmic axis of whole decades, its ticks and their labels, for the plots.

#include <string>
#include <vector>

#include "core/learning/tss_history.h"
#include "core/text/number_text.h"

namespace learning {

// A logarithmic axis from 10^lo to 10^hi (decade exponents, lo < hi): whole decades, unless
// an end belongs at a value of its own, such as a little above where every run starts.
struct LogAxis {
    double lo = 0.0;
    double hi = 1.0;
    bool operator==(const LogAxis&) const = default;
};

// The whole decades around the positive values [minPositive, maxPositive]; one decade from 1
// when there are none.
LogAxis LogAxisFor(const ValueRange& positive);
// The whole decades from below the positive values up to 10^top, top a decade exponent that
// need not be whole; at least one decade.
LogAxis LogAxisUpTo(const ValueRange& positive, double top);
// Position of a value on the axis: 0 at 10^lo, 1 at 10^hi, clamped to [0, 1]; 0 for zero and
// negative values. NaN stays NaN.
double LogPosition(double value, const LogAxis& axis);
// Whether a value lies on the axis, from 10^lo to 10^hi: never zero, a negative value, NaN or INF.
bool OnAxis(double value, const LogAxis& axis);
// Exponents of the labelled powers of ten: those within the axis that are multiples of the
// smallest step of 1, 2, 5, 10, 20, 50, ... decades leaving at most maxTicks labels. Only
// powers a double can hold (1E-323 to 1E308) are labelled.
std::vector<int> LogTickExponents(const LogAxis& axis, int maxTicks);
// Label of 10^exponent: plain from 0.001 to 1000, "1E-27" / "1E300" beyond.
std::string DecadeLabel(int exponent, const numbers::FormatSettings& settings = numbers::CurrentFormatSettings());

}  // namespace learning
