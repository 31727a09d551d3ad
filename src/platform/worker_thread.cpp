#include "platform/worker_thread.h"

#include <system_error>

#include "platform/exceptions.h"
#include "platform/message_port.h"

namespace platform {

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
    if (!thread_.joinable()) return;
    if (&MessagePort::ForCurrentThread() == &ownerPort_) {
        ownerPort_.DeliverSentUntil([this] { return Finished(); });
    }
    thread_.join();
}

void WorkerThread::StopAndWait() {
    Terminate();
    Start expected = Start::Suspended;
    if (start_.compare_exchange_strong(expected, Start::Cancelled)) start_.notify_all();
    WaitFor();
}

void WorkerThread::Run() {
    start_.wait(Start::Suspended);
    if (start_.load() == Start::Resumed) {
        try {
            Execute();
        } catch (...) {
            // An error in the thread body ends the thread, never the program.
        }
    }
    finished_.store(true, std::memory_order_release);
    ownerPort_.Signal();
}

}  // namespace platform
