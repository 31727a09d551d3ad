/*
 * Clamps a double before casting it to 32 bits, since an out-of-range cast is undefined.
 */
#include "core/record.h"

#include <cmath>
#include <limits>

std::int32_t TssParameter(double tss) {
    constexpr double kLimit = 2147483648.0;  // 2^31
    if (std::isnan(tss) || tss >= kLimit) return std::numeric_limits<std::int32_t>::max();
    // Values such as -2147483648.5 still truncate to the minimum.
    if (tss <= -kLimit - 1.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(tss);  // in range now: truncates toward zero
}
