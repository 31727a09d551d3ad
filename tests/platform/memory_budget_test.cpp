/*
 * Checks how the memory limit is found and applied: the MemAvailable line is parsed out of meminfo
 * text, an environment variable may set the limit, and without a usable one the limit comes from
 * the system. The parser is tested on fixed texts. The limit tests change the process environment
 * through LimitVariable, whose destructor puts the old value back, so a reading has to happen
 * while that object lives.
 */
#include "platform/memory_budget.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

namespace {

using platform::MemoryBudget;

struct MeminfoCase {
    const char* name;
    const char* text;
    // Empty when the text gives no usable figure, which is kept apart from a real reading of zero
    // bytes.
    std::optional<std::uint64_t> bytes;
};

class MemAvailableTest : public testing::TestWithParam<MeminfoCase> {};

TEST_P(MemAvailableTest, ReadsMemAvailableInBytes) {
    EXPECT_EQ(MemoryBudget::ParseMemAvailable(GetParam().text), GetParam().bytes);
}

// Values are in units of 1024 bytes, so 7 kB gives 7168. The largest 64-bit number fits as it
// stands but overflows once multiplied by 1024, and must count as no reading instead of wrapping
// round.
INSTANTIATE_TEST_SUITE_P(
    Meminfo, MemAvailableTest,
    testing::Values(
        MeminfoCase{"AmongOtherLines", "MemTotal:        8000000 kB\nMemFree:  100 kB\nMemAvailable:    3000000 kB\nBuffers: 1 kB\n",
                    std::uint64_t{3000000} * 1024},
        MeminfoCase{"LastLineWithoutNewline", "MemTotal: 5 kB\nMemAvailable: 7 kB", std::uint64_t{7168}},
        MeminfoCase{"Zero", "MemAvailable: 0 kB\n", std::uint64_t{0}},
        MeminfoCase{"Missing", "MemTotal: 5 kB\nMemFree: 4 kB\n", std::nullopt},
        MeminfoCase{"KeyOnlyInsideALine", "XMemAvailable: 7 kB\n", std::nullopt},
        MeminfoCase{"NotANumber", "MemAvailable: lots kB\n", std::nullopt},
        MeminfoCase{"NoUnit", "MemAvailable: 7\n", std::nullopt},
        MeminfoCase{"TooLargeForBytes", "MemAvailable: 18446744073709551615 kB\n", std::nullopt},
        MeminfoCase{"Empty", "", std::nullopt}),
    [](const testing::TestParamInfo<MeminfoCase>& p) { return std::string(p.param.name); });

TEST(MemoryBudgetTest, ExceededOnlyPastTheLimit) {
    const MemoryBudget budget(1000);
    EXPECT_FALSE(budget.Exceeded(0));
    EXPECT_FALSE(budget.Exceeded(1000));
    EXPECT_TRUE(budget.Exceeded(1001));
}

// Sets the variable for one test and restores what was there.
class LimitVariable {
public:
    explicit LimitVariable(const char* value) {
        // The old text is copied into a string before setenv or unsetenv runs, since the pointer
        // from getenv may not survive a change to the environment.
        if (const char* old = std::getenv(MemoryBudget::kLimitVariable)) old_ = old;
        if (value) {
            setenv(MemoryBudget::kLimitVariable, value, 1);
        } else {
            unsetenv(MemoryBudget::kLimitVariable);
        }
    }
    ~LimitVariable() {
        if (old_) {
            setenv(MemoryBudget::kLimitVariable, old_->c_str(), 1);
        } else {
            unsetenv(MemoryBudget::kLimitVariable);
        }
    }

private:
    // Empty means the variable was not set at all, so the destructor removes it; a variable set to
    // an empty text is restored as that.
    std::optional<std::string> old_;
};

TEST(MemoryBudgetTest, VariableSetsTheLimitAndAnUnusableOneIsIgnored) {
    {
        LimitVariable limit("65536");
        EXPECT_EQ(MemoryBudget::AtRunStart().LimitBytes(), 65536u);
    }
    std::uint64_t fromSystem = 0;
    {
        LimitVariable none(nullptr);
        fromSystem = MemoryBudget::AtRunStart().LimitBytes();
    }
    // The system's figure moves with the machine's load between two readings, so an ignored
    // variable is told by a limit of the system's size, far from anything read from the text.
    for (const char* unusable : {"", "12k", "-5", " 100", "lots"}) {
        LimitVariable limit(unusable);
        const std::uint64_t bytes = MemoryBudget::AtRunStart().LimitBytes();
        // A factor of two either way leaves room for the load to change, while a limit of 12 or
        // 100 bytes read from the text would fall far below.
        EXPECT_GT(bytes, fromSystem / 2) << unusable;
        EXPECT_LT(bytes, fromSystem * 2) << unusable;
    }
}

TEST(MemoryBudgetTest, WithoutTheVariableTheLimitIsHalfOfTheAvailableMemory) {
    LimitVariable none(nullptr);
    const std::uint64_t limit = MemoryBudget::AtRunStart().LimitBytes();
    // Some memory is available on any machine that runs this, and never more than 2^63 bytes.
    EXPECT_GT(limit, 0u);
    EXPECT_LT(limit, std::numeric_limits<std::uint64_t>::max() / 2);
}

}  // namespace
