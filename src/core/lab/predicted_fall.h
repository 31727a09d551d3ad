#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/learning/log_axis.h"
#include "core/learning/tss_fall.h"
#include "core/lab/kept_runs.h"

namespace lab {

// The dashed line of the learning curve: the fall the rate analysis predicts for the current
// run, fitted to the run as it grows.
class PredictedFall {
public:
    // One point of the line: the epoch and its log position on the axis (0 at the foot, 1 at the
    // top; not clamped).
    struct Point {
        double epoch;
        double position;
    };

    // None removes the line: no run's figures have come yet.
    void Set(std::optional<learning::TssFall> fall);
    const std::optional<learning::TssFall>& Fall() const noexcept { return fall_; }

    // The decades per epoch the TSS (or, when the run settles above 0, its distance to where it
    // settles) changes by in the long run; none unless the fall converges.
    std::optional<double> Slope() const;

    // The line through the current run, fitted again only when that run grew or the fall
    // changed: layout and painting ask often, and a fit may read every kept epoch.
    std::optional<learning::FallLine> Line(const KeptRuns& runs) const;

    // The line's points back from the current run's latest epoch, every epochStep epochs, until
    // it leaves the top of the axis (its last point just beyond the edge), reaches epoch 0, or
    // its TSS leaves the positive doubles; latest epoch first.
    std::vector<Point> Path(const KeptRuns& runs, double epochStep, const learning::LogAxis& axis) const;

private:
    struct FitKey {
        std::size_t serial = 0;
        std::uint64_t epochs = 0;
        std::optional<learning::TssFall> fall;
        bool operator==(const FitKey&) const = default;
    };

    std::optional<learning::TssFall> fall_;
    mutable std::optional<FitKey> fittedKey_;
    mutable std::optional<learning::FallLine> fitted_;
};

}  // namespace lab
