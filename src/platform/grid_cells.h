#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/row_block.h"
#include "platform/row_predictor.h"

namespace platform {

// Cell storage of a string grid. A cell is empty, a number (formatted only when read) or a
// UTF-8 text. Built for traces of billions of rows of which only some are ever written: the row
// count costs no memory, and written rows are kept encoded in blocks of kPageRows rows. With a
// row predictor (SetRowPredictor) the rows written as it predicts them are kept as ranges of row
// numbers and read back from it; every other row is kept in full, so each cell reads back
// exactly as written whatever the predictor does.
class GridCells {
public:
    // Rows per block; reading one row decodes at most the rows of its block before it.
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

    // Used for the rows written from now on; null for none. The rows kept as the previous one
    // predicted them are kept in full from then on. Clear keeps it.
    void SetRowPredictor(RowPredictorPtr predictor);

    // Writes outside the grid are ignored. An empty text makes the cell empty.
    void SetText(int col, int row, std::string_view text);
    void SetNumber(int col, int row, double value);
    // Writes values[0..] to columns 0.. of the row; values past the last column are ignored.
    void SetNumbers(int row, std::span<const double> values);

    // The text the cell shows: numbers through FormatNumber, "" for empty or outside cells.
    std::string Text(int col, int row) const;
    // Appends the cell's text to out, as Text gives it.
    void AppendText(int col, int row, std::string& out) const;
    bool IsEmpty(int col, int row) const;
    // The number exactly as written (every bit), or nothing for an empty or text cell.
    std::optional<double> Number(int col, int row) const;

    // The texts of the cells in columns [left, right] of rows [top, bottom], a separator between
    // cells and "\n" after each row, handed to write in pieces of about kTextChunk bytes, rows
    // decoded in order. Trailing rows that are wholly empty are left out.
    static constexpr std::size_t kTextChunk = 64 * 1024;
    void WriteText(int left, int top, int right, int bottom, char separator,
                   const std::function<void(std::string_view)>& write) const;

    // Every cell empty; the counts stay.
    void Clear();

    // Last row holding a non-empty cell, -1 if none.
    int LastUsedRow() const;
    // Last row in [top, bottom] with a non-empty cell in columns [left, right], -1 if none.
    int LastUsedRowIn(int left, int top, int right, int bottom) const;

    // Blocks holding rows kept in full, and the bytes that everything kept takes, the predictor's
    // included (counted as it changes, so asking after every row costs little).
    std::size_t PageCount() const noexcept;
    std::size_t AllocatedBytes() const noexcept;

private:
    // The one row being written, kept decoded until a write goes to another row.
    struct OpenRow {
        int row = -1;
        std::vector<Cell> cells;
    };
    // Where reading stands: rows read in order decode each block once.
    struct ReadPosition {
        int block = -1;
        std::optional<RowBlock::Reader> reader;
        std::vector<Cell> cells;  // the row before reader->Row()
    };
    // The predicted row read last, so that reading its cells one by one predicts it once.
    struct PredictedRead {
        int row = -1;
        std::vector<Cell> cells;
    };

    Cell* CellForWrite(int col, int row);
    void OpenForWrite(int row);
    void CloseOpenRow();
    void PutRow(int row, std::span<const Cell> cells);
    void PutRowInBlock(int row, std::span<const Cell> cells);
    // The predictor's cells of row in the grid's text numbers; false when it predicts none.
    bool PredictRow(int row, std::span<Cell> cells) const;
    bool IsPredicted(int row) const noexcept;
    void AddPredicted(int row);
    void RemovePredicted(int row);
    // Drops the predicted rows from row from on.
    void CutPredicted(int from);
    // Writes every predicted row into the blocks, so that they no longer need the predictor.
    void KeepPredictedInFull();
    void InternPredictorTexts();
    // The block encoded anew with the current predictor, its rows from keptRows on dropped, row
    // changedRow replaced by changedCells and every row cut or padded to newColCount cells;
    // nothing when no row is left.
    std::optional<RowBlock> Rebuilt(const RowBlock& source, int keptRows, int changedRow,
                                    std::span<const Cell> changedCells, int newColCount) const;
    void FinishAppending();
    // Runs change on the block and counts the bytes it gains or loses.
    template <typename Change>
    void ChangeBlock(RowBlock& block, Change change);
    std::map<int, RowBlock>::iterator EraseBlock(std::map<int, RowBlock>::iterator it);
    Cell CellAt(int col, int row) const;
    const Cell* StoredRow(int row) const;
    const Cell* BlockRow(int row) const;
    void ForgetReadPosition(int block) const noexcept;
    std::uint64_t TextNumber(std::string_view text);
    int LastUsedInBlock(const RowBlock& block, int blockIndex, int left, int top, int right, int bottom) const;
    int LastUsedPredicted(int left, int top, int right, int bottom) const;
    static bool UsedIn(std::span<const Cell> cells, int left, int right) noexcept;

    int colCount_;
    int rowCount_;
    std::map<int, RowBlock> blocks_;
    std::size_t blockBytes_ = 0;  // the blocks and their map nodes
    std::size_t textBytes_ = 0;
    RowPredictorPtr predictor_;
    // The grid's text numbers of the predictor's texts, by their index there.
    std::vector<std::uint64_t> predictorTexts_;
    // The rows that hold what the predictor predicts for them: first row to last, disjoint from
    // the rows in blocks_.
    std::map<int, int> predicted_;
    OpenRow open_;
    int appendingBlock_ = -1;  // the block whose append state is kept
    // Each distinct text is kept once and cells refer to it by number: a trace repeats the
    // same few texts on millions of rows.
    std::vector<std::string> texts_;
    std::unordered_map<std::string, std::uint64_t> textNumbers_;
    mutable ReadPosition read_;
    mutable PredictedRead predictedRead_;
};

}  // namespace platform
