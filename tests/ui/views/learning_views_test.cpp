/*
 * Checks the learning curve and the weight map, first alone and then inside the main window. The
 * tests on the bare views feed in records or weights by hand and read back the stored values and
 * the colours of painted pixels. The window tests type epochs and rate, press the start button,
 * run events until the run has got far enough, and compare the views with the grid or with a
 * separately computed reference trace. Many comparisons are exact, so the reference sums follow
 * the order of the patterns.
 */
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "core/learning/colour_scale.h"
#include "core/record.h"
#include "core/text/number_text.h"
#include "support/reference_run.h"
#include "support/window_driver.h"
#include "ui/frame/tform1.h"
#include "ui/views/learning_curve.h"
#include "ui/views/weight_map.h"

namespace {

using numbers::FormatNumber;
using window_driver::RunEventsUntil;

constexpr double kInf = std::numeric_limits<double>::infinity();

// grab() paints the widget there and then, so no paint event has to be awaited.
QColor PixelOf(QWidget* widget, QPoint point) {
    return widget->grab().toImage().pixelColor(point);
}

QColor Colour(const learning::Rgb& rgb) {
    return QColor(rgb.r, rgb.g, rgb.b);
}

// Whether any pixel of the rectangle has the colour.
bool Shows(QWidget* widget, const QRect& area, QRgb colour) {
    // The widget is painted once for the whole search. The match is exact, so a pixel blended at
    // the edge of a line does not count, and right() and bottom() are themselves inside the area.
    const QImage image = widget->grab().toImage();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) == colour) return true;
        }
    }
    return false;
}

// A pixel inside cell k, clear of its grid line and of the number written in its middle.
QPoint InsideCell(const WeightMap& map, int k) {
    return map.CellRect(k).topLeft() + QPoint(3, 3);
}

// All weights get the same value, and fields not set, the output among them, stay 0.
StudyDataRecord Record(int epoch, int pattern, double error, double weight = 0.0) {
    StudyDataRecord record{};
    record[record_field::kEpoch] = epoch;
    record[record_field::kPattern] = pattern;
    record[record_field::kError] = error;
    for (int k = 0; k < kPixelCount; ++k) record[record_field::kFirstWeight + k] = weight;
    return record;
}

// One epoch of the eleven patterns, each with the same error: TSS 11 x error².
void FeedEpoch(LearningCurve& curve, int epoch, double error) {
    for (int p = 0; p < 11; ++p) curve.AddRecord(Record(epoch, p, error));
}

// The curve gets a fixed size and is shown before each test, so positions from PointOf and
// PlotRect match what is painted.
class LearningCurveTest : public testing::Test {
protected:
    void SetUp() override {
        curve.resize(300, 240);
        curve.show();
    }
    LearningCurve curve;
};

TEST_F(LearningCurveTest, TakesTheExactTssOfEveryFinishedEpoch) {
    // Eleven errors of 0.5 give 11 × 0.25 = 2.75.
    FeedEpoch(curve, 0, 0.5);
    EXPECT_EQ(curve.History().Count(), 1u);
    EXPECT_EQ(curve.History().Last(), 2.75);  // the grid's TSS row shows 2
    // These five records leave epoch 1 unfinished. FeedEpoch then starts it again from pattern 0,
    // and the expected 11 × 9 = 99 shows that the partial sum of 50000 must be dropped.
    for (int p = 0; p < 5; ++p) curve.AddRecord(Record(1, p, 100.0));
    EXPECT_EQ(curve.History().Count(), 1u) << "an unfinished epoch has no TSS yet";
    FeedEpoch(curve, 1, 3.0);
    EXPECT_EQ(curve.History().Count(), 2u);
    EXPECT_EQ(curve.History().Last(), 99.0);
    EXPECT_FALSE(curve.DivergedAt());
    curve.Clear();
    EXPECT_EQ(curve.History().Count(), 0u);
}

