/*
 * Drives a real TForm1 window with simulated clicks, keys and typed text, and compares what it
 * shows with a trace computed separately by the reference_run helpers. A training run goes from
 * the two edit fields through Button1 to an engine object in Mlp, whose rows reach RunGrid as the
 * test handles events, so a test must wait with WaitForRows or WaitForEnd before reading results.
 * GridRow is the shared progress mark, and Button2 becoming enabled is the sign that a run has
 * ended. The fixture gives each test a fresh window and collects reported errors in shownErrors.
 * Later tests use the trained weights for the recognition of a drawing on the pad.
 */
#include "ui/frame/tform1.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <array>
#include <memory>
#include <thread>
#include <vector>

#include "core/text/number_text.h"
#include "platform/message_port.h"
#include "platform/qt/application.h"
#include "support/reference_run.h"
#include "support/window_driver.h"
#include "ui/views/learning_curve.h"

namespace {

using platform::Application;
using numbers::FormatNumber;

using reference_run::LitPixels;
using window_driver::RunEventsUntil;

// Tells whether pixel k belongs to the pattern, by a linear search of its list of lit pixels. The
// pattern index is not checked, so callers stay within 0 to 10.
bool Lit(int pattern, int k) {
    const auto& lit = LitPixels()[pattern];
    return std::find(lit.begin(), lit.end(), k) != lit.end();
}

// The rows a run should show, row 1 first, from the tests' own delta rule.
std::vector<reference_run::Row> ReferenceTrace(double rate, int epochs) {
    // The trace is made on demand: asking for one row more than it holds computes that row, and
    // AdvanceTo returns false once the run has ended, which stops the loop. Row 1 lands at index
    // 0, so tests compare grid row r with element r - 1.
    reference_run::Trace trace(rate, epochs);
    std::vector<reference_run::Row> rows;
    while (trace.AdvanceTo(trace.Rows() + 1)) rows.push_back(*trace.Find(trace.Rows()));
    return rows;
}

// Long runs use a rate that converges: the default 0.25 diverges and ends after 268 epochs.
const QString kSlowRate = QStringLiteral("0.05");

// Owns the window under test and the list of error messages. The window is rebuilt for each test,
// so column settings, weights or a run left by one test cannot influence the next.
class TForm1Test : public testing::Test {
protected:
    void SetUp() override {
        // Installed before the window is built, so errors reported from construction onwards are
        // collected here and can be checked as text.
        Application::SetExceptionDisplay([this](const QString& message) { shownErrors.push_back(message); });
        form = std::make_unique<TForm1>();
        form->show();
    }
    void TearDown() override {
        // Closing comes first because it stops a run that is still going; several tests end with
        // one. The final processEvents handles notices left in the queue, so they do not reach the
        // next test's window.
        form->close();
        form.reset();
        QCoreApplication::processEvents();
    }

    void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

    // Returns right after the press, without waiting for rows. This lets a test check what the
    // press itself did, such as the new row count, before it handles the engine's output. The
    // default rate of 0.25 is the one the form starts with.
    void StartRun(const QString& epochs, const QString& rate = QStringLiteral("0.25")) {
        form->Edit1->setText(epochs);
        form->Edit2->setText(rate);
        Click(form->Button1);
    }

    // Takes Button2 being enabled as the end of the run. A test that starts several runs on one
    // form therefore relies on each start disabling the button again, or the wait would finish at
    // once.
    bool WaitForEnd() {
        return RunEventsUntil([this] { return form->Button2->isEnabled(); });
    }
    // GridRow is the next row to fill: it starts at 1 and stands at 1201 after 1200 rows. So the
    // condition needs to be "greater than" for the given row itself to have been handled.
    bool WaitForRows(int rows) {
        return RunEventsUntil([this, rows] { return form->GridRow > rows; });
    }

    // Finds a pad button by its zero-based Tag, not by its object name, which counts from 1: tag 8
    // is SpeedButton9. Gives null when no button has the tag.
    TSpeedButton* Pad(int k) const {
        for (auto* button : form->findChildren<TSpeedButton*>()) {
            if (button->Tag == k) return button;
        }
        return nullptr;
    }

