// Selecting a row of the trace: the weight map shows the weights after its step with the cells
// the step changed outlined, the learning curve marks its epoch, the unit panel draws the step, Page Up and Page Down move by
// epochs, and Escape, the Follow action or a new run return the views to the run.

#include <QAction>
#include <QDockWidget>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "core/patterns/pattern_set.h"
#include "core/record.h"
#include "core/trace/step_explanation.h"
#include "platform/qt/application.h"
#include "platform/qt/string_grid.h"
#include "support/main_window_fixture.h"
#include "support/reference_run.h"
#include "support/window_driver.h"
#include "ui/frame/main_window.h"
#include "ui/frame/tform1.h"
#include "ui/views/explain_step_view.h"
#include "ui/views/learning_curve.h"
#include "ui/views/neuron_view.h"
#include "ui/views/weight_map.h"

namespace {

using window_driver::RunEventsUntil;

std::uint64_t Bits(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

std::vector<double> Shown(const WeightMap& map) {
    return {map.ShownValues().begin(), map.ShownValues().end()};
}

// The map's description, which may wait for its next repaint, begins with the text.
bool DescribedAs(const WeightMap& map, const QString& start) {
    return RunEventsUntil([&] { return map.accessibleDescription().startsWith(start); }, std::chrono::seconds(3));
}

// ---- the map on its own, with steps made as the explanation makes them ----

class WeightMapStepTest : public testing::Test {
protected:
    // One pattern, pixels 0 and 6 lit, target 1, rate 0.5.
    WeightMapStepTest() {
        DoubleSeq pixels(25, 0.0);
        pixels[0] = 1.0;
        pixels[6] = 1.0;
        run.patterns = {pixels};
        run.targets = {1.0};
        run.rate = 0.5;
    }

    static StudyDataRecord Record(double epoch, double pattern, double output, double error, double w0, double w6,
                                  double others) {
        StudyDataRecord record{};
        record[record_field::kEpoch] = epoch;
        record[record_field::kPattern] = pattern;
        record[record_field::kOutput] = output;
        record[record_field::kError] = error;
        for (int k = 0; k < kPixelCount; ++k) record[record_field::kFirstWeight + k] = others;
        record[record_field::kFirstWeight + 0] = w0;
        record[record_field::kFirstWeight + 6] = w6;
        return record;
    }

    step_explanation::RunContext run;
    WeightMap map;
};

TEST_F(WeightMapStepTest, OutlinesTheCellsTheStepChanged) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    const double nan = std::nan("");
    std::vector<int> all(25);
    for (int k = 0; k < 25; ++k) all[static_cast<std::size_t>(k)] = k;
    const step_explanation::Weights zero{};
    step_explanation::Weights half{};
    half[0] = half[6] = 0.5;
    const struct {
        const char* what;
        StudyDataRecord record;
        step_explanation::Before source;
        step_explanation::Weights before;
        std::vector<int> outlined;
    } cases[] = {
        // e = 1 - 0, change (1 x 0.5) x 1 on the lit pixels only.
        {"first step", Record(0, 0, 0, 1, 0.5, 0.5, 0), step_explanation::Before::RunStart, zero, {0, 6}},
        // e = 0: the lit pixels change by 0 and stay as they were.
        {"no error", Record(1, 0, 1, 0, 0.5, 0.5, 0), step_explanation::Before::PreviousRow, half, {}},
        // e x rate is INF: lit weights change by INF, the others by INF x 0 = NAN.
        {"after divergence", Record(9, 0, -inf, inf, inf, inf, nan), step_explanation::Before::PreviousRow, half, all},
        // The earlier rows are missing: the change still follows from the row's own error.
        {"unknown before", Record(4, 0, 0.5, 0.5, 0.75, 0.75, 0), step_explanation::Before::Unknown, zero, {0, 6}},
        // A pattern the set does not have: nothing is known of its pixels.
        {"not in the set", Record(0, 3, 0, 1, 0.5, 0.5, 0), step_explanation::Before::RunStart, zero, {}},
    };
    int row = 1;
    for (const auto& c : cases) {
        const auto step = step_explanation::ExplainPattern(c.record, c.source, c.before, run);
        map.ShowStep(row, step);
        EXPECT_FALSE(map.FollowsRun()) << c.what;
        EXPECT_EQ(map.SelectedRow(), row) << c.what;
        EXPECT_EQ(map.OutlinedCells(), c.outlined) << c.what;
        const std::vector<double> shown = Shown(map);
        ASSERT_EQ(shown.size(), std::size_t{kPixelCount}) << c.what;
        for (int k = 0; k < kPixelCount; ++k) {
            EXPECT_EQ(Bits(shown[k]), Bits(c.record[record_field::kFirstWeight + k])) << c.what << " w" << k;
        }
        ++row;
    }
}

TEST_F(WeightMapStepTest, KeepsTheSelectedStepWhileTheRunGoesOnAndFollowsItWhenTold) {
    map.Clear();
    map.ShowRecord(Record(0, 0, 0, 1, 0.5, 0.5, 0));
    map.ShowContributions(DoubleSeq(25, 1.0), DoubleSeq(25, 2.0));
    map.SetMode(WeightMap::Mode::Contributions);

    const StudyDataRecord selected = Record(3, 0, 0.25, 0.75, 0.875, 0.875, 0);
    step_explanation::Weights before{};
    before[0] = before[6] = 0.5;
    map.ShowStep(40, step_explanation::ExplainPattern(selected, step_explanation::Before::PreviousRow, before, run));
    EXPECT_EQ(map.ShownMode(), WeightMap::Mode::Weights) << "a selected row shows its weights";
    EXPECT_TRUE(map.WeightsButton()->isChecked());
    EXPECT_TRUE(DescribedAs(map, "Row 40: epoch 3, pattern 0")) << map.accessibleDescription().toStdString();
    EXPECT_TRUE(map.accessibleDescription().contains("pixels 0, 6")) << map.accessibleDescription().toStdString();

    // The run's newer rows and its end do not replace the selected step.
    map.ShowRecord(Record(5, 0, 0, 1, 7, 8, 0));
    map.ShowTrainedWeights(DoubleSeq(25, 9.0));
    EXPECT_EQ(Shown(map)[0], 0.875);
    // Other views hide the outlines; back in the weights they show again.
    map.SetMode(WeightMap::Mode::Contributions);
    EXPECT_TRUE(map.OutlinedCells().empty());
    map.SetMode(WeightMap::Mode::Weights);
    EXPECT_EQ(map.OutlinedCells(), std::vector<int>({0, 6}));

    map.ShowEpochEnd(44, 3, DoubleSeq(25, 1.5));
    EXPECT_EQ(map.SelectedRow(), 44);
    EXPECT_EQ(Shown(map), DoubleSeq(25, 1.5));
    EXPECT_TRUE(map.OutlinedCells().empty());
    EXPECT_TRUE(DescribedAs(map, "Row 44: end of epoch 3")) << map.accessibleDescription().toStdString();

    map.FollowRun();
    EXPECT_TRUE(map.FollowsRun());
    EXPECT_EQ(Shown(map), DoubleSeq(25, 9.0)) << "the run's newest weights";
    EXPECT_TRUE(map.OutlinedCells().empty());

    map.ShowStep(40, step_explanation::ExplainPattern(selected, step_explanation::Before::PreviousRow, before, run));
    map.Clear();
    EXPECT_TRUE(map.FollowsRun()) << "a new run";
    EXPECT_EQ(Shown(map), DoubleSeq(25, 0.0));
}

// ---- the window: rows selected in the grid of a real run ----

class StepSelectionTest : public MainWindowFixture {
protected:
    platform::StringGrid& Grid() const { return *Form().RunGrid; }
    WeightMap& Map() const { return *Form().WeightMap1; }
    LearningCurve& Curve() const { return *Form().LearningCurve1; }

