/*
 * Checks message passing between threads through a per-thread port: a send blocks its thread until
 * the window's owner has handled it and hands back the result, while a post is queued and returns
 * at once. The thread that owns a window delivers its messages through the port, other threads
 * play the sender, and CountingWindow records what arrived and on which thread. Atomics carry
 * results across threads; the window's vectors are touched by the owner thread alone and need no
 * lock.
 */
#include "platform/message_port.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using namespace platform;

class CountingWindow : public MessageTarget {
public:
    CountingWindow() : handle(MessagePort::ForCurrentThread().CreateWindowHandle(*this)) {}
    ~CountingWindow() { Close(); }
    // Has to run on the thread that created the window, because it looks up the port of the
    // calling thread. Clearing the handle makes a second call, such as the destructor's after an
    // explicit Close, do nothing.
    void Close() {
        if (handle != 0) MessagePort::ForCurrentThread().DestroyWindowHandle(handle);
        handle = 0;
    }

    // Notes the message before it may throw, so a failing one is recorded too. The doubled LParam
    // lets a sender tell a handled message from a lost one: 21 gives 42, a lost one gives 0.
    void WndProc(TMessage& message) override {
        handledOn.push_back(std::this_thread::get_id());
        received.push_back(message.Msg);
        if (message.Msg == kThrow) throw std::runtime_error("handler failed");
        message.Result = message.LParam * 2;
    }

    static constexpr UINT kThrow = 99;
    HWND handle;
    std::vector<UINT> received;
    std::vector<std::thread::id> handledOn;
};

TEST(MessagePortTest, SendIsHandledOnTheOwnerThreadAndReturnsTheResult) {
    CountingWindow window;
    MessagePort& port = MessagePort::ForCurrentThread();
    std::atomic<LRESULT> result{0};
    std::atomic<bool> returned{false};
    std::thread sender([&] {
        result = SendMessageA(window.handle, 7, 0, 21);
        returned = true;
    });
    port.RunUntil([&] { return !window.received.empty(); });
    sender.join();
    EXPECT_TRUE(returned);
    EXPECT_EQ(result, 42);
    EXPECT_EQ(window.handledOn.at(0), std::this_thread::get_id());
}

TEST(MessagePortTest, SenderWaitsUntilTheHandlerHasRun) {
    CountingWindow window;
    std::atomic<bool> returned{false};
    std::thread sender([&] {
        SendMessageA(window.handle, 7, 0, 1);
        returned = true;
    });
    MessagePort& port = MessagePort::ForCurrentThread();
    while (!port.HasSent()) std::this_thread::yield();
    // Gives a send that wrongly returns early the time to set the flag before it is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(returned);  // nobody has delivered it yet
    port.DeliverSent();
    sender.join();
    EXPECT_TRUE(returned);
}

TEST(MessagePortTest, PostReturnsAtOnceAndWaitsForTheLoop) {
    CountingWindow window;
    MessagePort& port = MessagePort::ForCurrentThread();
    std::thread poster([&] { EXPECT_TRUE(PostMessageA(window.handle, 5, 0, 0)); });
    poster.join();
    EXPECT_TRUE(window.received.empty());
    EXPECT_EQ(port.DeliverSent(), 0u);
    EXPECT_TRUE(window.received.empty());
    EXPECT_EQ(port.DeliverPosted(), 1u);
    EXPECT_EQ(window.received, std::vector<UINT>{5});
}

TEST(MessagePortTest, DeliverSentUntilLeavesPostsQueued) {
    CountingWindow window;
    MessagePort& port = MessagePort::ForCurrentThread();
    std::atomic<bool> senderDone{false};
    std::thread sender([&] {
        PostMessageA(window.handle, 1, 0, 0);
        SendMessageA(window.handle, 2, 0, 0);
        SendMessageA(window.handle, 3, 0, 0);
        senderDone = true;
        // The flag changes after the last send was answered, when no message is left to wake the
        // waiting loop; the signal makes it look at the condition again.
        port.Signal();
    });
    port.DeliverSentUntil([&] { return senderDone.load(); });
    sender.join();
    EXPECT_EQ(window.received, (std::vector<UINT>{2, 3}));
    EXPECT_TRUE(port.HasPosted());
    port.DeliverPosted();
    EXPECT_EQ(window.received, (std::vector<UINT>{2, 3, 1}));
}

