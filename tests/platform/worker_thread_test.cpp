#include "platform/worker_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "platform/message_port.h"

namespace {

using namespace platform;

class LambdaThread : public WorkerThread {
public:
    explicit LambdaThread(std::function<void(LambdaThread&)> body) : body_(std::move(body)) {}
    ~LambdaThread() override { StopAndWait(); }
    std::atomic<int> runs{0};
    std::thread::id ranOn;

protected:
    void Execute() override {
        ranOn = std::this_thread::get_id();
        ++runs;
        body_(*this);
    }

private:
    std::function<void(LambdaThread&)> body_;
};

TEST(WorkerThreadTest, CreatedSuspendedAndRunsExecuteOnceAfterResume) {
    LambdaThread thread([](LambdaThread&) {});
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(thread.runs, 0);
    EXPECT_FALSE(thread.Finished());
    thread.Resume();
    thread.Resume();
    thread.WaitFor();
    EXPECT_TRUE(thread.Finished());
    EXPECT_EQ(thread.runs, 1);
    EXPECT_NE(thread.ranOn, std::this_thread::get_id());
}

TEST(WorkerThreadTest, NeverResumedThreadEndsWithoutExecute) {
    std::atomic<int> runs{0};
    {
        LambdaThread thread([&](LambdaThread&) { ++runs; });
    }
    EXPECT_EQ(runs, 0);
}

TEST(WorkerThreadTest, DestructionStopsARunningThreadAndWaits) {
    std::atomic<bool> sawStop{false};
    {
        LambdaThread thread([&](LambdaThread& self) {
            while (!self.Terminated()) std::this_thread::yield();
            sawStop = true;
        });
        thread.Resume();
    }
    EXPECT_TRUE(sawStop);
}

class Recorder : public MessageTarget {
public:
    void WndProc(TMessage& message) override { messages.push_back(message.Msg); }
    std::vector<UINT> messages;
};

TEST(WorkerThreadTest, WaitForDeliversSentMessagesButNotPosts) {
    Recorder window;
    MessagePort& port = MessagePort::ForCurrentThread();
    const HWND handle = port.CreateWindowHandle(window);
    {
        LambdaThread thread([&](LambdaThread&) {
            for (UINT i = 1; i <= 100; ++i) SendMessageA(handle, i, 0, 0);
            PostMessageA(handle, 1000, 0, 0);
        });
        thread.Resume();
        thread.WaitFor();  // would never return if the sends were not delivered
        EXPECT_EQ(window.messages.size(), 100u);
    }
    EXPECT_TRUE(port.HasPosted());
    port.DeliverPosted();
    EXPECT_EQ(window.messages.back(), 1000u);
    port.DestroyWindowHandle(handle);
}

}  // namespace
