#pragma once

#include <cstddef>

#include <Eigen/Dense>

#include "core/delta_rule.h"

namespace analysis {

// One epoch of the online delta rule moves the weights by w <- M(rate) w + c(rate), with
// M(rate) = A_P ... A_1 and A_p = I - rate x_p x_p^T. From all-zero weights the weights stay in
// the span of the patterns, so only M restricted to that span decides whether a run converges.
class EpochMap {
public:
    // The patterns must all have the same length.
    explicit EpochMap(const PatternSeq& patterns);

    // Dimension of the span of the patterns.
    std::size_t Rank() const noexcept { return static_cast<std::size_t>(coordinates_.rows()); }
    // M(rate) restricted to the span, in an orthonormal basis of it.
    Eigen::MatrixXd Restricted(double rate) const;
    // Spectral radius of the restricted M(rate): the factor by which the distance to the limit
    // shrinks (below 1) or grows (above 1) per epoch in the long run. 0 for an empty span, NaN
    // for a rate that is not finite, infinite when it lies beyond the range of a double.
    // Far above the critical rate, for an order in which a pattern is orthogonal to the next,
    // M is far from normal and its radius is found only to about 1E-16 of M's size; it is
    // never taken below |det M|^(1/rank).
    double Contraction(double rate) const;

private:
    static double SpectralRadius(const Eigen::MatrixXd& map);
    double LogContractionOfHugeMap(double rate) const;

    // Column p: pattern p in the orthonormal basis of the span.
    Eigen::MatrixXd coordinates_;
};

}  // namespace analysis
