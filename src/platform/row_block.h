#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/cell.h"

namespace platform {

// The rows of one block of a grid, encoded one after the other into bytes: a run of empty rows
// in two bytes, any other row with a short form for empty cells and whole numbers. Rows are only
// ever appended; rows after the last appended one are empty.
class RowBlock {
public:
    // Rows appended so far, counted from the block's first row.
    int RowCount() const noexcept { return rowCount_; }

    // Appends the row at index row (at least RowCount()); the rows in between stay empty.
    void Append(int row, std::span<const Cell> cells);
    // Drops the spare capacity; Append still works after it.
    void Compact();

    std::size_t AllocatedBytes() const noexcept;

    // Decodes the rows in order, from the first.
    class Reader {
    public:
        explicit Reader(const RowBlock& block);
        // Index of the row that Next decodes.
        int Row() const noexcept { return row_; }
        bool AtEnd() const noexcept { return row_ >= block_->rowCount_; }
        // Decodes the next row into cells (ColCount long).
        void Next(std::span<Cell> cells);
        std::size_t AllocatedBytes() const noexcept;

    private:
        const RowBlock* block_;
        std::size_t offset_ = 0;
        int row_ = 0;
        int emptyLeft_ = 0;  // rows still to come of a run of empty rows
    };

private:
    friend class Reader;

    void Encode(int row, std::span<const Cell> cells);
    void PutRaw(std::span<const Cell> cells);

    int rowCount_ = 0;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace platform
