/*
 * Tries smaller and smaller type sizes, measuring the text anew at each.
 */
#include "core/lab/fitted_type.h"

#include <algorithm>

namespace lab {

double FittedType(double size, double floor, double room, const std::function<double(double type)>& widthAt) {
    // The last step stops at the floor: from 10.2 with a floor of 10, the next size is 10, not
    // 9.7.
    double type = size;
    while (type > floor && widthAt(type) > room) type = std::max(floor, type - kTypeStep);
    return type;
}

}  // namespace lab
