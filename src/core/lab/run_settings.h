#pragma once

#include <cstdint>
#include <string_view>

namespace lab {

// "반복횟수" when its box holds no whole number.
inline constexpr std::int32_t kDefaultEpochs = 100;

// The epoch count a run takes from the text of its box: the number, or kDefaultEpochs.
std::int32_t EpochCount(std::string_view text);

}  // namespace lab
