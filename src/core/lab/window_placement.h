#pragma once

#include <vector>

#include "core/lab/rect.h"

// Where the window and its panels go on a screen, and how far classroom view scales the form: the
// geometry alone, in the screen's logical pixels, for every edition that places the window.

namespace lab::window_placement {

using lab::Rect;

// The frame where it is, or moved just enough into the room to be whole in it; a frame larger
// than the room keeps to the room's top left corner, so that its title and menus stay reachable.
Rect FitInRoom(Rect frame, Rect room);

// The frame of the given size at its start-up place (window_layout::kFrameLeft, kFrameTop),
// moved just enough to be whole in the room.
Rect StartUpFrame(int width, int height, Rect room);

// The frame around the window's own area, where the panels would go.
struct Frame {
    Rect place;
    // The frame's height above and below the area (title, menus, tool bar, status bar): a
    // column beside the area has the area's height.
    int bars = 0;
};

// The open panels: each one's height, in the order they stack, and what they share.
struct Panels {
    std::vector<int> heights;
    int width = 0;      // the column's width: the widest panel's
    int separator = 0;  // between the area and the column, and between stacked panels
    int tabBar = 0;     // the tabs' bar, when the panels share one place
};

enum class Side { kBeside, kBelow };
enum class Stack { kOneAboveTheOther, kTabs };

struct Placement {
    Side side = Side::kBeside;
    Stack stack = Stack::kOneAboveTheOther;
    Rect frame;

    friend constexpr bool operator==(const Placement&, const Placement&) = default;
};

// The panels never cover the area or one another: beside the area where the room has the width
// for them (the frame moved, not the panels, when the room is on the other side), else below it
// where the room has the height, the frame grown to hold them; one above the other where the room
// has the height for it, else as tabs. With no room either way they go beside, as tabs, in what
// the room leaves. frame is the frame with no panel open.
Placement PlacePanels(Frame frame, const Panels& panels, Rect room);

// Classroom view scales the form as one piece by steps of 1/kScaleSteps: the largest step at
// which its width and its upper panel with a band of the trace fit the given area, and never
// below 1, so that a window at its start-up size keeps its layout.
inline constexpr int kScaleSteps = 20;
// The form's upper panel with the splitter below it, and the band of the trace (its header and
// two rows in classroom view's type) that must stay in view below them, in the form's pixels.
inline constexpr int kUpperPanelHeight = 311;
inline constexpr int kTraceBand = 56;
double ClassroomScale(int areaWidth, int areaHeight);

// A length of the form at a scale, rounded to the nearest pixel: edges scaled this way keep
// neighbouring controls touching.
int Scaled(int length, double scale);

}  // namespace lab::window_placement
