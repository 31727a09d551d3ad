#include "core/text/format_settings.h"

#include <algorithm>
#include <clocale>

namespace numbers {

namespace {

// Bytes of the UTF-8 sequence that starts with lead, 0 for a byte that cannot start one.
std::size_t SequenceSize(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// The code point of text if it is exactly one well-formed UTF-8 character, else -1.
long SingleCodePoint(std::string_view text) {
    if (text.empty()) return -1;
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t size = SequenceSize(lead);
    if (size == 0 || size != text.size()) return -1;
    if (size == 1) return lead;
    long codePoint = lead & (0x7F >> size);
    for (std::size_t i = 1; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) != 0x80) return -1;
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    constexpr long kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool overlong = codePoint < kSmallest[size];
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (overlong || surrogate || codePoint > 0x10FFFF) return -1;
    return codePoint;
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
    static FormatSettings settings = LocaleFormatSettings();
    return settings;
}

}  // namespace

FormatSettings::FormatSettings(std::string_view decimalSeparator) {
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
