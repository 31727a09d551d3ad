/*
 * Drives a LearningCurve the way a training run would and checks what it then draws and reports. A
 * test begins a run, feeds it records whose squared errors give known TSS values, and reads back
 * pixels, point positions, legend rectangles, menu entries or hover text. BeginRun has to come
 * before the records of its run, and each further BeginRun turns the run before it into an earlier
 * one. Expected places are asked of the curve itself, through PlotRect and PointOf, so no pixel
 * coordinates of the axis are written down here. The last test goes through the whole form instead
 * and checks that runs started with its button arrive in the curve with their settings.
 */
#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <memory>
#include <set>
#include <vector>

#include "core/patterns/digit_set.h"
#include "core/record.h"
#include "support/widget_pixels.h"
#include "support/window_driver.h"
#include "ui/frame/tform1.h"
#include "core/lab/kept_runs.h"
#include "ui/views/learning_curve.h"
#include "ui/views/plot_frame.h"

namespace {

using window_driver::RunEventsUntil;

// One epoch per error: pattern 0 has the error, the other ten none, so the epoch's TSS is the
// error squared (exact for the powers of two used here).
void FeedEpochs(LearningCurve& curve, std::initializer_list<double> errors) {
    // The count restarts at 0 with each call, so an epoch's number in the record is its place in
    // this one list, not in the run.
    int epoch = 0;
    for (const double error : errors) {
        // An epoch is a full round of kDigitCount patterns. Leaving some out would leave the
        // epoch's TSS without all its terms.
        for (int p = 0; p < kDigitCount; ++p) {
            StudyDataRecord record{};
            record[record_field::kEpoch] = epoch;
            record[record_field::kPattern] = p;
            record[record_field::kError] = p == 0 ? error : 0.0;
            curve.AddRecord(record);
        }
        ++epoch;
    }
}

// Each pass is a separate call with a one-element list, so all these records carry epoch 0. Tests
// still expect the history to grow by one per pass (four passes give a Count of 4), so they rely
// on the curve counting completed epochs rather than reading the record's epoch.
void FeedEpochs(LearningCurve& curve, int epochs, double error) {
    for (int e = 0; e < epochs; ++e) FeedEpochs(curve, {error});
}

// The colours a run may have once a newer one has begun; the newest run is looked for in
// kCurveColour instead.
const std::vector<QRgb> kEarlier(std::begin(lab::KeptRuns::kEarlierColours), std::end(lab::KeptRuns::kEarlierColours));

class RunOverlayTest : public testing::Test {
protected:
    // A fixed size keeps the layout the same from test to test, and the widget is shown so that it
    // is laid out and can receive clicks and keys.
    void SetUp() override {
        curve.resize(420, 300);
        curve.show();
    }
    // GoogleTest builds a new fixture for each test, so no runs, hidden flags or fit setting carry
    // over.
    LearningCurve curve;
};

// Which runs the axes fit is the kept runs' own test; here the picture follows them.
TEST_F(RunOverlayTest, OnlyTheRunsShownAreDrawn) {
    // Earlier run: TSS 2^20 then 2^8 for 50 epochs; current run: 4 then 2^-6 for 10 epochs.
    curve.BeginRun(0.3, 50);
    FeedEpochs(curve, {1024.0});
    // With the single epoch above this makes the 50 announced to BeginRun; 16 squared is 2^8.
    FeedEpochs(curve, 49, 16.0);
    curve.BeginRun(0.05, 10);
    FeedEpochs(curve, {2.0});
    FeedEpochs(curve, 9, 0.125);
    const struct {
        bool earlierShown;
        bool currentShown;
    } cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    // One curve serves all four cases, so both flags are set each time and nothing is left from
    // the case before.
    for (const auto& c : cases) {
        const std::string name = std::to_string(c.earlierShown) + std::to_string(c.currentShown);
        curve.SetRunShown(0, c.earlierShown);
        curve.SetRunShown(1, c.currentShown);
        const QRect plot = curve.PlotRect();
        EXPECT_EQ(ShowsAny(curve, plot, kEarlier), c.earlierShown) << name;
        EXPECT_EQ(ShowsAny(curve, plot, {LearningCurve::kCurveColour}), c.currentShown) << name;
        if (c.currentShown) {
            // The tenth and last epoch has index 9, and its TSS is 0.125 squared, 0.015625. The
            // point is asked for anew in each case because the axis may have changed with the runs
            // shown.
            const QPoint last = curve.PointOf(9, 0.015625);
            EXPECT_TRUE(plot.contains(last)) << name;
            EXPECT_EQ(curve.grab().toImage().pixel(last), LearningCurve::kCurveColour) << name;
        }
    }
}

// Samples one pixel per run at a height where only that run can be, since each is a level line.
// Run 0 is left out of the colour check because it has no finite value after epoch 0, and is
// recognised by its red mark instead.
TEST_F(RunOverlayTest, EarlierRunsAreDrawnInDistinctLightColoursAndKeepTheirDivergedMark) {
    // Run k has the constant TSS 4^k, so the runs lie apart; the first diverges in epoch 1.
    curve.BeginRun(0.25, 3);
    FeedEpochs(curve, {1.0, std::numeric_limits<double>::infinity()});
    for (int k = 1; k < 8; ++k) {
        curve.BeginRun(0.01, 3);
        // The error is 2^k, so the TSS is 4^k: k = 3 gives error 8 and TSS 64. Run 7, the newest,
        // lies at 16384.
        FeedEpochs(curve, 3, static_cast<double>(1 << k));
    }
    ASSERT_EQ(curve.RunCount(), 8u);
    EXPECT_EQ(curve.DivergedAt(0), 1u);
    // Without an index the question is about the newest run, which is finite throughout.
    EXPECT_FALSE(curve.DivergedAt());
    const QImage image = curve.grab().toImage();
    // Clear of the dashed line at epoch 1 and of the dots at the epochs.
    const auto between = [&](double tss) { return curve.PointOf(1, tss) + QPoint(5, 0); };
    // A set drops repeats, so two runs sharing a colour would make its size less than 6.
    std::set<QRgb> earlierColours;
    for (int k = 1; k < 7; ++k) {
        const QRgb colour = image.pixel(between(static_cast<double>(1 << (2 * k))));
        EXPECT_NE(std::find(kEarlier.begin(), kEarlier.end(), colour), kEarlier.end()) << k;
        earlierColours.insert(colour);
    }
    EXPECT_EQ(earlierColours.size(), 6u) << "each earlier run a colour of its own";
    EXPECT_EQ(image.pixel(between(16384.0)), LearningCurve::kCurveColour);

    const QRect plot = curve.PlotRect();
    // One pixel wide, at the x of epoch 1. The TSS passed to PointOf doesn't matter here, as only
    // x is used.
    const QRect divergedColumn(curve.PointOf(1, 1.0).x(), plot.top(), 1, plot.height());
    EXPECT_TRUE(ShowsAny(curve, divergedColumn, {LearningCurve::kDivergedColour}));
    // Run 0 is the sole run that diverged, so hiding it must take all the red out of the plot.
    curve.SetRunShown(0, false);
    EXPECT_FALSE(ShowsAny(curve, plot, {LearningCurve::kDivergedColour}));
}

// A run that diverges climbs out of the top of the plot with its red mark; the axis stays with
// the run that stays finite.
TEST_F(RunOverlayTest, ADivergedRunLeavesTheTopWithoutSqueezingTheOthers) {
    curve.BeginRun(0.05, 4);
    FeedEpochs(curve, {4.0, 2.0, 1.0, 0.5});  // TSS 16, 4, 1, 0.25
    curve.BeginRun(0.3, 4);
    // Squared, these are 64, 1e200, 1e300 and infinity. 1e300 still fits a double, so divergence
    // is expected at epoch 3 and not before.
    FeedEpochs(curve, {8.0, 1e100, 1e150, std::numeric_limits<double>::infinity()});
    ASSERT_EQ(curve.DivergedAt(), 3u);
    // Taken while both runs are shown. If the diverging run stretched the axis, hiding it would
    // move this point.
    const QPoint shown = curve.PointOf(1, 4.0);
    curve.SetRunShown(1, false);
    EXPECT_EQ(curve.PointOf(1, 4.0), shown) << "the finite run keeps its place";
    curve.SetRunShown(1, true);
    const QRect plot = curve.PlotRect();
    // A value far above the axis is placed on the plot's top edge, not outside the plot.
    EXPECT_EQ(curve.PointOf(2, 1e300).y(), plot.top());
    // It leaves between epochs 0 and 1, with an arrow there, and is not drawn along the top edge.
    const int leaves = curve.PointOf(0, 64.0).x();
    // From 64 to 1e200 the run climbs about 198 decades in one epoch, so it crosses the top within
    // a few pixels of epoch 0. The strip reaches 4 pixels to either side of that x.
    EXPECT_TRUE(ShowsAny(curve, QRect(leaves - 4, plot.top(), 9, 5), {LearningCurve::kCurveColour}));
    const int next = curve.PointOf(1, 1.0).x();
    EXPECT_FALSE(ShowsAny(curve, QRect(next, plot.top(), plot.right() - next, 2), {LearningCurve::kCurveColour}));
    const QRect divergedColumn(curve.PointOf(3, 1.0).x(), plot.top(), 1, plot.height());
    EXPECT_TRUE(ShowsAny(curve, divergedColumn, {LearningCurve::kDivergedColour}));
}

// The lesson's order: a run that climbs (here to 2^152, finite) and then one that falls. The
// axis fits the falling run; the climbing one is cut where it leaves the top, with its arrow,
// until "fit all runs" fits both.
TEST_F(RunOverlayTest, TheAxisFitsTheNewestRunAndCutsTheOthersWhereTheyLeaveIt) {
    curve.BeginRun(0.25, 20);
    for (int k = 0; k < 20; ++k) FeedEpochs(curve, {std::ldexp(1.0, 4 * k)});  // TSS 2^(8k)
    curve.BeginRun(0.05, 20);
    for (int k = 0; k < 20; ++k) FeedEpochs(curve, {std::ldexp(1.0, 4 - k)});  // TSS 2^(8 - 2k)
    const QRect plot = curve.PlotRect();
    // The last error is 2^(4 - 19) = 2^-15, which squared gives 2^-30.
    const QPoint lowest = curve.PointOf(19, std::ldexp(1.0, -30));
    EXPECT_TRUE(plot.contains(lowest));
    // Widget y grows downwards, so a y beyond three quarters of the height means the lowest
    // quarter of the plot.
    EXPECT_GT(lowest.y(), plot.top() + plot.height() * 3 / 4) << "the newest run spans the height";
    EXPECT_EQ(curve.grab().toImage().pixel(lowest), LearningCurve::kCurveColour);
    // The climbing run leaves the top between epochs 1 (256) and 2 (65536).
    const int leaves = curve.PointOf(1, 1.0).x();
    // Epoch 3 is a full epoch past the crossing, so neither the arrow nor the cut line should
    // reach the strip that starts here.
    const int beyond = curve.PointOf(3, 1.0).x();
    EXPECT_TRUE(ShowsAny(curve, QRect(leaves, plot.top(), beyond - leaves, 5), kEarlier)) << "its arrow";
    EXPECT_FALSE(ShowsAny(curve, QRect(beyond, plot.top(), plot.right() - beyond, 2), kEarlier)) << "not along the top";

    ASSERT_FALSE(curve.FitAllLegendRect().isEmpty());
    EXPECT_LT(curve.FitAllLegendRect().bottom(), plot.top());
    QTest::mouseClick(&curve, Qt::LeftButton, {}, curve.FitAllLegendRect().center());
    EXPECT_TRUE(curve.FitsAllRuns());
    // Asked for after the click, since the wider axis moves the points; 2^152 is the climbing
    // run's value at epoch 19.
    const QPoint highest = curve.PointOf(19, std::ldexp(1.0, 152));
    EXPECT_TRUE(curve.PlotRect().contains(highest));
    EXPECT_TRUE(kEarlier.end() != std::find(kEarlier.begin(), kEarlier.end(), curve.grab().toImage().pixel(highest)));
    QTest::keyClick(&curve, Qt::Key_F);
    EXPECT_FALSE(curve.FitsAllRuns()) << "the F key switches it too";
    // The same point as before the click shows that switching back restores the axis exactly.
    EXPECT_EQ(curve.PointOf(19, std::ldexp(1.0, -30)), lowest);
}

// Eight runs of the same rate and length: each entry names the run's number, and the legend
// leaves the plot most of the view.
TEST_F(RunOverlayTest, EightRunsHaveCompactEntriesThatTellThemApart) {
    for (int k = 0; k < 8; ++k) {
        curve.BeginRun(0.05, 100);
        FeedEpochs(curve, 2, 1.0);
    }
    const QRect plot = curve.PlotRect();
    // The "fit all" entry goes in first, so the overlap check below covers it together with the
    // run entries.
    std::vector<QRect> entries{curve.FitAllLegendRect()};
    for (std::size_t i = 0; i < curve.RunCount(); ++i) {
        EXPECT_EQ(curve.ShortLegendText(i), QStringLiteral("#%1 0.05").arg(i + 1));
        entries.push_back(curve.LegendEntryRect(i));
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_TRUE(curve.rect().contains(entries[i])) << i;
        EXPECT_LT(entries[i].bottom(), plot.top()) << i;
        // Comparing only with the entries before it tests each pair once: 9 rectangles make 36
        // pairs.
        for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(entries[i].intersects(entries[j])) << i << " " << j;
    }
    EXPECT_GE(plot.height(), curve.height() / 2);
    curve.SetClassroom(true);
    EXPECT_EQ(curve.ShortLegendText(7), QStringLiteral("#8 0.05"));
}

// The top decade's label stands half a line above the plot, beside the note line's end.
TEST_F(RunOverlayTest, TheTopLabelClearsTheNoteLine) {
    curve.BeginRun(0.05, 1);
    FeedEpochs(curve, {78.0});  // TSS 6084: the axis's top is 1E4, labelled at the plot's top
    const int line = curve.fontMetrics().height();
    // A single run has no legend entries to push the plot down, so the room for the label has to
    // be there without them.
    EXPECT_GE(curve.PlotRect().top() - line / 2, PlotFrame::kPadding + 2 * line);
}

// Starts with one run to record the plain layout, then adds three whose rates, epoch counts and
// set names exercise the wording: an exponent for a tiny rate, "1 epoch" in the singular, and a
// set name that itself contains a comma.
TEST_F(RunOverlayTest, LegendNamesEachRunOnceThereIsMoreThanOne) {
    curve.BeginRun(0.05, 100);
    EXPECT_EQ(curve.LabelOf(0).setName, "built-in digits");
    FeedEpochs(curve, 2, 1.0);
    const QRect singlePlot = curve.PlotRect();
    EXPECT_TRUE(curve.LegendEntryRect(0).isEmpty()) << "a single run looks as it always did";

    const struct {
        double rate;
        std::int32_t epochs;
        const char* set;
        const char* text;
    } cases[] = {
        {0.25, 1000000, "two-lookalikes.txt", "rate 0.25, 1000000 epochs, two-lookalikes.txt"},
        {0.00001, 1, "my set, edited", "rate 1E-5, 1 epoch, my set, edited"},
        {1.5, 20, "built-in digits", "rate 1.5, 20 epochs, built-in digits"},
    };
    for (const auto& c : cases) {
        // The name is set before BeginRun so that the run starts under it.
        curve.SetTrainingSetName(QString::fromUtf8(c.set));
        curve.BeginRun(c.rate, c.epochs);
        FeedEpochs(curve, 1, 1.0);
        // The epochs in the text are those announced to BeginRun, not those fed: the first case
        // says 1000000 after a single epoch.
        EXPECT_EQ(curve.LegendText(curve.RunCount() - 1), QString::fromUtf8(c.text));
    }
    // Three later name changes must not reach back to a run that began under the default name.
    EXPECT_EQ(curve.LegendText(0), QStringLiteral("rate 0.05, 100 epochs, built-in digits"));

    const QRect plot = curve.PlotRect();
    EXPECT_GT(plot.top(), singlePlot.top());
    for (std::size_t i = 0; i < curve.RunCount(); ++i) {
        const QRect entry = curve.LegendEntryRect(i);
        EXPECT_FALSE(entry.isEmpty()) << i;
        EXPECT_LT(entry.bottom(), plot.top()) << i;
        EXPECT_TRUE(curve.rect().contains(entry)) << i;
    }
    // Four runs exist by now, so index 3 is the newest and its entry carries the current colour.
    EXPECT_TRUE(ShowsAny(curve, curve.LegendEntryRect(3), {LearningCurve::kCurveColour}));

    // A click on an entry hides its run, another shows it again.
    QTest::mouseClick(&curve, Qt::LeftButton, {}, curve.LegendEntryRect(0).center());
    EXPECT_FALSE(curve.IsRunShown(0));
    EXPECT_TRUE(curve.IsRunShown(1));
    QTest::mouseClick(&curve, Qt::LeftButton, {}, curve.LegendEntryRect(0).center());
    EXPECT_TRUE(curve.IsRunShown(0));
}

// Checks the menu with three runs and again after clearing, when just the newest is left. The
// clear action belongs to the curve and is merely added to each menu, so the same pointer is used
// before and after the first menu is gone.
TEST_F(RunOverlayTest, ContextMenuHidesRunsAndClearsTheEarlierOnes) {
    for (const double rate : {0.1, 0.2, 0.3}) {
        curve.BeginRun(rate, 4);
        FeedEpochs(curve, 4, 1.0);
    }
    QAction* clear = curve.ClearEarlierRunsAction();
    EXPECT_TRUE(clear->isEnabled());
    {
        QMenu menu;
        curve.FillContextMenu(menu);
        std::vector<QAction*> runs;
        for (QAction* action : menu.actions()) {
            // Run entries are the checkable ones; this leaves out the clear action and any
            // separator.
            if (action->isCheckable()) runs.push_back(action);
        }
        ASSERT_EQ(runs.size(), 3u);
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i]->text(), curve.LegendText(i)) << i;
            EXPECT_TRUE(runs[i]->isChecked()) << i;
        }
        EXPECT_EQ(menu.actions().back(), clear);
        // Triggering a checkable action flips its check mark, which here must hide run 1 and leave
        // run 0 alone.
        runs[1]->trigger();
        EXPECT_FALSE(curve.IsRunShown(1));
        EXPECT_TRUE(curve.IsRunShown(0));
    }

    clear->trigger();
    ASSERT_EQ(curve.RunCount(), 1u);
    // The newest run survives the clearing and moves to index 0, with its rate and its four epochs
    // intact.
    EXPECT_EQ(curve.LabelOf(0).rate, 0.3);
    EXPECT_EQ(curve.History().Count(), 4u);
    EXPECT_FALSE(clear->isEnabled());
    EXPECT_TRUE(curve.LegendEntryRect(0).isEmpty());
    QMenu single;
    curve.FillContextMenu(single);
    EXPECT_EQ(single.actions(), QList<QAction*>{clear});
}