TEST_F(LearningCurveTest, DrawsEachEpochAndItsLatestPoint) {
    const double errors[] = {10.0, 1.0, 0.1};  // TSS 1100, 11, 0.11
    for (int e = 0; e < 3; ++e) FeedEpoch(curve, e, errors[e]);
    const QRgb blue = LearningCurve::kCurveColour;
    // The lines between the points could hide a missing one, so the pixel at each computed
    // position is checked.
    EXPECT_EQ(PixelOf(&curve, curve.PointOf(0, 1100.0)).rgb(), blue);
    EXPECT_EQ(PixelOf(&curve, curve.PointOf(1, 11.0)).rgb(), blue);
    EXPECT_EQ(PixelOf(&curve, curve.PointOf(2, 11 * (0.1 * 0.1))).rgb(), blue);
    // Larger TSS higher up, later epochs further right.
    EXPECT_LT(curve.PointOf(0, 1100.0).y(), curve.PointOf(1, 11.0).y());
    // Screen y grows downwards, so the larger TSS has the smaller y.
    EXPECT_LT(curve.PointOf(0, 1100.0).x(), curve.PointOf(1, 11.0).x());
    EXPECT_TRUE(curve.PlotRect().contains(curve.PointOf(2, 0.11)));
    EXPECT_FALSE(Shows(&curve, curve.rect(), LearningCurve::kDivergedColour));

    curve.Clear();
    EXPECT_FALSE(Shows(&curve, curve.rect(), blue));
}

TEST_F(LearningCurveTest, MarksTheEpochWhereValuesStoppedBeingFinite) {
    // Each case plants one unusual record. An infinite weight or a NaN output marks its epoch
    // although the error is finite. An error of 1e200 squares to 1e400, past a double's limit of
    // about 1.8e308, whereas 1e150 squares to 1e300 and stays finite.
    const struct {
        const char* name;
        int badEpoch;
        StudyDataRecord bad;
        std::optional<std::uint64_t> divergedAt;
    } cases[] = {
        {"infinite weight", 2, Record(2, 4, 1.0, kInf), 2},
        {"square of the error overflows", 3, Record(3, 6, 1e200), 3},
        {"NaN output", 1, [] { auto r = Record(1, 0, 1.0); r[record_field::kOutput] = std::nan(""); return r; }(), 1},
        {"large but finite", 2, Record(2, 4, 1e150, 1e300), std::nullopt},
    };
    for (const auto& c : cases) {
        curve.Clear();
        for (int e = 0; e <= 4; ++e) {
            for (int p = 0; p < 11; ++p) {
                // The unusual record takes the place of the ordinary one with the same epoch and
                // pattern, so epochs keep eleven records. Finite epochs that follow must not move
                // the mark.
                const bool bad = e == c.badEpoch && p == static_cast<int>(c.bad[record_field::kPattern]);
                curve.AddRecord(bad ? c.bad : Record(e, p, 1.0));
            }
        }
        EXPECT_EQ(curve.DivergedAt(), c.divergedAt) << c.name;
        const QRect plot = curve.PlotRect();
        // PointOf is used for its x alone; the TSS of 1.0 is just a valid value to pass.
        const int x = curve.PointOf(static_cast<std::uint64_t>(c.badEpoch), 1.0).x();
        // One column of pixels at the epoch is searched, so a mark drawn at another epoch does not
        // count.
        EXPECT_EQ(Shows(&curve, QRect(x, plot.top(), 1, plot.height()), LearningCurve::kDivergedColour),
                  c.divergedAt.has_value())
            << c.name;
    }
}

