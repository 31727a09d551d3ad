// Many runs started and interrupted in a row leave memory and threads as they were.

#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "core/text/number_text.h"
#include "platform/qt/application.h"
#include "support/window_driver.h"
#include "ui/frame/tform1.h"

namespace {

using window_driver::Eventually;
using window_driver::ResidentKiB;
using window_driver::RunEventsUntil;
using window_driver::ThreadCount;
using window_driver::ThreadNames;
using window_driver::ThreadsNamed;

constexpr int kRuns = 1000;
constexpr int kWarmUpRuns = 100;
constexpr long kAllowedGrowthKiB = 1024;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;  // its quarantine holds freed memory on purpose
#else
constexpr bool kAddressSanitizer = false;
#endif

TEST(RepeatedRunsTest, ThousandInterruptedRunsLeaveMemoryAndThreadsFlat) {
    const numbers::FormatSettings saved = numbers::CurrentFormatSettings();
    numbers::SetCurrentFormatSettings(numbers::FormatSettings());
    platform::Application::SetExceptionDisplay([](const QString& message) {
        ADD_FAILURE() << "error shown: " << message.toStdString();
    });
    auto form = std::make_unique<TForm1>();
    form->show();
    QCoreApplication::processEvents();
    const std::size_t baselineThreads = ThreadCount();
    form->Edit2->setText(QStringLiteral("0.05"));

    // Memory is read in the same quiet state each time: the long run interrupted by a run of
    // zero epochs that has ended, so that the rows and views of a run in flight do not count.
    const auto residentWhenQuiet = [&form] {
        form->Edit1->setText(QStringLiteral("0"));
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        EXPECT_TRUE(RunEventsUntil([&form] { return form->Button2->isEnabled(); }));
        for (int turn = 0; turn < 5; ++turn) QCoreApplication::processEvents();
        return ResidentKiB();
    };

    long residentAfterWarmUp = 0;
    for (int run = 1; run <= kRuns; ++run) {
        // A long run each time (twelve million rows in the grid), interrupted by the next press
        // after a few rows.
        form->Edit1->setText(QStringLiteral("1000000"));
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        ASSERT_NE(form->Mlp, nullptr) << "run " << run;
        const int rows = 1 + run % 30;
        ASSERT_TRUE(RunEventsUntil([&] { return form->GridRow > rows; })) << "run " << run;
        ASSERT_TRUE(Eventually([&] { return ThreadsNamed("MLP") == 1 && ThreadCount() <= baselineThreads + 1; }))
            << "run " << run << ", threads: " << ThreadNames();
        if (run == kWarmUpRuns) residentAfterWarmUp = residentWhenQuiet();
    }
    const long residentAtEnd = residentWhenQuiet();
    form->close();
    EXPECT_TRUE(Eventually([&] { return ThreadsNamed("MLP") == 0 && ThreadCount() <= baselineThreads; }))
        << "threads after closing: " << ThreadNames();
    form.reset();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Eventually([&] { return ThreadCount() <= baselineThreads; }))
        << "threads after destroying the window: " << ThreadNames();
    numbers::SetCurrentFormatSettings(saved);

    std::printf("repeated runs: %d runs, resident %ld KiB after %d, %ld KiB after %d (%+ld KiB)\n", kRuns,
                residentAfterWarmUp, kWarmUpRuns, residentAtEnd, kRuns, residentAtEnd - residentAfterWarmUp);
    if (kAddressSanitizer) {
        GTEST_SKIP() << "resident memory is not flat under AddressSanitizer by design; LeakSanitizer checks leaks";
    }
    ASSERT_GT(residentAfterWarmUp, 0) << "VmRSS not readable";
    EXPECT_LT(residentAtEnd - residentAfterWarmUp, kAllowedGrowthKiB);
}

}  // namespace