    // Compares one grid row with its reference as displayed text, since the grid holds formatted
    // numbers. The expectations are non-fatal, so one call can report several wrong cells of a
    // row.
    void ExpectRowShows(int row, const reference_run::Row& expected) {
        // A TSS row has a label in column 0, the sum in column 1 and nothing else. Columns 2 to 28
        // are checked to be empty, which would reveal remains of an earlier run's pattern row.
        if (expected.tss) {
            EXPECT_EQ(form->RunGrid->Cell(0, row), "TSS Value") << "row " << row;
            EXPECT_EQ(form->RunGrid->Cell(1, row).toStdString(), FormatNumber(expected.values[1])) << "row " << row;
            for (int c = 2; c < 29; ++c) EXPECT_EQ(form->RunGrid->Cell(c, row), "") << "row " << row;
            return;
        }
        // On a pattern row the index in values equals the grid column: 0 to 3 are epoch, pattern,
        // output and error, and 4 to 28 are the 25 weights, so the weight of pixel k is in column
        // 4 + k.
        for (int c = 0; c < 29; ++c) {
            EXPECT_EQ(form->RunGrid->Cell(c, row).toStdString(), FormatNumber(expected.values[c]))
                << "row " << row << " column " << c;
        }
    }

    // Checks the first rows of the grid, the header included: four titles in row 0 and empty text
    // in the remaining cells.
    void ExpectOnlyHeader(int rows) {
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < 29; ++c) {
                const char* header[] = {"Ep", "Pat", "Output", "Error"};
                const QString expected = (r == 0 && c < 4) ? QString::fromLatin1(header[c]) : QString();
                EXPECT_EQ(form->RunGrid->Cell(c, r), expected) << r << "," << c;
            }
        }
    }

    std::unique_ptr<TForm1> form;
    std::vector<QString> shownErrors;
};

TEST_F(TForm1Test, StartsWithTheLayoutsControlsAndTexts) {
    EXPECT_EQ(form->windowTitle(), "Form1");
    EXPECT_EQ(form->size(), QSize(796, 532));
    // Geometry is relative to the parent, so the parent is checked as well. Vertically the form
    // adds up: Panel2 takes 304, the splitter 7 and Panel1 221, which makes 532.
    const struct {
        QWidget* control;
        QWidget* parent;
        QRect geometry;
    } layout[] = {
        {form->Panel2, form.get(), {0, 0, 796, 304}},       {form->Splitter1, form.get(), {0, 304, 796, 7}},
        {form->Panel1, form.get(), {0, 311, 796, 221}},     {form->Panel4, form->Panel2, {1, 1, 794, 302}},
        {form->RunGrid, form->Panel1, {1, 1, 794, 219}},    {form->Label1, form->Panel4, {1, 1, 792, 16}},
        {form->Label2, form->Panel4, {8, 240, 48, 16}},     {form->Label3, form->Panel4, {24, 264, 48, 16}},
        {form->Label4, form->Panel4, {8, 48, 64, 16}},      {form->Label5, form->Panel4, {8, 80, 80, 16}},
        {form->Label6, form->Panel4, {96, 272, 42, 11}},    {form->Button1, form->Panel4, {8, 8, 81, 25}},
        {form->Button2, form->Panel4, {8, 168, 89, 25}},    {form->Edit1, form->Panel4, {96, 48, 57, 21}},
        {form->Edit2, form->Panel4, {96, 80, 57, 21}},      {form->SpeedButton1, form->Panel4, {427, 88, 20, 25}},
        {form->SpeedButton9, form->Panel4, {487, 113, 20, 25}}, {form->SpeedButton25, form->Panel4, {507, 188, 20, 25}},
    };
    for (const auto& row : layout) {
        EXPECT_EQ(row.control->parentWidget(), row.parent) << row.control->objectName().toStdString();
        EXPECT_EQ(row.control->geometry(), row.geometry) << row.control->objectName().toStdString();
    }
    EXPECT_EQ(form->Label1->text(), "여기에 인식코자 하는 비트맵을 그리세요");
    EXPECT_EQ(form->Label2->text(), "결과값");
    EXPECT_EQ(form->Label3->text(), "미실시");
    EXPECT_EQ(form->Label4->text(), "반복횟수");
    EXPECT_EQ(form->Label5->text(), "학습가중치");
    EXPECT_EQ(form->Label6->text(), "Label6");
    EXPECT_EQ(form->Button1->text(), "학습 하기");
    EXPECT_EQ(form->Button2->text(), "인식 테스트");
    EXPECT_EQ(form->Edit1->text(), "100");
    EXPECT_EQ(form->Edit2->text(), "0.25");
    EXPECT_TRUE(form->Button1->isEnabled());
    EXPECT_FALSE(form->Button2->isEnabled());
    EXPECT_EQ(form->RunGrid->ColCount(), 29);
    EXPECT_EQ(form->RunGrid->RowCount(), 10);
    EXPECT_EQ(form->RunGrid->FixedRows(), 1);
    ExpectOnlyHeader(10);
    EXPECT_EQ(form->GridRow, 1);
    EXPECT_EQ(form->Mlp, nullptr);
    EXPECT_TRUE(form->TrainedWeights.empty());
    for (int k = 0; k < 25; ++k) {
        // A fatal check, because the following lines dereference the button.
        ASSERT_NE(Pad(k), nullptr) << k;
        EXPECT_EQ(Pad(k)->text(), "0");
        // The pad has five buttons to a row, each 20 wide and 25 high. For k = 8 this gives x =
        // 427 + 20 * 3 = 487 and y = 88 + 25 * 1 = 113, the place listed above for SpeedButton9.
        EXPECT_EQ(Pad(k)->geometry(), QRect(427 + 20 * (k % 5), 88 + 25 * (k / 5), 20, 25));
        EXPECT_EQ(Pad(k)->objectName(), QStringLiteral("SpeedButton%1").arg(k + 1));
    }
}

