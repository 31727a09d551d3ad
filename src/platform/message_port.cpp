#include "platform/message_port.h"

#include <algorithm>
#include <thread>
#include <unordered_map>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace platform {
namespace {

// How long a waiting thread stays awake for its partner before it blocks. A partner that
// answers at once does so within a few microseconds; staying awake that long saves the sleep
// and wake-up of a blocking wait on every message, which would cost more than the message.
constexpr std::chrono::microseconds kAwakeWait{20};

void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#endif
}

// Spins until ready() holds or the time is up; true when it holds. A partner that answers at
// once does so within the first microseconds, so the spin starts with the processor's pause
// alone (a yield is a system call that costs as much as that wait); after that it yields, so
// that on a busy machine a partner waiting for this very core still gets to run.
template <typename Ready>
bool SpinUntil(const Ready& ready, std::chrono::nanoseconds limit) {
    constexpr std::chrono::microseconds kPauseOnly{4};
    const auto start = std::chrono::steady_clock::now();
    bool yielding = false;
    for (unsigned spins = 1; !ready(); ++spins) {
        if (yielding) {
            std::this_thread::yield();
        } else {
            CpuRelax();
        }
        if (yielding || spins % 32 == 0) {
            const auto waited = std::chrono::steady_clock::now() - start;
            if (waited >= limit) return false;
            yielding = waited >= kPauseOnly;
        }
    }
    return true;
}

struct WindowEntry {
    MessagePort* port;
    MessageTarget* target;
};

// Which port and target each live handle names. Handles count up and are never reused, so a
// stale handle can never reach a newer window.
class WindowRegistry {
public:
    HWND Add(MessagePort& port, MessageTarget& target) {
        std::lock_guard lock(mutex_);
        const HWND window = ++lastHandle_;
        windows_.emplace(window, WindowEntry{&port, &target});
        return window;
    }

    void Remove(HWND window) {
        std::lock_guard lock(mutex_);
        windows_.erase(window);
    }

    bool Find(HWND window, WindowEntry& entry) const {
        std::lock_guard lock(mutex_);
        const auto found = windows_.find(window);
        if (found == windows_.end()) return false;
        entry = found->second;
        return true;
    }

private:
    mutable std::mutex mutex_;
    std::unordered_map<HWND, WindowEntry> windows_;
    HWND lastHandle_ = 0;
};

WindowRegistry& Registry() {
    static WindowRegistry registry;
    return registry;
}

}  // namespace

MessagePort& MessagePort::ForCurrentThread() {
    thread_local MessagePort port;
    return port;
}

HWND MessagePort::CreateWindowHandle(MessageTarget& target) {
    return Registry().Add(*this, target);
}

void MessagePort::DestroyWindowHandle(HWND window) {
    Registry().Remove(window);
    std::lock_guard lock(mutex_);
    std::erase_if(posted_, [window](const QueuedPost& post) { return post.window == window; });
    std::erase_if(sent_, [this, window](PendingSend* pending) {
        if (pending->window != window) return false;
        Reply(*pending, 0);
        return true;
    });
    sentCount_.store(sent_.size(), std::memory_order_relaxed);
}

MessageTarget* MessagePort::TargetOf(HWND window) const {
    WindowEntry entry{};
    if (!Registry().Find(window, entry) || entry.port != this) return nullptr;
    return entry.target;
}

std::size_t MessagePort::DeliverSent() {
    // Only what is queued now: a sender that is answered may send again at once, and the
    // caller must get its turn back.
    std::size_t queued = 0;
    {
        std::lock_guard lock(mutex_);
        queued = sent_.size();
    }
    std::size_t handled = 0;
    // A destroyed window takes its messages along, so fewer may be left than were queued.
    while (handled < queued && DeliverNextSent()) ++handled;
    return handled;
}

std::optional<UINT> MessagePort::DeliverNextSent() {
    PendingSend* pending = nullptr;
    {
        std::lock_guard lock(mutex_);
        if (sent_.empty()) return std::nullopt;
        pending = sent_.front();
        sent_.pop_front();
        sentCount_.store(sent_.size(), std::memory_order_relaxed);
    }
    TMessage message = pending->message;
    const UINT number = message.Msg;
    try {
        if (MessageTarget* target = TargetOf(pending->window)) target->WndProc(message);
    } catch (...) {
        Reply(*pending, 0);  // the sender must not stay blocked on a failed handler
        throw;
    }
    Reply(*pending, message.Result);
    return number;
}

