#include "ui/views/rate_view.h"

#include <QImage>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/record.h"
#include "core/text/number_text.h"
#include "platform/qt/latest_computations.h"
#include "support/builtin_set.h"
#include "support/window_driver.h"
#include "ui/views/learning_curve.h"
#include "ui/views/plot_frame.h"
#include "ui/views/rate_sweep_plot.h"
#include "ui/views/weight_map.h"

namespace {

using window_driver::RunEventsUntil;

double kNaN() {
    return std::nan("");
}

QString Number(double value) {
    return QString::fromStdString(numbers::FormatNumber(value));
}

bool Shows(QWidget* widget, QRgb colour) {
    const QImage image = widget->grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == colour) return true;
        }
    }
    return false;
}

class RateViewTest : public testing::Test {
protected:
    void SetUp() override {
        view.resize(480, 480);
        view.show();
    }
    void Settle() { ASSERT_TRUE(RunEventsUntil([&] { return !view.Busy(); })); }

    platform::LatestComputations computations{1};
    RateView view{computations, 0};
};

TEST_F(RateViewTest, ExplainsWhyTheDefaultRateDivergesOnTheBuiltInSet) {
    view.SetProblem(builtin_set::Patterns(), builtin_set::Targets(), 0.25, 100);
    EXPECT_TRUE(view.Busy());
    Settle();
    ASSERT_TRUE(view.Figures());
    const analysis::RateFigures& f = *view.Figures();
    EXPECT_GT(f.contraction, 1.0);

    const QString text = view.FiguresText();
    for (const double number : {f.criticalRate, f.contraction, f.fastestRate, f.perPatternBound, f.batchBound}) {
        EXPECT_TRUE(text.contains(Number(number))) << Number(number).toStdString();
    }
    EXPECT_TRUE(text.contains(QStringLiteral("diverges")));
    EXPECT_EQ(view.accessibleName(), QStringLiteral("Learning rate"));
    EXPECT_TRUE(view.accessibleDescription().contains(Number(f.criticalRate)));
    EXPECT_TRUE(view.accessibleDescription().contains(QStringLiteral("diverges")));

    const RateSweepPlot* plot = view.Plot();
    EXPECT_EQ(plot->Points().size(), analysis::SweepRates().size());
    EXPECT_TRUE(plot->accessibleDescription().contains(QStringLiteral("TSS after 100 epochs")));
}

// At rate 0 no weight moves: the run stays at the TSS before learning, and the panel says so
// rather than that a contraction of 1 makes it diverge.
TEST(RateViewLinesTest, RateZeroStaysWhereItStarts) {
    const analysis::RateFigures f = analysis::AnalyseRate(builtin_set::Patterns(), builtin_set::Targets(), 0.0);
    const QString lines = RateView::FigureLines(f).join(QLatin1Char('\n'));
    EXPECT_TRUE(lines.contains(QStringLiteral("neither settles nor diverges; its TSS stays at 38500, where it starts.")))
        << lines.toStdString();
    EXPECT_FALSE(lines.contains(QStringLiteral("it diverges")));
}

TEST_F(RateViewTest, ANewerProblemSupersedesOneStillBeingComputed) {
    view.SetProblem(builtin_set::Patterns(), builtin_set::Targets(), 0.25, 1000);
    view.SetProblem(builtin_set::Patterns(), builtin_set::Targets(), 0.05, 10);
    Settle();
    ASSERT_TRUE(view.Figures());
    EXPECT_EQ(view.Figures()->rate, 0.05);
    EXPECT_TRUE(view.Plot()->accessibleDescription().contains(QStringLiteral("TSS after 10 epochs")));
    // 2·log10 of the contraction, in decades per epoch.
    EXPECT_TRUE(view.FiguresText().contains(Number(-2.0 * std::log10(view.Figures()->contraction))));
}

