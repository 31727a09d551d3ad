#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "core/analysis/rate_analysis.h"
#include "core/patterns/pattern_file.h"
#include "core/record.h"
#include "support/builtin_set.h"
#include "support/reference_run.h"
#include "ui/common/description_throttle.h"
#include "ui/common/repaint_throttle.h"
#include "ui/views/learning_curve.h"

namespace {

// More patterns than the unit can fit: every run settles at a TSS far above zero.
reference_run::Set UnfittableSet() {
    const patterns::ReadResult read =
        patterns::LoadPatternFile(std::filesystem::path(DELTAPAD_EXAMPLES_DIR) / "more-than-it-can-fit.txt");
    EXPECT_TRUE(read.set.has_value()) << read.error;
    reference_run::Set set;
    if (!read.set) return set;
    for (const DoubleSeq& pattern : read.set->Inputs()) {
        std::vector<int> lit;
        for (std::size_t k = 0; k < pattern.size(); ++k) {
            if (pattern[k] != 0.0) lit.push_back(static_cast<int>(k));
        }
        set.lit.push_back(lit);
    }
    set.targets = read.set->Targets();
    return set;
}

DoubleSeq Pixels(const std::vector<int>& lit) {
    DoubleSeq pixels(kPixelCount, 0.0);
    for (const int k : lit) pixels[static_cast<std::size_t>(k)] = 1.0;
    return pixels;
}

learning::TssFall AnalysedFall(const reference_run::Set& set, double rate) {
    PatternSeq patterns;
    for (const auto& lit : set.lit) patterns.push_back(Pixels(lit));
    const analysis::RateFigures figures = analysis::AnalyseRate(patterns, set.targets, rate);
    return {figures.contraction, figures.settledTss};
}

// A run as the window gives it to the curve: its records one by one, the prediction at its start.
class PredictedLineTest : public testing::Test {
protected:
    void SetUp() override {
        curve.resize(480, 300);
        curve.show();
    }

    void Run(const reference_run::Set& set, double rate, std::int32_t epochs) {
        curve.SetPatternsPerEpoch(static_cast<int>(set.lit.size()));
        curve.BeginRun(rate, epochs);
        curve.SetPredictedFall(AnalysedFall(set, rate));
        reference_run::Trace trace(rate, epochs, set);
        for (std::int64_t row = 1; trace.AdvanceTo(row); ++row) {
            const reference_run::Row& shown = *trace.Find(row);
            if (shown.tss) continue;
            StudyDataRecord record{};
            std::copy(shown.values.begin(), shown.values.end(), record.begin());
            curve.AddRecord(record);
        }
        QTest::qWait(2 * RepaintThrottle::kIntervalMs);
    }

    double RunTss(std::uint64_t epoch) const { return curve.History().SampleAt(epoch)->tss; }

    LearningCurve curve;
};

// The line approaches the TSS the run settles at (1451.8 at rate 0.05), not zero and not the
// least-squares TSS 1333: within 1 % of the run from its eighth epoch to its last.
TEST_F(PredictedLineTest, UnfittableSetsLineSettlesWithTheRun) {
    const reference_run::Set set = UnfittableSet();
    ASSERT_EQ(set.lit.size(), 30u);
    Run(set, 0.05, 200);
    ASSERT_EQ(curve.History().Count(), 200u);
    for (std::uint64_t epoch = 8; epoch < 200; ++epoch) {
        const auto predicted = curve.PredictedTss(static_cast<double>(epoch));
        ASSERT_TRUE(predicted) << epoch;
        EXPECT_NEAR(*predicted, RunTss(epoch), 0.01 * RunTss(epoch)) << epoch;
    }
    EXPECT_EQ(std::trunc(*curve.PredictedTss(1e6)), 1451.0);
    // Drawn where the run's tail lies, and named with where it settles.
    const QPoint tail = curve.PointOf(150, *curve.PredictedTss(150.0));
    EXPECT_TRUE(curve.PlotRect().contains(tail));
    EXPECT_TRUE(curve.PredictionLegendText().contains(QStringLiteral("1451.79")));
    // The description of a streaming run follows within the throttle's second.
    const auto settles = [&] { return curve.accessibleDescription().contains(QStringLiteral("settle at TSS 1451.79")); };
    EXPECT_TRUE(QTest::qWaitFor(settles, 2 * DescriptionThrottle::kIntervalMs))
        << curve.accessibleDescription().toStdString();
}

// A set that can be fitted: the line falls toward zero by the squared contraction and ends on the
// run's latest TSS, as it always did.
TEST_F(PredictedLineTest, BuiltInSetsLineEndsOnTheLatestTssAndFollowsTheTail) {
    Run(reference_run::BuiltInSet(), 0.05, 100);
    ASSERT_EQ(curve.History().Count(), 100u);
    EXPECT_DOUBLE_EQ(*curve.PredictedTss(99.0), curve.History().Last());
    for (std::uint64_t epoch = 65; epoch < 100; ++epoch) {
        EXPECT_NEAR(*curve.PredictedTss(static_cast<double>(epoch)), RunTss(epoch), 0.05 * RunTss(epoch)) << epoch;
    }
    EXPECT_EQ(*curve.PredictedSlope(), 2.0 * std::log10(AnalysedFall(reference_run::BuiltInSet(), 0.05).contraction));
    EXPECT_EQ(curve.PredictionLegendText(), QStringLiteral("predicted fall"));
}

bool ShowsColour(const QImage& image, const QRect& area, QRgb colour) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) == colour) return true;
        }
    }
    return false;
}

// The dashed line has its entry in the legend, also for a single run, and only while it is drawn.
TEST_F(PredictedLineTest, LegendNamesTheDashedLineWhileItIsDrawn) {
    Run(reference_run::BuiltInSet(), 0.05, 30);
    const QRect entry = curve.PredictionLegendRect();
    ASSERT_FALSE(entry.isEmpty());
    EXPECT_LT(entry.bottom(), curve.PlotRect().top());
    EXPECT_FALSE(curve.LegendEntryRect(0).isEmpty()) << "the run's entry beside it";
    const QImage image = curve.grab().toImage();
    EXPECT_TRUE(ShowsColour(image, entry, LearningCurve::kPredictionColour));
    EXPECT_TRUE(ShowsColour(image, curve.PlotRect(), LearningCurve::kPredictionColour));

    curve.SetPredictedFall(learning::TssFall{1.2, 0.0});
    EXPECT_TRUE(curve.PredictionLegendRect().isEmpty());
    EXPECT_TRUE(curve.LegendEntryRect(0).isEmpty()) << "a single run without a line has no legend";
    EXPECT_FALSE(ShowsColour(curve.grab().toImage(), curve.rect(), LearningCurve::kPredictionColour));
}

}  // namespace
