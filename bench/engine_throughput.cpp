// Notifications per second of a training run whose window handler only returns, against the
// bare cost of handing control between two threads and back (atomic wait/notify ping-pong).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "bench/handover.h"

namespace {

BENCHMARK(bench::PingPong)->Name("BM_PingPong")->UseRealTime()->MinTime(1.0);
BENCHMARK(bench::EngineThroughPort)->Name("BM_EngineThroughPort")->UseRealTime()->MinTime(1.0);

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
