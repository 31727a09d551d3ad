#include "ui/frame/predicted_fall.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using Problem = PredictedFall::Problem;
using learning::TssFall;
using Shown = std::vector<std::optional<TssFall>>;

// Two patterns of one pixel each: any rate below 1 converges.
Problem TwoPixels(double rate) {
    DoubleSeq first(25, 0.0);
    DoubleSeq second(25, 0.0);
    first[0] = 1.0;
    second[24] = 1.0;
    return {{first, second}, {1.0, 0.0}, rate};
}

// The rate view's figures, with a fall the analysis of TwoPixels never gives: a prediction that
// shows it came from the view.
analysis::RateFigures ViewFigures(double contraction, double settledTss = 7.5) {
    analysis::RateFigures figures;
    figures.contraction = contraction;
    figures.settledTss = settledTss;
    return figures;
}

TssFall ViewFall(double contraction) {
    return {contraction, 7.5};
}

TssFall AnalysedFall(const Problem& problem) {
    const analysis::RateFigures figures = analysis::AnalyseRate(problem.patterns, problem.targets, problem.rate);
    return {figures.contraction, figures.settledTss};
}

class PredictedFallTest : public testing::Test {
protected:
    Shown shown;
    PredictedFall fall{[this](std::optional<TssFall> predicted) { shown.push_back(predicted); }};
};

TEST_F(PredictedFallTest, ARunTakesTheFiguresTheViewShowsForItsSetAndRate) {
    fall.Requested(TwoPixels(0.5));
    fall.RunStarted(TwoPixels(0.5), true, ViewFigures(0.125));
    EXPECT_EQ(shown, (Shown{ViewFall(0.125)}));
    fall.FiguresShown(ViewFigures(0.75));
    EXPECT_EQ(shown.size(), 1u) << "later figures are of another problem";
}

TEST_F(PredictedFallTest, ASetTheViewCouldNotAnalyseHasNoPrediction) {
    fall.Requested(TwoPixels(0.5));
    fall.RunStarted(TwoPixels(0.5), true, std::nullopt);
    EXPECT_EQ(shown, (Shown{std::nullopt}));
}

// A run started while the view is still computing clears the previous run's line and takes the
// figures when they come, also after the epoch count alone has changed meanwhile.
TEST_F(PredictedFallTest, ARunStartedBeforeTheFiguresWaitsForThem) {
    fall.Requested(TwoPixels(0.5));
    fall.RunStarted(TwoPixels(0.5), false, ViewFigures(0.9));
    EXPECT_EQ(shown, (Shown{std::nullopt})) << "the figures shown are stale";
    fall.Requested(TwoPixels(0.5));
    fall.FiguresShown(ViewFigures(0.125));
    EXPECT_EQ(shown, (Shown{std::nullopt, ViewFall(0.125)}));
    fall.FiguresShown(ViewFigures(0.25));
    EXPECT_EQ(shown.size(), 2u) << "the run has its prediction";
}

// The view abandons the run's figures for a newer problem (the rate typed during the run): the
// run's own is analysed then, and the newer figures do not replace it.
TEST_F(PredictedFallTest, ARunWhoseFiguresAreSupersededIsAnalysedItself) {
    fall.Requested(TwoPixels(0.5));
    fall.RunStarted(TwoPixels(0.5), false, std::nullopt);
    fall.Requested(TwoPixels(0.1));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], AnalysedFall(TwoPixels(0.5)));
    fall.FiguresShown(ViewFigures(0.125));
    EXPECT_EQ(shown.size(), 2u);
}

// A set the view was never asked about (the rate view follows the boxes and the set's changes).
TEST_F(PredictedFallTest, ARunOfAnotherProblemThanTheViewsIsAnalysedItself) {
    const struct Case {
        const char* name;
        Problem run;
    } cases[] = {
        {"another rate", TwoPixels(0.25)},
        {"another target", {TwoPixels(0.5).patterns, {0.0, 1.0}, 0.5}},
        {"another pattern", {{TwoPixels(0.5).patterns[1], TwoPixels(0.5).patterns[0]}, {1.0, 0.0}, 0.5}},
    };
    for (const Case& c : cases) {
        shown.clear();
        fall.Requested(TwoPixels(0.5));
        fall.RunStarted(c.run, true, ViewFigures(0.125));
        EXPECT_EQ(shown, (Shown{AnalysedFall(c.run)})) << c.name;
        fall.FiguresShown(ViewFigures(0.125));
        EXPECT_EQ(shown.size(), 1u) << c.name;
    }

    shown.clear();
    fall.RunStarted({{}, {}, 0.5}, true, ViewFigures(0.125));
    EXPECT_EQ(shown, (Shown{std::nullopt})) << "a set the analysis cannot take";
}

// Two copies of one pixel with targets 1 and 3 cannot both be met: the run settles above zero.
TEST_F(PredictedFallTest, AnUnfittableSetsFallSettlesWhereTheAnalysisSays) {
    DoubleSeq pixel(25, 0.0);
    pixel[12] = 1.0;
    const Problem run{{pixel, pixel}, {1.0, 3.0}, 0.25};
    fall.RunStarted(run, true, std::nullopt);
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_TRUE(shown[0]);
    // Each step moves the output by (t - y) / 4: the cycle starts at y = 15/7, errors -8/7, 8/7.
    EXPECT_NEAR(shown[0]->settledTss, 128.0 / 49, 1e-12);
    EXPECT_DOUBLE_EQ(shown[0]->contraction, 0.5625);
}

TEST_F(PredictedFallTest, FiguresWithoutARunShowNothing) {
    fall.Requested(TwoPixels(0.5));
    fall.FiguresShown(ViewFigures(0.125));
    EXPECT_TRUE(shown.empty());
}

}  // namespace
