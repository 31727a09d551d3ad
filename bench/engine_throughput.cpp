// Notifications per second of a training run whose window handler only returns, against the
// bare cost of handing control between two threads and back (atomic wait/notify ping-pong).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "engine/thread_mlp.h"

namespace {

void BM_PingPong(benchmark::State& state) {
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

class IdleWindow : public platform::MessageTarget {
public:
    void WndProc(platform::TMessage& message) override {
        if (message.Msg != WM_STUDY_END) ++notifications;
    }
    std::int64_t notifications = 0;
};

PatternSeq DigitLikePatterns() {
    PatternSeq patterns(11, DoubleSeq(25, 0.0));
    for (std::size_t p = 0; p < patterns.size(); ++p) {
        for (std::size_t k = p % 3; k < 25; k += 2) patterns[p][k] = 1.0;
    }
    return patterns;
}

void BM_EngineThroughPort(benchmark::State& state) {
    platform::MessagePort& port = platform::MessagePort::ForCurrentThread();
    IdleWindow window;
    const platform::HWND handle = port.CreateWindowHandle(window);
    auto engine = std::make_unique<ThreadMLP>(handle);
    engine->SetLearningRate(0.01);
    engine->SetIterations(-1);
    engine->SetPatterns(DigitLikePatterns());
    engine->SetTargets(DoubleSeq(11, 1.0));
    engine->Resume();
    for (auto _ : state) {
        const std::int64_t next = window.notifications + 1;
        port.RunUntil([&] { return window.notifications >= next; });
    }
    state.SetItemsProcessed(window.notifications);
    engine.reset();
    port.DiscardPosted(handle, WM_STUDY_END);
    port.DestroyWindowHandle(handle);
}

BENCHMARK(BM_PingPong)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_EngineThroughPort)->UseRealTime()->MinTime(1.0);

// Prints the usual table, then the engine's rate as a share of the ping-pong rate.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto items = run.counters.find("items_per_second");
            if (items != run.counters.end()) rates_[run.benchmark_name()] = items->second.value;
        }
    }
    double Rate(const std::string& prefix) const {
        for (const auto& [name, rate] : rates_) {
            if (name.rfind(prefix, 0) == 0) return rate;
        }
        return 0.0;
    }

private:
    std::map<std::string, double> rates_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double pingPong = reporter.Rate("BM_PingPong");
    const double engine = reporter.Rate("BM_EngineThroughPort");
    if (pingPong > 0.0 && engine > 0.0) {
        std::printf("engine through port: %.0f/s, ping-pong: %.0f/s, ratio %.2f (target >= 0.50)\n", engine,
                    pingPong, engine / pingPong);
    }
    benchmark::Shutdown();
    return 0;
}
