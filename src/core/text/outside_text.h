#pragma once

// Text from outside the program (a file's lines, a file name, an edit box, an argument) as a
// message quotes it. A quote must show what is there: a character that would not show, or would
// show as something it is not (a control, a format or bidirectional mark, a space other than
// U+0020, a byte-order mark), is written as a visible escape such as "<U+FEFF>", and a byte that
// is not UTF-8 as "<0xFF>". Escaped text also cannot move a terminal's cursor or change its
// title.

#include <cstddef>
#include <string>
#include <string_view>

namespace outside_text {

// All of text, escaped.
std::string Visible(std::string_view text);

// At most maxCharacters characters of text (an escape counts as one), escaped, then "..." when
// text was cut.
std::string Excerpt(std::string_view text, std::size_t maxCharacters);

}  // namespace outside_text