    void RunToEnd(const char* epochs, const char* rate) {
        StartRun(epochs, rate);
        ASSERT_TRUE(RunEventsUntil([&] { return Form().Button2->isEnabled(); }));
    }
    void ShowExplanation(bool shown = true) {
        window->ExplainDock()->setVisible(shown);
        ASSERT_TRUE(RunEventsUntil([&] { return window->ExplainDock()->isVisible() == shown; }));
    }
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&Grid(), static_cast<Qt::Key>(key), modifiers);
    }
    // The weights a grid row holds, exactly.
    std::vector<double> GridWeights(int row) const {
        std::vector<double> weights;
        for (int k = 0; k < kPixelCount; ++k) {
            weights.push_back(Grid().Model()->Cells().Number(record_field::kFirstWeight + k, row).value_or(-1.0));
        }
        return weights;
    }
    void ExpectFollowingTheRun(const char* how) const {
        EXPECT_TRUE(Map().FollowsRun()) << how;
        EXPECT_EQ(Shown(Map()), Form().TrainedWeights) << how;
        EXPECT_TRUE(Map().OutlinedCells().empty()) << how;
        EXPECT_EQ(Curve().MarkedEpoch(), std::nullopt) << how;
        EXPECT_FALSE(window->FollowRunAction()->isEnabled()) << how;
    }
};