TEST_F(TForm1Test, ResizingMovesOnlyTheGridAreaAndTheSplitterMovesTheBoundary) {
    form->resize(900, 700);
    EXPECT_EQ(form->Panel2->geometry(), QRect(0, 0, 900, 304));
    // The extra height goes to the lower panel: 700 - 304 - 7 = 389. The grid keeps a margin of
    // one pixel on each side, hence 898 by 387.
    EXPECT_EQ(form->Panel1->geometry(), QRect(0, 311, 900, 389));
    EXPECT_EQ(form->RunGrid->geometry(), QRect(1, 1, 898, 387));
    EXPECT_EQ(form->Button1->geometry(), QRect(8, 8, 81, 25));

    QTest::mousePress(form->Splitter1, Qt::LeftButton, {}, QPoint(10, 3));
    // Built by hand so that the move carries the left button as held, which is what makes it a
    // drag. It goes from y = 3 to y = 43, so the boundary moves down by 40, from 304 to 344.
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 43), form->Splitter1->mapToGlobal(QPointF(10, 43)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form->Splitter1, &move);
    QTest::mouseRelease(form->Splitter1, Qt::LeftButton, {}, QPoint(10, 43));
    EXPECT_EQ(form->Panel2->height(), 344);
    EXPECT_EQ(form->Splitter1->y(), 344);
    EXPECT_EQ(form->Panel1->geometry(), QRect(0, 351, 900, 349));
}

