#pragma once

#include <array>

// The built-in training set: ten digits and one further figure on 5x5 pixels, pixel k at row
// k / 5 and column k % 5, each with its target value.
inline constexpr int kDigitCount = 11;
inline constexpr int kPixelCount = 25;

extern const std::array<std::array<double, kPixelCount>, kDigitCount> DigitPatterns;
// Pattern i is trained towards 10 x i.
extern const std::array<double, kDigitCount> DigitTargets;
