#include "core/analysis/epoch_map.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>

namespace analysis {

namespace {

// |z| by a square root alone, which every platform rounds alike, rather than std::abs, whose
// hypot differs in the last bit between C libraries. Scaled by the larger part, so that no
// square overflows or underflows.
double Modulus(const std::complex<double>& z) {
    const double re = std::abs(z.real());
    const double im = std::abs(z.imag());
    const double large = std::max(re, im);
    if (!std::isfinite(re) || !std::isfinite(im) || large == 0.0) return std::hypot(re, im);
    const double ratio = std::min(re, im) / large;
    return large * std::sqrt(1.0 + ratio * ratio);
}

Eigen::MatrixXd PatternColumns(const PatternSeq& patterns) {
    const auto inputs = static_cast<Eigen::Index>(patterns.empty() ? 0 : patterns.front().size());
    Eigen::MatrixXd columns(inputs, static_cast<Eigen::Index>(patterns.size()));
    for (Eigen::Index p = 0; p < columns.cols(); ++p) {
        const DoubleSeq& pattern = patterns[static_cast<std::size_t>(p)];
        for (Eigen::Index i = 0; i < inputs; ++i) columns(i, p) = pattern[static_cast<std::size_t>(i)];
    }
    return columns;
}

}  // namespace

EpochMap::EpochMap(const PatternSeq& patterns) {
    const Eigen::MatrixXd columns = PatternColumns(patterns);
    const Eigen::CompleteOrthogonalDecomposition<Eigen::MatrixXd> decomposition(columns);
    const Eigen::Index rank = decomposition.rank();
    // The first rank columns of the orthogonal factor span the column space.
    const Eigen::MatrixXd basis =
        decomposition.householderQ() * Eigen::MatrixXd::Identity(columns.rows(), rank);
    coordinates_ = basis.transpose() * columns;
}

Eigen::MatrixXd EpochMap::Restricted(double rate) const {
    const Eigen::Index rank = coordinates_.rows();
    Eigen::MatrixXd map = Eigen::MatrixXd::Identity(rank, rank);
    // Pattern 1 acts first: M = A_P ... A_1.
    for (Eigen::Index p = 0; p < coordinates_.cols(); ++p) {
        const auto y = coordinates_.col(p);
        map -= rate * y * (y.transpose() * map);
    }
    return map;
}

double EpochMap::Contraction(double rate) const {
    if (!std::isfinite(rate)) return std::numeric_limits<double>::quiet_NaN();
    if (coordinates_.rows() == 0) return 0.0;
    const Eigen::MatrixXd map = Restricted(rate);
    if (!map.allFinite()) return std::exp(LogContractionOfHugeMap(rate));
    return SpectralRadius(map);
}

double EpochMap::SpectralRadius(const Eigen::MatrixXd& map) {
    const Eigen::EigenSolver<Eigen::MatrixXd> solver(map, false);
    if (solver.info() != Eigen::Success) return std::numeric_limits<double>::quiet_NaN();
    double radius = 0.0;
    for (const std::complex<double>& value : solver.eigenvalues()) radius = std::max(radius, Modulus(value));
    return radius;
}

// M(rate) itself overflows: each factor A_p = I - rate y_p y_p^T is divided by
// c_p = max(1, |rate|) max(1, ||y_p||^2), which keeps its norm at most 2, and
// log rho(M) = sum log c_p + log rho(scaled product). Where that product's radius drowns in
// rounding, |det M|^(1/rank) = prod |1 - rate ||y_p||^2|^(1/rank) still bounds rho(M) from
// below; the larger of the two is taken.
double EpochMap::LogContractionOfHugeMap(double rate) const {
    const Eigen::Index rank = coordinates_.rows();
    const double rateScale = std::max(1.0, std::abs(rate));
    Eigen::MatrixXd scaled = Eigen::MatrixXd::Identity(rank, rank);
    double logScale = 0.0;
    double logDeterminant = 0.0;
    for (Eigen::Index p = 0; p < coordinates_.cols(); ++p) {
        const auto y = coordinates_.col(p);
        const double square = y.squaredNorm();
        const double squareScale = std::max(1.0, square);
        scaled = scaled / rateScale / squareScale - (rate / rateScale / squareScale) * y * (y.transpose() * scaled);
        logScale += std::log(rateScale) + std::log(squareScale);
        const double step = rate * square;
        // |1 - step| is step itself where step overflows.
        logDeterminant += std::isfinite(step) ? std::log(std::abs(1.0 - step)) : std::log(std::abs(rate)) + std::log(square);
    }
    return std::max(logDeterminant / static_cast<double>(rank), logScale + std::log(SpectralRadius(scaled)));
}

}  // namespace analysis