TEST_F(TForm1Test, DefaultRunFillsTheTraceAndKeepsTheTrainedWeights) {
    Click(form->Button1);
    // The grid gets its full size at the press: 11 patterns and a TSS row make 12 rows an epoch,
    // so 100 epochs need 1200 rows and one for the header.
    EXPECT_EQ(form->RunGrid->RowCount(), 1201);
    EXPECT_FALSE(form->Button2->isEnabled());
    ASSERT_TRUE(WaitForEnd());

    const auto reference = ReferenceTrace(0.25, 100);
    ASSERT_EQ(reference.size(), 1200u);
    for (int row = 1; row <= 1200; ++row) ExpectRowShows(row, reference[row - 1]);
    // Hand-checked anchors: pattern 1 meets output 0 and error 10; the first TSS is 6192.37.
    EXPECT_EQ(form->RunGrid->Cell(3, 2), "10");
    // Column 6 is the weight of pixel 2, which pattern 1 lights. Starting from 0 it becomes 0.25 *
    // 10 * 1 = 2.5 after that pattern.
    EXPECT_EQ(form->RunGrid->Cell(4 + 2, 2), "2.5");
    EXPECT_EQ(form->RunGrid->Cell(1, 12), "6192");
    // Row 11 is the last pattern row of epoch 0, as both epochs and patterns count from 0. Row 12
    // is then the epoch's TSS row.
    EXPECT_EQ(form->RunGrid->Cell(0, 11), "0");
    EXPECT_EQ(form->RunGrid->Cell(1, 11), "10");
    // At this rate the errors grow until the TSS no longer fits a 32-bit integer, and the cell
    // then shows the largest one.
    EXPECT_EQ(form->RunGrid->Cell(1, 1200), "2147483647");
    EXPECT_EQ(form->GridRow, 1201);

    // Index 1198 is grid row 1199, the last pattern row; the row after it is a TSS row and holds
    // no weights. The weights begin at index 4, and the form must keep exactly these values, not
    // the rounded texts in the grid.
    const auto& last = reference[1198].values;
    EXPECT_EQ(form->TrainedWeights, DoubleSeq(last.begin() + 4, last.end()));
    EXPECT_EQ(form->Label3->text(), "미실시");
}

TEST_F(TForm1Test, ConvergingRunShowsSmallNumbers) {
    StartRun(QStringLiteral("30"), QStringLiteral("0.05"));
    ASSERT_TRUE(WaitForEnd());
    const auto reference = ReferenceTrace(0.05, 30);
    // 30 epochs of 12 rows. With a converging rate the cells hold fractions and small values,
    // which exercise the number format differently from the growing values of the default run.
    for (int row = 1; row <= 360; ++row) ExpectRowShows(row, reference[row - 1]);
}

TEST_F(TForm1Test, EpochTextRules) {
    // Text that is no number, or empty, counts as 100 epochs: 12 * 100 + 1 = 1201 rows. "2" gives
    // 25 rows, and "0" leaves the header alone, in which case the grid has no fixed row.
    const struct {
        const char* text;
        int rowCount;
        int fixedRows;
    } cases[] = {
        {"abc", 1201, 1},
        {"", 1201, 1},
        {"2", 25, 1},
        {"0", 1, 0},
    };
    for (const auto& c : cases) {
        // A new window for each case, because the loss of the fixed header row after a run of 0
        // epochs would carry over to later runs on the same form.
        form = std::make_unique<TForm1>();
        StartRun(QString::fromLatin1(c.text));
        EXPECT_EQ(form->RunGrid->RowCount(), c.rowCount) << c.text;
        ASSERT_TRUE(WaitForEnd()) << c.text;
        EXPECT_EQ(form->RunGrid->FixedRows(), c.fixedRows) << c.text;
        EXPECT_EQ(form->TrainedWeights.size(), 25u);
        if (c.rowCount == 1) {
            // With no epoch there is no training step, so the run ends with its 25 starting
            // weights, which are zero.
            EXPECT_EQ(form->TrainedWeights, DoubleSeq(25, 0.0));
            EXPECT_EQ(form->GridRow, 1);
            ExpectOnlyHeader(1);
        }
    }
}

TEST_F(TForm1Test, NegativeEpochCountRunsWithTheMinimumGrid) {
    StartRun(QStringLiteral("-5"), kSlowRate);
    // 12 * -5 + 1 is -59, and the grid does not go below one row. With a single row the header can
    // no longer be a fixed row.
    EXPECT_EQ(form->RunGrid->RowCount(), 1);
    EXPECT_EQ(form->RunGrid->FixedRows(), 0);
    // -5 is a very long run read unsigned; its rows land beyond the grid and are not shown.
    ASSERT_TRUE(WaitForRows(50));
    EXPECT_FALSE(form->Button2->isEnabled());
    ExpectOnlyHeader(1);
    // The header row stays an ordinary row in later runs.
    StartRun(QStringLiteral("1"));
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(form->RunGrid->FixedRows(), 0);
    EXPECT_EQ(form->RunGrid->RowCount(), 13);
    EXPECT_EQ(form->RunGrid->Cell(0, 12), "TSS Value");
    EXPECT_EQ(form->RunGrid->Cell(0, 0), "Ep");
}