TEST_F(RateViewTest, ConflictingTargetsAndUnusableSetsAreSaidSo) {
    view.SetProblem({{1, 1}, {1, 1}}, {1, 3}, 0.1, 100);
    Settle();
    ASSERT_TRUE(view.Figures());
    EXPECT_TRUE(view.FiguresText().contains(QStringLiteral("cannot all be met")));

    view.SetProblem({{1, 1}, {1}}, {1, 3}, 0.1, 100);
    Settle();
    EXPECT_FALSE(view.Figures());
    EXPECT_TRUE(view.FiguresText().startsWith(QStringLiteral("No analysis")));
    EXPECT_TRUE(view.Plot()->Points().empty());

    // Blank drawings: no rate to name, and no NAN anywhere.
    view.SetProblem({{0, 0}, {0, 0}}, {1, 3}, 0.1, 100);
    Settle();
    ASSERT_TRUE(view.Figures());
    EXPECT_TRUE(view.FiguresText().startsWith(QStringLiteral("No pattern has a lit pixel")));
    EXPECT_FALSE(view.FiguresText().contains(QStringLiteral("NAN")));
    EXPECT_FALSE(view.accessibleDescription().contains(QStringLiteral("NAN")));
}

// Nobody reads a hidden view: it computes nothing until shown, then only the latest problem.
TEST_F(RateViewTest, AHiddenViewComputesOnlyOnceShown) {
    view.hide();
    view.SetProblem(builtin_set::Patterns(), builtin_set::Targets(), 0.25, 1000);
    view.SetProblem(builtin_set::Patterns(), builtin_set::Targets(), 0.1, 10);
    EXPECT_FALSE(computations.Busy(0));
    QTest::qWait(50);
    EXPECT_FALSE(view.Figures());

    view.show();
    EXPECT_TRUE(computations.Busy(0));
    Settle();
    ASSERT_TRUE(view.Figures());
    EXPECT_EQ(view.Figures()->rate, 0.1);

    // Hidden while computing: the computation is dropped, and done again when shown.
    view.SetProblem(builtin_set::Patterns(), builtin_set::Targets(), 0.05, 1000);
    view.hide();
    EXPECT_FALSE(computations.Busy(0));
    QTest::qWait(50);
    EXPECT_EQ(view.Figures()->rate, 0.1);
    view.show();
    Settle();
    EXPECT_EQ(view.Figures()->rate, 0.05);
}

TEST(RateSweepPlotTest, PointingOrTheKeysPickARateWithItsExactTss) {
    RateSweepPlot plot;
    plot.resize(400, 260);
    plot.show();
    const std::vector<analysis::SweepPoint> points = {{0.001, 50.125}, {0.01, 0.5}, {0.1, 1e-7}, {1.0, kNaN()}};
    plot.SetSweep(points, 100, {0.05, 0.08, 0.17});

    const int middle = plot.PlotRect().center().y();
    QTest::mouseMove(&plot, QPoint(plot.ColumnOf(0.01) + 1, middle));
    ASSERT_EQ(plot.Picked(), std::optional<std::size_t>(1));
    EXPECT_EQ(plot.PickedText(), QStringLiteral("rate 0.01: TSS 0.5"));
    EXPECT_TRUE(plot.accessibleDescription().contains(QStringLiteral("rate 0.01: TSS 0.5")));

    const struct {
        Qt::Key key;
        std::size_t picked;
    } keys[] = {{Qt::Key_Home, 0}, {Qt::Key_Right, 1}, {Qt::Key_End, 3}, {Qt::Key_Right, 3}, {Qt::Key_Left, 2}};
    for (const auto& k : keys) {
        QTest::keyClick(&plot, k.key);
        EXPECT_EQ(plot.Picked(), std::optional<std::size_t>(k.picked)) << k.key;
    }
    EXPECT_EQ(plot.PickedText(), QStringLiteral("rate 0.1: TSS 1E-7"));
    // The lowest finite TSS, and the diverged run counted.
    EXPECT_TRUE(plot.accessibleDescription().contains(QStringLiteral("lowest TSS 1E-7 at rate 0.1")));
    EXPECT_TRUE(plot.accessibleDescription().contains(QStringLiteral("1 of the runs diverged")));
    for (const QRgb colour : {RateSweepPlot::kCurveColour, RateSweepPlot::kRateColour, RateSweepPlot::kFastestColour,
                              RateSweepPlot::kCriticalColour}) {
        EXPECT_TRUE(Shows(&plot, colour)) << std::hex << colour;
    }
}

