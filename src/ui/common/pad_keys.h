#pragma once

#include <Qt>

// The pixel a Qt key leads to on the 5x5 pad (lab::PadKeyTarget); -1 for a key that does not
// move. Modifiers other than Ctrl do not change where a key leads.
int PadKeyTarget(int pixel, int key, Qt::KeyboardModifiers modifiers);
