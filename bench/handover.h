#pragma once

// Pieces shared by the benchmarks: the bare cost of handing control to another thread and
// back, and an engine run that never ends by itself.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

#include "engine/thread_mlp.h"

namespace bench {

// Round trips between two threads by atomic wait/notify: the floor under any synchronous send.
inline void PingPong(benchmark::State& state) {
    std::atomic<int> turn{0};  // 1: the partner's turn, 0: ours, -1: stop
    std::thread partner([&] {
        for (;;) {
            turn.wait(0);
            if (turn.load() < 0) return;
            turn.store(0);
            turn.notify_one();
        }
    });
    for (auto _ : state) {
        turn.store(1);
        turn.notify_one();
        turn.wait(1);
    }
    turn.store(-1);
    turn.notify_one();
    partner.join();
    state.SetItemsProcessed(state.iterations());
}

// Eleven patterns of 25 inputs whose run converges slowly and never leaves the range of a double.
inline PatternSeq SlowlyConvergingPatterns() {
    PatternSeq patterns(11, DoubleSeq(25, 0.0));
    for (std::size_t p = 0; p < patterns.size(); ++p) {
        for (std::size_t k = p % 3; k < 25; k += 2) patterns[p][k] = 1.0;
    }
    return patterns;
}

// An engine for the window, running for 2^32 - 1 epochs.
inline std::unique_ptr<ThreadMLP> StartEndlessEngine(platform::HWND window) {
    auto engine = std::make_unique<ThreadMLP>(window);
    engine->SetLearningRate(0.01);
    engine->SetIterations(-1);
    engine->SetPatterns(SlowlyConvergingPatterns());
    engine->SetTargets(DoubleSeq(11, 1.0));
    engine->Resume();
    return engine;
}

// A window whose handler only counts.
class IdleWindow : public platform::MessageTarget {
public:
    void WndProc(platform::TMessage& message) override {
        if (message.Msg != WM_STUDY_END) ++notifications;
    }
    std::int64_t notifications = 0;
};

// Notifications of an endless run handled by a plain message loop, one per iteration.
inline void EngineThroughPort(benchmark::State& state) {
    platform::MessagePort& port = platform::MessagePort::ForCurrentThread();
    IdleWindow window;
    const platform::HWND handle = port.CreateWindowHandle(window);
    auto engine = StartEndlessEngine(handle);
    for (auto _ : state) {
        const std::int64_t next = window.notifications + 1;
        port.RunUntil([&] { return window.notifications >= next; });
    }
    state.SetItemsProcessed(window.notifications);
    engine.reset();
    port.DiscardPosted(handle, WM_STUDY_END);
    port.DestroyWindowHandle(handle);
}

}  // namespace bench
