#pragma once

// The number texts of a run's rows written one after the other, each cell's text made once for
// as long as its number stays: a step changes the output, the error and the weights of the
// pattern's lit pixels only, so most of a row's texts are those of the row before.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace trace {

class ColumnTexts {
public:
    // Appends the text of a number, whatever else (separator, quotes) goes with it.
    using Format = void (*)(std::string& out, double value);

    ColumnTexts(std::size_t columns, Format format);

    // Appends what format appends for value, from the column's last text when value has the
    // same bits as the number it was made for.
    void Append(std::string& out, std::size_t column, double value);

private:
    struct Column {
        std::uint64_t bits = 0;
        bool known = false;
        std::string text;
    };

    Format format_;
    std::vector<Column> columns_;
};

}  // namespace trace
