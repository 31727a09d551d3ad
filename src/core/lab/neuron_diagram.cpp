/*
 * Works out where the parts of a one-unit diagram go and what each of them says, without drawing
 * anything. DiagramLayout fits the rectangles into a view, and InputRect and Line cut single cells
 * and text lines out of its result. Separately, StepToDraw picks the step that belongs to a trace
 * row, and DiagramTexts and ExactWeight turn that step into text. The two halves share no state,
 * only the grid's size and kLines, so input k and line index mean the same in both.
 */
#include "core/lab/neuron_diagram.h"

#include <algorithm>
#include <variant>

#include "core/lab/classroom_digits.h"
#include "core/record.h"
#include "core/text/number_text.h"

namespace lab::neuron_diagram {

namespace {

constexpr int kGrid = kPadSide;
// The most of the width the cells, the sum and the gaps take; the output has the rest.
constexpr double kDrawingShare = 0.65;
// Between the cells and the sum, and between the sum and the output, in cells.
constexpr double kGapCells = 0.8;
constexpr double kSumCells = 1.6;
// The digits of a weight in its cell, as the weight map writes them.
constexpr int kCellDigits = 2;

std::string Number(double value, Digits digits) {
    return digits == Digits::Classroom ? numbers::CompactNumber(value, kClassroomDigits) : numbers::FormatNumber(value);
}

}  // namespace

// The cells, the sum and the gaps between them take at most their share of the width, the rest
// holds the output; the cells take the height left by the heading and the lines under them.
Layout DiagramLayout(int width, int height, int line) {
    Layout layout;
    layout.heading = {0, 0, width, line};
    const int gap = line / 2;
    // The width in cells is the grid, two gaps and the sum: with a grid of 5, 8.2 cells. A width
    // of 1000 gives 650 / 8.2, about 79 per cell.
    const double across = width * kDrawingShare / (kGrid + 2 * kGapCells + kSumCells);
    const double down = static_cast<double>(height - (kLines + 1) * line - 2 * gap) / kGrid;
    // Rounding down keeps the cells within both limits. A view too low makes down negative; the
    // clamp then gives cells of side 0 while the text lines keep their height.
    const int cell = std::max(0, static_cast<int>(std::min(across, down)));
    layout.cell = cell;
    layout.inputs = {0, line + gap, cell * kGrid, cell * kGrid};
    const int sumSide = static_cast<int>(cell * kSumCells);
    const int sumLeft = layout.inputs.width + static_cast<int>(cell * kGapCells);
    // The sum and the output are both centred on the middle of the cells, so a line from one to
    // the other runs level.
    const int middle = layout.inputs.top + layout.inputs.height / 2;
    layout.sum = {sumLeft, middle - sumSide / 2, sumSide, sumSide};
    const int outputLeft = sumLeft + sumSide + static_cast<int>(cell * kGapCells);
    layout.output = {outputLeft, middle - line / 2, std::max(0, width - outputLeft), line};
    layout.lines = {0, layout.inputs.top + layout.inputs.height + gap, width, kLines * line};
    return layout;
}

Rect InputRect(const Layout& layout, int k) {
    // Inputs run row by row: in a grid of 5, k = 7 is row 1, column 2.
    return {layout.inputs.left + (k % kGrid) * layout.cell, layout.inputs.top + (k / kGrid) * layout.cell, layout.cell,
            layout.cell};
}

Rect Line(const Layout& layout, int index) {
    // DiagramLayout made the height kLines times the line, so this division gives the line height
    // back exactly.
    const int line = layout.lines.height / kLines;
    return {layout.lines.left, layout.lines.top + index * line, layout.lines.width, line};
}

std::optional<step_explanation::PatternStep> StepToDraw(const step_explanation::RowReader& rows, int row,
                                                        const step_explanation::RunContext& run) {
    return StepToDraw(step_explanation::Explain(rows, row, run), rows, row, run);
}

std::optional<step_explanation::PatternStep> StepToDraw(const step_explanation::Explanation& explained,
                                                        const step_explanation::RowReader& rows, int row,
                                                        const step_explanation::RunContext& run) {
    if (const auto* step = std::get_if<step_explanation::PatternStep>(&explained)) return *step;
    if (!std::holds_alternative<step_explanation::TssStep>(explained)) return std::nullopt;
    // Only a TSS row gets this far. The row above is explained just once: if it is no pattern step
    // either, the search ends with none.
    const step_explanation::Explanation above = step_explanation::Explain(rows, row - 1, run);
    if (const auto* step = std::get_if<step_explanation::PatternStep>(&above)) return *step;
    return std::nullopt;
}

Texts DiagramTexts(const step_explanation::PatternStep& step, Digits digits) {
    Texts texts;
    texts.heading = {TranslatablePhrase("Lab", "Epoch %1, pattern %2"),
                     {numbers::FormatNumber(step.epoch), numbers::FormatNumber(step.pattern)}};
    const bool weightsKnown = step.source != step_explanation::Before::Unknown;
    for (std::size_t k = 0; k < texts.lit.size(); ++k) {
        // An input beyond the end of step.pixels counts as unlit, and any value but 0 counts as
        // lit.
        texts.lit[k] = k < step.pixels.size() && step.pixels[k] != 0.0;
        if (weightsKnown) texts.weights[k] = numbers::CompactNumber(step.before[k], kCellDigits);
    }
    texts.output = {TranslatablePhrase("Lab", "y = %1"), {Number(step.output, digits)}};
    texts.lines = {
        Caption{TranslatablePhrase("Lab", "target t = %1"), {Number(step.target, digits)}},
        Caption{TranslatablePhrase("Lab", "error e = t \u2212 y = %1"), {Number(step.error, digits)}},
        Caption{TranslatablePhrase("Lab", "\u0394w = \u03b7 \u00d7 e \u00d7 x = %1 \u00d7 %2 \u00d7 x"),
                {Number(step.rate, digits), Number(step.error, digits)}},
        Caption{TranslatablePhrase("Lab", "lit inputs: %1 each, unlit inputs: %2"),
                {Number(step.errorTimesRate, digits), Number(step.unlitChange, digits)}}};
    return texts;
}

std::string ExactWeight(const step_explanation::PatternStep& step, int k) {
    // The empty text matches the empty weights of DiagramTexts, so unknown weights are never shown
    // as numbers.
    if (step.source == step_explanation::Before::Unknown) return {};
    return numbers::FormatNumber(step.before[static_cast<std::size_t>(k)]);
}

Caption NothingToDraw() {
    return {TranslatablePhrase("Lab", "Start a run or select a pattern row: the unit's step is drawn here."), {}};
}

}  // namespace lab::neuron_diagram
