// The trace grid's cells as the page shows them: what a cell shows of its exact text in its
// column, and how wide a column may be and a key makes it, decided by the same code as on the
// desktop.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <vector>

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

// The same fit from the widths of single characters, where the page found that each pair of
// them measures as the sum of its two: no call back to the page for each text tried. A text with
// another character, or one whose width falls within a hair of the room, is left to the page's
// own measure (null), so that every fit is the one gridCellText would give.
class CharacterWidths {
public:
    // The characters of a text and their widths, in the same order.
    void Set(const std::string& characters, val widthList) {
        const std::vector<double> widths = emscripten::vecFromJSArray<double>(widthList);
        widths_.clear();
        std::size_t index = 0;
        for (std::size_t at = 0; at < characters.size() && index < widths.size(); ++index) {
            const std::size_t length = CharacterLength(characters[at]);
            widths_[characters.substr(at, length)] = widths[index];
            at += length;
        }
    }

    val Fit(const std::string& exact, double room, bool classroom) const {
        bool sure = true;
        const lab::TextWidth measure = [&](std::string_view text) {
            const double width = Width(text);
            if (std::isnan(width) || std::abs(width - room) <= kNearRoom) sure = false;
            return width;
        };
        const lab::ShownCell shown =
            lab::FitCellText(exact, room, measure, classroom ? lab::CellDigits::Classroom : lab::CellDigits::Exact);
        if (!sure) return val::null();
        val result = val::object();
        result.set("text", shown.text);
        result.set("rounded", shown.rounded);
        return result;
    }

private:
    static constexpr double kNearRoom = 1e-3;

    static std::size_t CharacterLength(char lead) {
        const auto byte = static_cast<unsigned char>(lead);
        return byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    }

    // NaN when a character has no width here.
    double Width(std::string_view text) const {
        double width = 0;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t length = CharacterLength(text[at]);
            const auto found = widths_.find(text.substr(at, length));
            if (found == widths_.end()) return std::nan("");
            width += found->second;
            at += length;
        }
        return width;
    }

    std::map<std::string, double, std::less<>> widths_;
};

// A column's width without its line after a key: Ctrl+Shift+Right (wider) or Ctrl+Shift+Left.
int GridColumnAfterKey(int width, bool wider, double typeScale) {
    using lab::column_width::Key;
    return lab::column_width::AfterKey(width, wider ? Key::Wider : Key::Narrower, typeScale);
}

}  // namespace

EMSCRIPTEN_BINDINGS(deltapad_grid) {
    emscripten::function("gridCellText", &GridCellText);
    emscripten::class_<CharacterWidths>("CharacterWidths")
        .constructor<>()
        .function("set", &CharacterWidths::Set)
        .function("fit", &CharacterWidths::Fit);
    emscripten::constant("gridColumnFirst", lab::column_width::kFirst);
    emscripten::constant("gridColumnMin", lab::column_width::kMin);
    emscripten::function("gridColumnClamped", &lab::column_width::Clamped);
    emscripten::function("gridColumnAfterKey", &GridColumnAfterKey);
}
