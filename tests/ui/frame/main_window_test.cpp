#include "ui/frame/main_window.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QMenuBar>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/analysis/rate_analysis.h"
#include "core/text/number_text.h"
#include "platform/memory_budget.h"
#include "platform/qt/application.h"
#include "support/main_window_fixture.h"
#include "support/pattern_sets.h"
#include "support/reference_run.h"
#include "support/window_driver.h"
#include "ui/exports/run_summary.h"
#include "ui/frame/pattern_set_actions.h"
#include "ui/frame/run_pace.h"
#include "ui/frame/tform1.h"
#include "ui/views/explain_step_view.h"
#include "ui/views/learning_curve.h"
#include "ui/views/rate_view.h"
#include "ui/views/weight_map.h"

namespace {

using numbers::FormatNumber;
using window_driver::RunEventsUntil;

// The first rows a run should show, row 1 first, from the tests' own delta rule.
std::vector<reference_run::Row> ReferenceRows(double rate, int epochs, int rows) {
    reference_run::Trace trace(rate, epochs);
    std::vector<reference_run::Row> result;
    while (static_cast<int>(result.size()) < rows && trace.AdvanceTo(trace.Rows() + 1)) {
        result.push_back(*trace.Find(trace.Rows()));
    }
    return result;
}

class MainWindowTest : public MainWindowFixture {
protected:
    RunPace& Pace() const { return window->Pace(); }

    void Press(Qt::Key key) { QTest::keyClick(window.get(), key); }

    // Runs the event loop for a while; a paused run must not show a row meanwhile.
    void Settle(int ms = 60) {
        QElapsedTimer clock;
        clock.start();
        RunEventsUntil([&] { return clock.elapsed() >= ms; });
    }
    bool WaitForRow(int row) {
        return RunEventsUntil([&] { return Form().GridRow > row; });
    }
    bool WaitForEnd() {
        return RunEventsUntil([&] { return Form().Button2->isEnabled(); });
    }

    // Rows 1 to lastRow as the reference has them; with nothingAfter, no row below them.
    void ExpectRowsAsReference(double rate, int epochs, int lastRow, bool nothingAfter = true) {
        const auto reference = ReferenceRows(rate, epochs, lastRow);
        ASSERT_EQ(static_cast<int>(reference.size()), lastRow);
        for (int row = 1; row <= lastRow; ++row) {
            const auto& expected = reference[static_cast<std::size_t>(row - 1)];
            if (expected.tss) {
                EXPECT_EQ(Form().RunGrid->Cell(0, row), "TSS Value") << "row " << row;
                EXPECT_EQ(Form().RunGrid->Cell(1, row).toStdString(), FormatNumber(expected.values[1]));
                continue;
            }
            for (int c = 0; c < 29; ++c) {
                EXPECT_EQ(Form().RunGrid->Cell(c, row).toStdString(), FormatNumber(expected.values[c]))
                    << "row " << row << " column " << c;
            }
        }
        if (nothingAfter) {
            EXPECT_EQ(Form().RunGrid->Cell(0, lastRow + 1), "") << "a row past " << lastRow;
        }
    }