TEST_F(LearningCurveTest, SpansTheWholeRangeOfADouble) {
    // From the smallest positive TSS to nearly the largest, then one that overflows: the
    // error of pattern 0 alone makes each epoch's TSS.
    const double errors[] = {std::sqrt(std::numeric_limits<double>::denorm_min()), 1e-13, 78.0, 1e150, 1e154, 1e200};
    for (int e = 0; e < 6; ++e) {
        // The first error is 2 to the power -537, whose square is exactly the smallest positive
        // double. 1e154 squared is 1e308, still finite, and 1e200 squared overflows in epoch 5.
        for (int p = 0; p < 11; ++p) curve.AddRecord(Record(e, p, p == 0 ? errors[e] : 0.0));
    }
    // The epoch that overflowed is counted as well.
    EXPECT_EQ(curve.History().Count(), 6u);
    EXPECT_EQ(curve.History().Positive().min, std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(curve.DivergedAt(), 5u);
    const QRect plot = curve.PlotRect();
    // On a very low plot the positions would crowd together and prove little.
    EXPECT_GT(plot.height(), 100);
    // Stops before epoch 5, whose infinite TSS has no place on the scale.
    for (int e = 0; e < 5; ++e) {
        const QPoint point = curve.PointOf(e, errors[e] * errors[e]);
        EXPECT_TRUE(plot.contains(point)) << e;
        EXPECT_EQ(PixelOf(&curve, point).rgb(), LearningCurve::kCurveColour) << e;
    }
}

TEST_F(LearningCurveTest, MarksTheSelectedEpochUntilTheNextRun) {
    const double errors[] = {10.0, 1.0, 0.1};  // TSS 1100, 11, 0.11
    for (int e = 0; e < 3; ++e) FeedEpoch(curve, e, errors[e]);
    const QRect plot = curve.PlotRect();
    // The column of pixels above and below an epoch's point, where its marker line is drawn.
    const auto markerColumn = [&](std::uint64_t epoch) {
        return QRect(curve.PointOf(epoch, 1.0).x(), plot.top(), 1, plot.height());
    };
    EXPECT_FALSE(Shows(&curve, curve.rect(), LearningCurve::kMarkerColour));

    curve.SetMarkedEpoch(1);
    EXPECT_TRUE(Shows(&curve, markerColumn(1), LearningCurve::kMarkerColour));
    // The marker is painted over the curve, so this pixel is no longer blue.
    EXPECT_EQ(PixelOf(&curve, curve.PointOf(1, 11.0)).rgb(), LearningCurve::kMarkerColour) << "the dot at its TSS";
    EXPECT_FALSE(Shows(&curve, markerColumn(0), LearningCurve::kMarkerColour));

    // The run has epochs 0 to 2. An epoch outside it draws nothing, and the mark on epoch 1 goes
    // away too.
    curve.SetMarkedEpoch(7);  // not an epoch of this run
    EXPECT_FALSE(Shows(&curve, curve.rect(), LearningCurve::kMarkerColour));
    curve.SetMarkedEpoch(2);
    // An empty optional takes the mark off again.
    curve.SetMarkedEpoch(std::nullopt);
    EXPECT_FALSE(Shows(&curve, curve.rect(), LearningCurve::kMarkerColour));

    // Clear must forget the mark, or the next run would start with an epoch nobody selected.
    curve.SetMarkedEpoch(0);
    curve.Clear();
    EXPECT_FALSE(curve.MarkedEpoch());
}

// Gives the map a fixed size and shows it, so that CellRect fits the painted cells.
class WeightMapTest : public testing::Test {
protected:
    void SetUp() override {
        map.resize(250, 240);
        map.show();
    }
    WeightMap map;
};

TEST_F(WeightMapTest, ColoursEachCellWhereItsPadPixelSits) {
    std::vector<double> weights(25, 0.0);
    weights[3] = 8.0;
    weights[7] = -8.0;
    weights[20] = 4.0;
    // An infinite weight takes the end colour of its sign but must not set the scale. The scale
    // comes from the largest finite magnitude, 8, so the weight 4 lies halfway.
    weights[24] = -kInf;
    map.ShowTrainedWeights(weights);
    const struct {
        int k;
        QColor colour;
    } cases[] = {
        {3, Colour(learning::kPositiveEnd)},
        {7, Colour(learning::kNegativeEnd)},
        {20, QColor(217, 140, 149)},  // half of the largest finite magnitude, by hand
        {0, Qt::white},
        {24, Colour(learning::kNegativeEnd)},
    };
    for (const auto& c : cases) EXPECT_EQ(PixelOf(&map, InsideCell(map, c.k)), c.colour) << "cell " << c.k;

    const QRect first = map.CellRect(0);
    EXPECT_GT(first.width(), 20);
    for (int k = 0; k < 25; ++k) {
        // Cells run row by row, five to a row, without gaps: cell 7 is in column 7 % 5 = 2 and row
        // 7 / 5 = 1.
        EXPECT_EQ(map.CellRect(k), first.translated(k % 5 * first.width(), k / 5 * first.height())) << k;
    }
}

TEST_F(WeightMapTest, ContributionsAreOfferedAfterATestUntilTheNextRun) {
    QRadioButton* weightsButton = map.WeightsButton();
    QRadioButton* contributionsButton = map.ContributionsButton();
    EXPECT_TRUE(weightsButton->isChecked());
    EXPECT_FALSE(contributionsButton->isEnabled());

    // The contributions are pixel times weight: 1 × 2, 0 × -6, 1 × 5 and 1 × 0.5. Pixel 1 is off,
    // so the weight of largest magnitude adds nothing.
    const std::vector<double> weights = {2.0, -6.0, 5.0, 0.5};
    map.ShowTrainedWeights(weights);
    map.ShowContributions(std::vector<double>{1.0, 0.0, 1.0, 1.0}, weights);
    EXPECT_TRUE(contributionsButton->isEnabled());
    // New contributions enable the button but leave the shown view as it was; changing it is up to
    // the user.
    EXPECT_EQ(map.ShownMode(), WeightMap::Mode::Weights);
    QTest::mouseClick(contributionsButton, Qt::LeftButton);
    EXPECT_EQ(map.ShownMode(), WeightMap::Mode::Contributions);
    const std::vector<double> shares = {2.0, 0.0, 5.0, 0.5};
    EXPECT_EQ(std::vector<double>(map.ShownValues().begin(), map.ShownValues().end()), shares);
    EXPECT_EQ(PixelOf(&map, InsideCell(map, 1)), QColor(Qt::white)) << "pixel 1 is not drawn";
    // In this view 5 is the largest magnitude and gets the full colour. In the weights view the
    // scale is set by -6, so cell 1 has the negative end colour there.
    EXPECT_EQ(PixelOf(&map, InsideCell(map, 2)), Colour(learning::kPositiveEnd));
    QTest::mouseClick(weightsButton, Qt::LeftButton);
    EXPECT_EQ(PixelOf(&map, InsideCell(map, 1)), Colour(learning::kNegativeEnd));

    QTest::mouseClick(contributionsButton, Qt::LeftButton);
    // Cleared while contributions are on show. The map must go back to weights, since the view it
    // leaves has no values any more, and it shows 25 zeros instead of the four values from before.
    map.Clear();
    EXPECT_EQ(map.ShownMode(), WeightMap::Mode::Weights);
    EXPECT_TRUE(weightsButton->isChecked());
    EXPECT_FALSE(contributionsButton->isEnabled());
    EXPECT_EQ(std::vector<double>(map.ShownValues().begin(), map.ShownValues().end()), std::vector<double>(25, 0.0));

    // Weights of another length give no weighted sum, hence no contributions.
    map.ShowContributions(std::vector<double>(25, 1.0), weights);
    EXPECT_FALSE(contributionsButton->isEnabled());
    map.SetMode(WeightMap::Mode::Contributions);
    EXPECT_EQ(map.ShownMode(), WeightMap::Mode::Weights);
}

// The views inside the window.

class LearningViewsInWindowTest : public testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TForm1>();
        form->show();
    }
    void TearDown() override {
        form->close();
        form.reset();
        QCoreApplication::processEvents();
    }

    // Returns once the click is handled, with the run normally still going; tests then wait for
    // its end or for a number of rows.
    void StartRun(const QString& epochs, const QString& rate) {
        form->Edit1->setText(epochs);
        form->Edit2->setText(rate);
        QTest::mouseClick(form->Button1, Qt::LeftButton);
    }
    bool WaitForEnd() {
        // Button2 becoming enabled is taken as the sign that the run has ended.
        return RunEventsUntil([this] { return form->Button2->isEnabled(); });
    }
    // Finds a pad button by its Tag, which is the pixel number from 0, and gives null if no button
    // carries it.
    TSpeedButton* Pad(int k) const {
        for (auto* button : form->findChildren<TSpeedButton*>()) {
            if (button->Tag == k) return button;
        }
        return nullptr;
    }
    std::vector<QWidget*> Views() const {
        return {form->WeightMap1, form->LearningCurve1};
    }

    std::unique_ptr<TForm1> form;
};

