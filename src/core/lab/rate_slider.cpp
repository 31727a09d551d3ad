/*
 * Converts between slider positions and rates on a base-10 logarithmic scale, and words a rate by
 * comparing it with the set's critical rate. RateAt and PositionOf clamp to the track's ends,
 * while PlaceOf gives none off the track, so Marks leaves out a rate that does not fit instead of
 * pinning it to an end.
 */
#include "core/lab/rate_slider.h"

#include <algorithm>
#include <cmath>

#include "core/text/number_text.h"

namespace lab::rate_slider {

namespace {

const double kLowestDecade = std::log10(kLowestRate);

// The place of a rate on the track, from 0 to kLastPosition; none off the track.
std::optional<double> PlaceOf(double rate) {
    // The negated range also turns away NaN, which fails both comparisons.
    if (!(rate >= kLowestRate && rate <= kHighestRate)) return std::nullopt;
    return (std::log10(rate) - kLowestDecade) * kPositionsPerDecade;
}

}  // namespace

double RateAt(int position) {
    const int clamped = std::clamp(position, 0, kLastPosition);
    // Position 100 lies one decade above the lowest rate: 10^(-3 + 1) = 0.01.
    return std::pow(10.0, kLowestDecade + static_cast<double>(clamped) / kPositionsPerDecade);
}

int PositionOf(double rate) {
    // Zero, negative rates and NaN stop here, before log10.
    if (!(rate > 0.0)) return 0;
    const double place = (std::log10(rate) - kLowestDecade) * kPositionsPerDecade;
    // Clamping comes before rounding, so an infinite rate ends at kLastPosition instead of
    // overflowing lround. A rate of 0.25 has place 239.79 and gives position 240.
    return static_cast<int>(std::lround(std::clamp(place, 0.0, static_cast<double>(kLastPosition))));
}

std::string RateText(int position) {
    return numbers::CompactNumber(RateAt(position), kRateDigits);
}

std::vector<Mark> Marks(const analysis::RateFigures& figures) {
    std::vector<Mark> marks;
    const auto add = [&marks](Mark::Kind kind, double rate, const char* name) {
        if (const std::optional<double> place = PlaceOf(rate)) {
            marks.push_back({kind, *place / kLastPosition, {name, {numbers::CompactNumber(rate, kRateDigits)}}});
        }
    };
    add(Mark::Kind::Fastest, figures.fastestRate, TranslatablePhrase("Lab", "Fastest rate %1"));
    add(Mark::Kind::Critical, figures.criticalRate, TranslatablePhrase("Lab", "Critical rate %1"));
    return marks;
}

RateOutcome VerdictAt(double rate, double criticalRate) {
    // This test has to come first: no rate exceeds infinity, so the comparison below would answer
    // Settles.
    if (std::isinf(criticalRate)) return RateOutcome::StaysAtStart;
    return rate > criticalRate ? RateOutcome::Diverges : RateOutcome::Settles;
}

Caption ValueCaption(double rate, double criticalRate) {
    std::string text = numbers::CompactNumber(rate, kRateDigits);
    switch (VerdictAt(rate, criticalRate)) {
    case RateOutcome::StaysAtStart: return {TranslatablePhrase("Lab", "%1, stays where it starts"), {std::move(text)}};
    case RateOutcome::Diverges: return {TranslatablePhrase("Lab", "%1, grows without bound"), {std::move(text)}};
    case RateOutcome::Settles: break;
    }
    return {TranslatablePhrase("Lab", "%1, settles"), {std::move(text)}};
}

}  // namespace lab::rate_slider