    // The trained weights are those the last pattern row of the grid shows.
    void ExpectTrainedWeightsOfTheLastPatternRow() const {
        int row = Form().GridRow - 1;
        while (row > 0 && Form().RunGrid->Cell(0, row) == "TSS Value") --row;
        ASSERT_EQ(Form().TrainedWeights.size(), 25u);
        for (int k = 0; k < 25; ++k) {
            EXPECT_EQ(FormatNumber(Form().TrainedWeights[static_cast<std::size_t>(k)]),
                      Form().RunGrid->Cell(4 + k, row).toStdString())
                << "weight " << k << " against row " << row;
        }
    }

};

TEST_F(MainWindowTest, FrameKeepsTheWindowsOwnAreaAndAddsItsBars) {
    EXPECT_EQ(window->windowTitle(), "Form1");
    EXPECT_EQ(Form().size(), QSize(796, 532));
    EXPECT_EQ(window->width(), 796);
    EXPECT_EQ(window->height(), 532 + Form().y() + window->statusBar()->height());
    // The window's own controls keep their places inside it.
    EXPECT_EQ(Form().Button1->geometry(), QRect(8, 8, 81, 25));
    EXPECT_EQ(Form().RunGrid->geometry(), QRect(1, 1, 794, 219));
    EXPECT_TRUE(Form().Button1->hasFocus());

    // Every run control is in the menu bar and the tool bar, with its key and a name.
    const struct {
        QAction* action;
        QKeySequence key;
    } controls[] = {
        {window->PauseAction(), Qt::Key_F5},  {window->StopAction(), Qt::Key_F6},
        {window->SlowerAction(), Qt::Key_F7}, {window->FasterAction(), Qt::Key_F8},
        {window->StepAction(), Qt::Key_F10},  {window->StepEpochAction(), Qt::Key_F11},
    };
    auto* toolBar = window->findChild<QToolBar*>();
    ASSERT_NE(toolBar, nullptr);
    for (const auto& control : controls) {
        EXPECT_EQ(control.action->shortcut(), control.key) << control.action->text().toStdString();
        EXPECT_FALSE(control.action->toolTip().isEmpty());
        EXPECT_TRUE(toolBar->actions().contains(control.action)) << control.action->text().toStdString();
    }
    EXPECT_EQ(window->SpeedBox()->accessibleName(), "Speed");
    EXPECT_EQ(window->SpeedBox()->count(), 13);
    EXPECT_EQ(window->SpeedBox()->currentText(), "Full speed");
    QStringList menus;
    for (QAction* menu : window->menuBar()->actions()) menus << menu->text();
    EXPECT_EQ(menus, QStringList({"&File", "&Run", "&View", "&Help"}));
    EXPECT_EQ(window->StateText(), "no run");
}

TEST_F(MainWindowTest, StepsFromAPausedStartThenStopsWithTheLastRowsWeights) {
    Press(Qt::Key_F5);
    ASSERT_TRUE(Pace().Paused());
    StartRun("100", "0.25");
    Settle();
    EXPECT_EQ(Form().GridRow, 1) << "a run started paused shows no row";
    EXPECT_EQ(window->StateText(), "paused");

    for (int step = 1; step <= 5; ++step) {
        Press(Qt::Key_F10);
        ASSERT_TRUE(WaitForRow(step));
    }
    Settle();
    EXPECT_EQ(Form().GridRow, 6);
    ExpectRowsAsReference(0.25, 100, 5);
    EXPECT_EQ(window->RowText(), "row 5");
    EXPECT_EQ(window->EpochText(), "epoch 1 of 100");

    Press(Qt::Key_F11);
    ASSERT_TRUE(WaitForRow(12));
    Settle();
    EXPECT_EQ(Form().GridRow, 13) << "step epoch ends with the TSS row";
    ExpectRowsAsReference(0.25, 100, 12);
    EXPECT_FALSE(Form().Button2->isEnabled());

    Press(Qt::Key_F6);
    ASSERT_TRUE(WaitForEnd());
    Settle();
    // The row the engine was sending when stopped is its last.
    EXPECT_EQ(Form().GridRow, 14);
    ExpectRowsAsReference(0.25, 100, 13);
    const auto row13 = ReferenceRows(0.25, 100, 13).back().values;
    EXPECT_EQ(Form().TrainedWeights, DoubleSeq(row13.begin() + 4, row13.end()));
    EXPECT_EQ(window->StateText(), "stopped after row 13; the step in progress was completed");
    EXPECT_FALSE(window->StopAction()->isEnabled());
}

TEST_F(MainWindowTest, StopEndsARunWithANegativeEpochCount) {
    StartRun("-1", "0.05");
    ASSERT_TRUE(WaitForRow(500));
    EXPECT_EQ(window->EpochText().left(6), "epoch ");
    EXPECT_TRUE(window->EpochText().contains("of 4294967295 (the negative count -1"))
        << window->EpochText().toStdString();
    window->StopAction()->trigger();
    ASSERT_TRUE(WaitForEnd());
    EXPECT_FALSE(Form().RunInProgress());
    // The grid keeps no rows here (its row count wrapped), so the weights after the rows shown
    // come from the reference.
    reference_run::Trace trace(0.05, -1);
    ASSERT_TRUE(trace.AdvanceTo(static_cast<std::int64_t>(Form().RowsShown())));
    const auto& weights = trace.CurrentWeights();
    EXPECT_EQ(Form().TrainedWeights, DoubleSeq(weights.begin(), weights.end()));
}

TEST_F(MainWindowTest, TrainButtonAndClosingActAtOnceOnAPausedRun) {
    StartRun("1000000", "0.05");
    ASSERT_TRUE(WaitForRow(100));
    window->PauseAction()->trigger();
    Settle();
    const int shown = Form().GridRow;
    Settle();
    EXPECT_EQ(Form().GridRow, shown) << "paused";

    // A new run interrupts the paused one and, Pause being on, starts paused itself.
    QTest::mouseClick(Form().Button1, Qt::LeftButton);
    Settle();
    EXPECT_EQ(Form().GridRow, 1);
    EXPECT_EQ(Form().RunGrid->Cell(0, 1), "");
    EXPECT_TRUE(Form().RunInProgress());
    window->StepAction()->trigger();
    ASSERT_TRUE(WaitForRow(1));
    ExpectRowsAsReference(0.05, 1000000, 1);

    QElapsedTimer clock;
    clock.start();
    window->close();
    EXPECT_EQ(Form().Mlp, nullptr);
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_TRUE(window_driver::Eventually([] { return window_driver::ThreadsNamed("MLP") == 0; }));
}

TEST_F(MainWindowTest, SpeedStepsThroughTheListAndStopsAtBothEnds) {
    struct Case {
        Qt::Key key;
        int presses;
        int speed;
        const char* shown;
    };
    const Case cases[] = {
        {Qt::Key_F8, 1, RunPace::kFullSpeed, "Full speed"},  // already the fastest
        {Qt::Key_F7, 1, 1, "5000 rows/s"},
        {Qt::Key_F7, 7, 8, "20 rows/s"},
        {Qt::Key_F7, 4, 12, "1 row/s"},
        {Qt::Key_F7, 1, 12, "1 row/s"},  // already the slowest
        {Qt::Key_F8, 11, 1, "5000 rows/s"},
        {Qt::Key_F8, 1, RunPace::kFullSpeed, "Full speed"},
    };
    for (const auto& c : cases) {
        for (int i = 0; i < c.presses; ++i) Press(c.key);
        EXPECT_EQ(Pace().Speed(), c.speed) << c.shown;
        EXPECT_EQ(window->SpeedBox()->currentText(), c.shown);
        EXPECT_EQ(window->SlowerAction()->isEnabled(), c.speed != RunPace::kSlowestSpeed) << c.shown;
        EXPECT_EQ(window->FasterAction()->isEnabled(), c.speed != RunPace::kFullSpeed) << c.shown;
    }
    window->SpeedBox()->setCurrentIndex(9);
    EXPECT_EQ(RunPace::RowsPerSecond(Pace().Speed()), 10);
}

TEST_F(MainWindowTest, APacedRunShowsRowsInOrderAndTheGridFollowsUntilScrolledByHand) {
    window->SpeedBox()->setCurrentIndex(4);  // 500 rows/s
    StartRun("100", "0.05");
    ASSERT_TRUE(WaitForRow(60));
    ExpectRowsAsReference(0.05, 100, 60, false);
    auto& grid = *Form().RunGrid;
    const int newest = Form().GridRow - 1;
    EXPECT_GE(newest, grid.TopRow());
    EXPECT_LT(newest, grid.TopRow() + grid.VisibleRowCount());
    EXPECT_EQ(window->StateText(), "running");

    grid.SetTopRow(1);  // as the scroll bar does under the mouse
    ASSERT_TRUE(WaitForRow(Form().GridRow + 30));
    EXPECT_EQ(grid.TopRow(), 1) << "scrolling by hand stops the following";

    window->SpeedBox()->setCurrentIndex(RunPace::kFullSpeed);
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(Form().GridRow, 1201);
    EXPECT_EQ(window->StateText(), "ended");
    ExpectTrainedWeightsOfTheLastPatternRow();
}

TEST_F(MainWindowTest, ExportsWaitForTheRunAndTheSummaryTellsHowItEnded) {
    EXPECT_TRUE(window->SaveCsvAction()->isEnabled());
    EXPECT_FALSE(window->SaveSummaryAction()->isEnabled()) << "no run to summarise yet";
    Press(Qt::Key_F5);
    StartRun("30", "0.05");
    EXPECT_FALSE(window->SaveCsvAction()->isEnabled());
    EXPECT_FALSE(window->SaveSummaryAction()->isEnabled());
    Press(Qt::Key_F5);
    ASSERT_TRUE(WaitForEnd());
    EXPECT_TRUE(window->SaveCsvAction()->isEnabled());
    EXPECT_TRUE(window->SaveSummaryAction()->isEnabled());

    RunSummary summary = window->LastRunSummary();
    EXPECT_EQ(summary.end, RunEnd::Limit);
    EXPECT_EQ(summary.epochCount, 30u);
    EXPECT_EQ(summary.epochsRun, 30u);
    EXPECT_EQ(summary.rate, 0.05);
    EXPECT_EQ(summary.patterns, patterns::BuiltInDigits());
    EXPECT_EQ(summary.weights, Form().TrainedWeights);
    ASSERT_TRUE(summary.finalTss.has_value());
    EXPECT_EQ(std::trunc(*summary.finalTss), ReferenceRows(0.05, 30, 360).back().values[1]);
    ASSERT_TRUE(summary.analysis.has_value());
    EXPECT_EQ(summary.analysis->rank, 11u);

    StartRun("1000000", "0.05");
    ASSERT_TRUE(WaitForRow(100));
    window->StopAction()->trigger();
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(window->LastRunSummary().end, RunEnd::Stopped);
    StartRun("1000", "0.25");
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(window->LastRunSummary().end, RunEnd::Diverged);
}

TEST_F(MainWindowTest, ATraceAtItsMemoryLimitEndsTheRunAsStopDoesAndSaysWhy) {
    qputenv(platform::MemoryBudget::kLimitVariable, "300000");
    QString message;
    window_driver::WithNextDialog(
        [&](QWidget* dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(dialog)) message = box->text();
            dialog->close();
        },
        [&] {
            StartRun("1000000", "0.05");
            ASSERT_TRUE(WaitForEnd());
            ASSERT_TRUE(RunEventsUntil([&] { return !message.isEmpty(); }));
        });
    qunsetenv(platform::MemoryBudget::kLimitVariable);

