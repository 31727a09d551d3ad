// The engine on training sets of other sizes than the built-in digits, row by row against the
// reference.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/patterns/pattern_set.h"
#include "engine/thread_mlp.h"
#include "platform/message_port.h"
#include "support/pattern_sets.h"
#include "support/reference_run.h"

namespace {

using patterns::PatternSet;
using support::SetOf;

// A window that keeps the engine's notifications as the grid rows they fill.
class RowRecorder : public platform::MessageTarget {
public:
    RowRecorder() : handle(platform::MessagePort::ForCurrentThread().CreateWindowHandle(*this)) {}
    ~RowRecorder() { platform::MessagePort::ForCurrentThread().DestroyWindowHandle(handle); }

    void WndProc(platform::TMessage& message) override {
        if (message.Msg == WM_STUDY_DATA_GET) {
            rows.push_back({false, *reinterpret_cast<const StudyDataRecord*>(message.LParam)});
        } else if (message.Msg == WM_TSS) {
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

TEST(CustomSetRunsTest, RunsOnCustomSetsMatchTheReferenceRowByRow) {
    // The look-alikes differ in one pixel and want far apart answers; the lone pixel is learnt
    // exactly in its second epoch; the largest set has one pattern per pixel and then some.
    reference_run::Set largest;
    for (int i = 0; i < 100; ++i) {
        largest.lit.push_back({i % 25, (i * 7 + 3) % 25});
        largest.targets.push_back(i % 2 == 0 ? -0.5 * i : 3.0);
    }
    const struct {
        const char* name;
        reference_run::Set set;
        double rate;
        std::int32_t epochs;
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
            ASSERT_TRUE(reference.AdvanceTo(reference.Rows() + 1)) << c.name << " row " << i + 1;
            const reference_run::Row& expected = *reference.Find(reference.Rows());
            ASSERT_EQ(window.rows[i].tss, expected.tss) << c.name << " row " << i + 1;
            if (expected.tss) {
                EXPECT_EQ(window.rows[i].values[1], expected.values[1]) << c.name << " row " << i + 1;
            } else {
                EXPECT_EQ(window.rows[i].values, expected.values) << c.name << " row " << i + 1;
            }
        }
        EXPECT_TRUE(reference.Ended()) << c.name;
    }
}

}  // namespace
