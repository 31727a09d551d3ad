// The trace grid's cells as the page shows them: what a cell shows of its exact text in its
// column, and how wide a column may be and a key makes it, decided by the same code as on the
// desktop.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>
#include <string_view>

#include "core/lab/cell_text.h"
#include "core/lab/column_width.h"

namespace {

using emscripten::val;

// {text, rounded} for a cell of room pixels, measured by the page's width(text) in its type.
val GridCellText(const std::string& exact, double room, val width, bool classroom) {
    const lab::TextWidth measure = [&width](std::string_view text) { return width(std::string(text)).as<double>(); };
    const lab::ShownCell shown =
        lab::FitCellText(exact, room, measure, classroom ? lab::CellDigits::Classroom : lab::CellDigits::Exact);
    val result = val::object();
    result.set("text", shown.text);
    result.set("rounded", shown.rounded);
    return result;
}

// A column's width without its line after a key: Ctrl+Shift+Right (wider) or Ctrl+Shift+Left.
int GridColumnAfterKey(int width, bool wider, double typeScale) {
    using lab::column_width::Key;
    return lab::column_width::AfterKey(width, wider ? Key::Wider : Key::Narrower, typeScale);
}

}  // namespace

EMSCRIPTEN_BINDINGS(deltapad_grid) {
    emscripten::function("gridCellText", &GridCellText);
    emscripten::function("gridColumnClamped", &lab::column_width::Clamped);
    emscripten::function("gridColumnAfterKey", &GridColumnAfterKey);
}
