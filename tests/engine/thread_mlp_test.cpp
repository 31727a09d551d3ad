/*
 * Tests the threaded engine through the notifications it gives its window: their values, order and
 * number, how a run ends, and what reaches the window when the engine is stopped or deleted.
 * StartEngine configures and resumes a ThreadMLP that reports to a RecordingWindow, and RunToEnd
 * runs the test thread's message port until the end notification has arrived. The recorded
 * notifications are then checked against hand-calculated figures or reference_run::Trace. In each
 * test the window is declared before the engine, so it outlives the thread that reports to it.
 */
#include "engine/thread_mlp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <algorithm>
#include <limits>
#include <memory>
#include <thread>
#include <variant>
#include <vector>

#include "support/reference_run.h"

namespace {

using platform::MessagePort;
using platform::TMessage;

const std::vector<std::vector<int>>& kLitPixels = reference_run::LitPixels();

// One sequence of 25 inputs per digit, 1.0 for a lit pixel and 0.0 for a dark one, in the order of
// kLitPixels, which DigitTargets has to match.
PatternSeq DigitInputs() {
    PatternSeq patterns;
    for (const auto& lit : kLitPixels) {
        DoubleSeq pattern(25, 0.0);
        for (const int k : lit) pattern[k] = 1.0;
        patterns.push_back(pattern);
    }
    return patterns;
}

// Pattern i has target 10 * i, from 0 to 100.
DoubleSeq DigitTargets() {
    DoubleSeq targets;
    for (int i = 0; i < 11; ++i) targets.push_back(10.0 * i);
    return targets;
}

struct Tss {
    std::int32_t value;
};
// Carries no data; as a type of its own it lets the variant mark where the run ended.
struct End {};
using Notification = std::variant<StudyDataRecord, Tss, End>;

// A window on the test thread that keeps every notification it receives.
class RecordingWindow : public platform::MessageTarget {
public:
    RecordingWindow() : handle(MessagePort::ForCurrentThread().CreateWindowHandle(*this)) {}
    ~RecordingWindow() { MessagePort::ForCurrentThread().DestroyWindowHandle(handle); }

    void WndProc(TMessage& message) override {
        switch (message.Msg) {
        case WM_STUDY_DATA_GET:
            // The record is copied into the list, so later checks do not depend on the engine's
            // own record.
            notifications.emplace_back(platform::RecordOf(message));
            ++records;
            // The callback runs after the count has gone up, so records already includes the
            // record it is given. It runs inside the handler, on the test thread.
            if (onRecord) onRecord(platform::RecordOf(message));
            break;
        case WM_TSS:
            notifications.emplace_back(Tss{static_cast<std::int32_t>(message.LParam)});
            break;
        case WM_STUDY_END:
            notifications.emplace_back(End{});
            ++ends;
            break;
        }
    }

    // Picks out the pattern records in order of arrival; with the eleven digits, record i belongs
    // to epoch i / 11 and pattern i % 11.
    std::vector<StudyDataRecord> Records() const {
        std::vector<StudyDataRecord> out;
        for (const auto& n : notifications) {
            if (const auto* r = std::get_if<StudyDataRecord>(&n)) out.push_back(*r);
        }
        return out;
    }
    std::vector<std::int32_t> TssValues() const {
        std::vector<std::int32_t> out;
        for (const auto& n : notifications) {
            if (const auto* t = std::get_if<Tss>(&n)) out.push_back(t->value);
        }
        return out;
    }

