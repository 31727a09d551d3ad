#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/delta_rule.h"
#include "core/lab/caption.h"
#include "core/lab/rect.h"
#include "core/trace/step_explanation.h"

// The unit itself, drawn for one pattern row's step: the 25 inputs (the pattern's pixels) in
// the pad's places, each with its weight before the step, joined to the sum, which is the
// output; beside it the target and the error, and below the change every weight takes. Each
// edition draws these parts where the layout puts them, with these texts; a screen reader gets
// the step's explanation, the same equation in words.
namespace lab::neuron_diagram {

// Colours as 0xRRGGBB: an input that is lit, one that is not, and the lines to the sum.
inline constexpr std::uint32_t kLitColour = 0xffd54f;
inline constexpr std::uint32_t kUnlitColour = 0xffffff;
inline constexpr std::uint32_t kLineColour = 0x505050;

struct Layout {
    Rect heading;
    Rect inputs;  // the 5x5 cells
    int cell = 0;
    Rect sum;     // the circle's square
    Rect output;  // a line beside the sum, where its arrow points
    Rect lines;   // the target, the error and the change, a line each under the cells

    friend constexpr bool operator==(const Layout&, const Layout&) = default;
};

inline constexpr int kLines = 4;

// The parts in a view of width x height for a line of the edition's type; the cells as large
// as the room allows, none in too small a view.
Layout DiagramLayout(int width, int height, int line);
// Input k's cell, where pad pixel k sits.
Rect InputRect(const Layout& layout, int k);
// One of the kLines lines under the cells, from the top.
Rect Line(const Layout& layout, int index);

// The step drawn for trace row `row`: its own for a pattern row, the epoch's last, the row above,
// for a "TSS Value" row (as the weight map shows that step's weights for it); none for other rows.
std::optional<step_explanation::PatternStep> StepToDraw(const step_explanation::RowReader& rows, int row,
                                                        const step_explanation::RunContext& run);
// The same where row `row` is explained already (as `explained`): a pattern row's step is not
// worked out again.
std::optional<step_explanation::PatternStep> StepToDraw(const step_explanation::Explanation& explained,
                                                        const step_explanation::RowReader& rows, int row,
                                                        const step_explanation::RunContext& run);

// Whether numbers are written as the grid writes them or to classroom view's digits.
enum class Digits { Exact, Classroom };

// What the diagram writes for a pattern row's step.
struct Texts {
    Caption heading;
    // Each input's weight before the step to two digits, as the weight map writes weights;
    // empty where the weights before the step are unknown.
    std::array<std::string, kPixelCount> weights;
    std::array<bool, kPixelCount> lit{};
    std::string sum = "\u03a3";  // Σ
    Caption output;
    std::array<Caption, kLines> lines;
};

Texts DiagramTexts(const step_explanation::PatternStep& step, Digits digits);
// Each input's weight before the step exactly, for its tip.
std::string ExactWeight(const step_explanation::PatternStep& step, int k);

// What the view says with no pattern step to draw.
Caption NothingToDraw();

}  // namespace lab::neuron_diagram