    EXPECT_TRUE(message.contains("memory")) << message.toStdString();
    EXPECT_EQ(window->StateText(), "stopped: the trace reached its memory limit");
    const auto kept = Form().RunGrid->Model()->Cells().AllocatedBytes();
    EXPECT_GT(kept, 300000u);
    EXPECT_LT(kept, 400000u);
    EXPECT_GT(Form().GridRow, 1000) << "every row so far is kept";
    ExpectRowsAsReference(0.05, 1000000, Form().GridRow - 1);
    ExpectTrainedWeightsOfTheLastPatternRow();
}

// A copy larger than the window's limit is pointed to the CSV save and leaves the clipboard
// alone; the default run's trace is far below the limit and copies as it always has.
TEST_F(MainWindowTest, CopyOfAHugeSelectionPointsToTheCsvSave) {
    const auto copyAll = [&] {
        Form().RunGrid->setFocus();
        QTest::keyClick(Form().RunGrid, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(Form().RunGrid, Qt::Key_C, Qt::ControlModifier);
        QCoreApplication::processEvents();
    };
    StartRun("2000", "0.05");  // 24000 rows of 29 cells
    ASSERT_TRUE(WaitForEnd());
    QGuiApplication::clipboard()->setText(QStringLiteral("stale"));
    const QString message = window_driver::MessageOf(copyAll);
    EXPECT_TRUE(message.contains("Save trace as CSV")) << message.toStdString();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("stale"));

    StartRun("100", "0.25");
    ASSERT_TRUE(WaitForEnd());
    copyAll();
    EXPECT_EQ(QGuiApplication::clipboard()->text().count(QLatin1Char('\n')), 1201);
}

