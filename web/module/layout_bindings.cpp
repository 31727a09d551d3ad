// How the page arranges the window and its panels on the screen, as the core's page layout
// decides it: the window scaled whole or the controls in one column, the panels' width beside
// the window, the window's scale, and the touch sizes of the column.

#include <emscripten/bind.h>

#include <string>

#include "core/lab/page_layout.h"

namespace {

namespace page_layout = lab::page_layout;

std::string PageArrangement(int screenWidth, int screenHeight) {
    return page_layout::ArrangementFor(screenWidth, screenHeight) == page_layout::Arrangement::kColumn ? "column"
                                                                                                      : "window";
}

}  // namespace

EMSCRIPTEN_BINDINGS(deltapad_layout) {
    emscripten::function("pageArrangement", &PageArrangement);
    emscripten::function("pagePanelWidth", &page_layout::PanelWidth);
    emscripten::function("pageFittingScale", &page_layout::FittingScale);
    emscripten::constant("touchTargetPixels", page_layout::kTouchTarget);
    emscripten::constant("touchTextPixels", page_layout::kTouchText);
    emscripten::constant("touchRowPixels", page_layout::kTouchRow);
}
