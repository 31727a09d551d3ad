/*
 * Runs a body on a thread that waits at a gate until it is resumed or cancelled. The first change
 * away from Suspended wins, so a cancelled thread never runs Execute. The owner joins the thread
 * while still handling messages sent to it, and errors without a caller go to one shared sink.
 */
#include "platform/worker_thread.h"

#include <mutex>
#include <system_error>
#include <utility>

#include "platform/exceptions.h"
#include "platform/message_port.h"

namespace platform {
namespace {

std::mutex& SinkMutex() {
    static std::mutex mutex;
    return mutex;
}

WorkerThread::ErrorSink& Sink() {
    static WorkerThread::ErrorSink sink;
    return sink;
}

void Report(const std::exception_ptr& error) noexcept {
    // Held during the call too, so sinks run one at a time and must not call SetErrorSink, which
    // would lock the same mutex again.
    std::lock_guard lock(SinkMutex());
    if (!Sink()) return;
    try {
        Sink()(error);
    } catch (...) {
        // A sink that fails has nowhere left to report to.
    }
}

}  // namespace

void WorkerThread::SetErrorSink(ErrorSink sink) {
    std::lock_guard lock(SinkMutex());
    Sink() = std::move(sink);
}

WorkerThread::WorkerThread() : ownerPort_(MessagePort::ForCurrentThread()) {
    try {
        thread_ = std::thread(&WorkerThread::Run, this);
    } catch (const std::system_error& error) {
        throw EThread("Thread creation error: " + error.code().message());
    }
}

WorkerThread::~WorkerThread() {
    StopAndWait();
}

void WorkerThread::Resume() {
    Start expected = Start::Suspended;
    if (start_.compare_exchange_strong(expected, Start::Resumed)) start_.notify_all();
}

void WorkerThread::Terminate() noexcept {
    terminated_.store(true, std::memory_order_release);
}

bool WorkerThread::Terminated() const noexcept {
    return terminated_.load(std::memory_order_acquire);
}

bool WorkerThread::Finished() const noexcept {
    return finished_.load(std::memory_order_acquire);
}

void WorkerThread::WaitFor() {
    if (const std::exception_ptr error = Join()) std::rethrow_exception(error);
}

std::exception_ptr WorkerThread::Join() noexcept {
    // Already joined, as when the destructor runs after WaitFor.
    if (!thread_.joinable()) return nullptr;
    std::exception_ptr first;
    if (&MessagePort::ForCurrentThread() == &ownerPort_) {
        // Leaving before the thread has ended would leave it unjoined, which ends the program.
        for (bool ended = false; !ended;) {
            try {
                ownerPort_.DeliverSentUntil([this] { return Finished(); });
                ended = true;
            } catch (...) {
                // A throw leaves the delivery early, so the loop enters it again until the thread
                // has finished.
                if (!first) first = std::current_exception();
            }
        }
    }
    thread_.join();
    return first;
}

void WorkerThread::StopAndWait() noexcept {
    Terminate();
    Start expected = Start::Suspended;
    // If Resume came first this changes nothing, and the body has only the stop request to go by.
    if (start_.compare_exchange_strong(expected, Start::Cancelled)) start_.notify_all();
    // Called from destructors, where a throw would end the program.
    if (const std::exception_ptr error = Join()) Report(error);
}

void WorkerThread::Run() {
    // Returns at once if the state has already changed, so an early Resume is not missed.
    start_.wait(Start::Suspended);
    if (start_.load() == Start::Resumed) {
        try {
            Execute();
        } catch (...) {
            // An error in the thread body ends the thread, never the program.
            Report(std::current_exception());
        }
    }
    // Set before the signal: in the other order the owner could wake, find Finished still false
    // and wait on with no further signal to come.
    finished_.store(true, std::memory_order_release);
    ownerPort_.Signal();
}

}  // namespace platform
