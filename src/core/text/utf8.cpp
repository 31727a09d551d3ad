/*
 * Decodes UTF-8 one character at a time and refuses malformed bytes. First takes the length from
 * the lead byte and checks the bytes after it; FirstInvalid walks a text with First, so both agree
 * on what is well formed.
 */
#include "core/text/utf8.h"

namespace utf8 {

Character First(std::string_view text) {
    if (text.empty()) return {};
    const auto lead = static_cast<unsigned char>(text.front());
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    char32_t codePoint = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, codePoint = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, codePoint = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, codePoint = lead & 0x07, smallest = 0x10000;
    } else {
        return {};
    }
    if (text.size() < length) return {};
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) != 0x80) return {};
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    // The bytes C0 80 decode to 0, below the 0x80 a two-byte form must reach, so they are refused
    // as overlong.
    if (codePoint < smallest || surrogate || codePoint > 0x10FFFF) return {};
    return {codePoint, length};
}

std::size_t FirstInvalid(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = First(text.substr(i)).length;
        // A length of 0 has to leave here, or the loop would never advance.
        if (length == 0) return i;
        i += length;
    }
    return std::string_view::npos;
}

}  // namespace utf8
