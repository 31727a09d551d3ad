/*
 * Checks the slider that picks a learning rate on a log scale from 0.001 to 1. RateAt and
 * PositionOf convert between whole positions and rates, and RateText gives the short number
 * written into the rate box. Marks places the fastest and critical rates of an analysed set along
 * the slider. VerdictAt and ValueCaption judge a rate by the critical rate alone, so the last test
 * compares them with a full analysis at the same rate.
 */
#include "core/lab/rate_slider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/analysis/rate_analysis.h"
#include "core/text/text_conversion.h"
#include "support/builtin_set.h"

namespace {

namespace slider = lab::rate_slider;
using lab::RateOutcome;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// Positions are hundredths of a decade from 0.001: position p is 10^(p/100 - 3).
TEST(RateSliderTest, PositionsAreHundredthsOfADecadeClampedToTheEnds) {
    const struct {
        int position;
        double rate;
        const char* text;
    } positions[] = {
        {0, 0.001, "0.001"}, {100, 0.01, "0.01"},  {200, 0.1, "0.1"},  {300, 1.0, "1"},
        {123, 0.01698244, "0.017"}, {223, 0.1698244, "0.17"}, {230, 0.1995262, "0.2"},
        {-7, 0.001, "0.001"}, {301, 1.0, "1"},
    };
    for (const auto& c : positions) {
        EXPECT_NEAR(slider::RateAt(c.position), c.rate, 1e-6 * c.rate) << c.position;
        EXPECT_EQ(slider::RateText(c.position), c.text) << c.position;
    }
    // The nearest position wins: 0.05 lies at (log10(0.05) + 3)·100 ≈ 169.9 and gives 170, and
    // 0.0011 at about 4.1 gives 4.
    const struct {
        double rate;
        int position;
    } rates[] = {
        {0.001, 0}, {0.1, 200}, {1.0, 300}, {0.05, 170}, {0.0011, 4},
        // Off the slider, or no rate at all: the nearest end, the lowest for what is no positive number.
        {0.0001, 0}, {7.0, 300}, {kInf, 300}, {0.0, 0}, {-0.5, 0}, {kNan, 0},
    };
    for (const auto& c : rates) EXPECT_EQ(slider::PositionOf(c.rate), c.position) << c.rate;
}

// Letting go writes the rounded rate into the box; the box must put the slider back where it was.
TEST(RateSliderTest, EveryPositionsTextHasThreeDigitsAndReadsBackToItsPosition) {
    // Three digits are off by at most 0.5%, while neighbouring positions are about 2.3% apart, so
    // the rounded rate stays nearest its own position. Position 223 is 0.16982, is written "0.17"
    // and reads back as 223.04, again 223.
    for (int position = 0; position <= slider::kLastPosition; ++position) {
        const std::string text = slider::RateText(position);
        const double read = numbers::TextToFloat(text);
        EXPECT_EQ(slider::PositionOf(read), position) << text;
        EXPECT_LE(std::abs(read - slider::RateAt(position)), 0.005 * slider::RateAt(position)) << text;
    }
}

TEST(RateSliderTest, MarksTheFastestAndCriticalRatesThatLieOnTheSlider) {
    const analysis::RateFigures builtIn = analysis::AnalyseRate(builtin_set::Patterns(), builtin_set::Targets(), 0.1);
    // A place is a fraction of the slider's three decades: 0.001 lies at 0, 0.1 at 2/3 and 1 at 1.
    const auto placeOf = [](double rate) { return (std::log10(rate) + 3.0) / 3.0; };
    const auto marks = slider::Marks(builtIn);
    // The checks below index both marks, the fastest rate first.
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].kind, slider::Mark::Kind::Fastest);
    EXPECT_NEAR(marks[0].place, placeOf(builtIn.fastestRate), 1e-12);
    EXPECT_EQ(lab::EnglishText(marks[0].name), "Fastest rate " + numbers::CompactNumber(builtIn.fastestRate, 3));
    EXPECT_EQ(marks[1].kind, slider::Mark::Kind::Critical);
    EXPECT_NEAR(marks[1].place, placeOf(builtIn.criticalRate), 1e-12);
    EXPECT_EQ(lab::EnglishText(marks[1].name), "Critical rate " + numbers::CompactNumber(builtIn.criticalRate, 3));

    // Both rates are above 1, the slider's top; they get no mark instead of one pushed to the end.
    analysis::RateFigures offTheSlider;
    offTheSlider.fastestRate = 1.5;
    offTheSlider.criticalRate = 3.0;
    EXPECT_TRUE(slider::Marks(offTheSlider).empty());
    // A set with no lit pixel has neither rate, and a NaN or an infinity has no place to be drawn.
    analysis::RateFigures nothingLit;
    nothingLit.fastestRate = kNan;
    nothingLit.criticalRate = kInf;
    EXPECT_TRUE(slider::Marks(nothingLit).empty());
}

// The verdict agrees with the analysis at the rate itself, and says the critical rate is the border.
TEST(RateSliderTest, TheVerdictComesFromTheCriticalRate) {
    const analysis::RateFigures builtIn = analysis::AnalyseRate(builtin_set::Patterns(), builtin_set::Targets(), 0.1);
    // Positions 223 and 230 read 0.17 and 0.2, so the critical rate must lie between them for the
    // first two cases to mean anything.
    ASSERT_GT(builtIn.criticalRate, 0.17);
    ASSERT_LT(builtIn.criticalRate, 0.2);
    // The critical rate itself still settles; one position further, 10^-0.99 ≈ 0.1023, diverges.
    // An infinite critical rate means that nothing learns, so even rate 1 stays at its start.
    const struct {
        int position;
        double critical;
        RateOutcome verdict;
        const char* value;
    } cases[] = {
        {223, builtIn.criticalRate, RateOutcome::Settles, "0.17, settles"},
        {230, builtIn.criticalRate, RateOutcome::Diverges, "0.2, grows without bound"},
        {200, 0.1, RateOutcome::Settles, "0.1, settles"},  // at the critical rate itself
        {201, 0.1, RateOutcome::Diverges, "0.102, grows without bound"},
        {300, kInf, RateOutcome::StaysAtStart, "1, stays where it starts"},
    };
    for (const auto& c : cases) {
        const double rate = slider::RateAt(c.position);
        EXPECT_EQ(slider::VerdictAt(rate, c.critical), c.verdict) << c.position;
        EXPECT_EQ(lab::EnglishText(slider::ValueCaption(rate, c.critical)), c.value) << c.position;
    }
    // A rate typed into the box reads as it is, rounded to the slider's digits.
    EXPECT_EQ(lab::EnglishText(slider::ValueCaption(0.25, builtIn.criticalRate)), "0.25, grows without bound");
    // The value is rounded for reading, not moved to the nearest position, which would be 209 and
    // read 0.123 as well.
    EXPECT_EQ(lab::EnglishText(slider::ValueCaption(0.123456, builtIn.criticalRate)), "0.123, settles");
    // Both ends, the middle and the positions on either side of the critical rate must get the
    // same answer from the short comparison and from the analysis.
    for (const int position : {0, 150, 223, 230, 300}) {
        const double rate = slider::RateAt(position);
        EXPECT_EQ(slider::VerdictAt(rate, builtIn.criticalRate),
                  lab::OutcomeAt(analysis::AnalyseRate(builtin_set::Patterns(), builtin_set::Targets(), rate)))
            << rate;
    }
}

}  // namespace