// The curve's dashed line falls as the analysis of the run's own set and rate predicts, computed
// off the window's thread whether the Learning rate panel is open or not.
TEST_F(MainWindowTest, TheCurvePredictsTheFallOfEachRunsOwnSetAndRate) {
    const LearningCurve& curve = *Form().LearningCurve1;
    const auto runSlope = [&] {
        const auto& run = Form().RunContext();
        return 2.0 * std::log10(analysis::AnalyseRate(run.patterns, run.targets, run.rate).contraction);
    };
    const auto settle = [&] { return RunEventsUntil([&] { return !window->Computing(); }); };

    StartRun("30", "0.05");
    ASSERT_TRUE(settle());
    ASSERT_TRUE(curve.PredictedSlope().has_value());
    EXPECT_EQ(*curve.PredictedSlope(), runSlope());
    ASSERT_TRUE(WaitForEnd());

    StartRun("30", "0.25");
    EXPECT_FALSE(curve.PredictedSlope().has_value()) << "the previous run's line goes at once";
    ASSERT_TRUE(settle());
    EXPECT_FALSE(curve.PredictedSlope().has_value()) << "a diverging rate";
    ASSERT_TRUE(WaitForEnd());

    window->RateDock()->show();
    Form().Edit2->setText(QStringLiteral("0.05"));
    ASSERT_TRUE(settle());
    const auto set = patterns::PatternSet::FromPatterns(
        {support::Lit({0}, 1.0), support::Lit({12}, 2.0), support::Lit({24}, 3.0)});
    ASSERT_TRUE(set.has_value());
    Form().TrainingSet = *set;
    QTest::mouseClick(Form().Button1, Qt::LeftButton);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(curve.PredictedSlope().has_value());
    EXPECT_EQ(*curve.PredictedSlope(), runSlope()) << "not the panel's figures of the built-in set";
    ASSERT_TRUE(WaitForEnd());
}

