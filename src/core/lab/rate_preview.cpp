/*
 * Runs a set at one rate for a capped number of epochs, gathering the TSS of the finished epochs
 * through an observer, and then replays those figures into the kept runs as their current run.
 * PreviewRun fills a RatePreview and ShowPreview reads it back unchanged, so a preview can be
 * computed and shown at different times.
 */
#include "core/lab/rate_preview.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/trace/stepped_run.h"

namespace lab {

std::int32_t PreviewEpochs(std::int32_t boxEpochs) {
    // The sign is tested first because std::min would let a negative count through: -1 gives
    // 10000, 250 stays 250 and 20000 gives 10000.
    return boxEpochs < 0 ? kPreviewEpochLimit : std::min(boxEpochs, kPreviewEpochLimit);
}

RatePreview PreviewRun(const PatternSeq& patterns, const DoubleSeq& targets, double rate, std::int32_t epochs) {
    RatePreview preview;
    preview.rate = rate;
    preview.epochs = PreviewEpochs(epochs);
    // Nothing is read back: one checkpoint and no cache are enough.
    trace::SteppedRun run(patterns, targets, rate, preview.epochs,
                          {.maxCheckpoints = 1, .minCheckpointRows = std::numeric_limits<std::uint32_t>::max(),
                           .cachedRows = 0});
    preview.epochTss.reserve(static_cast<std::size_t>(preview.epochs));
    // The observer has to be set before Advance steps the run, and it writes into preview by
    // reference.
    run.ObserveEpochs([&preview](double tss, bool finite) {
        // The squares of finite errors may already overflow: the run has left the doubles then too.
        if (!(finite && std::isfinite(tss)) && !preview.firstNonFiniteEpoch) {
            // The size before the push is this epoch's index from 0; after push_back it would be
            // one too high.
            preview.firstNonFiniteEpoch = preview.epochTss.size();
        }
        preview.epochTss.push_back(tss);
    });
    run.Advance(std::numeric_limits<std::uint64_t>::max());
    preview.weights = run.Weights();
    return preview;
}

void ShowPreview(KeptRuns& runs, const RatePreview& preview, const std::string& setName) {
    runs.RestartCurrent({.rate = preview.rate, .epochs = preview.epochs, .setName = setName, .preview = true});
    for (std::size_t epoch = 0; epoch < preview.epochTss.size(); ++epoch) {
        runs.AddEpoch(preview.epochTss[epoch], !preview.firstNonFiniteEpoch || epoch < *preview.firstNonFiniteEpoch);
    }
}

}  // namespace lab
