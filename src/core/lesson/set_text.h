#pragma once

// The training set as a lesson's "set" entry spells it: "digits" for the built-in set, else its
// patterns as items "RRRRR:target" joined by ','. RRRRR are the five rows top to bottom, each a
// character of 0-9a-v whose value in binary is the row's pixels, the left pixel the highest bit
// ("h" = 10001, "v" = all lit); the target is the shortest text that reads back to it ("12.5").

#include <optional>
#include <string>
#include <string_view>

#include "core/lab/caption.h"
#include "core/patterns/pattern_set.h"

namespace lesson {

inline constexpr std::string_view kDigitsSetText = "digits";

std::string SetText(const patterns::PatternSet& set);

struct SetReading {
    std::optional<patterns::PatternSet> set;
    // Why the text is no set, when there is none.
    lab::Caption failure;
};

// Under the pattern set's rules (1 to 100 patterns, targets as the pattern file takes them).
SetReading ReadSet(std::string_view text);

}  // namespace lesson
