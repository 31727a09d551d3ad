#pragma once

#include <span>

namespace platform {

// A rule that tells a row of numbers from the row of numbers before it. A grid handed one keeps
// the rows that follow it in about a byte each; a row that does not is kept in full, so the rule
// decides only how much memory the rows take, never what they show.
class RowPredictor {
public:
    virtual ~RowPredictor() = default;

    // The cells of a row the rule covers: the first Width() cells all numbers, the rest empty.
    virtual int Width() const noexcept = 0;
    // Writes the row expected after previous into next (both Width() long); false when the rule
    // expects nothing. The same previous must always give the same next, bit for bit.
    virtual bool Predict(std::span<const double> previous, std::span<double> next) const noexcept = 0;
};

}  // namespace platform