TEST_F(TForm1Test, RowCountOfHugeEpochCountsWrapsAsIn32Bits) {
    StartRun(QStringLiteral("178956970"), kSlowRate);
    // 12 * 178956970 + 1 = 2147483641, just below the largest 32-bit integer, so this is the
    // highest epoch count whose row count does not wrap.
    EXPECT_EQ(form->RunGrid->RowCount(), 2147483641);
    ASSERT_TRUE(WaitForRows(30));
    EXPECT_EQ(form->RunGrid->Cell(0, 12), "TSS Value");
    // Scrolls to the end and paints, so that the drawing code works with row indexes close to the
    // integer limit.
    form->RunGrid->SetTopRow(form->RunGrid->RowCount() - 1);
    EXPECT_FALSE(form->grab().isNull());

    StartRun(QStringLiteral("178956971"), kSlowRate);  // 12 x 178956971 + 1 wraps below zero
    EXPECT_EQ(form->RunGrid->RowCount(), 1);
    ASSERT_TRUE(WaitForRows(30));
    EXPECT_FALSE(form->Button2->isEnabled());
}

TEST_F(TForm1Test, ARunOnAnotherSetShowsARowPerPatternAndOneTssRowPerEpoch) {
    // Two patterns that share a pixel, and a third that repeats the first with another target.
    const reference_run::Set custom{{{0, 6, 12, 18, 24}, {4, 8, 12, 16, 20}, {0, 6, 12, 18, 24}}, {1.5, -2.0, 3.0}};
    std::vector<patterns::Pattern> chosen;
    for (std::size_t p = 0; p < custom.lit.size(); ++p) {
        patterns::Pattern pattern;
        for (const int k : custom.lit[p]) pattern.pixels[static_cast<std::size_t>(k)] = 1.0;
        pattern.target = custom.targets[p];
        chosen.push_back(pattern);
    }
    // Set before the run starts. The row count follows the size of the set: three patterns and a
    // TSS row make 4 rows an epoch, so 7 epochs need 29 rows with the header.
    form->TrainingSet = *patterns::PatternSet::FromPatterns(chosen);

    StartRun(QStringLiteral("7"), QStringLiteral("0.1"));
    EXPECT_EQ(form->RunGrid->RowCount(), 4 * 7 + 1);
    ASSERT_TRUE(WaitForEnd());
    reference_run::Trace trace(0.1, 7, custom);
    for (int row = 1; row <= 28; ++row) {
        ASSERT_TRUE(trace.AdvanceTo(row));
        ExpectRowShows(row, *trace.Find(row));
    }
    EXPECT_TRUE(trace.Ended());
    const auto& weights = trace.CurrentWeights();
    EXPECT_EQ(form->TrainedWeights, DoubleSeq(weights.begin(), weights.end()));
    // The learning curve sums the set's three errors to an epoch, as the TSS rows do.
    EXPECT_EQ(form->LearningCurve1->History().Count(), 7u);
    // The curve keeps the full sum, while a TSS row holds its whole part, so the fraction is cut
    // off before comparing. Row 28 is the TSS row of the seventh epoch.
    EXPECT_EQ(std::trunc(form->LearningCurve1->History().Last()), trace.Find(28)->values[1]);

    // The row count wraps in 32 bits with the set's size too: 4 x 1073741824 + 1 = 1.
    StartRun(QStringLiteral("1073741824"), QStringLiteral("0.1"));
    EXPECT_EQ(form->RunGrid->RowCount(), 1);
}