    const platform::HWND handle;
    std::vector<Notification> notifications;
    int records = 0;
    int ends = 0;
    // Optional hook for tests that must act in the middle of a run. Whatever it captures has to
    // live as long as records can arrive.
    std::function<void(const StudyDataRecord&)> onRecord;
};

// The settings are made before Resume, which starts the run. The caller must keep the returned
// engine, since destroying it ends the run early.
std::unique_ptr<ThreadMLP> StartEngine(RecordingWindow& window, double rate, std::int32_t epochs,
                                       PatternSeq patterns = DigitInputs(), DoubleSeq targets = DigitTargets()) {
    auto engine = std::make_unique<ThreadMLP>(window.handle);
    engine->SetLearningRate(rate);
    engine->SetIterations(epochs);
    engine->SetPatterns(std::move(patterns));
    engine->SetTargets(std::move(targets));
    engine->Resume();
    return engine;
}

// Messages are handled on the calling thread, which must be the one that created the window. It
// returns once the end has been handled, so the earlier notifications are already recorded.
void RunToEnd(RecordingWindow& window) {
    MessagePort::ForCurrentThread().RunUntil([&] { return window.ends > 0; });
}

TEST(ThreadMLPTest, DefaultRunMatchesHandCalculatedFigures) {
    RecordingWindow window;
    auto engine = StartEngine(window, 0.25, 100);
    RunToEnd(window);
    const auto records = window.Records();
    // 100 epochs of 11 patterns. In a record, slot 0 is the epoch, 1 the pattern, 2 the output, 3
    // the error, and the slots from 4 on are the weights after that pattern's correction.
    ASSERT_EQ(records.size(), 1100u);

    // Pattern 0 (target 0) leaves the weights at zero; pattern 1 then meets output 0, error 10
    // and moves its eight lit weights by 10 x 0.25.
    EXPECT_EQ(records[0][2], 0.0);
    EXPECT_EQ(records[0][3], 0.0);
    EXPECT_EQ(records[1][0], 0.0);
    EXPECT_EQ(records[1][1], 1.0);
    EXPECT_EQ(records[1][2], 0.0);
    EXPECT_EQ(records[1][3], 10.0);
    for (int k = 0; k < 25; ++k) {
        const bool lit = std::find(kLitPixels[1].begin(), kLitPixels[1].end(), k) != kLitPixels[1].end();
        EXPECT_EQ(records[1][4 + k], lit ? 2.5 : 0.0) << "weight " << k;
    }
    // Pattern 2 shares five lit pixels with pattern 1: 5 x 2.5 = 12.5.
    EXPECT_EQ(records[2][2], 12.5);
    // The target is 20, so the error is 20 - 12.5.
    EXPECT_EQ(records[2][3], 7.5);
    EXPECT_EQ(records[10][1], 10.0);

    const auto tss = window.TssValues();
    ASSERT_EQ(tss.size(), 100u);
    EXPECT_EQ(tss[0], 6192);
    // The weights diverge at this rate. In epoch 4 the TSS still fits in 32 bits; from epoch 5 on
    // it does not, and the message carries the largest int32 instead.
    EXPECT_LT(tss[4], std::numeric_limits<std::int32_t>::max());
    for (std::size_t e = 5; e < tss.size(); ++e) EXPECT_EQ(tss[e], std::numeric_limits<std::int32_t>::max());
}

// Runs one diverging rate, 0.25, and one converging rate, 0.05, and compares without tolerance.
TEST(ThreadMLPTest, EveryRecordAndTssEqualsTheReferenceExactly) {
    for (const double rate : {0.25, 0.05}) {
        RecordingWindow window;
        auto engine = StartEngine(window, rate, 100);
        RunToEnd(window);
        // The reference's rows in order: a TSS row after every eleven pattern rows.
        reference_run::Trace trace(rate, 100);
        std::size_t records = 0;
        std::size_t epochs = 0;
        StudyDataRecord last{};
        for (const Notification& notification : window.notifications) {
            if (std::holds_alternative<End>(notification)) break;
            // Fails if the engine reports more than the reference has rows; the row just reached
            // is then the one to compare with.
            ASSERT_TRUE(trace.AdvanceTo(trace.Rows() + 1)) << "rate " << rate;
            const reference_run::Row& row = *trace.Find(trace.Rows());
            if (const auto* record = std::get_if<StudyDataRecord>(&notification)) {
                ASSERT_FALSE(row.tss);
                ASSERT_EQ(*record, row.values) << "rate " << rate << " record " << records;
                last = *record;
                ++records;
            } else {
                ASSERT_TRUE(row.tss);
                // The reference keeps its TSS as a double, already reduced to the integer that the
                // message carries, so the two can be equal exactly.
                EXPECT_EQ(std::get<Tss>(notification).value, row.values[1]) << "epoch " << epochs;
                ++epochs;
            }
        }
        EXPECT_TRUE(trace.Ended());
        EXPECT_EQ(records, 1100u);

        DoubleSeq weights;
        engine->GetWeights(weights);
        // The last record was made after the last correction, so its slots from 4 on must be the
        // trained weights.
        EXPECT_EQ(weights, DoubleSeq(last.begin() + 4, last.end()));
    }
}

TEST(ThreadMLPTest, NotificationOrderIsElevenRecordsThenTssPerEpochThenOneEnd) {
    RecordingWindow window;
    auto engine = StartEngine(window, 0.25, 100);
    RunToEnd(window);
    ASSERT_EQ(window.notifications.size(), 1201u);
    for (std::size_t i = 0; i < 1200; ++i) {
        // Slots 0 to 10 of each group of 12 are records and slot 11 is the TSS, so the last TSS is
        // at 1199 and the end at 1200.
        const bool tssSlot = i % 12 == 11;
        EXPECT_EQ(std::holds_alternative<Tss>(window.notifications[i]), tssSlot) << i;
        EXPECT_EQ(std::holds_alternative<StudyDataRecord>(window.notifications[i]), !tssSlot) << i;
    }
    EXPECT_TRUE(std::holds_alternative<End>(window.notifications.back()));
}

TEST(ThreadMLPTest, LimitZeroSendsOnlyTheEndAndLeavesZeroWeights) {
    RecordingWindow window;
    auto engine = StartEngine(window, 0.25, 0);
    RunToEnd(window);
    ASSERT_EQ(window.notifications.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<End>(window.notifications[0]));
    // Starts with a wrong value and length, so the check shows that GetWeights replaces the
    // content with 25 zeros.
    DoubleSeq weights{1.0};
    engine->GetWeights(weights);
    EXPECT_EQ(weights, DoubleSeq(25, 0.0));
}

// Weights start at zero, so with zero targets each output and error is 0 and the first TSS is
// exactly 0. That leaves 11 records, one TSS and the end, 13 notifications out of a possible 100
// epochs.
TEST(ThreadMLPTest, ZeroTssEndsTheRunAfterItsEpoch) {
    RecordingWindow window;
    auto engine = StartEngine(window, 0.25, 100, DigitInputs(), DoubleSeq(11, 0.0));
    RunToEnd(window);
    ASSERT_EQ(window.notifications.size(), 13u);
    EXPECT_EQ(window.records, 11);
    EXPECT_EQ(window.TssValues(), std::vector<std::int32_t>{0});
    EXPECT_TRUE(std::holds_alternative<End>(window.notifications.back()));
}

TEST(ThreadMLPTest, DivergedRunEndsWhenValuesLeaveTheRangeOfADouble) {
    RecordingWindow window;
    auto engine = StartEngine(window, 0.25, 1000);
    RunToEnd(window);
    // Epoch 267 (from 0) is the first whose values are no longer finite.
    EXPECT_EQ(window.TssValues().size(), 268u);
    EXPECT_EQ(window.records, 268 * 11);
    // The final TSS is not finite, and the message carries the largest int32 for it.
    EXPECT_EQ(window.TssValues().back(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(window.ends, 1);
}

TEST(ThreadMLPTest, StopRequestEndsTheRunAfterTheCurrentNotification) {
    // A limit of -1 is 4294967295 epochs read unsigned; with a signed comparison no record
    // would come at all.
    RecordingWindow window;
    auto engine = std::make_unique<ThreadMLP>(window.handle);
    ThreadMLP* running = engine.get();
    window.onRecord = [&](const StudyDataRecord&) {
        // The stop is requested from inside the handler of record 30, the eighth pattern of the
        // third epoch. No further record may follow, yet the end must still come.
        if (window.records == 30) running->Terminate();
    };
    engine->SetIterations(-1);
    engine->SetPatterns(DigitInputs());
    engine->SetTargets(DigitTargets());
    engine->Resume();
    RunToEnd(window);
    EXPECT_EQ(window.records, 30);
    EXPECT_EQ(window.ends, 1);
}

TEST(ThreadMLPTest, DeletingARunningEngineDeliversItsSendsButNotItsEnd) {
    RecordingWindow window;
    auto engine = StartEngine(window, 0.05, 1000000);
    MessagePort& port = MessagePort::ForCurrentThread();
    port.RunUntil([&] { return window.records >= 50; });
    const int before = window.records;
    engine.reset();  // blocks until the thread has ended
    // When the deletion starts, the engine may already be sending one more record, which is still
    // delivered; more than one would mean it ignored the stop.
    EXPECT_LE(window.records, before + 1);
    EXPECT_EQ(window.ends, 0);
    EXPECT_TRUE(port.HasPosted());
    // The end was posted and nothing has run the port since, so it is still queued. It is removed
    // here, and the count shows there was exactly one.
    EXPECT_EQ(port.DiscardPosted(window.handle, WM_STUDY_END), 1u);
}

TEST(ThreadMLPTest, EngineNeverStartedSendsNothing) {
    RecordingWindow window;
    { ThreadMLP engine(window.handle); }
    EXPECT_FALSE(MessagePort::ForCurrentThread().HasSent());
    EXPECT_FALSE(MessagePort::ForCurrentThread().HasPosted());
}

// The engine must not reuse its record before the handler returns. The pause gives its thread time
// to do so, and the copy taken beforehand would then differ. Two epochs give 22 records.
TEST(ThreadMLPTest, RecordStaysUnchangedWhileTheHandlerRuns) {
    RecordingWindow window;
    bool changed = false;
    window.onRecord = [&](const StudyDataRecord& record) {
        const StudyDataRecord copy = record;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        changed = changed || copy != record;
    };
    auto engine = StartEngine(window, 0.25, 2);
    RunToEnd(window);
    EXPECT_EQ(window.records, 22);
    EXPECT_FALSE(changed);
}

TEST(ThreadMLPTest, UnusableTrainingSetsRunNoEpoch) {
    struct Case {
        const char* name;
        PatternSeq patterns;
        DoubleSeq targets;
    };
    const std::vector<Case> cases = {
        {"no pattern", {}, {1.0}},
        {"unequal lengths", {DoubleSeq(25, 1.0), DoubleSeq(24, 1.0)}, {1.0, 2.0}},
        {"fewer targets", {DoubleSeq(25, 1.0), DoubleSeq(25, 1.0)}, {1.0}},
        {"more than 25 inputs", {DoubleSeq(26, 1.0)}, {1.0}},
    };
    for (const Case& c : cases) {
        RecordingWindow window;
        auto engine = StartEngine(window, 0.25, 5, c.patterns, c.targets);
        RunToEnd(window);
        // The single notification is the end: an unusable set still finishes its run, so a waiting
        // window is not left hanging.
        EXPECT_EQ(window.notifications.size(), 1u) << c.name;
    }
}

TEST(ThreadMLPTest, FewerThan25InputsLeaveTheUnusedRecordSlotsZero) {
    RecordingWindow window;
    auto engine = StartEngine(window, 0.5, 1, {{1.0, 0.0, 1.0}}, {4.0});
    RunToEnd(window);
    ASSERT_EQ(window.records, 1);
    const StudyDataRecord record = window.Records()[0];
    EXPECT_EQ(record[3], 4.0);
    // Output 0 against target 4 gives error 4, and each lit input moves its weight by 4 x 0.5 = 2.
    // Three inputs use slots 4 to 6.
    EXPECT_EQ(record[4], 2.0);
    EXPECT_EQ(record[5], 0.0);
    EXPECT_EQ(record[6], 2.0);
    for (std::size_t i = 7; i < record.size(); ++i) EXPECT_EQ(record[i], 0.0) << i;
}

TEST(ThreadMLPTest, ComputeOutputAndTss) {
    // Sequences of different length give -0.1 instead of a sum; two empty ones match and give 0.
    EXPECT_EQ(ThreadMLP::ComputeOutput({1.0, 2.0}, {3.0}), -0.1);
    EXPECT_EQ(ThreadMLP::ComputeOutput({}, {}), 0.0);
    EXPECT_EQ(ThreadMLP::ComputeOutput({1.0, 0.0, 1.0}, {0.5, 7.0, 0.25}), 0.75);
    // Summed from index 0 upward: (1e16 + 1) - 1e16 loses the 1, the other order would not.
    EXPECT_EQ(ThreadMLP::ComputeOutput({1.0, 1.0, 1.0}, {1e16, 1.0, -1e16}), 0.0);
    // The TSS is the sum of squares, 9 + 16, so the signs of the errors do not matter.
    EXPECT_EQ(ThreadMLP::ComputeTss({3.0, -4.0}), 25.0);
    EXPECT_EQ(ThreadMLP::ComputeTss({}), 0.0);
}

// The fraction is cut toward zero, so 12.9 gives 12 and -12.9 gives -12. Converting a double
// outside the int32 range is undefined in C++, so large values must be caught before the cast.
// They become the nearest limit, and NaN becomes the largest value.
TEST(ThreadMLPTest, TssParameterTruncatesAndSaturates) {
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    const struct {
        double tss;
        std::int32_t expected;
    } cases[] = {
        {12.9, 12},
        {0.7, 0},
        {0.0, 0},
        {-12.9, -12},
        {2147483647.0, kMax},
        {2147483647.9, kMax},
        {2147483648.0, kMax},
        {1e300, kMax},
        {std::numeric_limits<double>::infinity(), kMax},
        {std::numeric_limits<double>::quiet_NaN(), kMax},
        {-2147483648.9, kMin},
        {-1e300, kMin},
        {-std::numeric_limits<double>::infinity(), kMin},
    };
    for (const auto& c : cases) EXPECT_EQ(TssParameter(c.tss), c.expected) << c.tss;
}

}  // namespace
