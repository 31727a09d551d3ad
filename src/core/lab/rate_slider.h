#pragma once

// The Rate slider: a logarithmic scale of learning rates from 0.001 to 1 in whole positions, the
// text a position writes into the rate box, the marks of a set's fastest and critical rates on
// it, and what a run at its rate does.

#include <optional>
#include <string>
#include <vector>

#include "core/analysis/rate_analysis.h"
#include "core/lab/caption.h"
#include "core/lab/rate_outcome.h"

namespace lab::rate_slider {

inline constexpr double kLowestRate = 0.001;
inline constexpr double kHighestRate = 1.0;
// 100 positions a decade: a step changes the rate by about 2.3 %, and the rate rounded to
// kRateDigits still reads back to its own position.
inline constexpr int kPositionsPerDecade = 100;
inline constexpr int kLastPosition = 3 * kPositionsPerDecade;
// Page Up and Page Down move a tenth of a decade.
inline constexpr int kPageStep = kPositionsPerDecade / 10;
// Significant digits of the rate the slider writes into the box.
inline constexpr int kRateDigits = 3;

// The rate at a position, clamped to the slider's ends.
double RateAt(int position);
// The position nearest to a rate, clamped to the ends; a rate that is no positive number sits at
// the lowest end.
int PositionOf(double rate);
// The rate at a position as the box takes it: kRateDigits significant digits, in the number text
// of the current format settings.
std::string RateText(int position);

// A set's rate marked on the slider, at its place as a fraction of the track (0 at the lowest
// rate, 1 at the highest) and with its name.
struct Mark {
    enum class Kind { Fastest, Critical };
    Kind kind;
    double place = 0.0;
    Caption name;
};
// The fastest and the critical rate of the figures that lie on the slider, in that order.
std::vector<Mark> Marks(const analysis::RateFigures& figures);

// What a run at a rate does, from the set's critical rate: above it the weights grow without
// bound; a set with none (no pattern has a lit pixel) leaves them where they start.
RateOutcome VerdictAt(double rate, double criticalRate);
// A rate as the slider reads it out, kRateDigits significant digits with what a run at it does:
// "0.17, settles".
Caption ValueCaption(double rate, double criticalRate);

}  // namespace lab::rate_slider
