#include "platform/grid_cells.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/number_text.h"

namespace platform {

namespace {

// Slots hold the bits of a double. Empty and text cells are NaNs with payloads of their own
// (a text cell carries the number of its text); every real NaN is stored as kCanonicalNan, so
// no number can look like a marker.
constexpr std::uint64_t kCanonicalNan = 0x7FF8'0000'0000'0000ULL;
constexpr std::uint64_t kEmptySlot = 0x7FFA'0000'0000'0001ULL;
constexpr std::uint64_t kTextTag = 0x7FFB'0000'0000'0000ULL;
constexpr std::uint64_t kTagMask = 0xFFFF'0000'0000'0000ULL;

bool IsTextSlot(std::uint64_t slot) noexcept { return (slot & kTagMask) == kTextTag; }

std::uint64_t NumberSlot(double value) noexcept {
    return std::isnan(value) ? kCanonicalNan : std::bit_cast<std::uint64_t>(value);
}

int PageOf(int row) noexcept { return row / GridCells::kPageRows; }
int RowInPage(int row) noexcept { return row % GridCells::kPageRows; }

}  // namespace

GridCells::GridCells(int colCount, int rowCount)
    : colCount_(std::max(colCount, 1)), rowCount_(std::max(rowCount, 1)) {}

void GridCells::SetRowCount(int count) {
    count = std::max(count, 1);
    if (count < rowCount_) {
        // Drop what lies past the new end, so that growing again shows empty rows.
        const int lastKeptPage = PageOf(count - 1);
        std::erase_if(pages_, [lastKeptPage](const auto& entry) { return entry.first > lastKeptPage; });
        if (RowInPage(count) != 0) {
            if (auto it = pages_.find(lastKeptPage); it != pages_.end()) {
                Slot* first = it->second.get() + static_cast<std::size_t>(RowInPage(count)) * colCount_;
                Slot* last = it->second.get() + static_cast<std::size_t>(kPageRows) * colCount_;
                std::fill(first, last, kEmptySlot);
            }
        }
        ForgetCachedPage();
    }
    rowCount_ = count;
}

void GridCells::SetColCount(int count) {
    count = std::max(count, 1);
    if (count == colCount_) {
        return;
    }
    // Pages are laid out row-major with the column count as stride: relayout each one.
    // Built aside so that running out of memory leaves the cells as they were.
    const int kept = std::min(count, colCount_);
    std::unordered_map<int, Page> relaid;
    relaid.reserve(pages_.size());
    for (const auto& [index, page] : pages_) {
        Page copy(new Slot[static_cast<std::size_t>(kPageRows) * count]);
        for (int r = 0; r < kPageRows; ++r) {
            const Slot* from = page.get() + static_cast<std::size_t>(r) * colCount_;
            Slot* to = copy.get() + static_cast<std::size_t>(r) * count;
            std::copy(from, from + kept, to);
            std::fill(to + kept, to + count, kEmptySlot);
        }
        relaid.emplace(index, std::move(copy));
    }
    pages_.swap(relaid);
    colCount_ = count;
    ForgetCachedPage();
}

void GridCells::SetText(int col, int row, std::string_view text) {
    if (!Contains(col, row)) {
        return;
    }
    if (text.empty()) {
        // Erasing must not allocate a page for a row never written.
        if (Slot* page = FindPage(PageOf(row))) {
            page[static_cast<std::size_t>(RowInPage(row)) * colCount_ + col] = kEmptySlot;
        }
        return;
    }
    const Slot slot = TextSlot(text);
    PageForWrite(PageOf(row))[static_cast<std::size_t>(RowInPage(row)) * colCount_ + col] = slot;
}

GridCells::Slot GridCells::TextSlot(std::string_view text) {
    auto found = textNumbers_.find(std::string(text));
    if (found == textNumbers_.end()) {
        texts_.emplace_back(text);
        found = textNumbers_.emplace(texts_.back(), static_cast<std::uint32_t>(texts_.size() - 1)).first;
    }
    return kTextTag | found->second;
}

void GridCells::SetNumber(int col, int row, double value) {
    if (!Contains(col, row)) {
        return;
    }
    PageForWrite(PageOf(row))[static_cast<std::size_t>(RowInPage(row)) * colCount_ + col] = NumberSlot(value);
}

void GridCells::SetNumbers(int row, std::span<const double> values) {
    if (row < 0 || row >= rowCount_ || values.empty()) {
        return;
    }
    Slot* slots = PageForWrite(PageOf(row)) + static_cast<std::size_t>(RowInPage(row)) * colCount_;
    const int count = static_cast<int>(std::min<std::size_t>(values.size(), colCount_));
    for (int c = 0; c < count; ++c) {
        slots[c] = NumberSlot(values[c]);
    }
}

std::string GridCells::Text(int col, int row) const {
    if (!Contains(col, row)) {
        return {};
    }
    const Slot* page = FindPage(PageOf(row));
    if (page == nullptr) {
        return {};
    }
    const Slot slot = page[static_cast<std::size_t>(RowInPage(row)) * colCount_ + col];
    if (slot == kEmptySlot) {
        return {};
    }
    if (IsTextSlot(slot)) {
        return texts_[slot & ~kTagMask];
    }
    char buffer[kNumberTextCapacity];
    char* end = FormatNumber(std::bit_cast<double>(slot), buffer, CurrentFormatSettings());
    return std::string(buffer, end);
}

bool GridCells::IsEmpty(int col, int row) const {
    if (!Contains(col, row)) {
        return true;
    }
    const Slot* page = FindPage(PageOf(row));
    return page == nullptr ||
           page[static_cast<std::size_t>(RowInPage(row)) * colCount_ + col] == kEmptySlot;
}

void GridCells::Clear() {
    pages_.clear();
    texts_.clear();
    textNumbers_.clear();
    ForgetCachedPage();
}

int GridCells::LastUsedRow() const {
    return LastUsedRowIn(0, 0, colCount_ - 1, rowCount_ - 1);
}

int GridCells::LastUsedRowIn(int left, int top, int right, int bottom) const {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, colCount_ - 1);
    bottom = std::min(bottom, rowCount_ - 1);
    if (left > right || top > bottom) {
        return -1;
    }
    // Visit the written pages from the last one down; the first non-empty row found wins.
    std::vector<int> indices;
    indices.reserve(pages_.size());
    for (const auto& entry : pages_) {
        if (entry.first >= PageOf(top) && entry.first <= PageOf(bottom)) {
            indices.push_back(entry.first);
        }
    }
    std::sort(indices.begin(), indices.end(), std::greater<>());
    for (const int index : indices) {
        const Slot* page = pages_.find(index)->second.get();
        const int first = std::max(top, index * kPageRows);
        const int last = std::min(bottom, index * kPageRows + (kPageRows - 1));
        for (int row = last; row >= first; --row) {
            const Slot* rowSlots = page + static_cast<std::size_t>(RowInPage(row)) * colCount_;
            if (!RowEmptyIn(rowSlots, left, right)) {
                return row;
            }
        }
    }
    return -1;
}

