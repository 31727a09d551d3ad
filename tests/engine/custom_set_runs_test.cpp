// The engine on training sets of other sizes than the built-in digits, row by row against the
// reference.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/patterns/pattern_set.h"
#include "core/trace/step_explanation.h"
#include "support/engine_rows.h"
#include "support/pattern_sets.h"
#include "support/reference_run.h"

namespace {

using patterns::PatternSet;
using support::RunEngine;
using support::SetOf;
using Kind = step_explanation::TraceRow::Kind;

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
        const std::vector<step_explanation::TraceRow> rows =
            RunEngine(set.Inputs(), set.Targets(), c.rate, c.epochs).rows;
        EXPECT_EQ(rows.size(), c.rows) << c.name;
        reference_run::Trace reference(c.rate, c.epochs, c.set);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            ASSERT_TRUE(reference.AdvanceTo(reference.Rows() + 1)) << c.name << " row " << i + 1;
            const reference_run::Row& expected = *reference.Find(reference.Rows());
            ASSERT_EQ(rows[i].kind == Kind::Tss, expected.tss) << c.name << " row " << i + 1;
            if (expected.tss) {
                EXPECT_EQ(rows[i].values[kTssValueCell], expected.values[kTssValueCell]) << c.name << " row " << i + 1;
            } else {
                EXPECT_EQ(rows[i].values, expected.values) << c.name << " row " << i + 1;
            }
        }
        EXPECT_TRUE(reference.Ended()) << c.name;
    }
}

}  // namespace