TEST_F(StepSelectionTest, ASelectedRowShowsItsWeightsItsChangedCellsAndItsEpoch) {
    RunToEnd("30", "0.05");
    ShowExplanation();

    // By keyboard and by mouse first, as the user selects.
    Grid().setFocus();
    Key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(Map().SelectedRow(), 1);
    const QPoint secondRow(platform::StringGrid::kColWidth / 2,
                           2 * (platform::StringGrid::kRowHeight + platform::StringGrid::kGridLineWidth) +
                               platform::StringGrid::kRowHeight / 2);
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, Qt::NoModifier, secondRow);
    EXPECT_EQ(Map().SelectedRow(), 2);

    // Twelve rows per epoch: pattern p of epoch e is row 1 + 12e + p.
    // The first step changes nothing: pattern 0 has target 0 and the output of zero weights is 0.
    const struct {
        const char* what;
        int epoch;
        int pattern;
        bool changes;
    } cases[] = {
        {"first row", 0, 0, false},
        {"a middle row", 5, 4, true},
        {"last pattern row of an epoch", 7, 10, true},
        {"last pattern row of the run", 29, 10, true},
    };
    for (const auto& c : cases) {
        const int row = 1 + 12 * c.epoch + c.pattern;
        Grid().SetCurrentCell(3, row);
        reference_run::Trace trace(0.05, 30);
        ASSERT_TRUE(trace.AdvanceTo(row));
        const auto& expected = trace.Find(row)->values;

        EXPECT_EQ(Map().SelectedRow(), row) << c.what;
        const std::vector<double> shown = Shown(Map());
        const std::vector<double> inGrid = GridWeights(row);
        ASSERT_EQ(shown.size(), std::size_t{kPixelCount}) << c.what;
        for (int k = 0; k < kPixelCount; ++k) {
            EXPECT_EQ(Bits(shown[k]), Bits(inGrid[k])) << c.what << " w" << k;
            EXPECT_EQ(shown[k], expected[record_field::kFirstWeight + k]) << c.what << " w" << k;
        }
        const auto& lit = reference_run::LitPixels()[static_cast<std::size_t>(c.pattern)];
        EXPECT_EQ(Map().OutlinedCells(), c.changes ? lit : std::vector<int>{}) << c.what;
        EXPECT_EQ(Curve().MarkedEpoch(), static_cast<std::uint64_t>(c.epoch)) << c.what;
        const QString caption = QStringLiteral("Row %1: epoch %2, pattern %3").arg(row).arg(c.epoch).arg(c.pattern);
        EXPECT_TRUE(DescribedAs(Map(), caption)) << c.what << ": " << Map().accessibleDescription().toStdString();
        EXPECT_TRUE(window->FollowRunAction()->isEnabled()) << c.what;
    }

    // A TSS row: the weights at the end of its epoch, nothing changed by the row itself.
    Grid().SetCurrentCell(1, 36);
    EXPECT_EQ(Map().SelectedRow(), 36);
    EXPECT_EQ(Shown(Map()), GridWeights(35));
    EXPECT_TRUE(Map().OutlinedCells().empty());
    EXPECT_EQ(Curve().MarkedEpoch(), 2u);
    EXPECT_TRUE(DescribedAs(Map(), "Row 36: end of epoch 2")) << Map().accessibleDescription().toStdString();
}

