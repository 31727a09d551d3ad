#pragma once

#include <functional>

// A line of text in a view that must not be cut (a caption, a title, a row of buttons) shrinks
// in steps of kTypeStep from classroom view's larger type toward the normal one until it fits.
namespace lab {

inline constexpr double kTypeStep = 0.5;

// The largest type from `size` down to `floor` at which a text widthAt(type) wide fits `room`;
// `floor` when none does.
double FittedType(double size, double floor, double room, const std::function<double(double type)>& widthAt);

}  // namespace lab