// Typing in the boxes with the Learning rate panel hidden computes nothing: the set's figures are
// kept, and the panel catches up with the boxes once opened.
TEST_F(MainWindowTest, TheHiddenRatePanelComputesNothingAsTheBoxesChange) {
    ASSERT_TRUE(RunEventsUntil([&] { return !window->Computing(); }));
    for (const char* text : {"1", "10", "100", "1000"}) {
        Form().Edit1->setText(QString::fromLatin1(text));
        Form().Edit2->setText(QStringLiteral("0.0") + QString::fromLatin1(text));
        EXPECT_FALSE(window->Computing()) << text;
    }
    EXPECT_FALSE(window->Rates().Figures());

    window->RateDock()->show();
    EXPECT_TRUE(window->Computing());
    ASSERT_TRUE(RunEventsUntil([&] { return !window->Computing(); }));
    ASSERT_TRUE(window->Rates().Figures());
    EXPECT_EQ(window->Rates().Figures()->rate, 0.01);
}

// The learning curve's legend names the set a run trained on, and the View menu clears the
// earlier runs.
TEST_F(MainWindowTest, CurveLabelsRunsWithTheirSetAndTheViewMenuClearsEarlierOnes) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(window->Patterns().SaveAs(folder.filePath(QStringLiteral("mine.txt"))));
    StartRun("1", "0.05");
    ASSERT_TRUE(WaitForEnd());
    StartRun("2", "0.1");
    ASSERT_TRUE(WaitForEnd());
    const LearningCurve& curve = *Form().LearningCurve1;
    ASSERT_EQ(curve.RunCount(), 2u);
    EXPECT_EQ(curve.LabelOf(1).setName, "mine.txt");

    QAction* clear = Form().LearningCurve1->ClearEarlierRunsAction();
    bool inViewMenu = false;
    for (QAction* menu : window->menuBar()->actions()) {
        if (menu->menu() && menu->menu()->actions().contains(clear)) inViewMenu = menu->text() == "&View";
    }
    EXPECT_TRUE(inViewMenu);
    clear->trigger();
    ASSERT_EQ(curve.RunCount(), 1u);
    EXPECT_EQ(curve.LabelOf(0).rate, 0.1);
}

}  // namespace

