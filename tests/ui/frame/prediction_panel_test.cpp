/*
 * Checks that, once predicting is switched on, training, stepping and testing first ask for a
 * prediction and then answer it in the panel's log and tally. The handlers built by Predict and
 * Cancel answer the modal dialog while the press that opened it is still waiting. The tests then
 * let events run until the row or the run is there, and compare the log's latest entry and the
 * tally. Predictions add up within a test, so the order of the steps matters.
 */
#include "ui/frame/prediction_panel.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "support/main_window_fixture.h"
#include "support/save_dialogs.h"
#include "support/window_driver.h"
#include "ui/frame/run_pace.h"

namespace {

using save_dialogs::Handler;
using save_dialogs::WithDialogs;
using window_driver::RunEventsUntil;

// Types the answer and, for a run, picks its verdict; then OK.
Handler Predict(const QString& number, const char* verdict = nullptr) {
    // The number is copied into the handler but the verdict is kept as a pointer, so it must
    // outlive the handler, as a string literal does. It is the object name of the radio button to
    // choose.
    return [number, verdict](QWidget* dialog) {
        auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("PredictionNumber"));
        ASSERT_NE(box, nullptr) << dialog->metaObject()->className();
        box->setText(number);
        if (verdict != nullptr) dialog->findChild<QRadioButton*>(QLatin1String(verdict))->setChecked(true);
        auto* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        // A click on a disabled button does nothing and would leave the dialog open, so this is
        // checked first.
        ASSERT_TRUE(ok->isEnabled()) << number.toStdString();
        ok->click();
    };
}

Handler Cancel() {
    return [](QWidget* dialog) { dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click(); };
}

// Shortcuts to the panel and to the signs that a step or a run is done.
class PredictionPanelTest : public MainWindowFixture {
protected:
    PredictionPanel& Predictions() const { return window->Predictions(); }
    QString Tally() const {
        return Predictions().Dock()->findChild<QLabel*>(QStringLiteral("PredictionTally"))->text();
    }
    void Step() { window->StepAction()->trigger(); }
    // GridRow is the next row to be filled, so it passes the given row only when that row has been
    // written.
    bool WaitForRow(int row) {
        return RunEventsUntil([&] { return Form().GridRow > row; });
    }
    bool WaitForEnd() {
        return RunEventsUntil([&] { return Form().Button2->isEnabled(); });
    }
};

// Nothing asks until the user chooses Predict first.
TEST_F(PredictionPanelTest, OffAtStartNoButtonAsks) {
    EXPECT_FALSE(Predictions().Action()->isChecked());
    EXPECT_FALSE(Predictions().Dock()->isVisible());
    int dialogs = 0;
    // A dialog would block the press that opened it, but the timer still fires inside the dialog's
    // own event loop, where it counts the dialog and closes it. The test thus ends with a count
    // instead of hanging.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&dialogs] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            ++dialogs;
            dialog->close();
        }
    });
    poll.start(10);
    StartRun("5", "0.05");
    ASSERT_TRUE(WaitForEnd());
    QTest::mouseClick(Form().Button2, Qt::LeftButton);
    Step();
    ASSERT_TRUE(WaitForRow(1));
    EXPECT_EQ(dialogs, 0);
    EXPECT_TRUE(Predictions().LogText().isEmpty());
}

