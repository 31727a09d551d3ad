/*
 * Checks how a cell's exact text is shortened to the room it has. FitCellText returns the text to
 * show and whether digits were rounded away for lack of room; numbers lose digits and get the mark
 * ≈, other text is cut and ends in …. Classroom digits start from a form with four significant
 * digits, which ClassroomCellText gives by itself. Room is counted in characters, or in whatever
 * unit a width function passed by the caller measures.
 */
#include "core/lab/cell_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using lab::CellDigits;
using numbers::FormatSettings;

// Rooms counted in characters; the expected texts worked out by hand.
TEST(CellTextTest, ATooWideNumberKeepsItsSignMagnitudeAndExponent) {
    // The mark takes up room as well: -2.05E57≈ fills 9 characters. With 5, -2E57 would fit but
    // not its mark, so the number gives way to … and does not count as rounded. A tie goes to the
    // even digit: 1234.5 becomes 1234.
    const struct {
        const char* exact;
        int room;
        CellDigits digits;
        const char* shown;
        // Set only when the room forces digits out. Classroom's 75.78 for 75.78125 is its normal
        // form and stays unmarked; 76 in a room of 4 is marked.
        bool rounded;
    } cases[] = {
        {"-2.04756896557889E57", 20, CellDigits::Exact, "-2.04756896557889E57", false},
        {"-2.04756896557889E57", 9, CellDigits::Exact, "-2.05E57≈", true},
        {"-2.04756896557889E57", 6, CellDigits::Exact, "-2E57≈", true},
        {"2147483647", 10, CellDigits::Exact, "2147483647", false},
        // Not "2100000000≈": a whole number's digits are never written as zeros.
        {"2147483647", 6, CellDigits::Exact, "2.1E9≈", true},
        {"123456", 4, CellDigits::Exact, "1E5≈", true},
        {"75.78125", 5, CellDigits::Exact, "75.8≈", true},
        {"1234.5", 5, CellDigits::Exact, "1234≈", true},
        {"0.000123456789", 8, CellDigits::Exact, "1.23E-4≈", true},
        // Written in scientific form with no digit dropped, or only zeros: not rounded.
        {"0.000123456789012", 16, CellDigits::Exact, "1.23456789012E-4", false},
        {"1200000", 5, CellDigits::Exact, "1.2E6", false},
        // Rounded up past the largest double.
        {"1.79769313486232E308", 8, CellDigits::Exact, "1.8E308≈", true},
        {"-2.04756896557889E57", 5, CellDigits::Exact, "…", false},
        {"75.78125", 8, CellDigits::Classroom, "75.78", false},
        {"75.78125", 4, CellDigits::Classroom, "76≈", true},
        {"-2.04756896557889E57", 9, CellDigits::Classroom, "-2.048E57", false},
        {"2147483647", 10, CellDigits::Classroom, "2147483647", false},
        {"2147483647", 6, CellDigits::Classroom, "2.1E9≈", true},
    };
    for (const auto& c : cases) {
        const lab::ShownCell shown = lab::FitCellText(c.exact, c.room, c.digits, FormatSettings());
        EXPECT_EQ(shown.text, c.shown) << c.exact << " in " << c.room;
        EXPECT_EQ(shown.rounded, c.rounded) << c.exact << " in " << c.room;
        // The count is of characters, not bytes, so ≈ counts as one.
        EXPECT_LE(lab::CharacterCount(shown.text), std::max(c.room, 1)) << c.exact << " in " << c.room;
    }
}

// A space left before the cut is dropped: TSS Value in 5 gives TSS… and not a space before the
// mark. The mark appears even in a room of 0, but an empty text stays empty. INF is cut like a
// word, and the digit setting makes no difference to any of these.
TEST(CellTextTest, TextIsCutAndMarkedAsCut) {
    const struct {
        const char* exact;
        int room;
        const char* shown;
    } cases[] = {
        {"Output", 6, "Output"}, {"Output", 4, "Out…"},   {"TSS Value", 6, "TSS V…"}, {"TSS Value", 5, "TSS…"},
        {"학습 하기", 3, "학습…"}, {"INF", 2, "I…"},        {"", 0, ""},                {"Ep", 0, "…"},
    };
    for (const auto& c : cases) {
        for (const CellDigits digits : {CellDigits::Exact, CellDigits::Classroom}) {
            const lab::ShownCell shown = lab::FitCellText(c.exact, c.room, digits, FormatSettings());
            EXPECT_EQ(shown.text, c.shown) << c.exact << " in " << c.room;
            EXPECT_FALSE(shown.rounded) << c.exact;
        }
    }
}

// Four digits is a minimum for whole parts: 123456.789 loses its fraction but keeps six digits as
// 123457. Leading zeros do not count, so 0.000123456 becomes 0.0001235, and shorter numbers are
// not padded.
TEST(CellTextTest, ClassroomViewShowsFourSignificantDigitsAndEveryWholeDigit) {
    const struct {
        const char* exact;
        const char* shown;
    } cases[] = {
        {"75.78125", "75.78"},   {"-2.04756896557889E57", "-2.048E57"}, {"2147483647", "2147483647"},
        {"123456.789", "123457"}, {"0.000123456", "0.0001235"},         {"1E-5", "1E-5"},
        {"0.5", "0.5"},          {"TSS Value", "TSS Value"},
    };
    for (const auto& c : cases) EXPECT_EQ(lab::ClassroomCellText(c.exact, FormatSettings()), c.shown) << c.exact;
}

// The locale's separator is kept, and the room is measured by the caller's width: here UTF-8
// bytes, in which the mark is three wide.
TEST(CellTextTest, SeparatorAndWidthAreTheCallers) {
    const lab::ShownCell comma =
        lab::FitCellText("-2,04756896557889E57", 9, CellDigits::Exact, FormatSettings(','));
    EXPECT_EQ(comma.text, "-2,05E57≈");
    const lab::TextWidth bytes = [](std::string_view text) { return static_cast<double>(text.size()); };
    // 75.8≈ takes 4 + 3 = 7 bytes and just fits; one more digit would need 8.
    EXPECT_EQ(lab::FitCellText("75.78125", 7.0, bytes, CellDigits::Exact, FormatSettings()).text, "75.8≈");
}

}  // namespace
