/*
 * Checks which pattern lists PatternSet accepts, what it hands the engine, and how the engine
 * trains on sets other than the built-in digits. Lit and SetOf turn lists of lit pixel indices
 * into patterns and sets. In the run test a ThreadMLP reports to a RowRecorder window, which
 * stores each notification as a reference row, and the rows are then compared one by one with
 * those of reference_run::Trace. The engine gets its settings before Resume, and the test thread
 * has to run its message port for the notifications to arrive.
 */
#include "engine/pattern_set.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/thread_mlp.h"
#include "ui/reference_run.h"

namespace {

using patterns::Pattern;
using patterns::PatternSet;

// Pixels not listed stay 0.0 because the empty braces zero the whole array. An index outside the
// array makes at() throw, and a repeated index just writes 1.0 again.
Pattern Lit(const std::vector<int>& pixels, double target) {
    Pattern pattern{{}, target};
    for (const int k : pixels) pattern.pixels.at(static_cast<std::size_t>(k)) = 1.0;
    return pattern;
}

// A refused list marks the test as failed but does not stop it: the caller then gets a default
// set, which equals the built-in digits, so later mismatches in the same test may only be a
// consequence.
PatternSet SetOf(const reference_run::Set& set) {
    std::vector<Pattern> list;
    for (std::size_t i = 0; i < set.lit.size(); ++i) list.push_back(Lit(set.lit[i], set.targets[i]));
    const auto made = PatternSet::FromPatterns(list);
    EXPECT_TRUE(made.has_value());
    return made.value_or(PatternSet());
}

TEST(PatternSetTest, BuiltInDigitsAreTheElevenSpecifiedPatterns) {
    const PatternSet digits = patterns::BuiltInDigits();
    EXPECT_EQ(digits, SetOf(reference_run::BuiltInSet()));
    // A default-constructed set is not empty; it holds the eleven digits.
    EXPECT_EQ(PatternSet(), digits);

    // What the engine is handed: one sequence of 25 pixels per pattern and the targets.
    const PatternSeq inputs = digits.Inputs();
    ASSERT_EQ(inputs.size(), 11u);
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        EXPECT_EQ(inputs[i], DoubleSeq(digits[i].pixels.begin(), digits[i].pixels.end()));
    }
    EXPECT_EQ(digits.Targets(), reference_run::BuiltInSet().targets);
}

