#include "core/trace/column_texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

int formatted = 0;

// Writes the value with a count of how often a text was made, so that a reused text shows.
void CountingFormat(std::string& out, double value) {
    ++formatted;
    out += std::to_string(value) + "#" + std::to_string(formatted) + ";";
}

// A text is made again exactly when the column's number changes its bits: -0 is not 0, and NaN
// is the same NaN only with the same payload; each column keeps its own.
TEST(ColumnTextsTest, TextIsMadeAgainOnlyWhenTheNumbersBitsChange) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        std::size_t column;
        double value;
        const char* text;
    } cases[] = {
        {0, 1.5, "1.500000#1;"},   {0, 1.5, "1.500000#1;"},   {1, 1.5, "1.500000#2;"},
        {0, 0.0, "0.000000#3;"},   {0, -0.0, "-0.000000#4;"}, {0, -0.0, "-0.000000#4;"},
        {1, nan, "nan#5;"},        {1, nan, "nan#5;"},        {1, -nan, "-nan#6;"},
        {0, 1.5, "1.500000#7;"},
    };
    formatted = 0;
    trace::ColumnTexts texts(2, CountingFormat);
    std::string all;
    std::string expected;
    for (const auto& c : cases) {
        texts.Append(all, c.column, c.value);
        expected += c.text;
    }
    EXPECT_EQ(all, expected);
}

}  // namespace
