#pragma once

#include <Qt>

// The pixel a navigation key leads to on the 5x5 pad, as in a grid: the arrow keys move one
// pixel and stop at the edge, Home and End go to the first and last pixel of the row, Ctrl+Home
// and Ctrl+End to the first and last pixel of the pad; -1 for any other key. Modifiers other
// than Ctrl on Home and End do not change where a key leads.
int PadKeyTarget(int pixel, int key, Qt::KeyboardModifiers modifiers);
