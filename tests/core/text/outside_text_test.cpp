/*
 * Checks how text from outside is made fit to show in a message. Visible replaces characters that
 * would not show by their code point, and bytes that are not UTF-8 by their value, one escape a
 * byte. Excerpt does the same for a limited number of characters and adds "..." when it leaves
 * some out.
 */
#include "core/text/outside_text.h"

#include <gtest/gtest.h>

#include <string>

namespace outside_text {
namespace {

TEST(OutsideTextTest, EscapesWhatWouldNotShowAndKeepsTheRest) {
    struct Case {
        const char* name;
        // A std::string, so that a row can hold a zero byte; that row has to give its length, 7,
        // as the literal would otherwise end at the zero.
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"plain ASCII", "target 5", "target 5"},
        {"Korean and accents", "학습 é", "학습 é"},
        {"markup stays text", "<h1>x</h1>", "<h1>x</h1>"},
        {"C0 controls", std::string("a\tb\nc\0d", 7), "a<U+0009>b<U+000A>c<U+0000>d"},
        {"escape sequence", "\x1B[31mRED\x07", "<U+001B>[31mRED<U+0007>"},
        {"DEL and C1", "\x7F\xC2\x85", "<U+007F><U+0085>"},
        {"no-break space", "5\xC2\xA0" "0", "5<U+00A0>0"},
        {"soft hyphen", "a\xC2\xAD" "b", "a<U+00AD>b"},
        {"zero-width space and joiner", "a\xE2\x80\x8B\xE2\x80\x8D" "b", "a<U+200B><U+200D>b"},
        {"bidirectional override and isolate", "\xE2\x80\xAE" "abc\xE2\x81\xA6", "<U+202E>abc<U+2066>"},
        {"byte-order mark", "\xEF\xBB\xBF" "x", "<U+FEFF>x"},
        {"ideographic space", "\xE3\x80\x80", "<U+3000>"},
        {"tag character", "\xF3\xA0\x80\x81", "<U+E0001>"},
        {"bytes that are not UTF-8", "a\xFF\xC3(", "a<0xFF><0xC3>("},
        {"overlong form", "\xC0\xAF", "<0xC0><0xAF>"},
        {"surrogate", "\xED\xA0\x80", "<0xED><0xA0><0x80>"},
        {"emoji", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) EXPECT_EQ(Visible(c.text), c.shown) << c.name;
}

// The limit counts characters of the source, not bytes or the length of the escapes: two
// zero-width spaces fill a limit of 2 though they show as 16 characters. A text of exactly the
// limit gets no dots.
TEST(OutsideTextTest, ExcerptCountsCharactersAndMarksTheCut) {
    EXPECT_EQ(Excerpt("abcdef", 6), "abcdef");
    EXPECT_EQ(Excerpt("abcdefg", 6), "abcdef...");
    EXPECT_EQ(Excerpt("학습학습", 2), "학습...");
    EXPECT_EQ(Excerpt("\xE2\x80\x8B\xE2\x80\x8B\xE2\x80\x8B", 2), "<U+200B><U+200B>...");
    EXPECT_EQ(Excerpt("", 0), "");
    EXPECT_EQ(Excerpt(std::string(10'000'000, 'x'), 3), "xxx...");
}

}  // namespace
}  // namespace outside_text
