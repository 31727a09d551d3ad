#pragma once

#include <cstdint>
#include <string_view>

namespace lab {

// "반복횟수" when its box holds no whole number.
inline constexpr std::int32_t kDefaultEpochs = 100;

// The texts of the two boxes at start-up: "반복횟수" (epochs) and "학습가중치" (the rate).
inline constexpr std::string_view kStartEpochsText = "100";
inline constexpr std::string_view kStartRateText = "0.25";

// The epoch count a run takes from the text of its box: the number, or kDefaultEpochs.
std::int32_t EpochCount(std::string_view text);

}  // namespace lab
