/*
 * Works out window frames by integer arithmetic on rectangles, holding no state. PlacePanels tries
 * the panels beside the area, then below it, then beside it squeezed into the room's width.
 * FitInRoom comes last on each path, because a frame can be moved into the room only once its
 * final size is known.
 */
#include "core/lab/window_placement.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/lab/window_layout.h"

namespace lab::window_placement {

namespace {

int Stacked(const Panels& panels) {
    // Needs at least one panel, as no heights would give minus one separator. Heights 100 and 80
    // with a separator of 5 take 185.
    const auto count = static_cast<int>(panels.heights.size());
    return std::accumulate(panels.heights.begin(), panels.heights.end(), 0) + panels.separator * (count - 1);
}

int Tabbed(const Panels& panels) {
    // The list must not be empty here, since the end iterator cannot be dereferenced; PlacePanels
    // returns early for that case.
    const int tallest = *std::max_element(panels.heights.begin(), panels.heights.end());
    return panels.heights.size() > 1 ? tallest + panels.tabBar : tallest;
}

int Clamped(int start, int length, int roomStart, int roomLength) {
    // The outer max wins when the length exceeds the room. In a room from 0 to 1000, a start of
    // 900 with length 300 becomes 700, while length 1200 gives 0.
    return std::max(roomStart, std::min(start, roomStart + roomLength - length));
}

Placement Beside(const Frame& frame, const Panels& panels, Rect room, bool squeezed) {
    Rect place = frame.place;
    place.width += panels.separator + panels.width;
    // The frame never becomes narrower than it is without panels, even in a narrower room.
    if (squeezed) place.width = std::max(frame.place.width, room.width);
    const bool stacks = frame.bars + Stacked(panels) <= room.height;
    const int column = stacks ? Stacked(panels) : Tabbed(panels);
    place.height = std::max(place.height, std::min(frame.bars + column, room.height));
    return {Side::kBeside, stacks ? Stack::kOneAboveTheOther : Stack::kTabs, FitInRoom(place, room)};
}

}  // namespace

Rect FitInRoom(Rect frame, Rect room) {
    frame.left = Clamped(frame.left, frame.width, room.left, room.width);
    frame.top = Clamped(frame.top, frame.height, room.top, room.height);
    return frame;
}

Rect StartUpFrame(int width, int height, Rect room) {
    return FitInRoom({window_layout::kFrameLeft, window_layout::kFrameTop, width, height}, room);
}

Placement PlacePanels(Frame frame, const Panels& panels, Rect room) {
    if (panels.heights.empty()) return {Side::kBeside, Stack::kOneAboveTheOther, FitInRoom(frame.place, room)};
    if (frame.place.width + panels.separator + panels.width <= room.width) return Beside(frame, panels, room, false);
    Rect below = frame.place;
    below.width = std::max(below.width, panels.width);
    for (const Stack stack : {Stack::kOneAboveTheOther, Stack::kTabs}) {
        const int column = stack == Stack::kTabs ? Tabbed(panels) : Stacked(panels);
        if (frame.place.height + panels.separator + column > room.height) continue;
        below.height += panels.separator + column;
        return {Side::kBelow, stack, FitInRoom(below, room)};
    }
    return Beside(frame, panels, room, true);
}

double ClassroomScale(int areaWidth, int areaHeight) {
    // Multiplying before the integer division rounds down to a whole step: a width of 1000 gives
    // 20000 / 796 = 25 steps, a scale of 1.25.
    const int byWidth = areaWidth * kScaleSteps / window_layout::kClientWidth;
    const int byHeight = areaHeight * kScaleSteps / (kUpperPanelHeight + kTraceBand);
    return std::max(kScaleSteps, std::min(byWidth, byHeight)) / static_cast<double>(kScaleSteps);
}

int Scaled(int length, double scale) {
    return static_cast<int>(std::lround(length * scale));
}

}  // namespace lab::window_placement
