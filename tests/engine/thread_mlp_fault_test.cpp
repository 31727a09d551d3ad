// Replaces the global allocation functions to make one allocation of the engine's thread fail,
// which is why these tests have a binary of their own.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "engine/notifications.h"
#include "engine/thread_mlp.h"
#include "platform/message_port.h"

namespace {

// True while a failure is armed; the allocation that fails sets it back to false.
std::atomic<bool> failNextAllocation{false};
// Not atomic itself: it is written before the flag is set and read only after the flag was seen
// set, and that order is what makes the access from other threads valid.
std::thread::id sparedThread;

// Fails the first allocation that a thread other than the spared one asks for once armed.
void* Allocate(std::size_t size) {
    // The acquire load comes first so that sparedThread is read only once it has been published.
    // The exchange then lets a single thread win if several arrive together, so exactly one
    // allocation fails.
    if (failNextAllocation.load(std::memory_order_acquire) && std::this_thread::get_id() != sparedThread &&
        failNextAllocation.exchange(false)) {
        throw std::bad_alloc();
    }
    // malloc(0) may return null, which would look like a failure here, so a request for zero bytes
    // asks for one.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

// The release store must stay after the write of the id; it makes the id visible to a thread that
// sees the flag.
void FailNextAllocationOffThisThread() {
    sparedThread = std::this_thread::get_id();
    failNextAllocation.store(true, std::memory_order_release);
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// The nothrow form must report failure as null, and an exception leaving a noexcept function would
// end the program, so bad_alloc is caught here.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
// Memory from the replaced forms of new comes from malloc, so each form of delete below has to
// hand it to free.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

namespace {

using platform::MessagePort;
using platform::TMessage;
using platform::UINT;

class Recorder : public platform::MessageTarget {
public:
    void WndProc(TMessage& message) override { messages.push_back(message.Msg); }
    std::vector<UINT> messages;
};

TEST(ThreadMlpFaultTest, RunThatFailsStillPostsItsEndAndReportsTheError) {
    std::mutex mutex;
    std::exception_ptr reported;
    // The mutex guards reported because the error is raised on the engine's thread while the test
    // reads it on this one.
    platform::WorkerThread::SetErrorSink([&](std::exception_ptr error) {
        std::lock_guard lock(mutex);
        reported = error;
    });
    Recorder window;
    MessagePort& port = MessagePort::ForCurrentThread();
    const platform::HWND handle = port.CreateWindowHandle(window);
    {
        ThreadMLP engine(handle);
        engine.SetPatterns({{1.0, 0.0}, {0.0, 1.0}});
        engine.SetTargets({1.0, 2.0});
        engine.SetIterations(3);
        FailNextAllocationOffThisThread();  // the engine's first allocation: its weights
        engine.Resume();
        engine.WaitFor();
    }
    // The end is posted, so it waits in this thread's queue, even past the engine's destruction,
    // until it is delivered here.
    port.DeliverPosted();
    // One message and no record or TSS: the run failed before its first pattern was reported.
    EXPECT_EQ(window.messages, std::vector<UINT>{WM_STUDY_END});
    {
        std::lock_guard lock(mutex);
        ASSERT_TRUE(reported);
        EXPECT_THROW(std::rethrow_exception(reported), std::bad_alloc);
    }
    // The sink refers to the local mutex and reported, so it must be removed before they go out of
    // scope.
    platform::WorkerThread::SetErrorSink(nullptr);
    port.DestroyWindowHandle(handle);
}

}  // namespace
