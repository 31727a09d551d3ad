#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/row_predictor.h"

namespace platform {

enum class CellKind : std::uint8_t { Empty, Number, Text };

// One cell as stored: a number's bits exactly as written (NaN payloads and the sign of zero
// included), or the number of a text in the grid's text table.
struct Cell {
    CellKind kind = CellKind::Empty;
    std::uint64_t value = 0;
    bool operator==(const Cell&) const = default;
};

using RowPredictorPtr = std::shared_ptr<const RowPredictor>;

// The rows of one block of a grid, encoded one after the other into bytes. A row that the
// predictor foretells from the block's previous row of numbers takes one byte; any other row
// is kept in full, and the first row of numbers of a block always is, so that a block decodes
// on its own. Rows are only ever appended; rows after the last appended one are empty.
class RowBlock {
public:
    RowBlock(int colCount, RowPredictorPtr predictor);

    // Rows appended so far, counted from the block's first row.
    int RowCount() const noexcept { return rowCount_; }
    const RowPredictorPtr& Predictor() const noexcept { return predictor_; }

    // Appends the row at index row (at least RowCount()); the rows in between stay empty.
    void Append(int row, std::span<const Cell> cells);
    // Drops the state kept for appending and the spare capacity; Append still works after it.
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
        friend class RowBlock;

        const RowBlock* block_;
        std::size_t offset_ = 0;
        int row_ = 0;
        int emptyLeft_ = 0;  // rows still to come of a run of empty rows
        std::vector<double> previous_;
        bool hasPrevious_ = false;
        std::vector<double> predicted_;
    };

private:
    friend class Reader;

    bool IsPredictedKind(std::span<const Cell> cells) const noexcept;
    bool MatchesPrediction(std::span<const Cell> cells);
    void Encode(int row, std::span<const Cell> cells);
    void RestoreAppendState();
    void PutRaw(std::span<const Cell> cells);

    int colCount_;
    int rowCount_ = 0;
    RowPredictorPtr predictor_;
    std::vector<std::uint8_t> bytes_;
    // Appending: the block's last row of numbers, which the next one is predicted from.
    std::vector<double> previous_;
    std::vector<double> predicted_;
    bool hasPrevious_ = false;
    bool appendStateValid_ = true;
};

}  // namespace platform