// The TSS axis ends a little above the TSS before any learning; a run that diverges (its rate
// above the critical one, however large its TSS still is, or a TSS no longer finite) is marked in
// red at the top of its rate instead of stretching the axis toward 1E300.
TEST(RateSweepPlotTest, AxisEndsAboveTheStartingTssAndDivergingRatesAreMarkedAtTheTop) {
    RateSweepPlot plot;
    plot.resize(400, 260);
    plot.show();
    const std::vector<analysis::SweepPoint> points = {
        {0.001, 900.0}, {0.01, 50.0}, {0.1, 2.0}, {0.15, 2000.0}, {0.3, 1e300}, {1.0, kNaN()}};
    plot.SetSweep(points, 100, {0.05, 0.08, 0.17, 1000.0});
    EXPECT_DOUBLE_EQ(plot.TssAxis().hi, std::log10(1000.0 * RateSweepPlot::kHeadroom));
    EXPECT_EQ(plot.TssAxis().lo, 0.0);
    const std::vector<bool> diverges = {false, false, false, false, true, true};
    for (std::size_t i = 0; i < points.size(); ++i) EXPECT_EQ(plot.Diverges(points[i]), diverges[i]) << i;
    EXPECT_TRUE(plot.accessibleDescription().contains(QStringLiteral("2 of the runs diverged")));

    const QRect area = plot.PlotRect();
    const QImage image = plot.grab().toImage();
    const auto redBelowTop = [&](double rate) {
        const int x = plot.ColumnOf(rate);
        for (int y = area.top() + 1; y < area.top() + 6; ++y) {
            if (image.pixel(x, y) != RateSweepPlot::kCriticalColour) return false;
        }
        return true;
    };
    EXPECT_TRUE(redBelowTop(0.3));
    EXPECT_TRUE(redBelowTop(1.0));
    EXPECT_FALSE(redBelowTop(0.01));
    // A run that converges but ends above the axis is drawn on its top edge, not marked.
    EXPECT_EQ(plot.RowOf(2000.0), area.top());
    EXPECT_GT(plot.RowOf(900.0), area.top());
    plot.Pick(4);
    EXPECT_EQ(plot.PickedText(), QStringLiteral("rate 0.3: TSS 1E300 (diverges)"));

    // Without a starting TSS the axis fits the runs that converge.
    plot.SetSweep(points, 100, {0.05, 0.08, 0.17});
    EXPECT_EQ(plot.TssAxis(), (learning::LogAxis{0, 4}));
}

// The marks' labels ("critical", "rate") stand below the red ticks of the rates that diverge,
// where they would otherwise run into them: the ticks' rows hold the ticks and the grid only.
TEST(RateSweepPlotTest, TheMarksLabelsClearTheDivergedTicks) {
    RateSweepPlot plot;
    plot.resize(400, 260);
    plot.show();
    std::vector<analysis::SweepPoint> points;
    for (double rate = 0.001; rate <= 1.0; rate *= 1.03) points.push_back({rate, rate < 0.17 ? 10.0 : 1e300});
    plot.SetSweep(points, 100, {0.25, 0.08, 0.17, 1000.0});
    const QRect area = plot.PlotRect();
    const QImage image = plot.grab().toImage();
    const std::vector<QRgb> allowed{QColor(Qt::white).rgb(), PlotFrame::kGridColour, RateSweepPlot::kCriticalColour};
    const int rateLine = plot.ColumnOf(0.25);
    for (int y = area.top() + 1; y < area.top() + 6; ++y) {
        for (int x = plot.ColumnOf(0.17) + 1; x < area.right(); ++x) {
            if (x == rateLine) continue;
            EXPECT_NE(std::find(allowed.begin(), allowed.end(), image.pixel(x, y)), allowed.end()) << x << "," << y;
        }
    }
}

