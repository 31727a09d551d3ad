#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/lab/caption.h"
#include "core/lab/kept_runs.h"
#include "core/lab/predicted_fall.h"

namespace lab {

// What the learning curve says of itself to a screen reader, as captions shown one after
// another: the current run's epochs, last and lowest TSS, where it diverged and the fall
// predicted for it, the TSS of a marked epoch, and how many of the kept runs are shown.
// noRun: the trace was cleared and there is no run to describe.
std::vector<Caption> CurveDescription(const KeptRuns& runs, const PredictedFall& predicted,
                                      std::optional<std::uint64_t> markedEpoch, bool noRun);

}  // namespace lab
