/*
 * Checks a worker thread's life from creation to join, and where its failures end up. LambdaThread
 * runs a test's lambda as the thread body, while windows made on the test's own thread receive the
 * messages that body sends. A send holds the worker until the test thread has handled it, so
 * waiting for the worker must also deliver messages. A handler's error surfaces on the waiting
 * side, thrown by WaitFor or, during destruction, given to the error sink; an error leaving the
 * body goes to the sink.
 */
#include "platform/worker_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/message_port.h"

namespace {

using namespace platform;

class LambdaThread : public WorkerThread {
public:
    // The thread is created suspended, so body_ is in place before Execute can call it.
    explicit LambdaThread(std::function<void(LambdaThread&)> body) : body_(std::move(body)) {}
    // Joins here and not in a base destructor: by then body_ would be gone and Execute no longer
    // overridden while the thread might still be using both.
    ~LambdaThread() override { StopAndWait(); }
    std::atomic<int> runs{0};
    // Written on the worker and read only after WaitFor has returned, hence no atomic.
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
    // Gives a thread that wrongly started by itself time to show up in runs.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(thread.runs, 0);
    EXPECT_FALSE(thread.Finished());
    thread.Resume();
    // A repeated Resume must change nothing: runs is still 1 at the end.
    thread.Resume();
    thread.WaitFor();
    EXPECT_TRUE(thread.Finished());
    EXPECT_EQ(thread.runs, 1);
    EXPECT_NE(thread.ranOn, std::this_thread::get_id());
}

TEST(WorkerThreadTest, NeverResumedThreadEndsWithoutExecute) {
    std::atomic<int> runs{0};
    {
        // Leaving the scope must end a thread that is still suspended, without entering its body.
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
    // Set only after the loop has seen Terminated, so true here means that the stop arrived and
    // that the destructor waited for the body.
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
            // Each send returns after WndProc has run on the test thread, so messages needs no
            // lock.
            for (UINT i = 1; i <= 100; ++i) SendMessageA(handle, i, 0, 0);
            PostMessageA(handle, 1000, 0, 0);
        });
        thread.Resume();
        thread.WaitFor();  // would never return if the sends were not delivered
        // The post of 1000 is still queued; had WaitFor delivered it too, the size would be 101.
        EXPECT_EQ(window.messages.size(), 100u);
    }
    EXPECT_TRUE(port.HasPosted());
    port.DeliverPosted();
    EXPECT_EQ(window.messages.back(), 1000u);
    port.DestroyWindowHandle(handle);
}

// Records what reaches the error sink, from whichever thread.
class SinkRecorder {
public:
    SinkRecorder() {
        WorkerThread::SetErrorSink([this](std::exception_ptr error) {
            // Errors can arrive from a worker as well as from the test thread.
            std::lock_guard lock(mutex_);
            errors_.push_back(std::move(error));
        });
    }
    // The sink is shared by all worker threads and holds this, so it must not outlive the
    // recorder. Tests declare the recorder first, so that it is destroyed after their threads.
    ~SinkRecorder() { WorkerThread::SetErrorSink(nullptr); }

    std::vector<std::string> Messages() const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> messages;
        for (const std::exception_ptr& error : errors_) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& exception) {
                messages.emplace_back(exception.what());
            }
        }
        return messages;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::exception_ptr> errors_;
};

// Fails on the first message it handles, then records the rest.
class FailingOnce : public MessageTarget {
public:
    void WndProc(TMessage& message) override {
        if (!failed) {
            failed = true;
            throw std::runtime_error("handler failed");
        }
        messages.push_back(message.Msg);
    }
    bool failed = false;
    std::vector<UINT> messages;
};

// A body that keeps sending until it is stopped, as a running engine does.
void SendUntilStopped(LambdaThread& self, HWND window) {
    // The stop is noticed only between sends, so whoever joins this thread must go on handling
    // messages until the loop ends.
    for (UINT i = 1; !self.Terminated(); ++i) SendMessageA(window, i, 0, 0);
}

TEST(WorkerThreadTest, HandlerErrorWhileDestroyingARunningThreadIsReportedAfterTheJoin) {
    SinkRecorder sink;
    FailingOnce window;
    MessagePort& port = MessagePort::ForCurrentThread();
    const HWND handle = port.CreateWindowHandle(window);
    std::atomic<bool> ended{false};
    {
        LambdaThread thread([&](LambdaThread& self) {
            SendUntilStopped(self, handle);
            ended = true;
        });
        // Nothing is delivered before the scope ends: the loop below only waits until a send is
        // pending, so the first message fails inside the destructor.
        thread.Resume();
        while (!port.HasSent()) std::this_thread::yield();
    }  // the destructor meets the handler's error; it must neither throw nor skip the join
    EXPECT_TRUE(ended);
    EXPECT_TRUE(window.failed);
    EXPECT_EQ(sink.Messages(), std::vector<std::string>{"handler failed"});
    port.DestroyWindowHandle(handle);
}

TEST(WorkerThreadTest, WaitForThrowsAHandlerErrorOnlyOnceTheThreadHasEnded) {
    SinkRecorder sink;
    FailingOnce window;
    MessagePort& port = MessagePort::ForCurrentThread();
    const HWND handle = port.CreateWindowHandle(window);
    LambdaThread thread([&](LambdaThread&) {
        // Message 1 makes the handler throw and is not recorded; 2 and 3 are.
        for (UINT i = 1; i <= 3; ++i) SendMessageA(handle, i, 0, 0);
    });
    thread.Resume();
    EXPECT_THROW(thread.WaitFor(), std::runtime_error);
    EXPECT_TRUE(thread.Finished());
    // The sends after the failed one were still handled, so the thread could end.
    EXPECT_EQ(window.messages, (std::vector<UINT>{2, 3}));
    // The error is thrown once; a second wait finds nothing left to report.
    EXPECT_NO_THROW(thread.WaitFor());
    EXPECT_TRUE(sink.Messages().empty());  // thrown to the caller, not reported as well
    port.DestroyWindowHandle(handle);
}

TEST(WorkerThreadTest, ErrorEndingTheThreadBodyGoesToTheSink) {
    SinkRecorder sink;
    LambdaThread thread([](LambdaThread&) { throw std::runtime_error("body failed"); });
    thread.Resume();
    EXPECT_NO_THROW(thread.WaitFor());
    EXPECT_TRUE(thread.Finished());
    EXPECT_EQ(sink.Messages(), std::vector<std::string>{"body failed"});
}

}  // namespace
