#pragma once

// The fall of a converging run's epoch TSS as the exact analysis predicts it, laid against the
// run: the dashed line of the learning curve.

#include <cstdint>
#include <optional>

#include "core/learning/tss_history.h"

namespace learning {

// What the analysis says of a run's rate: the weights' distance to the cycle the run settles
// into shrinks by the contraction per epoch, and the epoch TSS settles at settledTss.
struct TssFall {
    double contraction = 0.0;
    double settledTss = 0.0;
    bool operator==(const TssFall&) const = default;

    // A contraction in (0, 1) and a finite settled TSS: a run that converges, and not at once.
    bool Converges() const;
    // The factor by which the TSS's distance to settledTss shrinks per epoch in the long run.
    // When every target can be met the errors shrink with the weights' distance and the TSS with
    // its square: contraction². When not, the errors of the cycle are not zero and the TSS moves
    // in proportion to the weights' distance: contraction.
    double DistanceFactor() const;
};

// The predicted TSS of every epoch of one run: settledTss plus the distance the run shows at
// its anchor epoch, shrinking by the distance factor per epoch after it (growing before it).
class FallLine {
public:
    // A distance this small relative to the run's first TSS is lost in rounding (of the run and
    // of the analysis): the anchor is the last epoch before the distance gets that small.
    static constexpr double kResolvedDistance = 1e-6;

    // Anchored in the run's history; none for a fall that does not converge or a run with fewer
    // than two epochs or a non-finite TSS at the anchor.
    static std::optional<FallLine> Fit(const TssFall& fall, const TssHistory& history);

    std::uint64_t AnchorEpoch() const noexcept { return anchorEpoch_; }
    // The predicted TSS at an epoch (not necessarily a whole one).
    double At(double epoch) const;

private:
    FallLine(const TssFall& fall, std::uint64_t anchorEpoch, double anchorTss);

    TssFall fall_;
    std::uint64_t anchorEpoch_;
    double anchorDistance_;
};

}  // namespace learning