TEST_F(TForm1Test, InvalidRateIsReportedAndTheRunningRunGoesOn) {
    StartRun(QStringLiteral("1000000"), kSlowRate);
    ASSERT_TRUE(WaitForRows(40));
    // Kept to compare identity: the failed start must leave the same engine object in place, not a
    // new one with the old settings.
    ThreadMLP* running = form->Mlp.get();
    StartRun(QStringLiteral("3"), QStringLiteral("abc"));
    ASSERT_EQ(shownErrors.size(), 1u);
    EXPECT_EQ(shownErrors[0], "'abc' is not a valid floating point value");
    EXPECT_EQ(form->Mlp.get(), running);
    // The row count is still that of the first run, 12 * 1000000 + 1, and not the 37 that three
    // epochs would give.
    EXPECT_EQ(form->RunGrid->RowCount(), 12000001);
    EXPECT_FALSE(form->Button2->isEnabled());
    EXPECT_EQ(form->RunGrid->Cell(0, 0), "Ep");
    // Row 1 was filled before the failed start, so an empty cell here shows that the trace had
    // been cleared by then. The header stays, and the running engine goes on at its next row
    // rather than at row 1.
    EXPECT_EQ(form->RunGrid->Cell(4, 1), "");
    const int row = form->GridRow;
    ASSERT_TRUE(WaitForRows(row + 20));  // still training, still numbering on
}

TEST_F(TForm1Test, RateTypedWithTheLocalesSeparatorOrAPointIsAcceptedAndShownWithTheLocales) {
    // The format settings are shared by the whole program, so they are saved here and put back at
    // the end.
    const numbers::FormatSettings saved = numbers::CurrentFormatSettings();
    // U+066B, the Arabic decimal separator, is two bytes in UTF-8.
    for (const QString& separator : {QStringLiteral(","), QString(QChar(0x066B))}) {
        SCOPED_TRACE(separator.toStdString());
        numbers::SetCurrentFormatSettings(numbers::FormatSettings(separator.toStdString()));
        for (const QString& rate : {QStringLiteral("0.25"), QStringLiteral("0") + separator + QStringLiteral("25")}) {
            SCOPED_TRACE(rate.toStdString());
            StartRun(QStringLiteral("1"), rate);
            ASSERT_TRUE(WaitForEnd());
            EXPECT_TRUE(shownErrors.empty());
            // Row 2 again shows the weight 2.5 of pixel 2, now written with the separator in
            // force, whichever way the rate was typed.
            EXPECT_EQ(form->RunGrid->Cell(4 + 2, 2), QStringLiteral("2") + separator + QStringLiteral("5"));
        }
    }
    numbers::SetCurrentFormatSettings(saved);
}

TEST_F(TForm1Test, SecondPressInterruptsTheRunAndStartsANewOne) {
    StartRun(QStringLiteral("1000000"), kSlowRate);
    ASSERT_TRUE(WaitForRows(100));
    StartRun(QStringLiteral("3"));
    // Checked before further events are handled: numbering restarts at the press, and the grid has
    // 12 * 3 + 1 = 37 rows.
    EXPECT_EQ(form->GridRow, 1);
    EXPECT_EQ(form->RunGrid->RowCount(), 37);
    ASSERT_TRUE(WaitForEnd());
    const auto reference = ReferenceTrace(0.25, 3);
    for (int row = 1; row <= 36; ++row) ExpectRowShows(row, reference[row - 1]);
}

TEST_F(TForm1Test, RowTheInterruptedRunDeliversWhileStoppingStaysOutOfTheNewTrace) {
    StartRun(QStringLiteral("1000000"), kSlowRate);
    // Deliver the first rows by hand, without an event-loop turn, until the engine's row for
    // grid row 15 waits in the queue.
    auto& port = platform::MessagePort::ForCurrentThread();
    // Leaves the loop with a row still undelivered, so that the next press has to deal with it
    // while it stops the engine. Yielding gives the engine's thread time to send.
    while (form->GridRow < 15 || !port.HasSent()) {
        if (port.HasSent()) port.DeliverSent();
        std::this_thread::yield();
    }
    // Stopping the old engine delivers that row; the new run ends after one epoch (12 rows)
    // in a grid of 61.
    StartRun(QStringLiteral("5"), QStringLiteral("1e308"));
    // Row 0 is the header, so the row delivered during the stop has left nothing behind in the
    // cleared grid.
    EXPECT_EQ(form->RunGrid->Model()->Cells().LastUsedRow(), 0);
    ASSERT_TRUE(WaitForEnd());
    // A rate of 1e308 times the error of 10 at pattern 1 exceeds the range of a double, so the run
    // ends after its first epoch. That leaves rows 13 to 60 empty, where a stray row at 15 would
    // be noticed.
    const auto reference = ReferenceTrace(1e308, 1);
    for (int row = 1; row <= 11; ++row) ExpectRowShows(row, reference[row - 1]);
    EXPECT_EQ(form->RunGrid->Cell(0, 12), "TSS Value");
    EXPECT_EQ(form->RunGrid->Cell(1, 12), "2147483647");
    EXPECT_EQ(form->RunGrid->Model()->Cells().LastUsedRow(), 12);
}

