#pragma once

#include "core/analysis/rate_analysis.h"

namespace lab {

// What a run at the analysed rate does in the long run, as the Learning rate panel says it.
enum class RateOutcome {
    Settles,       // the distance to the limit shrinks every epoch
    StaysAtStart,  // rate 0: no weight ever moves, every epoch's TSS is the one before learning
    Diverges,      // the distance grows every epoch
};

RateOutcome OutcomeAt(const analysis::RateFigures& figures);

}  // namespace lab
