#pragma once

namespace lab {

// Significant digits of the numbers classroom view shows, in the grid and in every view, read
// from the back of a room; the exact text stays in tips, copies and for a screen reader.
inline constexpr int kClassroomDigits = 4;

}  // namespace lab