namespace {

QString StatusText(MainWindow& window, const char* field) {
    for (auto* label : window.statusBar()->findChildren<QLabel*>()) {
        if (label->accessibleName() == QLatin1String(field)) return label->isVisible() ? label->text() : QString();
    }
    return QStringLiteral("<no field %1>").arg(QLatin1String(field));
}

// Step and Step epoch with no run start one, paused, and take their step: nothing is held back
// out of sight.
TEST_F(MainWindowTest, StepWithNoRunStartsARunPausedAndTakesTheStep) {
    const struct {
        Qt::Key key;
        int rows;
    } cases[] = {{Qt::Key_F10, 1}, {Qt::Key_F11, 12}};
    for (const auto& c : cases) {
        ASSERT_FALSE(Form().RunInProgress());
        Press(c.key);
        ASSERT_TRUE(WaitForRow(c.rows));
        Settle();
        EXPECT_TRUE(Form().RunInProgress());
        EXPECT_TRUE(Pace().Paused());
        EXPECT_EQ(Form().GridRow, c.rows + 1);
        ExpectRowsAsReference(0.25, 100, c.rows);
        EXPECT_EQ(window->StateText(), "paused");
        Press(Qt::Key_F6);
        ASSERT_TRUE(WaitForEnd());
        Press(Qt::Key_F5);
        ASSERT_FALSE(Pace().Paused());
    }

    // With no number in the rate box, no run starts and the pace stays as it was.
    Form().Edit2->setText("0,25x");
    platform::Application::SetExceptionDisplay([](const QString&) {});
    Press(Qt::Key_F10);
    Settle();
    EXPECT_FALSE(Form().RunInProgress());
    EXPECT_FALSE(Pace().Paused());
}

// The learning curve shows an epoch's TSS together with the grid's "TSS Value" row, not a row
// before it.
TEST_F(MainWindowTest, TheCurveShowsAnEpochWithItsTssRow) {
    Press(Qt::Key_F5);
    StartRun("100", "0.05");
    for (int row = 1; row <= 11; ++row) {
        Press(Qt::Key_F10);
        ASSERT_TRUE(WaitForRow(row));
    }
    Settle();
    EXPECT_EQ(Form().LearningCurve1->History().Count(), 0u) << "the epoch's last pattern row is shown";
    Press(Qt::Key_F10);
    ASSERT_TRUE(WaitForRow(12));
    Settle();
    ASSERT_EQ(Form().RunGrid->Cell(0, 12), "TSS Value");
    EXPECT_EQ(Form().LearningCurve1->History().Count(), 1u);
}

// The run's state stays in the status bar while a tool bar button's tip is shown.
TEST_F(MainWindowTest, TipsNeverHideTheRunsState) {
    StartRun("100", "0.05");
    ASSERT_TRUE(WaitForEnd());
    Settle();
    ASSERT_EQ(StatusText(*window, "Run state"), "ended");
    QStatusTipEvent tip(window->StepAction()->statusTip());
    QCoreApplication::sendEvent(window->findChild<QToolBar*>(), &tip);
    EXPECT_EQ(window->statusBar()->currentMessage(), window->StepAction()->statusTip());
    EXPECT_EQ(StatusText(*window, "Run state"), "ended");
    EXPECT_EQ(StatusText(*window, "Row"), "row 1200");
}

// A paced run reads its pace as its rows per second from its first row on.
TEST_F(MainWindowTest, APacedRunReadsItsPace) {
    Pace().SetSpeed(RunPace::kSlowestSpeed - 1);  // 2 rows/s
    StartRun("100", "0.05");
    ASSERT_TRUE(WaitForRow(1));
    EXPECT_EQ(window->RateText(), "2 rows/s");
    Press(Qt::Key_F6);
    ASSERT_TRUE(WaitForEnd());
}

// Above the critical rate the status bar warns as the run starts, or as soon as the figures come
// (a run of one epoch may have ended by then); the run goes on.
TEST_F(MainWindowTest, ARateAboveTheCriticalRateIsNamedAsTheRunStarts) {
    const QString warning = "0.25 is above this set's critical rate 0.171: the weights will grow without bound";
    StartRun("1", "0.25");
    ASSERT_TRUE(RunEventsUntil([&] { return !StatusText(*window, "Note").isEmpty(); }));
    EXPECT_EQ(StatusText(*window, "Note"), warning);
    ASSERT_TRUE(WaitForEnd());
    ASSERT_TRUE(RunEventsUntil([&] { return !window->Computing(); }));

    StartRun("100", "0.25");
    EXPECT_EQ(StatusText(*window, "Note"), warning) << "the set's critical rate is known by now";
    ASSERT_TRUE(WaitForEnd());
    StartRun("100", "0.05");
    ASSERT_TRUE(WaitForEnd());
    ASSERT_TRUE(RunEventsUntil([&] { return !window->Computing(); }));
    EXPECT_EQ(StatusText(*window, "Note"), "");
}

// A rate that is no number clears the grid; every view then agrees that there is no run.
TEST_F(MainWindowTest, AfterARateThatIsNoNumberEveryViewShowsNoRun) {
    window->ExplainDock()->show();
    StartRun("100", "0.05");
    ASSERT_TRUE(WaitForEnd());
    Settle();
    QTest::mouseClick(Form().SpeedButton7, Qt::LeftButton);
    QTest::mouseClick(Form().Button2, Qt::LeftButton);
    ASSERT_TRUE(Form().WeightMap1->ContributionsButton()->isEnabled());
    ASSERT_GT(Form().LearningCurve1->History().Count(), 0u);

    platform::Application::SetExceptionDisplay([](const QString&) {});
    StartRun("100", "0.05x");
    Settle();
    EXPECT_EQ(Form().RunGrid->Cell(0, 1), "");
    EXPECT_EQ(window->StateText(), "no run");
    EXPECT_EQ(window->RowText(), "");
    EXPECT_EQ(Form().LearningCurve1->History().Count(), 0u);
    EXPECT_FALSE(Form().WeightMap1->ContributionsButton()->isEnabled());
    EXPECT_EQ(window->Explanation().ShownRow(), -1);
    EXPECT_FALSE(window->SaveSummaryAction()->isEnabled());
}

}  // namespace

