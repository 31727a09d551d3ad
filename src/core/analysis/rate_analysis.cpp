#include "core/analysis/rate_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numeric>
#include <span>

#include <Eigen/Dense>

#include "core/analysis/epoch_map.h"
#include "core/analysis/training_set.h"

namespace analysis {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Grid steps looking for the first crossing of 1 and for the smallest contraction; the crossing
// is then narrowed by bisection and the minimum by golden-section search.
constexpr int kScanSteps = 256;
constexpr int kRefineSteps = 200;
// A limit whose residual is this small relative to the targets meets them exactly.
constexpr double kExactFitTolerance = 1e-9;

Eigen::MatrixXd PatternRows(const PatternSeq& patterns) {
    const auto inputs = static_cast<Eigen::Index>(patterns.front().size());
    Eigen::MatrixXd rows(static_cast<Eigen::Index>(patterns.size()), inputs);
    for (Eigen::Index p = 0; p < rows.rows(); ++p) {
        const DoubleSeq& pattern = patterns[static_cast<std::size_t>(p)];
        for (Eigen::Index i = 0; i < inputs; ++i) rows(p, i) = pattern[static_cast<std::size_t>(i)];
    }
    return rows;
}

double SquaredLength(const DoubleSeq& pattern) {
    return std::inner_product(pattern.begin(), pattern.end(), pattern.begin(), 0.0);
}

double Midpoint(double low, double high) {
    return low + (high - low) / 2.0;
}

// Bisection on a bracket whose low end contracts and whose high end does not.
double NarrowCrossing(const EpochMap& map, double low, double high) {
    for (int step = 0; step < kRefineSteps; ++step) {
        const double middle = Midpoint(low, high);
        if (middle <= low || middle >= high) break;
        (map.Contraction(middle) < 1.0 ? low : high) = middle;
    }
    return high;
}

// Below 2 / max ||x_p||^2 every step is non-expansive and the epoch contracts on the span;
// above 2 / min ||x_p||^2 (over non-zero patterns) the determinant of the epoch map exceeds 1
// in magnitude. So the first crossing lies between the two.
double CriticalRate(const EpochMap& map, double lower, double upper) {
    if (map.Contraction(lower) >= 1.0) return lower;
    double previous = lower;
    for (int step = 1; step <= kScanSteps; ++step) {
        const double rate = lower + (upper - lower) * step / kScanSteps;
        if (map.Contraction(rate) >= 1.0) return NarrowCrossing(map, previous, rate);
        previous = rate;
    }
    // Rounding kept the upper end just below 1: widen until the contraction reaches it.
    double rate = upper;
    while (map.Contraction(rate) < 1.0 && std::isfinite(rate)) rate *= 2.0;
    return NarrowCrossing(map, previous, rate);
}

struct Minimum {
    double rate;
    double contraction;
};

// Golden-section search for the smallest contraction between low and high.
Minimum NarrowMinimum(const EpochMap& map, double low, double high) {
    const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
    double left = high - ratio * (high - low);
    double right = low + ratio * (high - low);
    double leftValue = map.Contraction(left);
    double rightValue = map.Contraction(right);
    const auto wide = [&] { return high - low > 4.0 * std::numeric_limits<double>::epsilon() * high; };
    for (int step = 0; step < kRefineSteps && wide(); ++step) {
        if (leftValue <= rightValue) {
            high = right;
            right = left;
            rightValue = leftValue;
            left = high - ratio * (high - low);
            leftValue = map.Contraction(left);
        } else {
            low = left;
            left = right;
            leftValue = rightValue;
            right = low + ratio * (high - low);
            rightValue = map.Contraction(right);
        }
    }
    return leftValue <= rightValue ? Minimum{left, leftValue} : Minimum{right, rightValue};
}

Minimum FastestRate(const EpochMap& map, double critical) {
    const double step = critical / kScanSteps;
    Minimum best{step, map.Contraction(step)};
    for (int k = 2; k < kScanSteps; ++k) {
        const double rate = step * k;
        const double contraction = map.Contraction(rate);
        if (contraction < best.contraction) best = {rate, contraction};
    }
    const Minimum refined = NarrowMinimum(map, best.rate - step, std::min(best.rate + step, critical));
    return refined.contraction <= best.contraction ? refined : best;
}

void SetBounds(const PatternSeq& patterns, const Eigen::MatrixXd& rows, RateFigures& figures) {
    double largest = 0.0;
    for (const DoubleSeq& pattern : patterns) largest = std::max(largest, SquaredLength(pattern));
    figures.perPatternBound = largest > 0.0 ? 2.0 / largest : kInfinity;
    // lambda_max(X^T X) = lambda_max(X X^T), the smaller matrix.
    const Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> gram(rows * rows.transpose(), Eigen::EigenvaluesOnly);
    const double lambdaMax = gram.eigenvalues().maxCoeff();
    figures.batchBound = lambdaMax > 0.0 ? 2.0 / lambdaMax : kInfinity;
}

double SmallestPatternSquare(const PatternSeq& patterns) {
    double smallest = kInfinity;
    for (const DoubleSeq& pattern : patterns) {
        const double square = SquaredLength(pattern);
        if (square > 0.0) smallest = std::min(smallest, square);
    }
    return smallest;
}

void SetRates(const PatternSeq& patterns, double rate, RateFigures& figures) {
    const EpochMap map(patterns);
    figures.rank = map.Rank();
    figures.rate = rate;
    figures.contraction = map.Contraction(rate);
    if (figures.rank == 0) {
        figures.criticalRate = kInfinity;
        figures.fastestRate = kNaN;
        figures.fastestContraction = kNaN;
        return;
    }
    figures.criticalRate = CriticalRate(map, figures.perPatternBound, 2.0 / SmallestPatternSquare(patterns));
    const Minimum fastest = FastestRate(map, figures.criticalRate);
    figures.fastestRate = fastest.rate;
    figures.fastestContraction = fastest.contraction;
}

// The targets divided by a power of two near the largest of them, which is exact: norms and
// sums of squares of huge targets would overflow on the way to figures that are in range.
struct ScaledTargets {
    double scale = 1.0;
    DoubleSeq values;
};

ScaledTargets ScaleTargets(const DoubleSeq& targets, std::size_t count) {
    ScaledTargets scaled{1.0, DoubleSeq(targets.begin(), targets.begin() + static_cast<std::ptrdiff_t>(count))};
    double largest = 0.0;
    for (const double target : scaled.values) largest = std::max(largest, std::abs(target));
    if (largest > 0.0 && std::isfinite(largest)) scaled.scale = std::ldexp(1.0, std::ilogb(largest));
    for (double& value : scaled.values) value /= scaled.scale;
    return scaled;
}

// A sum of squares of scaled values in the targets' own units; infinite beyond a double.
double Unscaled(double scaledSquares, double scale) {
    return scaledSquares * scale * scale;
}

void SetLimit(const PatternSeq& patterns, const ScaledTargets& targets, const Eigen::MatrixXd& rows,
              RateFigures& figures) {
    const Eigen::VectorXd wanted = Eigen::Map<const Eigen::VectorXd>(targets.values.data(), rows.rows());
    const Eigen::VectorXd limit = Eigen::CompleteOrthogonalDecomposition<Eigen::MatrixXd>(rows).solve(wanted);
    const DoubleSeq weights(limit.data(), limit.data() + limit.size());
    DoubleSeq errors;
    for (std::size_t p = 0; p < patterns.size(); ++p) {
        errors.push_back(targets.values[p] - delta_rule::Output(patterns[p], weights));
    }
    const double tss = delta_rule::SumOfSquares(errors);
    const double tolerance = kExactFitTolerance * std::max(1.0 / targets.scale, wanted.norm());
    figures.exactFit = std::sqrt(tss) <= tolerance;
    figures.limitTss = figures.exactFit ? 0.0 : Unscaled(tss, targets.scale);
    for (const double weight : limit) figures.limitWeights.push_back(weight * targets.scale);
}

// The weights at the start of each epoch of the cycle a converging run settles into: the fixed
// point of one epoch, w = M w + c. M is the identity off the span of the patterns and c lies in
// it, so the solution of least norm is the one in the span, where runs from all-zero weights stay.
Eigen::VectorXd CycleStart(const Eigen::MatrixXd& rows, const DoubleSeq& targets, double rate) {
    const Eigen::Index inputs = rows.cols();
    Eigen::MatrixXd map = Eigen::MatrixXd::Identity(inputs, inputs);
    Eigen::VectorXd shift = Eigen::VectorXd::Zero(inputs);
    // w <- w + rate (t - x.w) x, pattern by pattern.
    for (Eigen::Index p = 0; p < rows.rows(); ++p) {
        const Eigen::VectorXd x = rows.row(p).transpose();
        map -= rate * x * (x.transpose() * map);
        shift += rate * (targets[static_cast<std::size_t>(p)] - x.dot(shift)) * x;
    }
    const Eigen::MatrixXd free = Eigen::MatrixXd::Identity(inputs, inputs) - map;
    return Eigen::CompleteOrthogonalDecomposition<Eigen::MatrixXd>(free).solve(shift);
}

// The epoch of the cycle run with the kernel's own step, its TSS summed as the engine sums it.
double SettledTss(const PatternSeq& patterns, const ScaledTargets& targets, const Eigen::MatrixXd& rows,
                  const RateFigures& figures) {
    if (!(figures.contraction < 1.0)) return kNaN;
    if (figures.exactFit) return 0.0;
    const Eigen::VectorXd start = CycleStart(rows, targets.values, figures.rate);
    DoubleSeq weights(start.data(), start.data() + start.size());
    DoubleSeq deltas(weights.size(), 0.0);
    DoubleSeq errors;
    for (std::size_t p = 0; p < patterns.size(); ++p) {
        errors.push_back(delta_rule::Step(patterns[p], targets.values[p], figures.rate, weights, deltas).error);
    }
    return Unscaled(delta_rule::SumOfSquares(errors), targets.scale);
}

}  // namespace

RateFigures AnalyseRate(const PatternSeq& patterns, const DoubleSeq& targets, double rate) {
    RequireTrainable(patterns, targets);
    const Eigen::MatrixXd rows = PatternRows(patterns);
    RateFigures figures;
    figures.patterns = patterns.size();
    SetBounds(patterns, rows, figures);
    SetRates(patterns, rate, figures);
    const ScaledTargets scaled = ScaleTargets(targets, patterns.size());
    SetLimit(patterns, scaled, rows, figures);
    figures.settledTss = SettledTss(patterns, scaled, rows, figures);
    figures.startTss = delta_rule::SumOfSquares(std::span(targets).first(patterns.size()));
    return figures;
}

}  // namespace analysis
