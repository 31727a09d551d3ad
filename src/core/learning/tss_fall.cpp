#include "core/learning/tss_fall.h"

#include <cmath>

namespace learning {

bool TssFall::Converges() const {
    return contraction > 0.0 && contraction < 1.0 && std::isfinite(settledTss);
}

double TssFall::DistanceFactor() const {
    return settledTss == 0.0 ? contraction * contraction : contraction;
}

FallLine::FallLine(const TssFall& fall, std::uint64_t anchorEpoch, double anchorTss)
    : fall_(fall), anchorEpoch_(anchorEpoch), anchorDistance_(anchorTss - fall.settledTss) {}

// The kept epochs are scanned from the first: the anchor is where the slowest direction has
// long taken over, yet the distance is still far above rounding. Later epochs tell no more.
std::optional<FallLine> FallLine::Fit(const TssFall& fall, const TssHistory& history) {
    if (!fall.Converges() || history.Count() < 2) return std::nullopt;
    const std::optional<TssHistory::Sample> first = history.SampleAt(0);
    if (!first || !std::isfinite(first->tss)) return std::nullopt;
    const double resolved = kResolvedDistance * std::abs(first->tss);
    TssHistory::Sample anchor = *first;
    const std::uint64_t lastEpoch = history.Count() - 1;
    for (std::uint64_t epoch = history.BucketSize(); epoch <= lastEpoch; epoch += history.BucketSize()) {
        const std::optional<TssHistory::Sample> sample = history.SampleAt(epoch);
        if (!sample || !std::isfinite(sample->tss)) return std::nullopt;
        if (std::abs(sample->tss - fall.settledTss) < resolved) break;
        anchor = *sample;
    }
    return FallLine(fall, anchor.epoch, anchor.tss);
}

double FallLine::At(double epoch) const {
    const double epochs = epoch - static_cast<double>(anchorEpoch_);
    return fall_.settledTss + anchorDistance_ * std::pow(fall_.DistanceFactor(), epochs);
}

}  // namespace learning
