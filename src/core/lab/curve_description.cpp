/*
 * Builds the curve's description from fragments that read as running text when joined in order.
 * Each optional fragment brings its own leading comma or space, so leaving one out keeps the
 * punctuation right. The figures come from the last kept run, and the closing count of runs is
 * added whether or not there is a current run.
 */
#include "core/lab/curve_description.h"

#include <string>

#include "core/lab/rate_slider.h"
#include "core/text/number_text.h"

namespace lab {

namespace {

std::string Count(std::uint64_t count) {
    return std::to_string(count);
}

}  // namespace

std::vector<Caption> CurveDescription(const KeptRuns& runs, const PredictedFall& predicted,
                                      std::optional<std::uint64_t> markedEpoch, bool noRun) {
    std::vector<Caption> captions;
    const learning::TssHistory& history = runs.Current();
    if (noRun) {
        captions.push_back({TranslatablePhrase("Lab", "No run."), {}});
    } else if (history.Count() == 0) {
        captions.push_back({TranslatablePhrase("Lab", "No epoch finished yet."), {}});
    } else {
        // The label's text ends in a space because the epoch count follows it directly.
        if (const KeptRuns::RunLabel& label = runs.LabelOf(runs.Count() - 1); label.preview) {
            captions.push_back({TranslatablePhrase("Lab", "Preview at rate %1: "),
                                {numbers::CompactNumber(label.rate, rate_slider::kRateDigits)}});
        }
        captions.push_back({TranslatablePhrase("Lab", "%1 epochs, last TSS %2"),
                            {Count(history.Count()), numbers::FormatNumber(history.Last())}});
        // The minimum covers positive TSS only, so a last TSS of 0 can stand beside a larger
        // lowest one.
        if (!history.Positive().empty) {
            captions.push_back({TranslatablePhrase("Lab", ", lowest %1"), {numbers::FormatNumber(history.Positive().min)}});
        }
        if (const auto diverged = runs.DivergedAt(runs.Count() - 1)) {
            captions.push_back({TranslatablePhrase("Lab", ", diverged at epoch %1"), {Count(*diverged)}});
        }
        // The slope is negated because the wording already says the fall: a slope of -0.05 reads
        // as 0.05 decades per epoch.
        if (const auto slope = predicted.Slope()) {
            const double settledTss = predicted.Fall()->settledTss;
            // With a TSS settling above 0, it is the distance to that level that falls steadily,
            // not the TSS itself, hence the other wording.
            if (settledTss == 0.0) {
                captions.push_back({TranslatablePhrase("Lab", ", predicted fall %1 decades per epoch"),
                                    {numbers::FormatNumber(-*slope)}});
            } else {
                captions.push_back(
                    {TranslatablePhrase("Lab", ", predicted to settle at TSS %1, its distance falling %2 decades per epoch"),
                     {numbers::FormatNumber(settledTss), numbers::FormatNumber(-*slope)}});
            }
        }
        captions.push_back({".", {}, false});
        const auto marked = markedEpoch ? history.SampleAt(*markedEpoch) : std::nullopt;
        // A sample that belongs to another epoch than the marked one is left out, so that no TSS
        // is given under the wrong epoch number.
        if (marked && marked->epoch == *markedEpoch) {
            captions.push_back({" ", {}, false});
            captions.push_back({TranslatablePhrase("Lab", "epoch %1: TSS %2"),
                                {Count(marked->epoch), numbers::FormatNumber(marked->tss)}});
            captions.push_back({".", {}, false});
        }
    }
    if (runs.RunsBegun() > 1) {
        captions.push_back({" ", {}, false});
        captions.push_back(
            {TranslatablePhrase("Lab", "%1 of %2 runs shown."), {Count(runs.ShownCount()), Count(runs.RunsBegun())}});
    }
    return captions;
}

}  // namespace lab
