/*
 * Checks the words and numbers around the weight map: the caption and range beside the cells,
 * their tips, the scale's labels, and the name and description of each cell. Each case drives a
 * WeightMapState through its Show and SetMode calls, then reads the texts that the caption
 * functions make from that state. The same values come out at three precisions: three digits
 * normally, four in classroom view and up to fifteen where a tip or a description gives them
 * exactly. FirstStep supplies a real explained step, so that outlines and row captions can be
 * checked too.
 */
#include "core/lab/weight_map_captions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/record.h"

namespace {

using Mode = lab::WeightMapState::Mode;
using lab::MapNumbers;

constexpr double kInf = std::numeric_limits<double>::infinity();

std::vector<double> Filled(double value) {
    return std::vector<double>(kPixelCount, value);
}

// Weights 0, 1/3, 2/3, … 8: a range to round.
std::vector<double> Thirds() {
    // Pixel 24 gets 24/3 = 8, so both ends of the range are whole while most values between need
    // rounding.
    std::vector<double> values(kPixelCount);
    for (int k = 0; k < kPixelCount; ++k) values[static_cast<std::size_t>(k)] = k / 3.0;
    return values;
}

// Pixels 0 and 6 lit, target 1, rate 0.5: the first step sets w0 = w6 = 0.5.
step_explanation::PatternStep FirstStep() {
    // ExplainPattern takes the record as it stands after the step, and Before::RunStart stands for
    // weights that were all zero before it. Each lit pixel's weight then moves by rate × error ×
    // pixel = 0.5·1·1 = 0.5, which is what the record must hold for pixels 0 and 6.
    step_explanation::RunContext run;
    DoubleSeq pixels(kPixelCount, 0.0);
    pixels[0] = pixels[6] = 1.0;
    run.patterns = {pixels};
    run.targets = {1.0};
    run.rate = 0.5;
    // The braces zero the rest of the record, so the pattern number is 0 and the other weights
    // read as unchanged.
    StudyDataRecord record{};
    record[record_field::kEpoch] = 2;
    record[record_field::kError] = 1.0;
    record[record_field::kFirstWeight + 0] = 0.5;
    record[record_field::kFirstWeight + 6] = 0.5;
    return step_explanation::ExplainPattern(record, step_explanation::Before::RunStart, {}, run);
}

// The caption above the cells and the range below them, as the map rounds them, in classroom
// view and exactly; and what a screen reader hears.
TEST(WeightMapCaptionsTest, CaptionAndRangeSayWhatTheCellsShow) {
    // The rounded and classroom texts are caption and range joined by a space; the description is
    // a sentence of its own, with commas and a full stop.
    const struct {
        const char* name;
        std::function<void(lab::WeightMapState&)> script;
        std::string rounded;
        std::string classroom;
        std::string description;
    } cases[] = {
        {"before any run", [](auto&) {}, "Weights: no run yet", "Weights: no run yet", "Weights: no run yet."},
        {"no run", [](auto& map) { map.ShowNoRun(); }, "Weights: no run", "Weights: no run", "Weights: no run."},
        {"a run's start", [](auto& map) { map.RunStarted(); }, "Weights at the start: all zero from 0 to 0",
         "Weights at the start: all zero from 0 to 0", "Weights at the start: all zero, from 0 to 0."},
        {"a run's step", [](auto& map) { map.ShowRunStep(Thirds(), 41, 9); },
         "Weights, epoch 41 pattern 9 from 0 to 8", "Weights, epoch 41 pattern 9 from 0 to 8",
         "Weights, epoch 41 pattern 9, from 0 to 8."},
        {"trained weights", [](auto& map) { map.ShowTrainedWeights(Thirds()); },
         "Trained weights from 0 to 8", "Trained weights from 0 to 8", "Trained weights, from 0 to 8."},
        {"rounded ends",
         [](auto& map) {
             // -2/3 and 1/3 show the three precisions side by side: -0.667 rounded, -0.6667 in
             // classroom view and fifteen digits in the description.
             std::vector<double> values = Filled(0.0);
             values[3] = -2.0 / 3.0;
             values[4] = 1.0 / 3.0;
             map.ShowTrainedWeights(values);
         },
         "Trained weights from -0.667 to 0.333", "Trained weights from -0.6667 to 0.3333",
         "Trained weights, from -0.666666666666667 to 0.333333333333333."},
        {"some values not finite",
         [](auto& map) {
             // The infinity and the NaN replace values inside the range, so the ends stay 0 and 8
             // and the text has to say that something was left out.
             std::vector<double> values = Thirds();
             values[1] = kInf;
             values[2] = std::nan("");
             map.ShowTrainedWeights(values);
         },
         "Trained weights from 0 to 8, some not finite", "Trained weights from 0 to 8, some not finite",
         "Trained weights, from 0 to 8, some not finite."},
        {"no finite value", [](auto& map) { map.ShowTrainedWeights(Filled(-kInf)); },
         "Trained weights no finite values", "Trained weights no finite values", "Trained weights, no finite values."},
        {"contributions' sum",
         [](auto& map) {
             // The two lists are multiplied cell by cell: every cell is 1·1/7 ≈ 0.143 and the 25
             // cells sum to 25/7 ≈ 3.571. The sum keeps four digits in both views, while the range
             // goes from three to four.
             map.ShowContributions(Filled(1.0), Filled(1.0 / 7.0));
             // Giving the map contributions doesn't bring them up; the mode has to be chosen as
             // well.
             map.SetMode(Mode::Contributions);
         },
         "Weight × pixel, sum 3.571 from 0.143 to 0.143", "Weight × pixel, sum 3.571 from 0.1429 to 0.1429",
         "Weight × pixel, sum 3.57142857142857, from 0.142857142857143 to 0.142857142857143."},
        {"the limit",
         [](auto& map) {
             map.ShowLimit(Filled(2.0));
             map.SetMode(Mode::Limit);
         },
         "Limit: least-squares weights X⁺t from 2 to 2", "Limit: least-squares weights X⁺t from 2 to 2",
         "Limit: least-squares weights X⁺t, from 2 to 2."},
        {"a selected step",
         [](auto& map) {
             // The selected step takes over from the run's start in the caption. Pixels 0 and 6
             // went from 0 to 0.5, so they are the ones the description lists as outlined.
             map.RunStarted();
             map.ShowStep(38, FirstStep());
         },
         "Row 38: epoch 2, pattern 0 from 0 to 0.5", "Row 38: epoch 2, pattern 0 from 0 to 0.5",
         "Row 38: epoch 2, pattern 0, from 0 to 0.5; changed by this step, outlined: pixels 0, 6."},
        {"an epoch's end", [](auto& map) { map.ShowEpochEnd(12, 0, Filled(1.0)); }, "Row 12: end of epoch 0 from 1 to 1",
         "Row 12: end of epoch 0 from 1 to 1", "Row 12: end of epoch 0, from 1 to 1."},
    };
    for (const auto& c : cases) {
        // A new map for each case, so no values or mode carry over from the case before.
        lab::WeightMapState map;
        c.script(map);
        const auto shown = [&](MapNumbers numbers) {
            // With no values there is no range, and the joining space must go too, or "Weights: no
            // run yet" would end in a blank.
            const std::string range = lab::EnglishText(lab::MapRange(map, numbers));
            return lab::EnglishText(lab::MapCaption(map, numbers)) + (range.empty() ? "" : " " + range);
        };
        EXPECT_EQ(shown(MapNumbers::Rounded), c.rounded) << c.name;
        EXPECT_EQ(shown(MapNumbers::Classroom), c.classroom) << c.name;
        EXPECT_EQ(lab::EnglishText(lab::MapDescription(map)), c.description) << c.name;
    }
}

// Classroom view's tips give the rounded lines exactly: the range always, the caption where it
// has a number.
TEST(WeightMapCaptionsTest, ClassroomTipsGiveTheRoundedNumbersExactly) {
    lab::WeightMapState map;
    // Weights and contributions are both present, but the first tips still speak of the weights, 0
    // to 8, because the mode hasn't changed. Their caption holds no number, so it needs no tip.
    map.ShowTrainedWeights(Thirds());
    map.ShowContributions(Filled(1.0), Filled(1.0 / 7.0));
    EXPECT_TRUE(lab::CaptionTip(map, true).empty());
    EXPECT_EQ(lab::EnglishText(lab::RangeTip(map, true)), "from 0 to 8");
    map.SetMode(Mode::Contributions);
    // The caption now carries a sum that was rounded to 3.571, so it gets a tip with the full
    // number.
    EXPECT_EQ(lab::EnglishText(lab::CaptionTip(map, true)), "Weight × pixel, sum 3.57142857142857");
    EXPECT_EQ(lab::EnglishText(lab::RangeTip(map, true)), "from 0.142857142857143 to 0.142857142857143");
    // The flag is classroom view: outside it neither line has a tip, even with a rounded sum in
    // the caption.
    EXPECT_TRUE(lab::CaptionTip(map, false).empty());
    EXPECT_TRUE(lab::RangeTip(map, false).empty());
}

TEST(WeightMapCaptionsTest, ScaleLabelsRoundTheLimitAsTheRange) {
    // The scale runs from the limit through 0 to minus the limit. At a limit of 0 the foot must
    // read "0", not "-0", and a very large limit takes the short exponent form.
    const struct {
        double limit;
        MapNumbers numbers;
        std::string top;
        std::string foot;
    } cases[] = {
        {0.0, MapNumbers::Rounded, "0", "0"},
        {2.0 / 3.0, MapNumbers::Rounded, "0.667", "-0.667"},
        {2.0 / 3.0, MapNumbers::Classroom, "0.6667", "-0.6667"},
        {1.5e300, MapNumbers::Rounded, "1.5E300", "-1.5E300"},
    };
    for (const auto& c : cases) {
        const lab::ScaleLabels labels = lab::MapScaleLabels(c.limit, c.numbers);
        EXPECT_EQ(labels.top, c.top) << c.limit;
        EXPECT_EQ(labels.middle, "0") << c.limit;
        EXPECT_EQ(labels.foot, c.foot) << c.limit;
    }
}

// A cell's tip, name and description in each view.
TEST(WeightMapCaptionsTest, EachCellSaysWhichPixelAndWhatValue) {
    // A cell's tip starts with the map's general tip and a blank line; a cell without a value has
    // no tip at all, not even the general part.
    const std::string tip = lab::EnglishText(lab::WeightMapTip("Result")) + "\n\n";
    const struct {
        const char* name;
        std::function<void(lab::WeightMapState&)> script;
        // Cells are numbered from 0, but rows and columns are spoken from 1: pixel 7 is row 7/5 +
        // 1 = 2, column 7 mod 5 + 1 = 3.
        int k;
        std::string tip;
        std::string cellName;
        std::string description;
        std::string table;
    } cases[] = {
        {"no value", [](auto&) {}, 7, "", "", "Pixel 7, row 2, column 3, no value",
         "The cells sit as the pad's pixels do; each shows its pixel's weight."},
        {"a weight", [](auto& map) { map.ShowTrainedWeights(Thirds()); }, 7,
         tip + "Pixel 7 (row 2, column 3): weight 2.33333333333333", "2.33333333333333",
         "Pixel 7, row 2, column 3, weight", "The cells sit as the pad's pixels do; each shows its pixel's weight."},
        {"a changed weight of a selected row", [](auto& map) { map.ShowStep(14, FirstStep()); }, 6,
         tip + "Pixel 6 (row 2, column 2): weight 0.5, changed by this step", "0.5",
         "Pixel 6, row 2, column 2, weight at trace row 14, changed by its step",
         "The cells sit as the pad's pixels do; each shows its pixel's weight at trace row 14."},
        {"an unchanged weight of a selected row", [](auto& map) { map.ShowStep(14, FirstStep()); }, 24,
         tip + "Pixel 24 (row 5, column 5): weight 0", "0", "Pixel 24, row 5, column 5, weight at trace row 14",
         "The cells sit as the pad's pixels do; each shows its pixel's weight at trace row 14."},
        {"a contribution",
         [](auto& map) {
             // Factors of opposite sign show that the cell holds the product, -1·0.25 = -0.25, and
             // not either factor.
             map.ShowContributions(Filled(-1.0), Filled(0.25));
             map.SetMode(Mode::Contributions);
         },
         0, tip + "Pixel 0 (row 1, column 1): weight × pixel -0.25", "-0.25", "Pixel 0, row 1, column 1, weight × pixel",
         "The cells sit as the pad's pixels do; each shows its pixel's weight × pixel."},
        {"a limit weight",
         [](auto& map) {
             map.ShowLimit(Filled(-6e20));
             map.SetMode(Mode::Limit);
         },
         20, tip + "Pixel 20 (row 5, column 1): limit weight -6E20", "-6E20", "Pixel 20, row 5, column 1, limit weight",
         "The cells sit as the pad's pixels do; each shows its pixel's limit weight."},
    };
    for (const auto& c : cases) {
        lab::WeightMapState map;
        c.script(map);
        // All four texts are read from the same map, so a cell's tip, name and description must
        // agree on which kind of value is shown and whether its step changed it.
        EXPECT_EQ(lab::EnglishText(lab::CellTip(map, c.k, "Result")), c.tip) << c.name;
        EXPECT_EQ(lab::CellName(map, c.k), c.cellName) << c.name;
        EXPECT_EQ(lab::EnglishText(lab::CellDescription(map, c.k)), c.description) << c.name;
        EXPECT_EQ(lab::EnglishText(lab::CellTableDescription(map)), c.table) << c.name;
    }
    // The headings take an index from 0 and count from 1, as the cell descriptions do.
    EXPECT_EQ(lab::EnglishText(lab::CellTableRow(0)), "Row 1");
    EXPECT_EQ(lab::EnglishText(lab::CellTableColumn(4)), "Column 5");
}

// The window's captions take their place in the tips, in the edition's language.
TEST(WeightMapCaptionsTest, TipsNameTheWindowsControlsAsGiven) {
    // The caption is passed in and must appear unchanged inside the sentence, also when it isn't
    // in Latin letters.
    EXPECT_NE(lab::EnglishText(lab::WeightMapTip("결과값")).find("the result under 결과값."), std::string::npos);
    const lab::ModeButtonCaptions contributions = lab::ModeButton(Mode::Contributions, "Test");
    EXPECT_EQ(lab::EnglishText(contributions.caption), "Contributions");
    EXPECT_EQ(lab::EnglishText(contributions.name), "Show contributions");
    // Contributions exist only once a drawing has been tested, so the tip ends by naming the
    // button as the window labels it.
    EXPECT_TRUE(lab::EnglishText(contributions.tip).ends_with("Available after Test."));
    EXPECT_EQ(lab::EnglishText(lab::ModeButton(Mode::Weights, "Test").name), "Show weights");
    EXPECT_EQ(lab::EnglishText(lab::ModeButton(Mode::Limit, "Test").name), "Show limit");
}

}  // namespace
