/*
 * Checks the drawing of one training step in three stages: where its parts go in a panel, what its
 * texts say, and which step a grid row stands for. The texts come from one hand-made step with
 * known weights, built as a record and passed to ExplainPattern. The choice of row works on a real
 * two-epoch run read through a row reader, and both ways of calling StepToDraw have to agree.
 */
#include "core/lab/neuron_diagram.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/patterns/pattern_set.h"
#include "core/record.h"
#include "core/trace/stepped_run.h"

namespace {

namespace diagram = lab::neuron_diagram;
using lab::Rect;

TEST(NeuronDiagramTest, PlacesTheInputsSumOutputAndLines) {
    const struct {
        const char* name;
        int width;
        int height;
        int line;
        // In order: heading, input cells, side of one cell, sum, output, lines; each rectangle is
        // x, y, width, height. In the small panel 420 × 0.65 / 8.2 = 33.3 is cut to 33, so five
        // cells take 165. In the low one 200 less the heading's 20, the lines' 80 and two gaps of
        // 10 leaves 80, so cells of 16.
        diagram::Layout expected;
    } cases[] = {
        // The panel's smallest: the cells, the sum and the gaps (8.2 cells) take 65 % of 420
        // across, cells of 33; the output has the rest beside the sum, the four lines go below.
        {"a small panel", 420, 280, 16,
         {{0, 0, 420, 16}, {0, 24, 165, 165}, 33, {191, 80, 52, 52}, {269, 98, 151, 16}, {0, 197, 420, 64}}},
        // A low panel: the height left by the heading and the lines bounds the cells.
        {"a low panel", 600, 200, 20,
         {{0, 0, 600, 20}, {0, 30, 80, 80}, 16, {92, 58, 25, 25}, {129, 60, 471, 20}, {0, 120, 600, 80}}},
        {"no room for cells", 100, 40, 16,
         {{0, 0, 100, 16}, {0, 24, 0, 0}, 0, {0, 24, 0, 0}, {0, 16, 100, 16}, {0, 32, 100, 64}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(diagram::DiagramLayout(c.width, c.height, c.line), c.expected) << c.name;
    }
    const diagram::Layout layout = diagram::DiagramLayout(420, 280, 16);
    // Five cells to a row: input 7 is 1 × 5 + 2, so x = 2 × 33 = 66 and y = 24 + 33 = 57.
    EXPECT_EQ(diagram::InputRect(layout, 0), (Rect{0, 24, 33, 33}));
    EXPECT_EQ(diagram::InputRect(layout, 7), (Rect{66, 57, 33, 33})) << "row 1, column 2, as on the pad";
    // Lines count from 0 below the cells: 197 + 3 × 16 = 245.
    EXPECT_EQ(diagram::Line(layout, 3), (Rect{0, 245, 420, 16}));
}

// Pixels 0 and 6 lit, target 50, rate 0.25, weight k before the step k / 7: the output, error and
// changes the diagram writes, exactly and to classroom view's digits.
step_explanation::PatternStep StepFrom(step_explanation::Before source) {
    step_explanation::RunContext run;
    DoubleSeq pixels(kPixelCount, 0.0);
    pixels[0] = pixels[6] = 1.0;
    run.patterns = {pixels};
    run.targets = {50.0};
    run.rate = 0.25;
    step_explanation::Weights before{};
    for (std::size_t k = 0; k < before.size(); ++k) before[k] = static_cast<double>(k) / 7.0;
    // Only the lit pixels add to the sum, so the output is 0 / 7 + 6 / 7 = 0.857142857142857.
    const double output = before[0] + before[6];
    StudyDataRecord record{};
    record[record_field::kEpoch] = 3;
    // The context holds a single pattern, so the record has to name number 0.
    record[record_field::kPattern] = 0;
    record[record_field::kOutput] = output;
    record[record_field::kError] = 50.0 - output;
    for (std::size_t k = 0; k < before.size(); ++k) {
        // The record holds the weights after the step, while `before` keeps those it started from.
        // Weights 0 and 6 gain 0.25 × 49.142857 = 12.285714; the others have an input of 0 and
        // stay as they were.
        record[record_field::kFirstWeight + k] = before[k] + (k == 0 || k == 6 ? 0.25 * (50.0 - output) : 0.0);
    }
    return step_explanation::ExplainPattern(record, source, before, run);
}

// Puts the heading first, then the output, then the remaining lines, so that a test can compare
// the whole text in one list.
std::vector<std::string> Lines(const diagram::Texts& texts) {
    std::vector<std::string> lines{lab::EnglishText(texts.heading)};
    lines.push_back(lab::EnglishText(texts.output));
    for (const lab::Caption& caption : texts.lines) lines.push_back(lab::EnglishText(caption));
    return lines;
}

TEST(NeuronDiagramTest, WritesTheStepsEquationExactlyOrToClassroomDigits) {
    const step_explanation::PatternStep step = StepFrom(step_explanation::Before::PreviousRow);
    ASSERT_TRUE(step.reproduced);
    const diagram::Texts exact = diagram::DiagramTexts(step, diagram::Digits::Exact);
    EXPECT_EQ(Lines(exact), (std::vector<std::string>{
                                "Epoch 3, pattern 0",
                                "y = 0.857142857142857",
                                "target t = 50",
                                "error e = t \u2212 y = 49.1428571428571",
                                "\u0394w = \u03b7 \u00d7 e \u00d7 x = 0.25 \u00d7 49.1428571428571 \u00d7 x",
                                "lit inputs: 12.2857142857143 each, unlit inputs: 0",
                            }));
    // Two significant digits, not two decimals: 6 / 7 becomes 0.86 and 24 / 7 = 3.43 becomes 3.4.
    EXPECT_EQ(exact.weights[6], "0.86") << "to two digits, as the weight map writes weights";
    EXPECT_EQ(exact.weights[24], "3.4");
    EXPECT_EQ(diagram::ExactWeight(step, 6), "0.857142857142857");
    EXPECT_TRUE(exact.lit[0] && exact.lit[6]);
    EXPECT_FALSE(exact.lit[1] || exact.lit[24]);

    const diagram::Texts classroom = diagram::DiagramTexts(step, diagram::Digits::Classroom);
    // Classroom digits are four significant ones, so 12.2857 is written 12.29.
    EXPECT_EQ(lab::EnglishText(classroom.output), "y = 0.8571");
    EXPECT_EQ(lab::EnglishText(classroom.lines[3]), "lit inputs: 12.29 each, unlit inputs: 0");
}

TEST(NeuronDiagramTest, LeavesTheWeightsBlankWhereTheTraceDoesNotHoldThem) {
    const diagram::Texts texts =
        diagram::DiagramTexts(StepFrom(step_explanation::Before::Unknown), diagram::Digits::Exact);
    // StepFrom passes the same weights whatever the source, so it is the source alone that blanks
    // them here.
    for (const std::string& weight : texts.weights) EXPECT_EQ(weight, "");
    EXPECT_EQ(diagram::ExactWeight(StepFrom(step_explanation::Before::Unknown), 6), "");
    EXPECT_EQ(lab::EnglishText(texts.output), "y = 0.857142857142857") << "the row's own output";
}

// Two epochs of the digits at 0.05: a pattern row draws its own step, a "TSS Value" row the
// epoch's last; rows outside the run draw none.
TEST(NeuronDiagramTest, DrawsAPatternRowsStepAndForATssRowTheEpochsLast) {
    const patterns::PatternSet digits = patterns::BuiltInDigits();
    trace::SteppedRun run(digits.Inputs(), digits.Targets(), 0.05, 2);
    // More than the run has: two epochs of 11 patterns and a TSS row each make 24 rows.
    run.Advance(100);
    // Grid rows count from 1 and the run's from 0, so row 16 reads run row 15, which is pattern 3
    // of epoch 1. Row 0 gets an empty row, as subtracting 1 from it would turn into a huge
    // unsigned index.
    const step_explanation::RowReader rows = [&run](int row) {
        return row >= 1 ? run.Row(static_cast<std::uint64_t>(row - 1)) : trace::TraceRow{};
    };
    const step_explanation::RunContext context{digits.Inputs(), digits.Targets(), 0.05, 1};
    const struct {
        int row;
        std::optional<std::pair<double, double>> drawn;  // epoch and pattern
    } cases[] = {
        {1, std::pair{0.0, 0.0}}, {16, std::pair{1.0, 3.0}}, {12, std::pair{0.0, 10.0}}, {24, std::pair{1.0, 10.0}},
        {0, std::nullopt},        {25, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<step_explanation::PatternStep> step = diagram::StepToDraw(rows, c.row, context);
        ASSERT_EQ(step.has_value(), c.drawn.has_value()) << "row " << c.row;
        // The second form takes an explanation made beforehand and has to lead to the same step,
        // also for TSS rows such as 12, which stands for pattern 10 of epoch 0.
        const std::optional<step_explanation::PatternStep> fromExplained =
            diagram::StepToDraw(step_explanation::Explain(rows, c.row, context), rows, c.row, context);
        ASSERT_EQ(fromExplained.has_value(), c.drawn.has_value()) << "row " << c.row << ", explained already";
        // Both results were just found to be present or absent together, so this one test also
        // guards the use of `fromExplained` below.
        if (!step) continue;
        EXPECT_EQ(std::pair(step->epoch, step->pattern), *c.drawn) << "row " << c.row;
        EXPECT_TRUE(step->reproduced) << "row " << c.row;
        EXPECT_EQ(std::pair(fromExplained->epoch, fromExplained->pattern), *c.drawn) << "row " << c.row;
    }
}

}  // namespace
