#pragma once

#include <atomic>
#include <cstdint>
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
    // such a send can still end.
    void WaitFor();

protected:
    virtual void Execute() = 0;
    // Sets the stop request and waits for the thread to end (a thread never resumed ends
    // without running Execute). A derived destructor calls it first, so that Execute never
    // runs on a half-destroyed object.
    void StopAndWait();

private:
    enum class Start : std::uint32_t { Suspended, Resumed, Cancelled };

    void Run();

    MessagePort& ownerPort_;
    std::atomic<Start> start_{Start::Suspended};
    std::atomic<bool> terminated_{false};
    std::atomic<bool> finished_{false};
    std::thread thread_;  // last: the thread starts once every other member exists
};

}  // namespace platform
