#pragma once

#include <array>

#include "core/record.h"

// The built-in training set: ten digits and one further figure on the pad's pixels, each with
// its target value.
inline constexpr int kDigitCount = 11;

extern const std::array<std::array<double, kPixelCount>, kDigitCount> DigitPatterns;
// Pattern i is trained towards 10 x i.
extern const std::array<double, kDigitCount> DigitTargets;
