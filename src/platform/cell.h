#pragma once

#include <cstdint>

namespace platform {

enum class CellKind : std::uint8_t { Empty, Number, Text };

// One cell of a grid as stored: a number's bits exactly as written (NaN payloads and the sign of
// zero included), or the number of a text in the grid's text table.
struct Cell {
    CellKind kind = CellKind::Empty;
    std::uint64_t value = 0;
    bool operator==(const Cell&) const = default;
};

}  // namespace platform