// The menu runs its own event loop while open, so the key click does not return until it closes. A
// timer started beforehand reads the entries from inside that loop and closes the popup; without
// it the test would hang.
TEST_F(RunOverlayTest, ShiftF10OpensTheContextMenu) {
    curve.BeginRun(0.1, 1);
    FeedEpochs(curve, 1, 1.0);
    curve.BeginRun(0.2, 1);
    FeedEpochs(curve, 1, 1.0);
    QStringList texts;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            // Stopped before the texts are read, so that they are collected once.
            poll.stop();
            for (QAction* action : popup->actions()) texts << action->text();
            popup->close();
        }
    });
    poll.start(10);
    QTest::keyClick(&curve, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(texts, (QStringList{curve.LegendText(0), curve.LegendText(1), QString(),
                                  curve.ClearEarlierRunsAction()->text()}));
}

// Hovering picks an epoch by its x and lists each shown run there, oldest first. The runs differ
// in length to cover an epoch that only the longer one reached.
TEST_F(RunOverlayTest, HoverGivesTheExactTssOfEachRunShownAtTheEpoch) {
    curve.BeginRun(0.3, 4);
    FeedEpochs(curve, {2.0, 1.0, 0.5, 0.25});  // TSS 4, 1, 0.25, 0.0625
    curve.BeginRun(0.05, 2);
    FeedEpochs(curve, {3.0, 1.5});  // TSS 9, 2.25
    const QString earlier = QStringLiteral("rate 0.3, 4 epochs, built-in digits \u2014 ");
    const QString current = QStringLiteral("rate 0.05, 2 epochs, built-in digits \u2014 ");
    EXPECT_EQ(curve.HoverText(curve.PointOf(1, 1.0)),
              earlier + QStringLiteral("epoch 1: TSS 1\n") + current + QStringLiteral("epoch 1: TSS 2.25"));
    // Beyond its end a run gives its last epoch.
    EXPECT_EQ(curve.HoverText(curve.PointOf(3, 1.0)),
              earlier + QStringLiteral("epoch 3: TSS 0.0625\n") + current + QStringLiteral("epoch 1: TSS 2.25"));
    // A point in the widget's corner lies outside the plot and belongs to no epoch.
    EXPECT_TRUE(curve.HoverText(QPoint(1, 1)).isEmpty());
    // The tip shows the same.
    const QPoint point = curve.PointOf(3, 1.0);
    QHelpEvent help(QEvent::ToolTip, point, curve.mapToGlobal(point));
    // sendEvent delivers at once, so the tip's text can be read on the next line.
    QApplication::sendEvent(&curve, &help);
    EXPECT_EQ(QToolTip::text(), curve.HoverText(point));
    QToolTip::hideText();

    curve.SetRunShown(1, false);
    EXPECT_EQ(curve.HoverText(curve.PointOf(0, 1.0)), earlier + QStringLiteral("epoch 0: TSS 4"));
    // The hidden newest run moves to index 0 and stays hidden, so the hover text is empty until it
    // is shown again.
    curve.ClearEarlierRuns();
    EXPECT_EQ(curve.HoverText(curve.PointOf(0, 1.0)), QString()) << "the only run is hidden";
    curve.SetRunShown(0, true);
    // With one run left the label in front is dropped, and the value is the newer run's 3 squared.
    EXPECT_EQ(curve.HoverText(curve.PointOf(0, 1.0)), QStringLiteral("epoch 0: TSS 9"));
}

