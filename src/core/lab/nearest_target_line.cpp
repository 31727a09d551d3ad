/*
 * Turns an output into a caption that names the closest target, answering for a blank pad before
 * the set is searched.
 */
#include "core/lab/nearest_target_line.h"

#include "core/text/number_text.h"

namespace lab {

std::optional<Caption> NearestTargetLine(const patterns::PatternSet& set, bool padBlank, double output) {
    if (padBlank) return Caption{TranslatablePhrase("Lab", "Blank pad: every input is 0, so 0"), {}};
    const std::optional<std::size_t> nearest = set.NearestTarget(output);
    // Without this return the dereferences below would read an empty optional.
    if (!nearest) return std::nullopt;
    return Caption{TranslatablePhrase("Lab", "≈ %1, pattern %2"),
                   {numbers::FormatNumber(set[*nearest].target), std::to_string(*nearest)}};
}

}  // namespace lab
