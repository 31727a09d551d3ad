#include "platform/qt/latest_computations.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/window_driver.h"

namespace {

using platform::LatestComputations;
using window_driver::RunEventsUntil;
using Apply = LatestComputations::Apply;

// Long enough that only a fault lets a wait run out.
constexpr auto kGuard = std::chrono::seconds(20);

class LatestComputationsTest : public testing::Test {
protected:
    // A computation that records that it started and, once done, what it computed.
    LatestComputations::Compute Recording(const std::string& name) {
        return [this, name](std::stop_token) -> Apply {
            Started(name);
            return [this, name] { applied.push_back(name); };
        };
    }
    void Started(const std::string& name) {
        const std::lock_guard lock(mutex);
        started.push_back(name);
    }
    std::vector<std::string> StartedSoFar() {
        const std::lock_guard lock(mutex);
        return started;
    }
    bool Settle(int lane) {
        return RunEventsUntil([&] { return !computations.Busy(lane); }, kGuard);
    }

    std::mutex mutex;
    std::vector<std::string> started;
    std::vector<std::string> applied;  // on this thread only
    LatestComputations computations{2};
};

// The window's thread never waits: a newer request comes back at once even while the running
// computation ignores its stop, and only the newest result of the lane is applied.
TEST_F(LatestComputationsTest, ANewerRequestNeitherWaitsForNorAppliesTheOneItSupersedes) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> running{false};
    std::atomic<bool> releasedInTime{false};
    computations.Request(0, [&](std::stop_token) -> Apply {
        running = true;
        releasedInTime = released.wait_for(kGuard) == std::future_status::ready;
        return [&] { applied.push_back("first"); };
    });
    ASSERT_TRUE(RunEventsUntil([&] { return running.load(); }, kGuard));
    computations.Request(0, Recording("second"));
    release.set_value();  // reached only if the request above came back without waiting
    ASSERT_TRUE(Settle(0));
    EXPECT_TRUE(releasedInTime);
    EXPECT_EQ(applied, std::vector<std::string>{"second"});
}

// A superseded computation is asked to stop, and a stoppable one ends early.
TEST_F(LatestComputationsTest, ASupersededComputationIsAskedToStop) {
    std::atomic<bool> running{false};
    std::atomic<bool> stopped{false};
    computations.Request(0, [&](std::stop_token stop) -> Apply {
        running = true;
        const auto end = std::chrono::steady_clock::now() + kGuard;
        while (!stop.stop_requested() && std::chrono::steady_clock::now() < end) std::this_thread::yield();
        stopped = stop.stop_requested();
        return [&] { applied.push_back("first"); };
    });
    ASSERT_TRUE(RunEventsUntil([&] { return running.load(); }, kGuard));
    computations.Request(0, Recording("second"));
    ASSERT_TRUE(Settle(0));
    EXPECT_TRUE(stopped);
    EXPECT_EQ(applied, std::vector<std::string>{"second"});
}

// While the thread is busy, each lane keeps only its newest request, and the lower lane goes
// first; a cancelled lane applies nothing, and a computation that throws frees its lane.
TEST_F(LatestComputationsTest, LanesKeepTheirNewestRequestLowerFirst) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    computations.Request(1, [&](std::stop_token) -> Apply {
        Started("blocking");
        released.wait_for(kGuard);
        return nullptr;
    });
    ASSERT_TRUE(RunEventsUntil([&] { return !StartedSoFar().empty(); }, kGuard));
    computations.Request(1, Recording("1a"));
    computations.Request(1, Recording("1b"));
    computations.Request(0, Recording("0a"));
    release.set_value();
    ASSERT_TRUE(Settle(0));
    ASSERT_TRUE(Settle(1));
    EXPECT_EQ(StartedSoFar(), (std::vector<std::string>{"blocking", "0a", "1b"}));
    EXPECT_EQ(applied, (std::vector<std::string>{"0a", "1b"}));

    computations.Request(0, Recording("cancelled"));
    computations.Cancel(0);
    EXPECT_FALSE(computations.Busy(0));
    computations.Request(1, [](std::stop_token) -> Apply { throw std::runtime_error("no result"); });
    ASSERT_TRUE(Settle(1));
    computations.Request(1, Recording("after"));
    ASSERT_TRUE(Settle(1));
    EXPECT_EQ(applied, (std::vector<std::string>{"0a", "1b", "after"}));
}

// Closing the window stops the running computation rather than waiting for its end.
TEST(LatestComputationsEndTest, DestructionStopsTheRunningComputation) {
    std::atomic<bool> running{false};
    std::atomic<bool> stopped{false};
    {
        LatestComputations computations(1);
        computations.Request(0, [&](std::stop_token stop) -> Apply {
            running = true;
            const auto end = std::chrono::steady_clock::now() + kGuard;
            while (!stop.stop_requested() && std::chrono::steady_clock::now() < end) std::this_thread::yield();
            stopped = stop.stop_requested();
            return nullptr;
        });
        ASSERT_TRUE(RunEventsUntil([&] { return running.load(); }, kGuard));
    }
    EXPECT_TRUE(stopped);
}

}  // namespace
