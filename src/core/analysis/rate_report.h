#pragma once

// The learning-rate analysis as deltapad-trace --analyse prints it.

#include <string>

#include "core/analysis/rate_analysis.h"

namespace trace {

// One "key: value" line per figure, numbers in the program's number text with a decimal
// point whatever the locale, so that scripts can read them; INF for a figure beyond the range
// of a double. A set without a lit pixel has no fastest rate: its two lines say "none" and why.
std::string RateReport(const analysis::RateFigures& figures);

}  // namespace trace
