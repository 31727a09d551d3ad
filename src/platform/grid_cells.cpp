/*
 * Stores a sparse grid of numbers and texts, its rows grouped into blocks of kPageRows. Writes go
 * to one open row of plain cells; opening another row closes it, and PutRow then either notes it
 * in predicted_, when the predictor yields exactly the same cells, or puts it into its RowBlock.
 * Reads try the open row, then the predicted ranges, then the blocks, through buffers that const
 * methods change too, so even reads must not overlap between threads. Code that replaces a block
 * or changes the width must also drop the read positions that depend on it.
 */
#include "platform/grid_cells.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "core/text/number_text.h"

namespace platform {
namespace {

int BlockOf(int row) noexcept { return row / GridCells::kPageRows; }
int RowInBlock(int row) noexcept { return row % GridCells::kPageRows; }

bool AllEmpty(std::span<const Cell> cells) noexcept {
    return std::all_of(cells.begin(), cells.end(), [](const Cell& c) { return c.kind == CellKind::Empty; });
}

// Bytes a std::map node takes besides its value: three links, the colour, the allocator's header.
constexpr std::size_t kMapNodeOverhead = 4 * sizeof(void*) + 16;
// One entry of predicted_: the first row of a range as key, its last row as value.
constexpr std::size_t kRangeBytes = kMapNodeOverhead + 2 * sizeof(int);

}  // namespace

// Runs a change to a block and moves blockBytes_ by the difference in size, so the total stays
// right without walking the blocks.
template <typename Change>
void GridCells::ChangeBlock(RowBlock& block, Change change) {
    const std::size_t before = block.AllocatedBytes();
    try {
        change();
    } catch (...) {
        // The change may have allocated before it threw, so the block is measured as it now
        // stands.
        blockBytes_ = blockBytes_ - before + block.AllocatedBytes();
        throw;
    }
    blockBytes_ = blockBytes_ - before + block.AllocatedBytes();
}

GridCells::GridCells(int colCount, int rowCount)
    : colCount_(std::max(colCount, 1)), rowCount_(std::max(rowCount, 1)) {}

void GridCells::SetRowPredictor(RowPredictorPtr predictor) {
    // The open row was written while the previous predictor was in use.
    CloseOpenRow();
    // A range stores no cells, just the fact that this predictor yields them, so they must be
    // written out before it is replaced.
    KeepPredictedInFull();
    predictor_ = std::move(predictor);
    InternPredictorTexts();
}

// The predictor names a text by its position in Texts(). This list turns the position into the
// grid's text number, so that predicted and written cells can be compared directly.
void GridCells::InternPredictorTexts() {
    predictorTexts_.clear();
    if (!predictor_) return;
    for (const std::string_view text : predictor_->Texts()) predictorTexts_.push_back(TextNumber(text));
}

void GridCells::KeepPredictedInFull() {
    predictedRead_.row = -1;
    if (predicted_.empty()) return;
    std::vector<Cell> cells(static_cast<std::size_t>(colCount_));
    // Read from the predictor while the ranges still say which rows it holds.
    for (const auto& [first, last] : predicted_) {
        // 64 bits wide, since a range may end at the largest int, where ++row would overflow.
        for (std::int64_t row = first; row <= last; ++row) {
            // Goes past PutRow on purpose: that would find the row predictable again and change
            // predicted_ during this loop.
            if (PredictRow(static_cast<int>(row), cells)) PutRowInBlock(static_cast<int>(row), cells);
        }
    }
    predicted_.clear();
    FinishAppending();
}

void GridCells::SetRowCount(int count) {
    count = std::max(count, 1);
    if (count < rowCount_) {
        // The open row may lie past the new end. Stored now, it is cut with the others instead of
        // being written back later.
        CloseOpenRow();
        CutPredicted(count);
        // Drop what lies past the new end, so that growing again shows empty rows.
        const int lastKept = BlockOf(count - 1);
        for (auto it = blocks_.upper_bound(lastKept); it != blocks_.end();) it = EraseBlock(it);
        const auto last = blocks_.find(lastKept);
        // With count = kPageRows + 1, lastKept is 1 and one row of that block stays.
        const int keptRows = count - lastKept * kPageRows;
        if (last != blocks_.end() && last->second.RowCount() > keptRows) {
            std::optional<RowBlock> rebuilt = Rebuilt(last->second, keptRows, -1, {}, colCount_);
            FinishAppending();
            if (rebuilt) {
                ChangeBlock(last->second, [&] { last->second = std::move(*rebuilt); });
            } else {
                EraseBlock(last);
            }
        }
        ForgetReadPosition(-1);
    }
    rowCount_ = count;
}

void GridCells::SetColCount(int count) {
    count = std::max(count, 1);
    if (count == colCount_) return;
    CloseOpenRow();
    // Rows were matched with the predictor at the old width, so they become stored cells before
    // the width changes.
    KeepPredictedInFull();
    // Built aside, so that running out of memory leaves the cells as they were.
    std::map<int, RowBlock> relaid;
    std::size_t relaidBytes = 0;
    for (const auto& [index, block] : blocks_) {
        // A block whose used cells all lie in dropped columns comes back as nullopt and is left
        // out.
        if (std::optional<RowBlock> rebuilt = Rebuilt(block, kPageRows, -1, {}, count)) {
            rebuilt->Compact();
            relaidBytes += kMapNodeOverhead + relaid.emplace(index, std::move(*rebuilt)).first->second.AllocatedBytes();
        }
    }
    // The steps that can run out of memory are done; from here on the new state is just moved into
    // place.
    ForgetReadPosition(-1);
    blocks_.swap(relaid);
    blockBytes_ = relaidBytes;
    appendingBlock_ = -1;
    colCount_ = count;
}

void GridCells::SetText(int col, int row, std::string_view text) {
    if (!Contains(col, row)) return;
    if (text.empty()) {
        // Erasing must not store anything for a row never written.
        if (row != open_.row && CellAt(col, row).kind == CellKind::Empty) return;
        *CellForWrite(col, row) = Cell{};
        return;
    }
    // The text gets its number before the row is opened, so a failure in the text table leaves the
    // cell untouched.
    const Cell cell{CellKind::Text, TextNumber(text)};
    *CellForWrite(col, row) = cell;
}

// Equal texts share one number, which is the text's position in texts_. A number stays valid until
// Clear, as a text is kept even when its last cell is overwritten.
std::uint64_t GridCells::TextNumber(std::string_view text) {
    auto found = textNumbers_.find(std::string(text));
    if (found == textNumbers_.end()) {
        texts_.emplace_back(text);
        found = textNumbers_.emplace(texts_.back(), texts_.size() - 1).first;
        // Kept twice (list and index) with the index's node and bucket.
        textBytes_ += 2 * (sizeof(std::string) + texts_.back().capacity()) + 4 * sizeof(void*);
    }
    return found->second;
}

void GridCells::SetNumber(int col, int row, double value) {
    if (!Contains(col, row)) return;
    *CellForWrite(col, row) = Cell{CellKind::Number, std::bit_cast<std::uint64_t>(value)};
}

// Fills the row from column 0. Values past the last column are dropped, and cells past the last
// value keep what they held.
void GridCells::SetNumbers(int row, std::span<const double> values) {
    if (row < 0 || row >= rowCount_ || values.empty()) return;
    OpenForWrite(row);
    const std::size_t count = std::min<std::size_t>(values.size(), colCount_);
    for (std::size_t c = 0; c < count; ++c) {
        open_.cells[c] = Cell{CellKind::Number, std::bit_cast<std::uint64_t>(values[c])};
    }
}

// The caller has checked the column. The pointer is good until another row is opened, because
// open_.cells is then filled anew.
Cell* GridCells::CellForWrite(int col, int row) {
    OpenForWrite(row);
    return &open_.cells[static_cast<std::size_t>(col)];
}

// Makes the row the open one, starting from its stored cells, so that writing one cell keeps the
// others. The row number is set last: if a step before it throws, no half-filled row counts as
// open.
void GridCells::OpenForWrite(int row) {
    if (row == open_.row) return;
    CloseOpenRow();
    open_.cells.assign(static_cast<std::size_t>(colCount_), Cell{});
    if (const Cell* stored = StoredRow(row)) std::copy(stored, stored + colCount_, open_.cells.begin());
    open_.row = row;
}

void GridCells::CloseOpenRow() {
    if (open_.row < 0) return;
    // The row stays open until it is stored, so a failure here loses no cells.
    PutRow(open_.row, open_.cells);
    open_.row = -1;
}

// Stores a finished row in one of two places. The comparison covers kind and bits of each cell, so
// a single differing bit sends the row to a block. An empty row is not compared and goes to no
// range.
void GridCells::PutRow(int row, std::span<const Cell> cells) {
    if (predictor_ && !AllEmpty(cells)) {
        std::vector<Cell>& predicted = predictedRead_.cells;
        predicted.resize(static_cast<std::size_t>(colCount_));
        // The prediction overwrites the read buffer, so the buffer's row number must follow it or
        // be cleared.
        predictedRead_.row = PredictRow(row, predicted) ? row : -1;
        if (predictedRead_.row == row && std::equal(cells.begin(), cells.end(), predicted.begin())) {
            // Reading would prefer the range, but LastUsedInBlock would still find the older
            // cells, so they are blanked.
            if (BlockRow(row) != nullptr) PutRowInBlock(row, std::vector<Cell>(cells.size()));
            AddPredicted(row);
            return;
        }
    }
    // A range left over this row would hide the cells about to be stored.
    RemovePredicted(row);
    PutRowInBlock(row, cells);
}

// Starts from empty cells, so columns the predictor does not fill read as empty. It must give the
// same cells for a row whenever asked, since ranges keep no copy. On false the cells are not to be
// used.
bool GridCells::PredictRow(int row, std::span<Cell> cells) const {
    std::fill(cells.begin(), cells.end(), Cell{});
    if (!predictor_ || !predictor_->Predict(row, cells)) return false;
    for (Cell& cell : cells) {
        if (cell.kind == CellKind::Text) cell.value = predictorTexts_[cell.value];
    }
    return true;
}

// Ranges do not overlap, so only the last one starting at or before the row can hold it. With 2-5
// and 9-9, row 4 falls in 2-5, while row 7 finds 2-5 ending too early.
bool GridCells::IsPredicted(int row) const noexcept {
    auto it = predicted_.upper_bound(row);
    return it != predicted_.begin() && (--it)->second >= row;
}

// Keeps ranges apart by at least one row, joining those that would touch: 2-5 and 7-9 with row 6
// added become 2-9.
void GridCells::AddPredicted(int row) {
    // Mostly the row after the end of the last range.
    const auto next = predicted_.upper_bound(row);
    if (next != predicted_.begin()) {
        const auto previous = std::prev(next);
        if (previous->second >= row) return;
        if (previous->second == row - 1) {
            previous->second = row;
            // Compared in 64 bits, as row + 1 would overflow at the largest int.
            if (next != predicted_.end() && std::int64_t{next->first} == std::int64_t{row} + 1) {
                previous->second = next->second;
                predicted_.erase(next);
            }
            return;
        }
    }
    if (next != predicted_.end() && std::int64_t{next->first} == std::int64_t{row} + 1) {
        // The first row is the map's key and cannot be changed in place, so 7-9 is taken out and
        // put back as 6-9.
        const int last = next->second;
        predicted_.erase(next);
        predicted_.emplace(row, last);
        return;
    }
    predicted_.emplace(row, row);
}

// Cuts one row out of its range, which may leave two: 2-9 without row 5 becomes 2-4 and 6-9. A row
// in no range changes nothing.
void GridCells::RemovePredicted(int row) {
    auto it = predicted_.upper_bound(row);
    if (it == predicted_.begin() || (--it)->second < row) return;
    const auto [first, last] = *it;
    predicted_.erase(it);
    if (first < row) predicted_.emplace(first, row - 1);
    if (row < last) predicted_.emplace(row + 1, last);
}

// Forgets predicted rows at and after this one. Cut at 8, the ranges 2-9 and 12-15 leave 2-7.
void GridCells::CutPredicted(int from) {
    predicted_.erase(predicted_.lower_bound(from), predicted_.end());
    if (!predicted_.empty() && predicted_.rbegin()->second >= from) predicted_.rbegin()->second = from - 1;
    predictedRead_.row = -1;
}

// A block takes new rows only after its last one, so a later row is appended and an earlier one
// means rebuilding the block. Empty rows are not stored, and a block left without any used row is
// removed.
void GridCells::PutRowInBlock(int row, std::span<const Cell> cells) {
    const int index = BlockOf(row);
    const int inBlock = RowInBlock(row);
    auto it = blocks_.find(index);
    const bool empty = AllEmpty(cells);
    if (it == blocks_.end()) {
        if (empty) return;
        RowBlock block;
        block.Append(inBlock, cells);
        // One block at a time is being appended to; the previous one is compacted before this one
        // takes its place.
        FinishAppending();
        blockBytes_ += kMapNodeOverhead + blocks_.emplace(index, std::move(block)).first->second.AllocatedBytes();
        appendingBlock_ = index;
        return;
    }
    RowBlock& block = it->second;
    if (inBlock >= block.RowCount()) {
        if (empty) return;
        if (appendingBlock_ != index) {
            FinishAppending();
            appendingBlock_ = index;
        }
        // A reader of this block stays valid: rows are only added.
        ChangeBlock(block, [&] { block.Append(inBlock, cells); });
        return;
    }
    // A row written again: encode the block anew.
    std::optional<RowBlock> rebuilt = Rebuilt(block, kPageRows, inBlock, cells, colCount_);
    // The reader still refers to the old encoding, so it goes before the block is replaced.
    ForgetReadPosition(index);
    FinishAppending();
    if (rebuilt) {
        ChangeBlock(block, [&] { block = std::move(*rebuilt); });
        // The new encoding is not compacted yet; marking it here lets FinishAppending do so later.
        appendingBlock_ = index;
    } else {
        EraseBlock(it);
    }
}

// Takes a block out together with what refers to it: the append mark, the read position and its
// bytes, counted while the block still exists. Returns the next block, so a loop can go on.
std::map<int, RowBlock>::iterator GridCells::EraseBlock(std::map<int, RowBlock>::iterator it) {
    if (it->first == appendingBlock_) appendingBlock_ = -1;
    ForgetReadPosition(it->first);
    blockBytes_ -= kMapNodeOverhead + it->second.AllocatedBytes();
    return blocks_.erase(it);
}

// Copies a block with fewer rows, another width or one row exchanged; changedRow -1 exchanges
// none. The source is untouched, so a failure costs nothing. Returns nullopt when no used row is
// left.
std::optional<RowBlock> GridCells::Rebuilt(const RowBlock& source, int keptRows, int changedRow,
                                           std::span<const Cell> changedCells, int newColCount) const {
    RowBlock rebuilt;
    RowBlock::Reader reader(source);
    std::vector<Cell> cells(static_cast<std::size_t>(colCount_));
    std::vector<Cell> out(static_cast<std::size_t>(newColCount));
    // A source of 10 rows with keptRows 4 and changedRow -1 gives min(4, max(10, 0)) = 4 rows.
    const int end = std::min(keptRows, std::max(source.RowCount(), changedRow + 1));
    const std::size_t kept = std::min(cells.size(), out.size());
    for (int row = 0; row < end; ++row) {
        if (reader.AtEnd()) {
            std::fill(cells.begin(), cells.end(), Cell{});
        } else {
            reader.Next(cells);
        }
        const std::span<const Cell> from = row == changedRow ? changedCells : std::span<const Cell>(cells);
        std::fill(out.begin(), out.end(), Cell{});
        std::copy(from.begin(), from.begin() + static_cast<std::ptrdiff_t>(kept), out.begin());
        if (!AllEmpty(out)) rebuilt.Append(row, out);
    }
    if (rebuilt.RowCount() == 0) return std::nullopt;
    return rebuilt;
}

void GridCells::FinishAppending() {
    if (appendingBlock_ < 0) return;
    if (const auto it = blocks_.find(appendingBlock_); it != blocks_.end()) {
        ChangeBlock(it->second, [&] { it->second.Compact(); });
    }
    appendingBlock_ = -1;
}

std::string GridCells::Text(int col, int row) const {
    std::string text;
    AppendText(col, row, text);
    return text;
}

// Numbers become text at each reading, with the format settings of that moment; a change of
// settings needs no change to the cells.
void GridCells::AppendText(int col, int row, std::string& out) const {
    const Cell cell = CellAt(col, row);
    switch (cell.kind) {
    case CellKind::Empty:
        return;
    case CellKind::Text:
        out += texts_[cell.value];
        return;
    case CellKind::Number: {
        char buffer[numbers::kNumberTextCapacity];
        char* end = numbers::FormatNumber(std::bit_cast<double>(cell.value), buffer, numbers::CurrentFormatSettings());
        out.append(buffer, end);
        return;
    }
    }
}

// Stops at the last used row of the rectangle, while empty rows before it still give their
// separators. With nothing used, write is not called. The text handed over is valid during the
// call only, as the chunk is reused.
void GridCells::WriteText(int left, int top, int right, int bottom, char separator,
                          const std::function<void(std::string_view)>& write) const {
    left = std::max(left, 0);
    right = std::min(right, colCount_ - 1);
    const int last = LastUsedRowIn(left, top, right, bottom);
    std::string chunk;
    // A chunk is below kTextChunk before a row is added, so rows of up to 1024 bytes never make it
    // grow.
    chunk.reserve(kTextChunk + 1024);
    for (int row = std::max(top, 0); row <= last; ++row) {
        for (int col = left; col <= right; ++col) {
            if (col > left) chunk += separator;
            AppendText(col, row, chunk);
        }
        chunk += '\n';
        if (chunk.size() >= kTextChunk) {
            write(chunk);
            chunk.clear();
        }
    }
    if (!chunk.empty()) write(chunk);
}

bool GridCells::IsEmpty(int col, int row) const {
    return CellAt(col, row).kind == CellKind::Empty;
}

// Gives a value for number cells alone; a text that reads like a number gives nullopt.
std::optional<double> GridCells::Number(int col, int row) const {
    const Cell cell = CellAt(col, row);
    if (cell.kind != CellKind::Number) return std::nullopt;
    return std::bit_cast<double>(cell.value);
}

Cell GridCells::CellAt(int col, int row) const {
    if (!Contains(col, row)) return {};
    // The open row is newer than its stored version, so it must be asked first.
    if (row == open_.row) return open_.cells[static_cast<std::size_t>(col)];
    const Cell* stored = StoredRow(row);
    return stored ? stored[col] : Cell{};
}

// Leaves the open row out of account. The result points into a shared read buffer, so copy the
// cells before reading another row; null means nothing is stored.
const Cell* GridCells::StoredRow(int row) const {
    if (!IsPredicted(row)) return BlockRow(row);
    if (predictedRead_.row != row) {
        predictedRead_.cells.resize(static_cast<std::size_t>(colCount_));
        // The result needs no check: a row enters a range only after it was predicted once.
        PredictRow(row, predictedRead_.cells);
        predictedRead_.row = row;
    }
    return predictedRead_.cells.data();
}

const Cell* GridCells::BlockRow(int row) const {
    const int index = BlockOf(row);
    const int inBlock = RowInBlock(row);
    const auto it = blocks_.find(index);
    if (it == blocks_.end() || inBlock >= it->second.RowCount()) return nullptr;
    // Row() is the row to be read next, so the buffer holds the one before. At Row() 5, asking for
    // row 4 reads nothing, row 7 reads three rows on, and row 3 starts the block again. Going down
    // the grid is therefore cheap and going up is not.
    if (read_.block != index || !read_.reader || read_.reader->Row() > inBlock + 1) {
        read_.reader.reset();
        read_.block = -1;
        read_.cells.assign(static_cast<std::size_t>(colCount_), Cell{});
        read_.reader.emplace(it->second);
        read_.block = index;
    }
    while (read_.reader->Row() <= inBlock) read_.reader->Next(read_.cells);
    return read_.cells.data();
}

// A negative number forgets the position whatever its block; otherwise only a position in the
// given block is dropped.
void GridCells::ForgetReadPosition(int block) const noexcept {
    if (block >= 0 && block != read_.block) return;
    read_.reader.reset();
    read_.block = -1;
}

// Empties the cells but keeps the grid's size and predictor. The open row is dropped without being
// stored.
void GridCells::Clear() {
    blocks_.clear();
    blockBytes_ = 0;
    textBytes_ = 0;
    texts_.clear();
    textNumbers_.clear();
    predicted_.clear();
    predictedRead_.row = -1;
    open_.row = -1;
    appendingBlock_ = -1;
    ForgetReadPosition(-1);
    // The text table is new, so the predictor's texts need new numbers.
    InternPredictorTexts();
}

int GridCells::LastUsedRow() const {
    return LastUsedRowIn(0, 0, colCount_ - 1, rowCount_ - 1);
}

bool GridCells::UsedIn(std::span<const Cell> cells, int left, int right) noexcept {
    return !AllEmpty(cells.subspan(static_cast<std::size_t>(left), static_cast<std::size_t>(right - left + 1)));
}

// Takes the lowest used row among the open row, the predicted ranges and the blocks, after
// clipping the rectangle to the grid; -1 when there is none.
int GridCells::LastUsedRowIn(int left, int top, int right, int bottom) const {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, colCount_ - 1);
    bottom = std::min(bottom, rowCount_ - 1);
    if (left > right || top > bottom) return -1;
    // The open row stands for its stored version.
    int best = -1;
    if (open_.row >= top && open_.row <= bottom && UsedIn(open_.cells, left, right)) best = open_.row;
    // Only rows below the open row can change the answer.
    best = std::max(best, LastUsedPredicted(left, std::max(top, best + 1), right, bottom));
    for (auto it = blocks_.upper_bound(BlockOf(bottom)); it != blocks_.begin();) {
        --it;
        // Blocks come from the bottom up, so the search ends above the rectangle or once a block
        // lies wholly above the best row.
        if (it->first < BlockOf(top) || (best >= 0 && BlockOf(best) > it->first)) break;
        const int found = LastUsedInBlock(it->second, it->first, left, top, right, bottom);
        // Blocks further up hold smaller rows, so the first find settles it; best may still be
        // lower within this same block.
        if (found >= 0) return std::max(best, found);
    }
    return best;
}