TEST_F(StepSelectionTest, EscapeTheFollowActionAndItsButtonReturnTheViewsToTheRun) {
    RunToEnd("30", "0.05");
    ShowExplanation();
    auto* button = window->ExplainDock()->findChild<QToolButton*>(QStringLiteral("FollowRunButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->accessibleName(), "Follow the run");
    ExpectFollowingTheRun("before any row is selected");

    const struct {
        const char* how;
        std::function<void()> follow;
    } ways[] = {
        {"Escape in the grid", [&] { Key(Qt::Key_Escape); }},
        {"its key", [&] { QTest::keyClick(window.get(), Qt::Key_R, Qt::ControlModifier); }},
        {"the panel's button", [&] { QTest::mouseClick(button, Qt::LeftButton); }},
    };
    for (const auto& way : ways) {
        Grid().setFocus();
        Grid().SetCurrentCell(0, 40);
        ASSERT_EQ(Map().SelectedRow(), 40) << way.how;
        ASSERT_EQ(Curve().MarkedEpoch(), 3u) << way.how;
        way.follow();
        ExpectFollowingTheRun(way.how);
        EXPECT_EQ(window->Explanation().ShownRow(), 360) << way.how << ": the explanation shows the newest row";
        EXPECT_EQ(Grid().Row(), 40) << way.how << ": the grid keeps its current cell";
    }
    // With the views following the run already, Escape changes nothing.
    Key(Qt::Key_Escape);
    ExpectFollowingTheRun("Escape again");
}

TEST_F(StepSelectionTest, HidingTheExplanationReturnsTheViewsAndShowingItSelectsTheRowAgain) {
    RunToEnd("30", "0.05");
    ShowExplanation();
    Grid().SetCurrentCell(0, 50);
    ASSERT_EQ(Map().SelectedRow(), 50);

    ShowExplanation(false);
    ExpectFollowingTheRun("panel hidden");
    Grid().SetCurrentCell(0, 51);
    ExpectFollowingTheRun("a row selected while the panel is hidden");

    ShowExplanation();
    EXPECT_EQ(Map().SelectedRow(), 51);
    EXPECT_EQ(Curve().MarkedEpoch(), 4u);
}

TEST_F(StepSelectionTest, ANewRunReturnsTheViewsToTheRun) {
    RunToEnd("30", "0.05");
    ShowExplanation();
    Grid().SetCurrentCell(0, 100);
    ASSERT_FALSE(Map().FollowsRun());

    window->PauseAction()->trigger();
    StartRun("30", "0.05");
    EXPECT_TRUE(Map().FollowsRun());
    EXPECT_EQ(Shown(Map()), DoubleSeq(25, 0.0)) << "a run starts from zero weights";
    EXPECT_EQ(Curve().MarkedEpoch(), std::nullopt);
    EXPECT_FALSE(window->FollowRunAction()->isEnabled());

    window->StepAction()->trigger();
    ASSERT_TRUE(RunEventsUntil([&] { return Form().GridRow > 1; }));
    EXPECT_EQ(Shown(Map()), GridWeights(1)) << "the map follows the new run's rows";
}

TEST_F(StepSelectionTest, PageKeysMoveByAnEpochOfTheRunsSetWhileAStepIsExplained) {
    RunToEnd("30", "0.05");
    ShowExplanation();
    Grid().setFocus();
    Grid().SetCurrentCell(2, 3);
    const struct {
        int key;
        int row;
    } keys[] = {
        {Qt::Key_PageDown, 15}, {Qt::Key_PageDown, 27}, {Qt::Key_PageUp, 15}, {Qt::Key_PageUp, 3},
        {Qt::Key_PageUp, 1},  // clamped at the first row
    };
    for (const auto& k : keys) {
        Key(k.key);
        EXPECT_EQ(Grid().Row(), k.row);
        EXPECT_EQ(Grid().Col(), 2);
        EXPECT_EQ(Map().SelectedRow(), k.row);
    }
    Grid().SetCurrentCell(2, 355);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(Grid().Row(), 360) << "clamped at the last row";
    Key(Qt::Key_PageUp, Qt::ShiftModifier);
    EXPECT_EQ(Grid().Row(), 348);
    EXPECT_EQ(Grid().Selection(), (platform::CellRange{2, 348, 2, 360})) << "Shift extends the selection";

    // A set of three patterns: four rows per epoch, clamped at the rows the run wrote.
    patterns::Pattern a{};
    a.pixels[0] = 1.0;
    a.target = 1.0;
    patterns::Pattern b{};
    b.pixels[12] = 1.0;
    b.target = 2.0;
    patterns::Pattern c{};
    c.pixels[24] = 1.0;
    c.target = 3.0;
    Form().TrainingSet = *patterns::PatternSet::FromPatterns({a, b, c});
    RunToEnd("10", "0.05");
    ASSERT_EQ(Form().GridRow, 41);
    Grid().SetCurrentCell(0, 2);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(Grid().Row(), 6);
    EXPECT_EQ(Map().SelectedRow(), 6);
    EXPECT_EQ(Map().OutlinedCells(), std::vector<int>({12}));
    Grid().SetCurrentCell(0, 39);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(Grid().Row(), 40);
}

TEST_F(StepSelectionTest, WithTheExplanationHiddenTheGridPagesAndTheMapFollowsAsBefore) {
    RunToEnd("30", "0.05");
    ASSERT_FALSE(window->ExplainDock()->isVisible());
    Grid().setFocus();
    Grid().SetCurrentCell(0, 3);
    const int page = Grid().VisibleRowCount();
    ASSERT_NE(page, 12);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(Grid().Row(), 3 + page);
    Key(Qt::Key_PageUp);
    EXPECT_EQ(Grid().Row(), 3);
    Key(Qt::Key_Escape);
    EXPECT_EQ(Grid().Row(), 3);
    ExpectFollowingTheRun("explanation hidden");
}

}  // namespace

// The lesson's first steps: on a paused run at 0.25 each F10 outlines the cells its step changed
// while no row is selected, with the Explain step panel open or closed.
TEST_F(StepSelectionTest, EachStepOfAPausedRunOutlinesTheCellsItChanged) {
    const auto press = [this](Qt::Key key) { QTest::keyClick(window.get(), key); };
    press(Qt::Key_F5);
    StartRun("100", "0.25");
    const auto& lit = reference_run::LitPixels();
    const struct {
        bool explained;
        int row;
        std::vector<int> outlined;
    } steps[] = {
        {true, 1, {}},  // pattern 0: output 0 for target 0, nothing changes
        {true, 2, lit[1]},
        {false, 3, lit[2]},
        {true, 4, lit[3]},
    };
    for (const auto& step : steps) {
        ShowExplanation(step.explained);
        press(Qt::Key_F10);
        ASSERT_TRUE(RunEventsUntil([&] { return Form().GridRow > step.row; }));
        EXPECT_TRUE(Map().FollowsRun()) << "row " << step.row;
        EXPECT_EQ(Shown(Map()), GridWeights(step.row)) << "row " << step.row;
        EXPECT_EQ(Map().OutlinedCells(), step.outlined) << "row " << step.row;
    }
    press(Qt::Key_F6);
    ASSERT_TRUE(RunEventsUntil([&] { return Form().Button2->isEnabled(); }));
    EXPECT_TRUE(Map().OutlinedCells().empty()) << "a stopped run's weights are no step";
}

// The unit panel, open on its own, draws the row the explanation would show: the run's newest
// step, a selected pattern row's step, for a "TSS Value" row its epoch's last step; and reads
// the step's explanation to a screen reader.
TEST_F(StepSelectionTest, TheUnitPanelDrawsTheStepOfTheRowShown) {
    RunToEnd("30", "0.05");
    auto* dock = window->findChild<QDockWidget*>(QStringLiteral("NeuronDock"));
    auto* unit = window->findChild<NeuronView*>();
    ASSERT_TRUE(dock != nullptr && unit != nullptr);
    EXPECT_FALSE(unit->ShowsStep()) << "nothing drawn while the panel is closed";
    dock->setVisible(true);
    ASSERT_TRUE(RunEventsUntil([&] { return dock->isVisible(); }));
    EXPECT_EQ(unit->Lines().front(), QStringLiteral("Epoch 29, pattern 10")) << "the newest row is a TSS row";

    const struct {
        const char* what;
        int row;
        QString heading;
        int drawnRow;
    } cases[] = {
        {"a pattern row", 1 + 12 * 5 + 4, QStringLiteral("Epoch 5, pattern 4"), 1 + 12 * 5 + 4},
        {"the run's first row", 1, QStringLiteral("Epoch 0, pattern 0"), 1},
        {"a TSS row", 36, QStringLiteral("Epoch 2, pattern 10"), 35},
    };
    for (const auto& c : cases) {
        Grid().SetCurrentCell(3, c.row);
        ASSERT_TRUE(unit->ShowsStep()) << c.what;
        const QStringList lines = unit->Lines();
        EXPECT_EQ(lines[0], c.heading) << c.what;
        EXPECT_EQ(lines[1], QStringLiteral("y = ") + Grid().Cell(record_field::kOutput, c.drawnRow)) << c.what;
        EXPECT_EQ(lines[3], QStringLiteral("error e = t \u2212 y = ") + Grid().Cell(record_field::kError, c.drawnRow))
            << c.what;
        EXPECT_TRUE(unit->accessibleDescription().contains(c.heading + QStringLiteral(", target ")))
            << c.what << ": " << unit->accessibleDescription().toStdString();
        EXPECT_TRUE(window->FollowRunAction()->isEnabled()) << c.what;
    }

    Grid().setFocus();
    Key(Qt::Key_Escape);
    EXPECT_EQ(unit->Lines().front(), QStringLiteral("Epoch 29, pattern 10")) << "back to the run";
    StartRun("30", "x");
    EXPECT_FALSE(unit->ShowsStep()) << "a rate that is no number clears the trace";
    ASSERT_EQ(shownErrors.size(), 1u);
    shownErrors.clear();
}
