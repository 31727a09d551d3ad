#include "ui/frame/predicted_fall.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using Problem = PredictedFall::Problem;

// Two patterns of one pixel each: any rate below 1 converges.
Problem TwoPixels(double rate) {
    DoubleSeq first(25, 0.0);
    DoubleSeq second(25, 0.0);
    first[0] = 1.0;
    second[24] = 1.0;
    return {{first, second}, {1.0, 0.0}, rate};
}

// The rate view's figures, with a contraction the analysis of TwoPixels never gives: a
// prediction that shows it came from the view.
analysis::RateFigures ViewFigures(double contraction) {
    analysis::RateFigures figures;
    figures.contraction = contraction;
    return figures;
}

double AnalysedContraction(const Problem& problem) {
    return analysis::AnalyseRate(problem.patterns, problem.targets, problem.rate).contraction;
}

class PredictedFallTest : public testing::Test {
protected:
    std::vector<std::optional<double>> shown;
    PredictedFall fall{[this](std::optional<double> contraction) { shown.push_back(contraction); }};
};

TEST_F(PredictedFallTest, ARunTakesTheFiguresTheViewShowsForItsSetAndRate) {
    fall.Requested(TwoPixels(0.5));
    fall.RunStarted(TwoPixels(0.5), true, ViewFigures(0.125));
    EXPECT_EQ(shown, (std::vector<std::optional<double>>{0.125}));
    fall.FiguresShown(ViewFigures(0.75));
    EXPECT_EQ(shown.size(), 1u) << "later figures are of another problem";
}

TEST_F(PredictedFallTest, ASetTheViewCouldNotAnalyseHasNoPrediction) {
    fall.Requested(TwoPixels(0.5));
    fall.RunStarted(TwoPixels(0.5), true, std::nullopt);
    EXPECT_EQ(shown, (std::vector<std::optional<double>>{std::nullopt}));
}

// A run started while the view is still computing clears the previous run's line and takes the
// figures when they come, also after the epoch count alone has changed meanwhile.
TEST_F(PredictedFallTest, ARunStartedBeforeTheFiguresWaitsForThem) {
    fall.Requested(TwoPixels(0.5));
    fall.RunStarted(TwoPixels(0.5), false, ViewFigures(0.9));
    EXPECT_EQ(shown, (std::vector<std::optional<double>>{std::nullopt})) << "the figures shown are stale";
    fall.Requested(TwoPixels(0.5));
    fall.FiguresShown(ViewFigures(0.125));
    EXPECT_EQ(shown, (std::vector<std::optional<double>>{std::nullopt, 0.125}));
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
    EXPECT_EQ(shown[1], AnalysedContraction(TwoPixels(0.5)));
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
        EXPECT_EQ(shown, (std::vector<std::optional<double>>{AnalysedContraction(c.run)})) << c.name;
        fall.FiguresShown(ViewFigures(0.125));
        EXPECT_EQ(shown.size(), 1u) << c.name;
    }

    shown.clear();
    fall.RunStarted({{}, {}, 0.5}, true, ViewFigures(0.125));
    EXPECT_EQ(shown, (std::vector<std::optional<double>>{std::nullopt})) << "a set the analysis cannot take";
}

TEST_F(PredictedFallTest, FiguresWithoutARunShowNothing) {
    fall.Requested(TwoPixels(0.5));
    fall.FiguresShown(ViewFigures(0.125));
    EXPECT_TRUE(shown.empty());
}

}  // namespace
