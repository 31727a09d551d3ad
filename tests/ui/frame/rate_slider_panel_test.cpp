/*
 * Checks that dragging the rate slider previews a run in the learning curve and the weight map,
 * and that the preview stays apart from the trace run, its grid and the rate box. The box is
 * written when the slider is let go or moved by a key, and training reads the box, not the
 * preview. ExpectPreviewOf compares what is shown with an independent reference run. The scale is
 * logarithmic: positions 0, 100, 200 and 300 stand for 0.001, 0.01, 0.1 and 1.
 */
#include "ui/frame/rate_slider_panel.h"

#include <QAccessible>
#include <QAction>
#include <QDockWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/lab/rate_slider.h"
#include "support/main_window_fixture.h"
#include "support/reference_run.h"
#include "support/window_driver.h"
#include "ui/views/learning_curve.h"
#include "ui/views/rate_slider.h"
#include "ui/views/rate_slider_view.h"
#include "ui/views/weight_map.h"

namespace {

namespace slider = lab::rate_slider;
using window_driver::RunEventsUntil;

class RateSliderPanelTest : public MainWindowFixture {
protected:
    // The base fixture makes the window, so it must run before the panel can be opened. Waiting
    // for the marks keeps a test from starting before the set's figures are there.
    void SetUp() override {
        MainWindowFixture::SetUp();
        Panel().Dock()->toggleViewAction()->trigger();
        // The marks come with the set's figures.
        ASSERT_TRUE(RunEventsUntil([&] { return Slider().Marks().size() == 2; }));
    }
    RateSliderPanel& Panel() const { return window->SliderPanel(); }
    RateSlider& Slider() const { return *Panel().View().Slider(); }
    LearningCurve& Curve() const { return *Form().LearningCurve1; }
    WeightMap& Map() const { return *Form().WeightMap1; }

    // Drags the slider over positions and keeps it pressed.
    void DragTo(int position) {
        // The slider must be down before it moves, because Qt reports a drag only while it is
        // pressed.
        Slider().setSliderDown(true);
        Slider().setSliderPosition(position);
    }
    // Ends the drag, which is the moment the rate goes into the box.
    void LetGo() { Slider().setSliderDown(false); }

