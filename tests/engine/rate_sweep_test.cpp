/*
 * Compares the sweep over learning rates with runs of the real threaded engine, and checks the
 * sweep's rates, epoch cap, stopping and rejection of bad sets. RunEngine trains a ThreadMLP whose
 * notifications go to an EpochErrors window, and works out the TSS from the errors of the last
 * finished epoch. It does so because the TSS message carries only a 32-bit integer, too coarse for
 * the bitwise comparison made by SameBits.
 */
#include "engine/sweep_runs.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stop_token>
#include <string>
#include <vector>

#include "engine/thread_mlp.h"
#include "support/builtin_set.h"

namespace {

using platform::MessagePort;
using platform::TMessage;

// Keeps the errors of the latest epoch a real engine reports, as the window would see them.
class EpochErrors : public platform::MessageTarget {
public:
    EpochErrors() : handle(MessagePort::ForCurrentThread().CreateWindowHandle(*this)) {}
    ~EpochErrors() { MessagePort::ForCurrentThread().DestroyWindowHandle(handle); }

    void WndProc(TMessage& message) override {
        if (message.Msg == WM_STUDY_DATA_GET) {
            const auto& record = platform::RecordOf(message);
            // Slot 1 is the pattern's index, so 0 marks the start of an epoch and drops the errors
            // of the one before. Slot 3 is the error.
            if (record[1] == 0.0) current.clear();
            current.push_back(record[3]);
        } else if (message.Msg == WM_TSS) {
            // The errors are taken over only when the epoch's TSS arrives, so last holds a
            // complete epoch, or nothing if no epoch finished.
            last = current;
            ++epochs;
        } else if (message.Msg == WM_STUDY_END) {
            ended = true;
        }
    }

    const platform::HWND handle;
    DoubleSeq current;
    DoubleSeq last;
    std::uint32_t epochs = 0;
    bool ended = false;
};

struct EngineRun {
    double tss;
    std::uint32_t epochs;
};

// Needs at least one epoch to be comparable with TssOfRun: without one, last is empty and
// ComputeTss gives 0, while TssOfRun gives NaN. The window is declared before the engine so that
// it is destroyed after it.
EngineRun RunEngine(const PatternSeq& patterns, const DoubleSeq& targets, double rate, std::uint32_t epochs) {
    EpochErrors window;
    ThreadMLP engine(window.handle);
    engine.SetLearningRate(rate);
    engine.SetIterations(static_cast<std::int32_t>(epochs));
    engine.SetPatterns(patterns);
    engine.SetTargets(targets);
    engine.Resume();
    MessagePort::ForCurrentThread().RunUntil([&] { return window.ended; });
    return {ThreadMLP::ComputeTss(window.last), window.epochs};
}

// Comparing bits tells 0.0 from -0.0, which == does not. Two NaNs count as equal whatever their
// sign or payload.
bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) || (std::isnan(a) && std::isnan(b));
}

TEST(RateSweepTest, RatesSpreadEvenlyOnALogScaleFromAThousandthToOne) {
    const std::vector<double> rates = analysis::SweepRates();
    ASSERT_GE(rates.size(), 200u);
    EXPECT_NEAR(rates.front(), 0.001, 1e-15);
    EXPECT_NEAR(rates.back(), 1.0, 1e-15);
    // Even spacing on a log scale means a constant ratio between neighbours, so the first pair's
    // log ratio must hold for the rest. With 241 rates, for example, it would be ln(1000) / 240,
    // about 0.0288.
    const double step = std::log(rates[1] / rates[0]);
    for (std::size_t k = 1; k < rates.size(); ++k) EXPECT_NEAR(std::log(rates[k] / rates[k - 1]), step, 1e-12) << k;
}