// From all-zero weights the unit answers 0 for the first pattern, whose target 0 leaves them so.
TEST_F(PredictionPanelTest, AStepPredictedRightOrWrongIsAnsweredAndExplained) {
    // The unit answers 0 both times: a guess of 3 is 3 off and within 5, while -7.5 is 7.5 off.
    const struct {
        const char* predicted;
        const char* verdict;
        const char* tally;
    } cases[] = {{"3", "Right (within 5).", "1 of 1 predictions right"},
                 {"-7.5", "Not right (more than 5 off).", "1 of 2 predictions right"}};
    Predictions().Action()->trigger();
    EXPECT_TRUE(Predictions().Dock()->isVisible());
    int row = 0;
    for (const auto& c : cases) {
        WithDialogs({Predict(c.predicted)}, [this] { Step(); });
        // The first step fills row 1 with pattern 0 and target 0, the second row 2 with pattern 1
        // and target 10.
        ASSERT_TRUE(WaitForRow(++row));
        // The tally may follow the row a little later. The result of the wait is not used, because
        // the comparison below shows both texts when it fails.
        RunEventsUntil([this, &c] { return Tally() == c.tally; }, std::chrono::seconds(5));
        EXPECT_EQ(Tally(), c.tally);
        const QString log = Predictions().LogText();
        EXPECT_TRUE(log.contains(QStringLiteral("What will the unit answer for epoch 0, pattern %1 (target %2)?")
                                     .arg(row - 1)
                                     .arg(10 * (row - 1))))
            << log.toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("You predicted %1; the unit answered 0 ").arg(c.predicted)));
        // New entries go to the end of the log, so its last words belong to the step just made.
        EXPECT_TRUE(log.trimmed().endsWith(QLatin1String(c.verdict))) << log.toStdString();
        EXPECT_TRUE(window->ExplainDock()->isVisible()) << "the step's row explained";
    }
    EXPECT_TRUE(window->Pace().Paused());
}

// 0.25 lies above the digits' critical rate: the run grows, its TSS far from 1.
TEST_F(PredictionPanelTest, ARunsVerdictAndTheTestsGapAreAnswered) {
    Predictions().Action()->trigger();
    // A run asks for two things, the final TSS and whether the rate settles or grows.
    WithDialogs({Predict("1", "PredictionGrows")}, [this] { StartRun("5", "0.25"); });
    ASSERT_TRUE(WaitForEnd());
    QString log = Predictions().LogText();
    EXPECT_TRUE(log.contains("Will the rate 0.25 settle or grow without bound?")) << log.toStdString();
    EXPECT_TRUE(log.contains("You predicted that the rate 0.25 grows without bound. It grows without bound: "
                             "this set's critical rate is 0.171. Right. You guessed the TSS 1;"))
        << log.toStdString();
    EXPECT_TRUE(log.trimmed().endsWith("Not right (more than 10% off).")) << log.toStdString();
    // Both parts of the answer count: the verdict was right and the TSS of 1 was not, hence 1 of
    // 2.
    EXPECT_EQ(Tally(), "1 of 2 predictions right");

    // A blank pad answers 0 whatever the weights.
    WithDialogs({Predict("2")}, [this] { QTest::mouseClick(Form().Button2, Qt::LeftButton); });
    log = Predictions().LogText();
    EXPECT_TRUE(log.contains("What will the unit answer for your drawing?"));
    EXPECT_TRUE(log.trimmed().endsWith(
        "You predicted 2 for your drawing; the unit answered 0 (gap 2). Right (within 5)."))
        << log.toStdString();
    // The drawing adds a third prediction, 2 off and so within 5, which makes 2 of 3.
    EXPECT_EQ(Tally(), "2 of 3 predictions right");
}

// Cancel is as if the button had not been pressed.
TEST_F(PredictionPanelTest, CancelChangesNothing) {
    // This run comes before predicting is switched on, so it starts without a dialog and leaves a
    // result to compare with.
    StartRun("5", "0.05");
    ASSERT_TRUE(WaitForEnd());
    Predictions().Action()->trigger();
    const int rows = Form().GridRow;
    const QString result = Form().Label6->text();
    WithDialogs({Cancel()}, [this] { QTest::mouseClick(Form().Button1, Qt::LeftButton); });
    WithDialogs({Cancel()}, [this] { Step(); });
    WithDialogs({Cancel()}, [this] { QTest::mouseClick(Form().Button2, Qt::LeftButton); });
    // The condition is never true, so events run for the full 60 ms: a run or step started in
    // spite of the Cancel would show by then.
    RunEventsUntil([] { return false; }, std::chrono::milliseconds(60));
    EXPECT_FALSE(Form().RunInProgress());
    EXPECT_FALSE(window->Pace().Paused());
    EXPECT_EQ(Form().GridRow, rows);
    EXPECT_EQ(Form().Label6->text(), result);
    EXPECT_TRUE(Predictions().LogText().isEmpty());
    // A cancelled question is not counted, not even as a wrong answer.
    EXPECT_EQ(Tally(), "0 of 0 predictions right");
}

}  // namespace