TEST_F(TForm1Test, EndOfADeletedEngineActsOnNothing) {
    StartRun(QStringLiteral("0"));
    // Let the empty run end and post its end notice, without handling events meanwhile.
    while (!form->Mlp->Finished()) std::this_thread::yield();
    form->Edit1->setText(QStringLiteral("1000000"));
    form->Edit2->setText(kSlowRate);
    // Calls the handler directly, so nothing else runs between the end of the old engine and its
    // replacement.
    form->Button1Click(form->Button1);
    ThreadMLP* running = form->Mlp.get();
    // Handles events long enough for the old notice to arrive. If it were taken for the new run's
    // end, Button2 would be enabled or the new engine told to stop.
    ASSERT_TRUE(WaitForRows(200));
    EXPECT_FALSE(form->Button2->isEnabled());
    EXPECT_FALSE(running->Terminated());
    // Both outcomes are accepted: the first run's 25 zero weights may or may not have been stored
    // before its engine was replaced.
    EXPECT_TRUE(form->TrainedWeights.empty() || form->TrainedWeights == DoubleSeq(25, 0.0));
}

TEST_F(TForm1Test, ClosingDuringARunStopsTheEngine) {
    StartRun(QStringLiteral("1000000"), kSlowRate);
    ASSERT_TRUE(WaitForRows(100));
    form->close();
    EXPECT_EQ(form->Mlp, nullptr);
    // Gives late notices of the stopped engine a chance to arrive; none of them may enable Button2
    // on the closed form.
    QTest::qWait(20);
    EXPECT_FALSE(form->Button2->isEnabled());
}

TEST_F(TForm1Test, ClosingWithoutARunOnlyCloses) {
    form->close();
    EXPECT_EQ(form->Mlp, nullptr);
    EXPECT_TRUE(shownErrors.empty());
}

TEST_F(TForm1Test, DestroyingTheWindowDuringARunDoesNotHang) {
    StartRun(QStringLiteral("1000000"), kSlowRate);
    ASSERT_TRUE(WaitForRows(100));
    // Destroys the window without closing it first, so the destructor itself has to end the run.
    form.reset();
    // TearDown calls close on the form, so there must be one again.
    form = std::make_unique<TForm1>();
}

// The pad and the recognition test.

TEST_F(TForm1Test, PadButtonsToggleBetweenZeroAndOneOnly) {
    TSpeedButton* button = Pad(7);
    Click(button);
    EXPECT_EQ(button->text(), "1");
    EXPECT_FALSE(button->isDown());
    for (int k = 0; k < 25; ++k) EXPECT_EQ(Pad(k)->text(), k == 7 ? "1" : "0") << k;
    Click(button);
    EXPECT_EQ(button->text(), "0");
    // Only the exact texts "0" and "1" switch. Any other caption is left as it is, even "1"
    // followed by a space.
    button->SetCaption(QStringLiteral("x"));
    Click(button);
    EXPECT_EQ(button->text(), "x");
    button->SetCaption(QStringLiteral("1 "));
    Click(button);
    EXPECT_EQ(button->text(), "1 ");
}

TEST_F(TForm1Test, PadWorksFromTheKeyboard) {
    // Keyboard focus needs an active window, so activation is requested and waited for before the
    // keys are sent.
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->Edit2->setFocus();
    QTest::keyClick(form->Edit2, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), Pad(0));
    QTest::keyClick(Pad(0), Qt::Key_Space);
    EXPECT_EQ(Pad(0)->text(), "1");
    // The pad is one stop: arrows move inside it, Tab leaves it for the grid.
    QTest::keyClick(Pad(0), Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), Pad(1));
    QTest::keyClick(Pad(1), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->RunGrid);
}