namespace {

// Classroom view: larger type around the window and in the grid, the pad in black and white
// with its captions kept, and the result's nearest target, cleared while a new run trains.
TEST_F(MainWindowTest, ClassroomViewReadsFromTheBackOfTheRoom) {
    const QFont toolBarFont = window->findChild<QToolBar*>()->font();
    const int gridPixels = Form().RunGrid->font().pixelSize();
    StartRun("100", "0.05");
    ASSERT_TRUE(WaitForEnd());
    QTest::mouseClick(Form().SpeedButton2, Qt::LeftButton);  // pixel 1 lit
    window->ClassroomAction()->trigger();
    ASSERT_TRUE(window->ClassroomAction()->isChecked());

    EXPECT_GE(window->findChild<QToolBar*>()->font().pointSizeF(), 1.5 * toolBarFont.pointSizeF());
    EXPECT_GE(window->statusBar()->font().pointSizeF(), 1.5 * toolBarFont.pointSizeF());
    EXPECT_GE(Form().RunGrid->font().pixelSize(), gridPixels * 3 / 2);
    EXPECT_EQ(Form().SpeedButton2->Caption(), "1") << "the caption a screen reader reads";
    EXPECT_EQ(Form().size(), QSize(796, 532));

    QTest::mouseClick(Form().Button2, Qt::LeftButton);
    EXPECT_TRUE(Form().NearestTarget->isVisible());
    const double output = Form().Label6->text().toDouble();
    const std::size_t nearest = *Form().TrainingSet.NearestTarget(output);
    EXPECT_EQ(Form().NearestTarget->text(),
              QStringLiteral("≈ %1, pattern %2").arg(FormatNumber(Form().TrainingSet[nearest].target).c_str()).arg(nearest));

    StartRun("100", "0.05");
    EXPECT_EQ(Form().NearestTarget->text(), "") << "the last run's result is not this run's";
    ASSERT_TRUE(WaitForEnd());

    window->ClassroomAction()->trigger();
    EXPECT_EQ(window->findChild<QToolBar*>()->font(), toolBarFont);
    EXPECT_EQ(Form().RunGrid->font().pixelSize(), gridPixels);
    EXPECT_FALSE(Form().NearestTarget->isVisible());
}

}  // namespace
