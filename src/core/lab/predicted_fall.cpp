/*
 * Turns a predicted fall into a slope, a fitted line and the points to plot. Path asks Line for
 * the fit, and Line keeps it in mutable members under a key of run, epoch count and fall, so Set
 * needs no reset of its own.
 */
#include "core/lab/predicted_fall.h"

#include <algorithm>
#include <cmath>

namespace lab {

void PredictedFall::Set(std::optional<learning::TssFall> fall) {
    fall_ = fall;
}

std::optional<double> PredictedFall::Slope() const {
    if (!fall_ || !fall_->Converges()) return std::nullopt;
    // A contraction of 0.1 gives -1 decade per epoch, or -2 when the TSS settles at 0.
    const double decades = std::log10(fall_->contraction);
    // With every target met the errors shrink with the weights' distance, the TSS with its square.
    return fall_->settledTss == 0.0 ? 2.0 * decades : decades;
}

std::optional<learning::FallLine> PredictedFall::Line(const KeptRuns& runs) const {
    const FitKey key{runs.SerialOf(runs.Count() - 1), runs.Current().Count(), fall_};
    if (key != fittedKey_) {
        fittedKey_ = key;
        fitted_ = fall_ ? learning::FallLine::Fit(*fall_, runs.Current()) : std::nullopt;
    }
    return fitted_;
}

std::vector<PredictedFall::Point> PredictedFall::Path(const KeptRuns& runs, double epochStep,
                                                      const learning::LogAxis& axis) const {
    std::vector<Point> points;
    const auto line = Line(runs);
    if (!line) return points;
    const double top = std::pow(10.0, axis.hi);
    const auto lastEpoch = static_cast<double>(runs.Current().Count() - 1);
    for (double epoch = lastEpoch;; epoch -= epochStep) {
        // The clamp makes epoch 0 the last point whatever the step: from 25 by 10 the epochs are
        // 25, 15, 5, 0.
        epoch = std::max(epoch, 0.0);
        const double tss = line->At(epoch);
        if (!(tss > 0.0) || !std::isfinite(tss)) break;
        points.push_back({epoch, (std::log10(tss) - axis.lo) / (axis.hi - axis.lo)});
        if (tss > top || epoch == 0.0) break;
    }
    return points;
}

}  // namespace lab
