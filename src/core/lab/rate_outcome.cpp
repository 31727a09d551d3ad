#include "core/lab/rate_outcome.h"

namespace lab {

RateOutcome OutcomeAt(const analysis::RateFigures& figures) {
    // At rate 0 the contraction is exactly 1, yet nothing grows: the weights stay at 0.
    if (figures.rate == 0.0) return RateOutcome::StaysAtStart;
    return figures.contraction < 1.0 ? RateOutcome::Settles : RateOutcome::Diverges;
}

}  // namespace lab