TEST_F(LearningViewsInWindowTest, ViewsFillTheFreeAreasWithoutCoveringAControl) {
    // Label6 widens with its caption; the longest number text is 22 characters.
    form->Label6->SetCaption(QStringLiteral("-1.23456789012346E-308"));
    // Run again after each change of size. The views must lie inside the panel and clear of its
    // other controls.
    const auto checkLayout = [this](const char* when) {
        const QRect panel = form->Panel4->rect();
        for (QWidget* view : Views()) {
            const std::string name = view->objectName().toStdString() + " " + when;
            ASSERT_EQ(view->parentWidget(), form->Panel4) << name;
            EXPECT_TRUE(panel.contains(view->geometry())) << name;
            // Direct children only: the views' own buttons lie inside them and would count as
            // covered.
            for (QWidget* control : form->Panel4->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                // The views are not compared with each other here; the checks after the loop place
                // one left of the pad and the other right of it.
                if (control == form->WeightMap1 || control == form->LearningCurve1) continue;
                EXPECT_FALSE(view->geometry().intersects(control->geometry()))
                    << name << " covers " << control->objectName().toStdString();
            }
        }
        // Between the left controls and the pad, and right of the pad.
        EXPECT_GT(form->WeightMap1->x(), form->Edit1->geometry().right()) << when;
        EXPECT_LT(form->WeightMap1->geometry().right(), form->SpeedButton1->x()) << when;
        EXPECT_GT(form->LearningCurve1->x(), form->SpeedButton25->geometry().right()) << when;
    };
    checkLayout("at the start");
    EXPECT_GE(form->WeightMap1->height(), 200);
    EXPECT_GE(form->LearningCurve1->width(), 200);
    EXPECT_GE(form->LearningCurve1->height(), 200);

    const int curveWidth = form->LearningCurve1->width();
    form->resize(1200, 800);
    checkLayout("wider");
    // The curve has to take up the extra width itself, 404 pixels at this window size.
    EXPECT_EQ(form->LearningCurve1->width(), curveWidth + 404);

    // Drags the splitter up by 150 pixels and then down by 300, so the panel is checked both
    // smaller and larger.
    for (const int dy : {-150, 300}) {
        QTest::mousePress(form->Splitter1, Qt::LeftButton, {}, QPoint(10, 3));
        // The move is built by hand so that it reports the left button as held, with no button as
        // its cause, which is how a drag looks to a widget.
        QMouseEvent move(QEvent::MouseMove, QPointF(10, 3 + dy), form->Splitter1->mapToGlobal(QPointF(10, 3 + dy)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form->Splitter1, &move);
        QTest::mouseRelease(form->Splitter1, Qt::LeftButton, {}, QPoint(10, 3 + dy));
        checkLayout(dy < 0 ? "upper part smaller" : "upper part larger");
    }
}

TEST_F(LearningViewsInWindowTest, ViewsAreNamedExplainedAndReachableByKeyboard) {
    const std::vector<QWidget*> controls = {form->WeightMap1, form->WeightMap1->WeightsButton(),
                                            form->WeightMap1->ContributionsButton(), form->LearningCurve1};
    for (QWidget* control : controls) {
        const std::string name = control->objectName().toStdString();
        EXPECT_FALSE(control->accessibleName().isEmpty()) << name;
        EXPECT_TRUE(control->toolTip().contains(QStringLiteral("no bias"))) << name;
        EXPECT_TRUE(control->focusPolicy() & Qt::TabFocus) << name;
    }

    // The window's own controls keep their order, the pad being one stop; the new ones follow
    // the grid, the splitter last.
    std::vector<QWidget*> chain;
    QWidget* widget = form->Button1;
    // The focus chain is a ring that also holds widgets Tab does not stop at. Starting after
    // Button1 is recorded, the walk ends when it comes round to it again.
    do {
        if ((widget->focusPolicy() & Qt::TabFocus) && form->isAncestorOf(widget)) chain.push_back(widget);
        widget = widget->nextInFocusChain();
    } while (widget != form->Button1);
    std::vector<QWidget*> expected = {form->Button1, form->Button2, form->Edit1, form->Edit2};
    // The pad is a single Tab stop, represented by its first button.
    expected.push_back(Pad(0));
    expected.push_back(form->RunGrid);
    // The curve is the last of these, so inserting before the last element puts the Limit button
    // between the Contributions button and the curve.
    expected.insert(expected.end(), controls.begin(), controls.end());
    // The map's third view, "Limit", follows its other two.
    expected.insert(expected.end() - 1, form->WeightMap1->LimitButton());
    expected.push_back(form->Splitter1);
    EXPECT_EQ(chain, expected);
}

TEST_F(LearningViewsInWindowTest, ConvergingRunShowsItsCurveWeightsAndContributions) {
    StartRun(QStringLiteral("100"), QStringLiteral("0.05"));
    ASSERT_TRUE(WaitForEnd());
    LearningCurve& curve = *form->LearningCurve1;
    WeightMap& map = *form->WeightMap1;

    // The exact TSS of the last epoch from the reference's errors (rows 1189..1199): the
    // grid's TSS row shows only 6.
    reference_run::Trace reference(0.05, 100);
    // An epoch takes 12 rows, eleven patterns and a TSS row, so 100 epochs make 1200 rows.
    ASSERT_TRUE(reference.AdvanceTo(1200));
    double lastTss = 0.0;
    // Epoch 99 starts at row 99 × 12 + 1 = 1189, and row 1200 is its TSS row. Adding the squares
    // in pattern order matters, because the result is compared for equality.
    for (std::int64_t row = 1189; row <= 1199; ++row) {
        const double error = reference.Find(row)->values[record_field::kError];
        lastTss += error * error;
    }
    EXPECT_EQ(curve.History().Count(), 100u);
    EXPECT_EQ(curve.History().Last(), lastTss);
    EXPECT_FALSE(curve.DivergedAt());
    QCoreApplication::processEvents();
    EXPECT_EQ(PixelOf(&curve, curve.PointOf(99, lastTss)).rgb(), LearningCurve::kCurveColour);

    const DoubleSeq weights(reference.CurrentWeights().begin(), reference.CurrentWeights().end());
    EXPECT_EQ(DoubleSeq(map.ShownValues().begin(), map.ShownValues().end()), weights);
    // The largest weight (pixel 15, about 40) is also the largest in magnitude (the smallest
    // is about -27): its cell has the positive end colour.
    const int largest = static_cast<int>(std::max_element(weights.begin(), weights.end()) - weights.begin());
    EXPECT_EQ(PixelOf(&map, InsideCell(map, largest)), Colour(learning::kPositiveEnd));
    const int smallest = static_cast<int>(std::min_element(weights.begin(), weights.end()) - weights.begin());
    const QColor blueish = PixelOf(&map, InsideCell(map, smallest));
    // The smallest weight is not the largest in magnitude, so its cell has a paler shade than the
    // negative end colour; more blue than red is enough to show its sign.
    EXPECT_GT(blueish.blue(), blueish.red());

    // The digit 1 drawn and tested: the contributions are its lit pixels' weights and add up
    // to the result.
    EXPECT_FALSE(map.ContributionsButton()->isEnabled());
    // On the five-wide pad this is column 2 in the first row, columns 1 and 2 in the second,
    // column 2 in the next two, and columns 1 to 3 in the last.
    const std::vector<int> lit = {2, 6, 7, 12, 17, 21, 22, 23};
    for (const int k : lit) QTest::mouseClick(Pad(k), Qt::LeftButton);
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    ASSERT_TRUE(map.ContributionsButton()->isEnabled());
    QTest::mouseClick(map.ContributionsButton(), Qt::LeftButton);
    ASSERT_EQ(map.ShownMode(), WeightMap::Mode::Contributions);
    double sum = 0.0;
    for (int k = 0; k < 25; ++k) {
        const bool on = std::find(lit.begin(), lit.end(), k) != lit.end();
        // Unlit pixels must give exactly 0, and lit ones the weight itself, since their input is
        // 1.
        EXPECT_EQ(map.ShownValues()[k], on ? weights[k] : 0.0) << k;
        // Added in pixel order, because another order could change the last digits of the sum
        // compared with the label.
        sum += map.ShownValues()[k];
    }
    EXPECT_EQ(form->Label6->text().toStdString(), FormatNumber(sum));
    EXPECT_EQ(PixelOf(&map, InsideCell(map, 15)), QColor(Qt::white)) << "pixel 15 is not drawn";
}

TEST_F(LearningViewsInWindowTest, MapFollowsTheRunAndANewRunClearsBothViews) {
    StartRun(QStringLiteral("1000000"), QStringLiteral("0.05"));
    // More than 500 rows is over 41 epochs, far from the end of a run of a million, so the views
    // are compared in mid-run.
    ASSERT_TRUE(RunEventsUntil([this] { return form->GridRow > 500; }));
    // The map shows the weights of the latest record in the grid.
    int row = form->GridRow - 1;
    // GridRow is the next row to fill. If the last filled row is a TSS row it has no weights, and
    // the pattern row right above it is used.
    if (form->RunGrid->Cell(0, row) == QLatin1String("TSS Value")) --row;
    for (int k = 0; k < kPixelCount; ++k) {
        const QString inGrid = form->RunGrid->Cell(record_field::kFirstWeight + k, row);
        EXPECT_EQ(FormatNumber(form->WeightMap1->ShownValues()[k]), inGrid.toStdString()) << k;
    }
    // The curve has the epochs whose "TSS Value" row the grid shows: rows 12, 24, ...
    EXPECT_EQ(form->LearningCurve1->History().Count(), static_cast<std::uint64_t>((form->GridRow - 1) / 12));

    StartRun(QStringLiteral("5"), QStringLiteral("0.25"));
    // Checked straight after the press, before further events run, so the views must be cleared by
    // the start itself and not by the first new record.
    EXPECT_EQ(form->LearningCurve1->History().Count(), 0u);
    const std::span<const double> shown = form->WeightMap1->ShownValues();
    EXPECT_EQ(DoubleSeq(shown.begin(), shown.end()), DoubleSeq(25, 0.0));
    ASSERT_TRUE(WaitForEnd());
    // Exactly five, so no epoch of the interrupted run has slipped into the new history.
    EXPECT_EQ(form->LearningCurve1->History().Count(), 5u);
}

TEST_F(LearningViewsInWindowTest, DivergingRunIsMarkedWhereItsValuesLeftTheRangeOfADouble) {
    StartRun(QStringLiteral("1000"), QStringLiteral("0.25"));
    ASSERT_TRUE(WaitForEnd());
    const LearningCurve& curve = *form->LearningCurve1;
    // The reference ends after epoch 267 (from 0), the first whose TSS is no longer finite.
    reference_run::Trace reference(0.25, 1000);
    // False because the reference stops early, before it reaches the 12000 rows of 1000 epochs.
    EXPECT_FALSE(reference.AdvanceTo(1000 * 12));
    const auto epochs = static_cast<std::uint64_t>(reference.Rows() / 12);
    // Counting from 0, the 268 epochs end with epoch 267, which is why the mark is expected at
    // epochs - 1.
    EXPECT_EQ(epochs, 268u);
    EXPECT_EQ(curve.History().Count(), epochs);
    EXPECT_EQ(curve.History().FirstNonFinite(), epochs - 1);
    EXPECT_EQ(curve.DivergedAt(), epochs - 1);
    // The largest finite TSS lies beyond 1e300, so the run really did grow to near the limit of a
    // double before it was marked.
    EXPECT_GT(curve.History().Positive().max, 1e300);
    QCoreApplication::processEvents();
    const QRect plot = curve.PlotRect();
    const int x = curve.PointOf(267, 1.0).x();
    // The mark must also be painted, in the column of epoch 267, and not just recorded.
    EXPECT_TRUE(Shows(form->LearningCurve1, QRect(x, plot.top(), 1, plot.height()), LearningCurve::kDivergedColour));
}

}  // namespace