// A reader only goes forward, so the block is read from its start and the latest match kept. It
// has its own reader, which leaves the position in read_ alone.
int GridCells::LastUsedInBlock(const RowBlock& block, int blockIndex, int left, int top, int right,
                               int bottom) const {
    const int first = blockIndex * kPageRows;
    RowBlock::Reader reader(block);
    std::vector<Cell> cells(static_cast<std::size_t>(colCount_));
    int found = -1;
    while (!reader.AtEnd() && first + reader.Row() <= bottom) {
        const int row = first + reader.Row();
        reader.Next(cells);
        if (row >= top && row != open_.row && UsedIn(cells, left, right)) found = row;
    }
    return found;
}

int GridCells::LastUsedPredicted(int left, int top, int right, int bottom) const {
    std::vector<Cell> cells(static_cast<std::size_t>(colCount_));
    for (auto it = predicted_.upper_bound(bottom); it != predicted_.begin();) {
        --it;
        // Ranges are in order and do not overlap, so the ones before this end even higher up.
        if (it->second < top) break;
        // A trace's rows are all used but for the odd one; the scan ends within a few rows.
        for (int row = std::min(it->second, bottom); row >= std::max(it->first, top); --row) {
            if (row == open_.row) continue;
            PredictRow(row, cells);
            if (UsedIn(cells, left, right)) return row;
        }
    }
    return -1;
}

// A used open row whose block does not exist yet counts as one more page; predicted ranges count
// as none.
std::size_t GridCells::PageCount() const noexcept {
    const bool openElsewhere =
        open_.row >= 0 && !AllEmpty(open_.cells) && !blocks_.contains(BlockOf(open_.row));
    return blocks_.size() + (openElsewhere ? 1 : 0);
}

// Blocks and texts come from running totals, so the cost does not grow with the number of rows.
std::size_t GridCells::AllocatedBytes() const noexcept {
    std::size_t bytes = sizeof(GridCells) + blockBytes_ + textBytes_ + predicted_.size() * kRangeBytes;
    bytes += (open_.cells.capacity() + read_.cells.capacity() + predictedRead_.cells.capacity()) * sizeof(Cell);
    bytes += predictorTexts_.capacity() * sizeof(std::uint64_t);
    if (predictor_) bytes += predictor_->AllocatedBytes();
    if (read_.reader) bytes += read_.reader->AllocatedBytes();
    return bytes;
}

}  // namespace platform
