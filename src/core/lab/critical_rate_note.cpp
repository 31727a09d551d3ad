/*
 * Words the warning for a run above its set's critical rate, and returns nothing when there is no
 * cause to warn.
 */
#include "core/lab/critical_rate_note.h"

#include "core/lab/classroom_digits.h"
#include "core/text/number_text.h"

namespace lab {

std::optional<CriticalRateNote> NoteOnCriticalRate(double rate, std::optional<double> criticalRate) {
    // The negated comparison also turns away a NaN rate, and an infinite critical rate is never
    // exceeded.
    if (!criticalRate || !(rate > *criticalRate)) return std::nullopt;
    const auto readable = [](double value) { return numbers::CompactNumber(value, kClassroomDigits); };
    return CriticalRateNote{
        {TranslatablePhrase("Lab", "%1 is above this set's critical rate %2: the weights will grow without bound"),
         {readable(rate), readable(*criticalRate)}},
        {TranslatablePhrase("Lab", "Critical rate %1"), {numbers::FormatNumber(*criticalRate)}},
    };
}

}  // namespace lab
