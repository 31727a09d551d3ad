#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>

#include "platform/cell.h"

namespace platform {

// The rows a grid expects, each told by its row index. A grid handed one keeps the written rows
// that equal their prediction as ranges of row numbers, next to nothing, and every other row in
// full, so the predictor decides only how much memory the rows take, never what they show.
class RowPredictor {
public:
    virtual ~RowPredictor() = default;

    // The texts of predicted text cells, which name a text by its index here.
    virtual std::span<const std::string_view> Texts() const noexcept = 0;
    // Writes the cells predicted for row into cells (all empty on entry, one per column of the
    // grid); false when the predictor expects nothing there. The same row always gives the same
    // cells. A predictor may keep state while it predicts, so one serves one thread only.
    virtual bool Predict(int row, std::span<Cell> cells) = 0;
    // Bytes the predictor keeps, which the grid counts as its own.
    virtual std::size_t AllocatedBytes() const noexcept = 0;
};

using RowPredictorPtr = std::shared_ptr<RowPredictor>;

}  // namespace platform