std::size_t MessagePort::DeliverPosted() {
    std::size_t queued = 0;
    {
        std::lock_guard lock(mutex_);
        queued = posted_.size();
    }
    std::size_t handled = 0;
    for (; handled < queued; ++handled) {
        QueuedPost post{};
        {
            std::lock_guard lock(mutex_);
            if (posted_.empty()) break;
            post = posted_.front();
            posted_.pop_front();
        }
        if (MessageTarget* target = TargetOf(post.window)) target->WndProc(post.message);
    }
    return handled;
}

std::size_t MessagePort::DiscardPosted(HWND window, UINT msg) {
    std::lock_guard lock(mutex_);
    return std::erase_if(posted_, [window, msg](const QueuedPost& post) {
        return post.window == window && post.message.Msg == msg;
    });
}

bool MessagePort::HasSent() const {
    return sentCount_.load(std::memory_order_acquire) != 0;
}

bool MessagePort::SpinForSent(std::chrono::nanoseconds limit) const {
    return SpinUntil([this] { return HasSent(); }, limit);
}

bool MessagePort::HasPosted() const {
    std::lock_guard lock(mutex_);
    return !posted_.empty();
}

void MessagePort::RunUntil(const std::function<bool()>& done) {
    for (;;) {
        const std::uint32_t seen = signal_.load(std::memory_order_acquire);
        DeliverSent();
        DeliverPosted();
        if (done()) return;
        WaitForSignal(seen);
    }
}

void MessagePort::DeliverSentUntil(const std::function<bool()>& done) {
    for (;;) {
        const std::uint32_t seen = signal_.load(std::memory_order_acquire);
        DeliverSent();
        if (done()) return;
        WaitForSignal(seen);
    }
}

void MessagePort::Signal() {
    signal_.fetch_add(1, std::memory_order_release);
    signal_.notify_all();
}

void MessagePort::SetWakeCallback(std::function<void()> wake) {
    wake_ = std::move(wake);
}

void MessagePort::WaitForSignal(std::uint32_t seen) const {
    if (SpinUntil([this, seen] { return signal_.load(std::memory_order_acquire) != seen; }, kAwakeWait)) return;
    signal_.wait(seen, std::memory_order_acquire);
}

void MessagePort::QueueSend(PendingSend& pending) {
    {
        std::lock_guard lock(mutex_);
        sent_.push_back(&pending);
        sentCount_.store(sent_.size(), std::memory_order_release);
    }
    Signal();
    if (wake_) wake_();
}

void MessagePort::QueuePost(HWND window, const TMessage& message) {
    {
        std::lock_guard lock(mutex_);
        posted_.push_back(QueuedPost{window, message});
    }
    Signal();
    if (wake_) wake_();
}

void MessagePort::Reply(PendingSend& pending, LRESULT result) {
    pending.message.Result = result;
    pending.done.store(true, std::memory_order_release);
    // The sender may return and drop its pending record as soon as it sees done, so the wake-up
    // goes through the port's own counter, never through the record.
    replies_.fetch_add(1, std::memory_order_release);
    replies_.notify_all();
}

void MessagePort::AwaitReply(const PendingSend& pending) const {
    if (SpinUntil([&pending] { return pending.done.load(std::memory_order_acquire); }, kAwakeWait)) return;
    for (;;) {
        const std::uint32_t seen = replies_.load(std::memory_order_acquire);
        if (pending.done.load(std::memory_order_acquire)) return;
        replies_.wait(seen, std::memory_order_acquire);
    }
}

LRESULT SendMessageA(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    WindowEntry entry{};
    if (!Registry().Find(window, entry)) return 0;
    TMessage message{msg, wParam, lParam, 0};
    if (entry.port == &MessagePort::ForCurrentThread()) {
        // A send to a window of the calling thread is a direct call, as on the owner's loop.
        entry.target->WndProc(message);
        return message.Result;
    }
    MessagePort::PendingSend pending{window, message};
    entry.port->QueueSend(pending);
    entry.port->AwaitReply(pending);
    return pending.message.Result;
}

bool PostMessageA(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    WindowEntry entry{};
    if (!Registry().Find(window, entry)) return false;
    entry.port->QueuePost(window, TMessage{msg, wParam, lParam, 0});
    return true;
}

}  // namespace platform
