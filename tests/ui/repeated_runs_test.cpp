// Many runs started and interrupted in a row leave memory and threads as they were.

#include "ui/tform1.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "platform/number_text.h"
#include "platform/qt/application.h"
#include "window_driver.h"

namespace {

using window_driver::ResidentKiB;
using window_driver::RunEventsUntil;
using window_driver::ThreadCount;
using window_driver::ThreadsNamed;

constexpr int kRuns = 1000;
constexpr int kWarmUpRuns = 100;
// Growth is counted over the 900 runs after the warm-up, so a loss of about 1.2 KiB per run is
// already enough to fail.
constexpr long kAllowedGrowthKiB = 1024;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;  // its quarantine holds freed memory on purpose
#else
constexpr bool kAddressSanitizer = false;
#endif

TEST(RepeatedRunsTest, ThousandInterruptedRunsLeaveMemoryAndThreadsFlat) {
    const platform::FormatSettings saved = platform::CurrentFormatSettings();
    platform::SetCurrentFormatSettings({'.'});
    platform::Application::SetExceptionDisplay([](const QString& message) {
        ADD_FAILURE() << "error shown: " << message.toStdString();
    });
    auto form = std::make_unique<TForm1>();
    form->show();
    QCoreApplication::processEvents();
    // Taken with the window shown and its events handled, so threads the platform starts for the
    // GUI belong to the baseline.
    const std::size_t baselineThreads = ThreadCount();
    form->Edit2->setText(QStringLiteral("0.05"));

    long residentAfterWarmUp = 0;
    for (int run = 0; run < kRuns; ++run) {
        // A long run each time (twelve million rows in the grid), interrupted by the next press
        // after a few rows.
        form->Edit1->setText(QStringLiteral("1000000"));
        // From the second pass on, this press lands while the previous long run is still going.
        // The limit of one extra thread right after it means the old thread must be gone by then.
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        ASSERT_NE(form->Mlp, nullptr) << "run " << run;
        ASSERT_LE(ThreadCount(), baselineThreads + 1) << "run " << run;
        // Cycles through 1 to 30, so the interruptions fall at different points of a run.
        const int rows = 1 + run % 30;
        ASSERT_TRUE(RunEventsUntil([&] { return form->GridRow > rows; })) << "run " << run;
        ASSERT_LE(ThreadsNamed("MLP"), 1u) << "run " << run;
        if (run + 1 == kWarmUpRuns) residentAfterWarmUp = ResidentKiB();
    }
    const long residentAtEnd = ResidentKiB();
    // The last run is still going here. The threads are counted before the form is destroyed, so
    // closing alone must end the run.
    form->close();
    EXPECT_EQ(ThreadsNamed("MLP"), 0u);
    EXPECT_EQ(ThreadCount(), baselineThreads);
    form.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(ThreadCount(), baselineThreads);
    platform::SetCurrentFormatSettings(saved);

    std::printf("repeated runs: %d runs, resident %ld KiB after %d, %ld KiB after %d (%+ld KiB)\n", kRuns,
                residentAfterWarmUp, kWarmUpRuns, residentAtEnd, kRuns, residentAtEnd - residentAfterWarmUp);
    if (kAddressSanitizer) {
        GTEST_SKIP() << "resident memory is not flat under AddressSanitizer by design; LeakSanitizer checks leaks";
    }
    // Two unreadable samples of 0 would differ by 0 and pass the growth check, hence this guard.
    ASSERT_GT(residentAfterWarmUp, 0) << "VmRSS not readable";
    EXPECT_LT(residentAtEnd - residentAfterWarmUp, kAllowedGrowthKiB);
}

}  // namespace