    // The curve and the map show a preview of the built-in digits at the position's rate for the
    // box's epochs (or until it leaves the doubles), as the tests' own delta rule runs it.
    void ExpectPreviewOf(int position, int epochs) {
        const double rate = slider::RateAt(position);
        ASSERT_TRUE(Curve().ShowsPreview());
        ASSERT_TRUE(Map().ShowsPreview());
        // The preview is the newest run, so it has the last index; earlier runs keep theirs.
        const std::size_t current = Curve().RunCount() - 1;
        EXPECT_TRUE(Curve().LabelOf(current).preview);
        EXPECT_EQ(Curve().LabelOf(current).rate, rate);
        const QString rateText = QString::fromStdString(slider::RateText(position));
        EXPECT_TRUE(Curve().LegendText(current).startsWith(QStringLiteral("preview at rate %1,").arg(rateText)))
            << Curve().LegendText(current).toStdString();
        EXPECT_EQ(Curve().ShortLegendText(current), QStringLiteral("preview %1").arg(rateText));
        EXPECT_TRUE(Curve().NoteText().startsWith(QStringLiteral("preview, epoch "))) << Curve().NoteText().toStdString();
        reference_run::Trace reference(rate, epochs);
        // An epoch of the digits has 12 rows, 11 patterns and the TSS: 40 epochs make 480. A run
        // that outgrows the doubles stops sooner, so the count below comes from the rows reached,
        // not from the epochs asked for.
        reference.AdvanceTo(static_cast<std::int64_t>(epochs) * 12);
        ASSERT_EQ(Curve().History().Count(), static_cast<std::uint64_t>(reference.Rows() / 12)) << position;
        // The reference's last row is a TSS row, whose second cell holds the value.
        EXPECT_EQ(reference_run::ShownTss(Curve().History().Last()), reference.Find(reference.Rows())->values[1]);
        const auto shown = Map().ShownValues();
        // The weights are compared exactly, so the preview has to do the same arithmetic in the
        // same order as the reference.
        EXPECT_TRUE(std::equal(shown.begin(), shown.end(), reference.CurrentWeights().begin())) << position;
        EXPECT_TRUE(Map().Caption().startsWith(QStringLiteral("Preview at rate %1, ").arg(rateText)))
            << Map().Caption().toStdString();
    }
};

TEST_F(RateSliderPanelTest, DraggingPreviewsTheCurveAndTheMapLettingGoWritesTheBoxAndTrainTrainsWithTheBox) {
    Form().Edit1->setText(QStringLiteral("40"));
    const QString boxBefore = Form().Edit2->text();
    const int gridRowBefore = Form().GridRow;
    // The critical rate is 0.171: position 223, at 0.17, lies just below it and 230, at 0.2, above
    // it, so settling and growing previews are both drawn.
    for (const int position : {170, 223, 230}) {
        DragTo(position);
        ExpectPreviewOf(position, 40);
        EXPECT_EQ(Form().Edit2->text(), boxBefore) << "the box waits until the slider is let go";
    }
    EXPECT_EQ(Form().GridRow, gridRowBefore) << "the trace grid is not touched";
    LetGo();
    EXPECT_EQ(Form().Edit2->text(), QStringLiteral("0.2"));
    EXPECT_EQ(Slider().value(), 230) << "the box's text reads back to where the slider was let go";
    EXPECT_TRUE(Curve().ShowsPreview()) << "the preview stays while the panel is open";

    // A rate typed into the box moves the slider without a preview of its own.
    Form().Edit2->setText(QStringLiteral("0.1"));
    // The slider now stands at 200 while the curve and the map still show position 230, the last
    // one dragged to.
    EXPECT_EQ(Slider().value(), 200);
    ExpectPreviewOf(230, 40);

    QTest::mouseClick(Form().Button1, Qt::LeftButton);
    EXPECT_FALSE(Curve().ShowsPreview());
    EXPECT_FALSE(Map().ShowsPreview());
    ASSERT_TRUE(RunEventsUntil([&] { return Form().Button2->isEnabled(); }));
    const std::size_t current = Curve().RunCount() - 1;
    EXPECT_FALSE(Curve().LabelOf(current).preview);
    // Training used the 0.1 typed into the box, not the 0.2 of the preview.
    EXPECT_EQ(Curve().LabelOf(current).rate, 0.1);
    EXPECT_EQ(Curve().History().Count(), 40u);
    EXPECT_EQ(Form().GridRow, 1 + 40 * 12) << "the grid's next row follows the run's rows";
}

TEST_F(RateSliderPanelTest, KeysStepTheSliderAndWriteTheBoxAtOnceAndItReadsAsRateAndVerdict) {
    Form().Edit2->setText(QStringLiteral("0.25"));
    // 0.25 falls between two positions, at about 239.8, and the slider takes the nearer one.
    EXPECT_EQ(Slider().value(), 240);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&Slider())->text(QAccessible::Value),
              QStringLiteral("0.25, grows without bound"))
        << "the box's rate, not its position's 0.251";
    Slider().setFocus();
    // Puts the slider at 223, where the table starts.
    Form().Edit2->setText(QStringLiteral("0.17"));
    // Each step starts where the one before ended: an arrow moves 1 position, a page key 10, and
    // End and Home go to the limits. From 223 to 224 the rate passes 0.171, so the verdict
    // changes.
    const struct {
        Qt::Key key;
        int position;
        const char* box;
        const char* value;
    } steps[] = {
        {Qt::Key_Right, 224, "0.174", "0.174, grows without bound"},
        {Qt::Key_Left, 223, "0.17", "0.17, settles"},
        {Qt::Key_PageDown, 213, "0.135", "0.135, settles"},
        {Qt::Key_PageUp, 223, "0.17", "0.17, settles"},
        {Qt::Key_End, 300, "1", "1, grows without bound"},
        {Qt::Key_Home, 0, "0.001", "0.001, settles"},
    };
    for (const auto& step : steps) {
        QTest::keyClick(&Slider(), step.key);
        EXPECT_EQ(Slider().value(), step.position) << step.box;
        EXPECT_EQ(Form().Edit2->text(), QString::fromLatin1(step.box));
        // No test step has changed the epochs box here, so the preview runs its initial 100
        // epochs.
        ExpectPreviewOf(step.position, 100);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&Slider());
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::Slider);
        EXPECT_EQ(accessible->text(QAccessible::Value), QString::fromLatin1(step.value));
    }
    const QString marks = QAccessible::queryAccessibleInterface(&Slider())->text(QAccessible::Description);
    EXPECT_EQ(marks, QStringLiteral("Fastest rate 0.0806; Critical rate 0.171"));
}

TEST_F(RateSliderPanelTest, ClosingThePanelReturnsTheViewsToTheTraceRuns) {
    StartRun("20", "0.05");
    ASSERT_TRUE(RunEventsUntil([&] { return Form().Button2->isEnabled(); }));
    const double trainedTss = Curve().History().Last();
    // A copy, because the map shows the preview's weights after the drag.
    const std::vector<double> trained(Map().ShownValues().begin(), Map().ShownValues().end());

    DragTo(100);
    LetGo();
    // One trained run and one preview; the preview is added, it does not replace the run.
    EXPECT_EQ(Curve().RunCount(), 2u) << "the trace's run stays behind the preview";
    EXPECT_NE(Curve().History().Last(), trainedTss);

    // The action that opened the panel in SetUp now closes it.
    Panel().Dock()->toggleViewAction()->trigger();
    EXPECT_FALSE(Curve().ShowsPreview());
    EXPECT_FALSE(Map().ShowsPreview());
    EXPECT_EQ(Curve().RunCount(), 1u);
    EXPECT_EQ(Curve().History().Last(), trainedTss);
    EXPECT_EQ(std::vector<double>(Map().ShownValues().begin(), Map().ShownValues().end()), trained);
    // Closing drops the preview but not the rate that letting go at position 100 wrote.
    EXPECT_EQ(Form().Edit2->text(), QStringLiteral("0.01"));
}

}  // namespace