bool GridCells::RowEmptyIn(const Slot* rowSlots, int left, int right) const noexcept {
    return std::all_of(rowSlots + left, rowSlots + right + 1,
                       [](Slot slot) { return slot == kEmptySlot; });
}

std::size_t GridCells::AllocatedBytes() const noexcept {
    std::size_t bytes = pages_.size() * (static_cast<std::size_t>(kPageRows) * colCount_ * sizeof(Slot) +
                                         sizeof(std::pair<const int, Page>) + 2 * sizeof(void*));
    for (const std::string& text : texts_) {
        bytes += 2 * (sizeof(std::string) + text.capacity()) + 4 * sizeof(void*);
    }
    return bytes;
}

GridCells::Slot* GridCells::FindPage(int pageIndex) const {
    if (pageIndex == cachedPageIndex_) {
        return cachedPage_;
    }
    const auto it = pages_.find(pageIndex);
    if (it == pages_.end()) {
        return nullptr;
    }
    cachedPageIndex_ = pageIndex;
    cachedPage_ = it->second.get();
    return cachedPage_;
}

GridCells::Slot* GridCells::PageForWrite(int pageIndex) {
    if (pageIndex == cachedPageIndex_) {
        return cachedPage_;
    }
    auto it = pages_.find(pageIndex);
    if (it == pages_.end()) {
        const std::size_t slots = static_cast<std::size_t>(kPageRows) * colCount_;
        Page page(new Slot[slots]);
        std::fill(page.get(), page.get() + slots, kEmptySlot);
        it = pages_.emplace(pageIndex, std::move(page)).first;
    }
    cachedPageIndex_ = pageIndex;
    cachedPage_ = it->second.get();
    return cachedPage_;
}

void GridCells::ForgetCachedPage() const noexcept {
    cachedPageIndex_ = -1;
    cachedPage_ = nullptr;
}

}  // namespace platform
