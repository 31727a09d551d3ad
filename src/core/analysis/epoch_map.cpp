#include "core/analysis/epoch_map.h"

#include <cmath>
#include <limits>

namespace analysis {

namespace {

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
    const Eigen::EigenSolver<Eigen::MatrixXd> solver(Restricted(rate), false);
    if (solver.info() != Eigen::Success) return std::numeric_limits<double>::quiet_NaN();
    return solver.eigenvalues().cwiseAbs().maxCoeff();
}

}  // namespace analysis
