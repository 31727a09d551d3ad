#pragma once

// Reading UTF-8 as RFC 3629 defines it: no overlong forms, no surrogates, nothing beyond
// U+10FFFF. Text from outside (a pattern file, a locale's separator, a quoted line) is checked
// and decoded here.

#include <cstddef>
#include <string_view>

namespace utf8 {

struct Character {
    char32_t codePoint = 0;
    std::size_t length = 0;  // in bytes; 0 when text starts with no well-formed character
};

// The character at the start of text.
Character First(std::string_view text);

// Offset of the first byte that is not part of well-formed UTF-8; npos when there is none.
std::size_t FirstInvalid(std::string_view text);

}  // namespace utf8
