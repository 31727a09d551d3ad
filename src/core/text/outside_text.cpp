#include "core/text/outside_text.h"

#include <array>
#include <cstdio>
#include <limits>
#include <utility>

#include "core/text/utf8.h"

namespace outside_text {

namespace {

struct Range {
    char32_t first;
    char32_t last;
};

// Characters a reader cannot see or tell from another: controls, spaces other than U+0020,
// format and bidirectional marks, joiners, the byte-order mark, tags.
constexpr std::array kHidden = {
    Range{0x0000, 0x001F}, Range{0x007F, 0x00A0}, Range{0x00AD, 0x00AD}, Range{0x034F, 0x034F},
    Range{0x061C, 0x061C}, Range{0x115F, 0x1160}, Range{0x1680, 0x1680}, Range{0x180E, 0x180E},
    Range{0x2000, 0x200F}, Range{0x2028, 0x202F}, Range{0x205F, 0x206F}, Range{0x3000, 0x3000},
    Range{0x3164, 0x3164}, Range{0xFE00, 0xFE0F}, Range{0xFEFF, 0xFEFF}, Range{0xFFA0, 0xFFA0},
    Range{0xFFF9, 0xFFFB}, Range{0xE0000, 0xE0FFF},
};

bool IsHidden(char32_t codePoint) {
    for (const Range& range : kHidden) {
        if (codePoint >= range.first && codePoint <= range.last) return true;
    }
    return false;
}

std::string Escape(const char* format, unsigned value) {
    std::array<char, 16> buffer{};
    std::snprintf(buffer.data(), buffer.size(), format, value);
    return buffer.data();
}

// The first character of text as a quote shows it, and the bytes it takes.
std::pair<std::string, std::size_t> ShownFirst(std::string_view text) {
    const utf8::Character character = utf8::First(text);
    if (character.length == 0) return {Escape("<0x%02X>", static_cast<unsigned char>(text.front())), 1};
    if (IsHidden(character.codePoint)) {
        return {Escape("<U+%04X>", static_cast<unsigned>(character.codePoint)), character.length};
    }
    return {std::string(text.substr(0, character.length)), character.length};
}

}  // namespace

std::string Visible(std::string_view text) {
    return Excerpt(text, std::numeric_limits<std::size_t>::max());
}

std::string Excerpt(std::string_view text, std::size_t maxCharacters) {
    std::string shown;
    for (std::size_t characters = 0; !text.empty(); ++characters) {
        if (characters == maxCharacters) return shown + "...";
        auto [character, length] = ShownFirst(text);
        shown += character;
        text.remove_prefix(length);
    }
    return shown;
}

}  // namespace outside_text