TEST_F(RunOverlayTest, DescriptionSaysHowManyRunsAreShown) {
    curve.BeginRun(0.1, 2);
    FeedEpochs(curve, 2, 1.0);
    // The description may be updated after the records arrive, so events are run until it changes
    // instead of reading it at once.
    ASSERT_TRUE(RunEventsUntil([&] { return curve.accessibleDescription().startsWith(QStringLiteral("2 epochs")); }));
    EXPECT_FALSE(curve.accessibleDescription().contains(QStringLiteral("runs shown")));
    for (const double rate : {0.2, 0.3}) {
        curve.BeginRun(rate, 1);
        FeedEpochs(curve, 1, 1.0);
    }
    // Hiding one of the three runs gives the "2 of 3"; with a single run the sentence is absent.
    curve.SetRunShown(0, false);
    EXPECT_TRUE(RunEventsUntil(
        [&] { return curve.accessibleDescription().endsWith(QStringLiteral(" 2 of 3 runs shown.")); }));
}

TEST(RunOverlayInWindowTest, EachRunOfTheWindowIsKeptWithItsRateAndEpochs) {
    TForm1 form;
    form.show();
    for (const auto& [epochs, rate] : {std::pair{"5", "0.05"}, std::pair{"7", "0.25"}}) {
        form.Edit1->setText(QString::fromUtf8(epochs));
        form.Edit2->setText(QString::fromUtf8(rate));
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        // Button2 becomes enabled when the run has ended. Waiting for it keeps the second run from
        // starting before the first is complete.
        ASSERT_TRUE(RunEventsUntil([&] { return form.Button2->isEnabled(); }));
    }
    const LearningCurve& curve = *form.LearningCurve1;
    ASSERT_EQ(curve.RunCount(), 2u);
    EXPECT_EQ(curve.LegendText(0), QStringLiteral("rate 0.05, 5 epochs, built-in digits"));
    EXPECT_EQ(curve.LegendText(1), QStringLiteral("rate 0.25, 7 epochs, built-in digits"));
    EXPECT_EQ(curve.HistoryOf(0).Count(), 5u);
    // History without an index is the newest run's, so it holds the 7 epochs of the second run
    // while run 0 keeps its 5.
    EXPECT_EQ(curve.History().Count(), 7u);
    form.close();
}

}  // namespace
