#pragma once

#include <optional>

#include "core/lab/caption.h"
#include "core/patterns/pattern_set.h"

namespace lab {

// Classroom view's line under the recognition test's result: the target of the set nearest to
// the result, with its pattern numbered from 0 as the trace grid numbers it. A blank pad gives
// every input 0, and a unit without a bias then answers 0 whatever it learnt: the line says
// so instead of naming the pattern whose target happens to be 0. None for a result that is no
// number.
std::optional<Caption> NearestTargetLine(const patterns::PatternSet& set, bool padBlank, double output);

}  // namespace lab