TEST_F(TForm1Test, RecognitionTestShowsTheWeightedSumOfTheDrawing) {
    EXPECT_EQ(form->Label6->text(), "Label6");
    Click(Pad(3));  // drawn before training
    StartRun(QStringLiteral("100"), QStringLiteral("0.05"));
    Click(Pad(4));  // drawn during training
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(Pad(3)->text(), "1");
    EXPECT_EQ(Pad(4)->text(), "1");
    // Both pixels are switched off again, so the first recognition below sees an empty pad, whose
    // sum is 0.
    Click(Pad(3));
    Click(Pad(4));

    const DoubleSeq weights = form->TrainedWeights;
    ASSERT_EQ(weights.size(), 25u);
    Click(form->Button2);
    EXPECT_EQ(form->Label6->text(), "0");

    // With a single pixel lit the sum is that pixel's weight, so this reads the weights back one
    // by one and shows that button k goes with weight k.
    for (int k = 0; k < 25; ++k) {
        Click(Pad(k));
        Click(form->Button2);
        EXPECT_EQ(form->Label6->text().toStdString(), FormatNumber(weights[k])) << k;
        Click(Pad(k));
    }

    for (int pattern = 0; pattern < 11; ++pattern) {
        double expected = 0.0;
        // Adds in ascending pixel order. Floating-point sums depend on the order, and the result
        // is compared as formatted text.
        for (int k = 0; k < 25; ++k) {
            if (Lit(pattern, k)) expected += weights[k] * 1.0;
        }
        for (const int k : LitPixels()[pattern]) Click(Pad(k));
        Click(form->Button2);
        EXPECT_EQ(form->Label6->text().toStdString(), FormatNumber(expected)) << pattern;
        // A second press must give the same number, so the sum starts from 0 each time instead of
        // building on the previous result.
        Click(form->Button2);
        EXPECT_EQ(form->Label6->text().toStdString(), FormatNumber(expected)) << pattern;
        for (const int k : LitPixels()[pattern]) Click(Pad(k));
        EXPECT_EQ(form->Label6->text().toStdString(), FormatNumber(expected)) << "unchanged until tested";
    }

    double all = 0.0;
    for (int k = 0; k < 25; ++k) {
        all += weights[k] * 1.0;
        Click(Pad(k));
    }
    Click(form->Button2);
    EXPECT_EQ(form->Label6->text().toStdString(), FormatNumber(all));
    EXPECT_EQ(form->Label3->text(), "미실시");
    EXPECT_EQ(form->TrainedWeights, weights);
}

TEST_F(TForm1Test, WeightsOfAnotherLengthShowMinusOneTenth) {
    // Three weights do not match the 25 pixels of the pad, and the result is then -0.1 instead of
    // a sum. Button2 is enabled by hand because no run has ended.
    form->TrainedWeights = {1.0, 2.0, 3.0};
    form->Button2->setEnabled(true);
    Click(form->Button2);
    EXPECT_EQ(form->Label6->text(), "-0.1");
    // Two empty sequences have equal lengths, so this is an ordinary sum over nothing and not the
    // mismatch case.
    EXPECT_EQ(form->ComputeOutput({}, {}), 0.0);
}

TEST_F(TForm1Test, ErrorsEscapingAHandlerAreShownAndTheProgramGoesOn) {
    // The text is well-formed but too large for a double, so it is refused like text that is no
    // number. The run that follows shows that the form still works after the error.
    form->Edit2->setText(QStringLiteral("1e999"));
    Click(form->Button1);
    ASSERT_EQ(shownErrors.size(), 1u);
    EXPECT_EQ(shownErrors[0], "'1e999' is not a valid floating point value");
    form->Edit2->setText(QStringLiteral("0.25"));
    form->Edit1->setText(QStringLiteral("1"));
    Click(form->Button1);
    EXPECT_TRUE(WaitForEnd());
}

}  // namespace
