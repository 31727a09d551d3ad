/*
 * Decides which text may stand as the decimal separator and holds the process-wide choice.
 * Candidate text is decoded to a single code point and tested; if it fails, the default '.' stays.
 */
#include "core/text/format_settings.h"

#include <algorithm>
#include <clocale>

#include "core/text/utf8.h"

namespace numbers {

namespace {

// The code point of text if it is exactly one well-formed UTF-8 character, else -1.
long SingleCodePoint(std::string_view text) {
    const utf8::Character character = utf8::First(text);
    // Comparing the length with the whole size rejects text that goes on after its first
    // character.
    return character.length != 0 && character.length == text.size() ? static_cast<long>(character.codePoint) : -1;
}

bool PartOfNumberText(long codePoint) {
    return (codePoint >= '0' && codePoint <= '9') || codePoint == '+' || codePoint == '-' || codePoint == 'E' ||
           codePoint == 'e';
}

bool BlankOrControl(long codePoint) {
    return codePoint <= 0x20 || codePoint == 0x7F || (codePoint >= 0x80 && codePoint < 0xA0) || codePoint == 0xA0 ||
           codePoint == 0x202F;
}

FormatSettings& Settings() {
    // The locale is read once, at the first call, even when that call is a set. A later change of
    // locale has no effect here.
    static FormatSettings settings = LocaleFormatSettings();
    return settings;
}

}  // namespace

FormatSettings::FormatSettings(std::string_view decimalSeparator) {
    // Returning here leaves the member defaults, '.' and size 1. Past this check the text is one
    // UTF-8 character, so it fits the four-byte array.
    if (!IsUsableDecimalSeparator(decimalSeparator)) return;
    std::copy(decimalSeparator.begin(), decimalSeparator.end(), separator_.begin());
    size_ = static_cast<std::uint8_t>(decimalSeparator.size());
}

bool IsUsableDecimalSeparator(std::string_view text) {
    const long codePoint = SingleCodePoint(text);
    return codePoint >= 0 && !PartOfNumberText(codePoint) && !BlankOrControl(codePoint);
}

FormatSettings LocaleFormatSettings() {
    const std::lconv* conventions = std::localeconv();
    if (conventions == nullptr || conventions->decimal_point == nullptr) return FormatSettings();
    return FormatSettings(conventions->decimal_point);
}

const FormatSettings& CurrentFormatSettings() { return Settings(); }

void SetCurrentFormatSettings(const FormatSettings& settings) { Settings() = settings; }

}  // namespace numbers
