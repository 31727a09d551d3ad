#pragma once

namespace lab {

// The keys that move among the pixels of a 5x5 pad.
enum class PadKey { Left, Right, Up, Down, Home, End };

// The pixel a navigation key leads to on the pad, as in a grid: the arrow keys move one pixel
// and stop at the edge, Home and End go to the first and last pixel of the row, with Ctrl to
// the first and last pixel of the pad. Ctrl does not change where an arrow key leads.
int PadKeyTarget(int pixel, PadKey key, bool control);

}  // namespace lab
