#pragma once

// The Rate slider's preview: the set in use run at the slider's rate straight on the delta rule,
// with no trace rows and no thread, for what the learning curve and the weight map draw while
// the slider moves.

#include <cstdint>
#include <optional>
#include <vector>

#include "core/delta_rule.h"
#include "core/lab/kept_runs.h"

namespace lab {

// The most epochs a preview runs, whatever the epoch box holds: about a few milliseconds, so
// that the views keep up with the slider.
inline constexpr std::int32_t kPreviewEpochLimit = 10000;

// The epochs a preview runs for the epoch count of the box (negative counts as the unsigned
// number of the same bits, as for a run): at most kPreviewEpochLimit.
std::int32_t PreviewEpochs(std::int32_t boxEpochs);

struct RatePreview {
    double rate = 0.0;
    // The epochs asked for; a run that leaves the range of a double or fits exactly stops sooner.
    std::int32_t epochs = 0;
    // Each finished epoch's exact TSS, as a run's learning curve keeps it.
    std::vector<double> epochTss;
    // The first epoch whose TSS, outputs, errors or weights were no longer all finite.
    std::optional<std::uint64_t> firstNonFiniteEpoch;
    // The weights after the last epoch.
    DoubleSeq weights;

    // Whether the run left the range of a double: it diverged.
    bool Diverged() const noexcept { return firstNonFiniteEpoch.has_value(); }
};

// The run of the set at the rate for PreviewEpochs(epochs), as trace::SteppedRun steps it; an
// unusable set gives no epoch and no weights.
RatePreview PreviewRun(const PatternSeq& patterns, const DoubleSeq& targets, double rate, std::int32_t epochs);

// Puts the preview into runs as their current run, labelled as a preview of its rate: the epochs
// of the preview before it go, the earlier runs stay.
void ShowPreview(KeptRuns& runs, const RatePreview& preview, const std::string& setName);

}  // namespace lab