TEST(MessagePortTest, MessagesToAClosedWindowAreLost) {
    CountingWindow window;
    const HWND stale = window.handle;
    window.Close();
    EXPECT_EQ(SendMessageA(stale, 1, 0, 5), 0);
    EXPECT_FALSE(PostMessageA(stale, 1, 0, 5));
    EXPECT_EQ(SendMessageA(0, 1, 0, 5), 0);
    CountingWindow newer;
    // Were the number used again at once, a late message meant for the old window would reach the
    // new one.
    EXPECT_NE(newer.handle, stale);
}

TEST(MessagePortTest, ClosingAWindowReleasesItsBlockedSenderAndDropsItsPosts) {
    CountingWindow window;
    MessagePort& port = MessagePort::ForCurrentThread();
    // Starts at -1 so that the 0 of a dropped send shows; a handled one would have given 10.
    std::atomic<LRESULT> result{-1};
    PostMessageA(window.handle, 1, 0, 0);
    std::thread sender([&] { result = SendMessageA(window.handle, 2, 0, 5); });
    while (!port.HasSent()) std::this_thread::yield();
    window.Close();
    sender.join();
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(port.HasPosted());
    EXPECT_TRUE(window.received.empty());
}

TEST(MessagePortTest, DiscardPostedRemovesOnlyThatMessageOfThatWindow) {
    CountingWindow a;
    CountingWindow b;
    PostMessageA(a.handle, 1, 0, 0);
    PostMessageA(a.handle, 2, 0, 0);
    PostMessageA(b.handle, 1, 0, 0);
    PostMessageA(a.handle, 1, 0, 0);
    MessagePort& port = MessagePort::ForCurrentThread();
    // Both messages 1 of window a go, though a 2 stands between them; the equal number queued for
    // b stays.
    EXPECT_EQ(port.DiscardPosted(a.handle, 1), 2u);
    port.DeliverPosted();
    EXPECT_EQ(a.received, std::vector<UINT>{2});
    EXPECT_EQ(b.received, std::vector<UINT>{1});
}

TEST(MessagePortTest, FailingHandlerStillAnswersTheSender) {
    CountingWindow window;
    MessagePort& port = MessagePort::ForCurrentThread();
    std::thread sender([&] { SendMessageA(window.handle, CountingWindow::kThrow, 0, 0); });
    while (!port.HasSent()) std::this_thread::yield();
    EXPECT_THROW(port.DeliverSent(), std::runtime_error);
    sender.join();  // would hang if the sender were left waiting
}

TEST(MessagePortTest, SendToAWindowOfTheSameThreadIsADirectCall) {
    CountingWindow window;
    EXPECT_EQ(SendMessageA(window.handle, 4, 0, 8), 16);
    EXPECT_EQ(window.received, std::vector<UINT>{4});
}

TEST(MessagePortTest, WakeCallbackRunsForEveryQueuedMessage) {
    std::atomic<int> wakes{0};
    // The port belongs to a thread, so a thread of its own keeps this callback off the port of the
    // test thread.
    std::thread owner([&] {
        MessagePort& port = MessagePort::ForCurrentThread();
        port.SetWakeCallback([&] { ++wakes; });
        CountingWindow window;
        std::thread sender([&] {
            PostMessageA(window.handle, 1, 0, 0);
            SendMessageA(window.handle, 2, 0, 0);
        });
        port.RunUntil([&] { return window.received.size() == 2; });
        sender.join();
    });
    owner.join();
    // One wake for the post and one for the send.
    EXPECT_EQ(wakes, 2);
}

}  // namespace
