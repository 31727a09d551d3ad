#pragma once

#include <optional>

#include "core/lab/caption.h"

namespace lab {

// The status line's note on a run above its set's critical rate, which diverges: the rates
// rounded for reading, the exact critical rate in the note's tip.
struct CriticalRateNote {
    Caption note;
    Caption tip;
};

// None for a run at or below the critical rate, or for a set that has none.
std::optional<CriticalRateNote> NoteOnCriticalRate(double rate, std::optional<double> criticalRate);

}  // namespace lab
