/*
 * Checks when a learning rate earns a warning and what the warning holds. The note shows the
 * critical rate to four significant digits, and the tip gives it in full. Texts are compared as a
 * key and its arguments, before they are put together.
 */
#include "core/lab/critical_rate_note.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

TEST(CriticalRateNoteTest, OnlyARunAboveTheCriticalRateIsWarnedOf) {
    // NAN compares as not above anything, so it must give no note. A rate equal to the critical
    // one gives none either.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double rate;
        std::optional<double> critical;
        std::vector<std::string> noteArgs;  // empty: no note
        std::string tipArg;
    } cases[] = {
        {0.25, 0.0747863247863248, {"0.25", "0.07479"}, "0.0747863247863248"},
        {0.0747863247863248, 0.0747863247863248, {}, ""},
        {0.05, 0.0747863247863248, {}, ""},
        {0.25, std::nullopt, {}, ""},
        {nan, 0.07, {}, ""},
    };
    for (const auto& c : cases) {
        const auto note = lab::NoteOnCriticalRate(c.rate, c.critical);
        ASSERT_EQ(note.has_value(), !c.noteArgs.empty()) << c.rate;
        if (!note) continue;
        EXPECT_EQ(note->note.key, "%1 is above this set's critical rate %2: the weights will grow without bound");
        EXPECT_EQ(note->note.args, c.noteArgs);
        EXPECT_EQ(note->tip.key, "Critical rate %1");
        EXPECT_EQ(note->tip.args, std::vector<std::string>{c.tipArg});
    }
}

}  // namespace
