#include <QImage>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "core/patterns/digit_set.h"
#include "core/record.h"
#include "support/widget_pixels.h"
#include "support/window_driver.h"
#include "ui/common/repaint_throttle.h"
#include "ui/views/explain_step_view.h"
#include "core/lab/kept_runs.h"
#include "ui/views/learning_curve.h"
#include "ui/views/weight_map.h"

// After a rate that is not a number the window clears its trace: the views then say that there
// is no run, and show nothing of the run that was.
namespace {

using window_driver::RunEventsUntil;

void FeedEpochs(LearningCurve& curve, int epochs, double error) {
    for (int epoch = 0; epoch < epochs; ++epoch) {
        for (int p = 0; p < kDigitCount; ++p) {
            StudyDataRecord record{};
            record[record_field::kEpoch] = epoch;
            record[record_field::kPattern] = p;
            record[record_field::kError] = p == 0 ? error : 0.0;
            curve.AddRecord(record);
        }
    }
}

// A run that could not start (a typo in the rate box) clears the trace: the run that finished
// before it stays in the legend, as an earlier run.
TEST(NoRunTest, LearningCurveKeepsTheFinishedRunAsAnEarlierOne) {
    LearningCurve curve;
    curve.resize(420, 300);
    curve.show();
    curve.BeginRun(0.05, 4);
    FeedEpochs(curve, 4, 2.0);
    curve.BeginRun(0.1, 4);
    FeedEpochs(curve, 4, 0.5);
    curve.SetPredictedFall(learning::TssFall{0.5, 0.0});
    curve.SetMarkedEpoch(2);
    ASSERT_TRUE(curve.PredictedTss(1.0));

    curve.ShowNoRun();
    EXPECT_TRUE(curve.ShowsNoRun());
    EXPECT_EQ(curve.NoteText(), QStringLiteral("no run"));
    EXPECT_EQ(curve.History().Count(), 0u);
    EXPECT_FALSE(curve.PredictedTss(1.0));
    EXPECT_FALSE(curve.MarkedEpoch());
    EXPECT_FALSE(curve.DivergedAt());
    // Both runs are drawn and named in earlier colours; there is no current run to draw.
    const std::vector<QRgb> earlier(std::begin(lab::KeptRuns::kEarlierColours), std::end(lab::KeptRuns::kEarlierColours));
    EXPECT_TRUE(ShowsAny(curve, curve.PlotRect(), earlier));
    EXPECT_FALSE(ShowsAny(curve, curve.PlotRect(), {LearningCurve::kCurveColour, LearningCurve::kPredictionColour}));
    EXPECT_FALSE(curve.LegendEntryRect(0).isEmpty());
    EXPECT_FALSE(curve.LegendEntryRect(1).isEmpty());
    EXPECT_TRUE(curve.LegendEntryRect(2).isEmpty());
    EXPECT_EQ(curve.LabelOf(1).rate, 0.1);
    EXPECT_EQ(curve.HistoryOf(1).Count(), 4u);
    EXPECT_TRUE(RunEventsUntil(
        [&] { return curve.accessibleDescription() == QStringLiteral("No run. 2 of 2 runs shown."); }))
        << curve.accessibleDescription().toStdString();

    // The next run ends it, in the place of the empty one.
    curve.BeginRun(0.2, 2);
    FeedEpochs(curve, 1, 1.0);
    EXPECT_FALSE(curve.ShowsNoRun());
    EXPECT_EQ(curve.RunCount(), 3u);
    EXPECT_EQ(curve.NoteText(), QStringLiteral("epoch 0: 1"));
}

TEST(NoRunTest, WeightMapShowsNoWeightsAndOffersNoContributions) {
    WeightMap map;
    map.resize(300, 300);
    map.show();
    map.Clear();
    const std::vector<double> drawing(kPixelCount, 1.0);
    const std::vector<double> weights(kPixelCount, 0.5);
    map.ShowTrainedWeights(weights);
    map.ShowContributions(drawing, weights);
    map.SetMode(WeightMap::Mode::Contributions);
    ASSERT_TRUE(map.ContributionsButton()->isEnabled());

    map.ShowNoRun();
    EXPECT_EQ(map.Caption(), QStringLiteral("Weights: no run"));
    EXPECT_TRUE(map.ShownValues().empty());
    EXPECT_EQ(map.ShownMode(), WeightMap::Mode::Weights);
    EXPECT_FALSE(map.ContributionsButton()->isEnabled());
    EXPECT_FALSE(map.HasContributions());
    QTest::qWait(2 * RepaintThrottle::kIntervalMs);
    // Every cell grey, as before any run.
    const QImage image = map.grab().toImage();
    for (int k = 0; k < kPixelCount; ++k) {
        EXPECT_EQ(image.pixel(map.CellRect(k).center()), image.pixel(map.CellRect(0).center())) << k;
    }
    EXPECT_NE(image.pixel(map.CellRect(0).center()), QColor(Qt::white).rgb());

    map.Clear();
    EXPECT_EQ(map.ShownValues().size(), static_cast<std::size_t>(kPixelCount)) << "a run starts from zero weights";
}

TEST(NoRunTest, ExplainStepAsksForARowAgainWithoutAnnouncingIt) {
    int announcements = 0;
    ExplainStepView view(nullptr, [&](QAccessibleEvent*) { ++announcements; });
    const QString askForARow = view.PlainText();
    step_explanation::RunContext run;
    DoubleSeq pattern(kPixelCount, 0.0);
    pattern[0] = 1.0;
    run.patterns = {pattern};
    run.targets = {1.0};
    run.rate = 0.5;
    step_explanation::TraceRow row{step_explanation::TraceRow::Kind::Pattern, {}};
    row.values[record_field::kError] = 1.0;
    row.values[record_field::kFirstWeight] = 0.5;
    view.ShowRow([&](int r) { return r == 1 ? row : step_explanation::TraceRow{}; }, 1, run,
                 ExplainStepView::Announce::No);
    ASSERT_EQ(view.ShownRow(), 1);

    view.ShowNothing();
    EXPECT_EQ(view.ShownRow(), -1);
    EXPECT_EQ(view.PlainText(), askForARow);
    EXPECT_TRUE(view.PicturedPixels().empty());
    EXPECT_EQ(announcements, 0);
}

}  // namespace
