#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <thread>

namespace platform {

class MessagePort;

// A thread object that is created suspended and runs Execute once after Resume. The thread that
// creates it owns it: only the owner resumes, waits for and destroys it.
class WorkerThread {
public:
    // Throws EThread("Thread creation error: ...") when the system cannot create the thread.
    WorkerThread();
    virtual ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    void Resume();
    // Sets the stop request; Execute decides when to look at it.
    void Terminate() noexcept;
    bool Terminated() const noexcept;
    bool Finished() const noexcept;
    // Waits until the thread has ended. On the owner's thread, messages sent synchronously to
    // the owner's windows are handled meanwhile (posted ones are not), so a thread blocked in
    // such a send can still end. A handler's error does not cut the wait short: the first one
    // is thrown once the thread has ended.
    void WaitFor();

    // Receives the errors that have no caller to go to: one that ends a thread body, and one
    // that a handler throws while a destructor waits for the thread. Called on the thread that
    // met the error, so it must be safe to call from any thread. Without a sink they are lost.
    using ErrorSink = std::function<void(std::exception_ptr)>;
    static void SetErrorSink(ErrorSink sink);

protected:
    virtual void Execute() = 0;
    // Sets the stop request and waits for the thread to end (a thread never resumed ends
    // without running Execute). A derived destructor calls it first, so that Execute never
    // runs on a half-destroyed object.
    // Never throws: a handler's error met while waiting goes to the error sink.
    void StopAndWait() noexcept;

private:
    enum class Start : std::uint32_t { Suspended, Resumed, Cancelled };

    void Run();
    // Waits as WaitFor does and returns the first handler error instead of throwing it.
    std::exception_ptr Join() noexcept;

    MessagePort& ownerPort_;
    std::atomic<Start> start_{Start::Suspended};
    std::atomic<bool> terminated_{false};
    std::atomic<bool> finished_{false};
    std::thread thread_;  // last: the thread starts once every other member exists
};

}  // namespace platform
