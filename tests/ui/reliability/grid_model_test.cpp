// The trace grid's model under QAbstractItemModelTester (fatal mode) while the real window
// runs: every signal of a run (rows inserted and removed, batched dataChanged, clearing) makes
// the tester re-check the whole model.

#include <QAbstractItemModelTester>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "core/text/number_text.h"
#include "platform/qt/application.h"
#include "support/window_driver.h"
#include "ui/frame/tform1.h"

namespace {

using platform::Application;
using window_driver::RunEventsUntil;

// Ties one real window to one model tester for the length of a test. The helpers press the buttons
// and turn the event loop, and the signals the grid's model emits meanwhile reach the tester, so
// the row counts asserted in the tests come on top of its own checks.
class GridModelTest : public testing::Test {
protected:
    void SetUp() override {
        savedSettings_ = numbers::CurrentFormatSettings();
        numbers::SetCurrentFormatSettings(numbers::FormatSettings());
        Application::SetExceptionDisplay([this](const QString& message) { shownErrors.push_back(message); });
        form = std::make_unique<TForm1>();
        form->show();
        // Fatal mode ends the process at the first broken model rule, so the tests need no
        // assertion of their own for it.
        tester = std::make_unique<QAbstractItemModelTester>(
            form->RunGrid->Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    }
    void TearDown() override {
        // The window goes before the tester, so model signals sent during its teardown are still
        // checked.
        form.reset();
        tester.reset();
        QCoreApplication::processEvents();
        numbers::SetCurrentFormatSettings(savedSettings_);
    }

    void Press(const char* epochs, const char* rate) {
        form->Edit1->setText(QString::fromLatin1(epochs));
        form->Edit2->setText(QString::fromLatin1(rate));
        QTest::mouseClick(form->Button1, Qt::LeftButton);
    }
    bool WaitForEnd() {
        return RunEventsUntil([this] { return form->Button2->isEnabled(); });
    }
    bool WaitForRows(int rows) {
        // GridRow is the next row to fill and starts at 1, so a value above 30 means at least 30
        // rows have arrived.
        return RunEventsUntil([this, rows] { return form->GridRow > rows; });
    }
    int RowCount() const { return form->RunGrid->Model()->rowCount(); }

    std::unique_ptr<TForm1> form;
    std::unique_ptr<QAbstractItemModelTester> tester;
    std::vector<QString> shownErrors;
    numbers::FormatSettings savedSettings_;
};

TEST_F(GridModelTest, DefaultRun) {
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    ASSERT_TRUE(WaitForEnd());
    // Sends out the batched dataChanged now, so that the tester also sees the last batch.
    form->RunGrid->Model()->FlushChanges();
    // The default 100 epochs give 12 * 100 + 1 = 1201 rows with the header, so index 1200 is the
    // last epoch's TSS row.
    EXPECT_EQ(RowCount(), 1201);
    EXPECT_EQ(form->GridRow, 1201);
    EXPECT_EQ(form->RunGrid->Model()->data(form->RunGrid->Model()->index(1200, 0)).toString(), "TSS Value");
}

TEST_F(GridModelTest, RunsInterruptedByAPressByARejectedRateAndByClosing) {
    Press("1000", "0.05");
    ASSERT_TRUE(WaitForRows(30));
    Press("3", "abc");  // rejected: clears the grid, the run goes on
    ASSERT_EQ(shownErrors.size(), 1u);
    // Counting on from here shows that the rejected press did not stop the run.
    const int row = form->GridRow;
    ASSERT_TRUE(WaitForRows(row + 30));
    Press("3", "0.25");  // interrupts the run: 12001 rows shrink to 37
    EXPECT_EQ(RowCount(), 37);
    ASSERT_TRUE(WaitForEnd());
    Press("1000", "0.05");
    ASSERT_TRUE(WaitForRows(20));
    form->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(form->Mlp, nullptr);
    // Closing ends the engine but keeps the grid's size: 12 * 1000 + 1 = 12001.
    EXPECT_EQ(RowCount(), 12001);
}

TEST_F(GridModelTest, RunOfZeroEpochsThenADefaultRun) {
    Press("0", "0.25");
    EXPECT_EQ(RowCount(), 1);
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(form->RunGrid->FixedRows(), 0);
    EXPECT_EQ(form->GridRow, 1);
    Press("", "0.25");  // the default 100 epochs: the grid grows back from one row
    EXPECT_EQ(RowCount(), 1201);
    ASSERT_TRUE(WaitForEnd());
    form->RunGrid->Model()->FlushChanges();
    EXPECT_EQ(form->GridRow, 1201);
}

}  // namespace
