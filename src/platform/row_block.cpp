/*
 * Packs rows of cells into one byte vector and reads them back in order. Append writes skipped
 * rows as empty runs, then the row itself, either as one more empty run or as a raw row without
 * its trailing empty cells. The Reader walks the same bytes, so a change to a tag, a code or the
 * order of the parts must be made on both sides. Rows carry no length, so a row is reached only by
 * decoding those before it.
 */
#include "platform/row_block.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace platform {
namespace {

// What each encoded row starts with.
enum Tag : std::uint8_t {
    kEmptyRows = 0,  // then the count of empty rows less one (1 to 256 rows)
    kRaw = 2,        // then the cell count, 2-bit codes of the cells and their contents
};

// How a raw row's cell is written; whole numbers, as epochs, patterns and TSS values are, are
// common enough to get a short form.
enum Code : std::uint8_t { kCodeEmpty = 0, kCodeNumber = 1, kCodeText = 2, kCodeWhole = 3 };

constexpr int kMaxEmptyRun = 256;
constexpr double kWholeLimit = 9007199254740992.0;  // 2^53: every whole number below is exact

// Seven bits a byte, lowest first, with the high bit set on every byte but the last: 300 becomes
// AC 02 in hex.
void PutVarint(std::vector<std::uint8_t>& bytes, std::uint64_t value) {
    while (value >= 0x80) {
        bytes.push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    bytes.push_back(static_cast<std::uint8_t>(value));
}

std::uint64_t GetVarint(const std::vector<std::uint8_t>& bytes, std::size_t& offset) {
    std::uint64_t value = 0;
    for (int shift = 0;; shift += 7) {
        const std::uint8_t byte = bytes[offset++];
        value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) return value;
    }
}

void PutBits(std::vector<std::uint8_t>& bytes, std::uint64_t bits) {
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

std::uint64_t GetBits(const std::vector<std::uint8_t>& bytes, std::size_t& offset) {
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(bytes[offset++]) << (8 * i);
    return bits;
}

// A non-negative whole number whose bits are exactly those of its value as a double (so never
// negative zero).
bool IsWhole(std::uint64_t bits) noexcept {
    const double value = std::bit_cast<double>(bits);
    // Negated as a whole so that NaN, which fails both comparisons, is turned away too. The limit
    // also keeps the cast to an integer below in range.
    if (!(value >= 0.0 && value < kWholeLimit) || value != std::floor(value)) return false;
    // Negative zero passes the tests above but comes back from the integer as plus zero, with
    // other bits, so it is stored in full.
    return std::bit_cast<std::uint64_t>(static_cast<double>(static_cast<std::uint64_t>(value))) == bits;
}

Code CodeOf(const Cell& cell) noexcept {
    switch (cell.kind) {
    case CellKind::Empty:
        return kCodeEmpty;
    case CellKind::Text:
        return kCodeText;
    case CellKind::Number:
        break;
    }
    return IsWhole(cell.value) ? kCodeWhole : kCodeNumber;
}

}  // namespace

void RowBlock::Append(int row, std::span<const Cell> cells) {
    const std::size_t size = bytes_.size();
    try {
        Encode(row, cells);
    } catch (...) {
        // A half-written row would spoil the rows after it; the block stays as it was.
        bytes_.resize(size);
        throw;
    }
    // Set only after Encode, which measures the gap from the old count.
    rowCount_ = row + 1;
}

void RowBlock::Encode(int row, std::span<const Cell> cells) {
    // A gap of 300 rows takes two runs: 256 rows, stored as 255, and 44 rows, stored as 43.
    for (int gap = row - rowCount_; gap > 0;) {
        const int run = std::min(gap, kMaxEmptyRun);
        bytes_.push_back(kEmptyRows);
        bytes_.push_back(static_cast<std::uint8_t>(run - 1));
        gap -= run;
    }
    // Also true for a span without cells. Such a row gets a run of its own and is not merged into
    // the run before it.
    if (std::all_of(cells.begin(), cells.end(), [](const Cell& c) { return c.kind == CellKind::Empty; })) {
        bytes_.push_back(kEmptyRows);
        bytes_.push_back(0);
    } else {
        PutRaw(cells);
    }
}

void RowBlock::PutRaw(std::span<const Cell> cells) {
    // Trailing empty cells are left out, as the reader starts from empty cells anyway. At least
    // one cell remains, because Encode handles wholly empty rows itself.
    std::size_t count = cells.size();
    while (count > 0 && cells[count - 1].kind == CellKind::Empty) --count;
    bytes_.push_back(kRaw);
    PutVarint(bytes_, count);
    // Four codes share a byte, the first cell in the lowest bits: whole, text, empty, number gives
    // 3 + 2 * 4 + 0 * 16 + 1 * 64 = 75.
    for (std::size_t first = 0; first < count; first += 4) {
        std::uint8_t codes = 0;
        for (std::size_t c = first; c < std::min(count, first + 4); ++c) {
            codes = static_cast<std::uint8_t>(codes | (CodeOf(cells[c]) << (2 * (c - first))));
        }
        bytes_.push_back(codes);
    }
    for (std::size_t c = 0; c < count; ++c) {
        switch (CodeOf(cells[c])) {
        case kCodeEmpty:
            break;
        case kCodeNumber:
            PutBits(bytes_, cells[c].value);
            break;
        case kCodeText:
            PutVarint(bytes_, cells[c].value);
            break;
        case kCodeWhole:
            // Stores the value rather than the bits of the double, so 5.0 takes one byte instead
            // of eight.
            PutVarint(bytes_, static_cast<std::uint64_t>(std::bit_cast<double>(cells[c].value)));
            break;
        }
    }
}

void RowBlock::Compact() {
    bytes_.shrink_to_fit();
}

std::size_t RowBlock::AllocatedBytes() const noexcept {
    return sizeof(RowBlock) + bytes_.capacity();
}

RowBlock::Reader::Reader(const RowBlock& block) : block_(&block) {}

std::size_t RowBlock::Reader::AllocatedBytes() const noexcept {
    return sizeof(Reader);
}

// Does not check for the end, so call it only while AtEnd is false. The span must hold at least as
// many cells as the row stored.
void RowBlock::Reader::Next(std::span<Cell> cells) {
    // Empty and cut-off cells are not written below and rely on this.
    std::fill(cells.begin(), cells.end(), Cell{});
    ++row_;
    if (emptyLeft_ > 0) {
        --emptyLeft_;
        return;
    }
    const std::vector<std::uint8_t>& bytes = block_->bytes_;
    switch (bytes[offset_++]) {
    case kEmptyRows:
        // The stored count less one is just what remains after this row.
        emptyLeft_ = bytes[offset_++];
        return;
    default:
        break;
    }
    const std::size_t count = GetVarint(bytes, offset_);
    const std::size_t codesAt = offset_;
    // Contents follow the code bytes, whose number is rounded up: 5 cells take (5 + 3) / 4 = 2.
    offset_ += (count + 3) / 4;
    for (std::size_t c = 0; c < count; ++c) {
        const auto code = static_cast<Code>((bytes[codesAt + c / 4] >> (2 * (c % 4))) & 3);
        switch (code) {
        case kCodeEmpty:
            break;
        case kCodeNumber:
            cells[c] = Cell{CellKind::Number, GetBits(bytes, offset_)};
            break;
        case kCodeText:
            cells[c] = Cell{CellKind::Text, GetVarint(bytes, offset_)};
            break;
        case kCodeWhole:
            cells[c] = Cell{CellKind::Number,
                            std::bit_cast<std::uint64_t>(static_cast<double>(GetVarint(bytes, offset_)))};
            break;
        }
    }
}

}  // namespace platform