// A set needs 1 to 100 patterns, pixels of exactly 0 or 1 and finite targets. One bad pixel
// refuses the whole list, as with half, which comes after a valid dot. Repeated patterns are
// allowed: the accepted list of 100 is the same dot each time.
TEST(PatternSetTest, OnlySetsThatKeepTheRulesAreMade) {
    const Pattern dot = Lit({12}, 1.0);
    Pattern half = dot;
    half.pixels[3] = 0.5;
    Pattern two = dot;
    two.pixels[3] = 2.0;
    Pattern minusOne = dot;
    minusOne.pixels[0] = -1.0;
    const struct {
        const char* name;
        std::vector<Pattern> patterns;
        bool made;
    } cases[] = {
        {"no pattern", {}, false},
        {"one pattern", {dot}, true},
        {"100 patterns", std::vector<Pattern>(100, dot), true},
        {"101 patterns", std::vector<Pattern>(101, dot), false},
        {"a pixel of 0.5", {dot, half}, false},
        {"a pixel of 2", {two}, false},
        {"a pixel of -1", {minusOne}, false},
        {"target NaN", {Lit({1}, std::numeric_limits<double>::quiet_NaN())}, false},
        {"target infinite", {Lit({1}, -std::numeric_limits<double>::infinity())}, false},
        {"largest target", {Lit({1}, std::numeric_limits<double>::max())}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(PatternSet::FromPatterns(c.patterns).has_value(), c.made) << c.name;
}

TEST(PatternSetTest, DarkPixelsAreWrittenAsPositiveZero) {
    Pattern pattern = Lit({0}, 1.0);
    pattern.pixels[1] = -0.0;
    const auto set = PatternSet::FromPatterns({pattern});
    ASSERT_TRUE(set.has_value());
    // -0.0 == 0.0 holds, so an equality check could not tell them apart; only the sign bit shows
    // that the zero was rewritten.
    EXPECT_FALSE(std::signbit((*set)[0].pixels[1]));
}

// A window that keeps the engine's notifications as the grid rows they fill.
class RowRecorder : public platform::MessageTarget {
public:
    RowRecorder() : handle(platform::MessagePort::ForCurrentThread().CreateWindowHandle(*this)) {}
    ~RowRecorder() { platform::MessagePort::ForCurrentThread().DestroyWindowHandle(handle); }

    void WndProc(platform::TMessage& message) override {
        if (message.Msg == WM_STUDY_DATA_GET) {
            // LParam carries the address of the record, and the row takes a copy of it, so the
            // stored rows do not depend on the engine's memory after the handler returns.
            rows.push_back({false, *reinterpret_cast<const StudyDataRecord*>(message.LParam)});
        } else if (message.Msg == WM_TSS) {
            // A TSS message brings one number, so only cell 1 is filled and the others stay zero.
            // That is why the comparison below looks at that cell alone for TSS rows.
            reference_run::Row row{true, {}};
            row.values[1] = static_cast<double>(static_cast<std::int32_t>(message.LParam));
            rows.push_back(row);
        } else if (message.Msg == WM_STUDY_END) {
            ++ends;
        }
    }

    const platform::HWND handle;
    std::vector<reference_run::Row> rows;
    int ends = 0;
};

TEST(PatternSetTest, RunsOnCustomSetsMatchTheReferenceRowByRow) {
    // The look-alikes differ in one pixel and want far apart answers; the lone pixel is learnt
    // exactly in its second epoch; the largest set has one pattern per pixel and then some.
    reference_run::Set largest;
    // Pattern 4 lights pixels 4 and (28 + 3) % 25 = 6 and has target -2. For i = 12 both formulas
    // give pixel 12, so that pattern has a single lit pixel.
    for (int i = 0; i < 100; ++i) {
        largest.lit.push_back({i % 25, (i * 7 + 3) % 25});
        largest.targets.push_back(i % 2 == 0 ? -0.5 * i : 3.0);
    }
    const struct {
        const char* name;
        reference_run::Set set;
        double rate;
        std::int32_t epochs;
        // Each epoch gives one row per pattern and a TSS row: three look-alikes over 40 epochs
        // make 4 * 40 = 160. The lone pixel at rate 1 has error 1 in the first epoch, which sets
        // its weight to 1, and error 0 in the second, so the run ends after 2 * 2 rows.
        std::size_t rows;
    } cases[] = {
        {"look-alikes", {{{1, 2, 3, 6, 11, 12, 13, 18, 21, 22, 23}, {1, 2, 3, 6, 11, 12, 13, 16, 18, 21, 22, 23}, {7}},
                         {50.0, -20.0, 12.5}}, 0.05, 40, 4 * 40},
        {"learnt exactly: ends early", {{{12}}, {1.0}}, 1.0, 100, 2 * 2},
        {"100 patterns", largest, 0.01, 3, 101 * 3},
    };
    for (const auto& c : cases) {
        const PatternSet set = SetOf(c.set);
        RowRecorder window;
        {
            // The inner scope destroys the engine before the rows are read and before the window
            // it reports to goes away.
            ThreadMLP engine(window.handle);
            engine.SetLearningRate(c.rate);
            engine.SetIterations(c.epochs);
            engine.SetPatterns(set.Inputs());
            engine.SetTargets(set.Targets());
            engine.Resume();
            platform::MessagePort::ForCurrentThread().RunUntil([&] { return window.ends > 0; });
        }
        EXPECT_EQ(window.rows.size(), c.rows) << c.name;
        reference_run::Trace reference(c.rate, c.epochs, c.set);
        for (std::size_t i = 0; i < window.rows.size(); ++i) {
            // Asking for one row more than the reference has fails once its run is over, so a
            // surplus engine row stops the test here, before Find is dereferenced. Rows are
            // numbered from 1, so Find(Rows()) is the newest one.
            ASSERT_TRUE(reference.AdvanceTo(reference.Rows() + 1)) << c.name << " row " << i + 1;
            const reference_run::Row& expected = *reference.Find(reference.Rows());
            ASSERT_EQ(window.rows[i].tss, expected.tss) << c.name << " row " << i + 1;
            if (expected.tss) {
                EXPECT_EQ(window.rows[i].values[1], expected.values[1]) << c.name << " row " << i + 1;
            } else {
                EXPECT_EQ(window.rows[i].values, expected.values) << c.name << " row " << i + 1;
            }
        }
        // The loop only covers rows the engine produced; this catches an engine that stopped while
        // the reference still had rows to give.
        EXPECT_TRUE(reference.Ended()) << c.name;
    }
}

}  // namespace
