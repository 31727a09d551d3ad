#include "core/trace/column_texts.h"

#include <cstring>

namespace trace {

ColumnTexts::ColumnTexts(std::size_t columns, Format format) : format_(format), columns_(columns) {}

void ColumnTexts::Append(std::string& out, std::size_t column, double value) {
    Column& kept = columns_[column];
    // The bits, so that -0 and 0 and NaN payloads each keep their own text; memcpy rather than
    // std::bit_cast, which not every standard library the core is built with has.
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    if (!kept.known || kept.bits != bits) {
        kept.text.clear();
        format_(kept.text, value);
        kept.bits = bits;
        kept.known = true;
    }
    out += kept.text;
}

}  // namespace trace
