#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

namespace platform {

// Window messages between threads: a window lives on the thread that created its handle, and
// every message addressed to it is handled there. A synchronous send blocks the sender until
// the handler has returned; a post is queued and the sender goes on.

using HWND = std::uint64_t;  // 0 names no window; handles are never reused
using UINT = std::uint32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;  // wide enough for an address
using LRESULT = std::intptr_t;

struct TMessage {
    UINT Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;
};

// What a window handle delivers to.
class MessageTarget {
public:
    virtual void WndProc(TMessage& message) = 0;

protected:
    ~MessageTarget() = default;
};

// Synchronous: returns after the window's handler has returned (0 when the handle names no
// window, or when the window is destroyed before it handles the message).
LRESULT SendMessageA(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
// Queued: returns at once; false when the handle names no window.
bool PostMessageA(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

// The message queues of one thread. Only that thread (the owner) creates and destroys window
// handles on it and delivers its messages; any thread may send or post to those handles.
class MessagePort {
public:
    MessagePort() = default;
    MessagePort(const MessagePort&) = delete;
    MessagePort& operator=(const MessagePort&) = delete;

    static MessagePort& ForCurrentThread();

    HWND CreateWindowHandle(MessageTarget& target);
    // Messages still queued for the handle are lost; their senders return.
    void DestroyWindowHandle(HWND window);

    // Handles the sent messages queued now; returns how many were handled.
    std::size_t DeliverSent();
    // Handles the first queued sent message, if any; returns its message number.
    std::optional<UINT> DeliverNextSent();
    // Handles the posted messages queued now; returns how many were handled.
    std::size_t DeliverPosted();
    // Removes the queued posts of this message number to the window; returns how many.
    std::size_t DiscardPosted(HWND window, UINT msg);
    bool HasSent() const;
    bool HasPosted() const;
    // Spins until a sent message is queued or the time is up; true when one is queued. For an
    // event loop that wants to catch a sender's next message within the same turn.
    bool SpinForSent(std::chrono::nanoseconds limit) const;

    // A plain message loop: delivers sent and posted messages until done() holds.
    void RunUntil(const std::function<bool()>& done);
    // Delivers sent messages (never posted ones) until done() holds, sleeping in between.
    void DeliverSentUntil(const std::function<bool()>& done);

    // Wakes the owner out of its waits; done() conditions set by other threads are re-checked.
    void Signal();
    // Called on the sender's thread whenever a message is queued, so that an event loop
    // can schedule delivery. Set it before other threads address this port.
    void SetWakeCallback(std::function<void()> wake);

private:
    friend LRESULT SendMessageA(HWND, UINT, WPARAM, LPARAM);
    friend bool PostMessageA(HWND, UINT, WPARAM, LPARAM);

    // Lives on the sender's stack until the reply.
    struct PendingSend {
        HWND window;
        TMessage message;
        std::atomic<bool> done{false};
    };
    struct QueuedPost {
        HWND window;
        TMessage message;
    };

    void QueueSend(PendingSend& pending);
    void QueuePost(HWND window, const TMessage& message);
    void Reply(PendingSend& pending, LRESULT result);
    void AwaitReply(const PendingSend& pending) const;
    void WaitForSignal(std::uint32_t seen) const;
    MessageTarget* TargetOf(HWND window) const;

    mutable std::mutex mutex_;
    std::deque<PendingSend*> sent_;
    std::deque<QueuedPost> posted_;
    std::atomic<std::size_t> sentCount_{0};  // sent_.size(), readable without the lock
    std::atomic<std::uint32_t> signal_{0};   // counts queued messages and Signal calls
    std::atomic<std::uint32_t> replies_{0};  // counts replies to sent messages
    std::function<void()> wake_;
};

}  // namespace platform
