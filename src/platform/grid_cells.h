#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

// Cell storage of a string grid. A cell is empty, a number (formatted only when read) or a
// UTF-8 text. Built for traces of billions of rows of which only some are ever written:
// the row count costs no memory, rows are stored in pages allocated on first write.
class GridCells {
public:
    // Rows per page; a page holds kPageRows × ColCount() slots of 8 bytes.
    static constexpr int kPageRows = 256;

    explicit GridCells(int colCount = 5, int rowCount = 5);

    int RowCount() const noexcept { return rowCount_; }
    // At least 1. Shrinking discards the cells of the removed rows.
    void SetRowCount(int count);
    int ColCount() const noexcept { return colCount_; }
    // At least 1. Shrinking discards the cells of the removed columns.
    void SetColCount(int count);

    bool Contains(int col, int row) const noexcept {
        return col >= 0 && col < colCount_ && row >= 0 && row < rowCount_;
    }

    // Writes outside the grid are ignored. An empty text makes the cell empty.
    void SetText(int col, int row, std::string_view text);
    void SetNumber(int col, int row, double value);
    // Writes values[0..] to columns 0.. of the row; values past the last column are ignored.
    void SetNumbers(int row, std::span<const double> values);

    // The text the cell shows: numbers through FormatNumber, "" for empty or outside cells.
    std::string Text(int col, int row) const;
    bool IsEmpty(int col, int row) const;

    // Every cell empty; the counts stay.
    void Clear();

    // Last row holding a non-empty cell, -1 if none.
    int LastUsedRow() const;
    // Last row in [top, bottom] with a non-empty cell in columns [left, right], -1 if none.
    int LastUsedRowIn(int left, int top, int right, int bottom) const;

    // Allocated pages and an estimate of the bytes they and the texts take.
    std::size_t PageCount() const noexcept { return pages_.size(); }
    std::size_t AllocatedBytes() const noexcept;

private:
    using Slot = std::uint64_t;
    using Page = std::unique_ptr<Slot[]>;

    Slot* FindPage(int pageIndex) const;
    Slot* PageForWrite(int pageIndex);
    void ForgetCachedPage() const noexcept;
    Slot TextSlot(std::string_view text);
    bool RowEmptyIn(const Slot* rowSlots, int left, int right) const noexcept;

    int colCount_;
    int rowCount_;
    std::unordered_map<int, Page> pages_;
    // Each distinct text is kept once and cells refer to it by number: a trace repeats the
    // same few texts on millions of rows.
    std::vector<std::string> texts_;
    std::unordered_map<std::string, std::uint32_t> textNumbers_;
    // Rows are mostly written and read in runs on one page.
    mutable int cachedPageIndex_ = -1;
    mutable Slot* cachedPage_ = nullptr;
};

}  // namespace platform