TEST_F(RateViewTest, SweepsAxisEndsAboveTheBuiltInSetsStartingTss) {
    view.SetProblem(builtin_set::Patterns(), builtin_set::Targets(), 0.25, 100);
    Settle();
    ASSERT_TRUE(view.Figures());
    EXPECT_EQ(view.Figures()->startTss, 38500.0);  // 100 (0² + 1² + … + 10²)
    EXPECT_DOUBLE_EQ(view.Plot()->TssAxis().hi, std::log10(38500.0 * RateSweepPlot::kHeadroom));
    EXPECT_LT(view.Plot()->TssAxis().hi, 5.0);
}

// Eleven records per epoch, each with the same error: TSS 11 error².
void FeedEpoch(LearningCurve& curve, int epoch, double error) {
    for (int p = 0; p < 11; ++p) {
        StudyDataRecord record{};
        record[record_field::kEpoch] = epoch;
        record[record_field::kPattern] = p;
        record[record_field::kError] = error;
        curve.AddRecord(record);
    }
}

TEST(LearningCurvePredictionTest, DashedLineOnlyForAConvergingRun) {
    LearningCurve curve;
    curve.resize(300, 240);
    curve.show();
    for (int epoch = 0; epoch < 20; ++epoch) FeedEpoch(curve, epoch, std::pow(0.9, epoch));
    const struct {
        std::optional<learning::TssFall> fall;
        std::optional<double> slope;
    } cases[] = {{learning::TssFall{0.9, 0.0}, 2.0 * std::log10(0.9)},
                 {learning::TssFall{1.2, 0.0}, std::nullopt},
                 {learning::TssFall{1.0, 0.0}, std::nullopt},
                 {std::nullopt, std::nullopt}};
    for (const auto& c : cases) {
        curve.SetPredictedFall(c.fall);
        EXPECT_EQ(curve.PredictedSlope(), c.slope);
        const auto shown = [&] { return Shows(&curve, LearningCurve::kPredictionColour); };
        const auto described = [&] { return curve.accessibleDescription().contains(QStringLiteral("predicted fall")); };
        // The picture and the description follow within the repaint throttle's interval, later on
        // a loaded machine; the checks below say which did not.
        static_cast<void>(QTest::qWaitFor(
            [&] { return shown() == c.slope.has_value() && described() == c.slope.has_value(); }, 5000));
        EXPECT_EQ(shown(), c.slope.has_value());
        EXPECT_EQ(described(), c.slope.has_value());
    }
}

TEST(WeightMapLimitTest, LimitViewIsOfferedOnceALimitIsKnown) {
    WeightMap map;
    map.resize(300, 300);
    map.show();
    EXPECT_FALSE(map.LimitButton()->isEnabled());
    EXPECT_EQ(map.LimitButton()->accessibleName(), QStringLiteral("Show limit"));
    map.SetMode(WeightMap::Mode::Limit);
    EXPECT_EQ(map.ShownMode(), WeightMap::Mode::Weights);

    std::vector<double> limit(25, 0.0);
    limit[7] = 2.5;
    limit[12] = -1.0;
    map.ShowLimit(limit);
    ASSERT_TRUE(map.LimitButton()->isEnabled());
    QTest::mouseClick(map.LimitButton(), Qt::LeftButton);
    EXPECT_EQ(map.ShownMode(), WeightMap::Mode::Limit);
    EXPECT_TRUE(std::equal(limit.begin(), limit.end(), map.ShownValues().begin(), map.ShownValues().end()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return map.accessibleDescription().startsWith(QStringLiteral("Limit")); }, 5000));

    // A new run keeps the limit of its set but shows its own weights.
    map.Clear();
    EXPECT_EQ(map.ShownMode(), WeightMap::Mode::Weights);
    EXPECT_TRUE(map.HasLimit());
    map.SetMode(WeightMap::Mode::Limit);
    map.ShowLimit({});
    EXPECT_EQ(map.ShownMode(), WeightMap::Mode::Weights);
    EXPECT_FALSE(map.LimitButton()->isEnabled());
}

}  // namespace