// A negative count is read as unsigned, so -1 becomes 4294967295 and the smallest int32 becomes
// 2147483648; both end at the cap of 1000. Zero stays zero.
TEST(RateSweepTest, EpochCountIsReadAsTheEngineReadsItAndCapped) {
    const std::vector<std::pair<std::int32_t, std::uint32_t>> cases = {
        {0, 0},     {1, 1},     {100, 100}, {1000, 1000}, {1001, 1000},
        {-1, 1000}, {std::numeric_limits<std::int32_t>::min(), 1000},
    };
    for (const auto& [count, epochs] : cases) EXPECT_EQ(analysis::SweepEpochs(count), epochs) << count;
}

// Each case stops differently: by its epoch limit, by a TSS of exactly 0, by overflow.
TEST(RateSweepTest, TssOfRunEqualsARealEngineRunBitForBit) {
    struct Case {
        std::string name;
        PatternSeq patterns;
        DoubleSeq targets;
        double rate;
        std::uint32_t epochs;
        // The number of epochs the engine is expected to run; 0 means only that it must stop
        // before the limit, as in the overflow case. "learnt exactly" takes 2: error 1 sets the
        // weight to 1, and the next epoch has error 0.
        std::uint32_t engineEpochs;
    };
    const std::vector<Case> cases = {
        {"built-in, slow", builtin_set::Patterns(), builtin_set::Targets(), 0.05, 100, 100},
        {"built-in, default rate", builtin_set::Patterns(), builtin_set::Targets(), 0.25, 100, 100},
        {"learnt exactly", {{1.0}}, {1.0}, 1.0, 50, 2},
        {"built-in, overflow", builtin_set::Patterns(), builtin_set::Targets(), 1.0, 1000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EngineRun run = RunEngine(c.patterns, c.targets, c.rate, c.epochs);
        if (c.engineEpochs > 0) EXPECT_EQ(run.epochs, c.engineEpochs);
        else EXPECT_LT(run.epochs, c.epochs);
        const double tss = analysis::TssOfRun(c.patterns, c.targets, c.rate, c.epochs);
        EXPECT_TRUE(SameBits(tss, run.tss)) << tss << " vs " << run.tss;
    }
}

TEST(RateSweepTest, SweepHoldsTheTssOfEachRatesRun) {
    const PatternSeq patterns = builtin_set::Patterns();
    const DoubleSeq targets = builtin_set::Targets();
    const auto points = analysis::SweepRuns(patterns, targets, 100);
    const std::vector<double> rates = analysis::SweepRates();
    ASSERT_EQ(points.size(), rates.size());
    for (std::size_t k = 0; k < rates.size(); ++k) EXPECT_EQ(points[k].rate, rates[k]);
    // Each index costs a full engine run, so five are compared. Index 240 requires the sweep to
    // have at least 241 rates.
    for (const std::size_t k : {0u, 80u, 160u, 200u, 240u}) {
        SCOPED_TRACE(points[k].rate);
        EXPECT_TRUE(SameBits(points[k].tss, RunEngine(patterns, targets, points[k].rate, 100).tss));
    }
}

// The stop is requested before the sweep starts, and the result is empty rather than a partial
// list of points.
TEST(RateSweepTest, AStoppedSweepHasNoPoints) {
    std::stop_source stop;
    stop.request_stop();
    EXPECT_TRUE(analysis::SweepRuns(builtin_set::Patterns(), builtin_set::Targets(), 100, stop.get_token()).empty());
}

// The two patterns have 2 and 1 inputs. The engine answers such a set by running no epoch, whereas
// the sweep throws.
TEST(RateSweepTest, ASweepRejectsASetTheEngineWouldNotTrain) {
    EXPECT_THROW(analysis::SweepRuns({{1, 0}, {1}}, {1, 2}, 10), std::invalid_argument);
}

// NaN keeps "no epoch was run" apart from a TSS of 0, which means the set was learnt exactly.
TEST(RateSweepTest, NoEpochNoTss) {
    EXPECT_TRUE(std::isnan(analysis::TssOfRun({{1.0}}, {1.0}, 0.5, 0)));
}

}  // namespace
