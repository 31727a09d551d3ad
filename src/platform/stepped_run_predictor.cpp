#include "platform/stepped_run_predictor.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "core/record.h"

namespace platform {
namespace {

// The text of an epoch's row in its first cell, as the window writes it.
constexpr std::string_view kTexts[] = {"TSS Value"};
constexpr std::uint64_t kTssText = 0;

Cell NumberCell(double value) {
    return Cell{CellKind::Number, std::bit_cast<std::uint64_t>(value)};
}

}  // namespace

SteppedRunPredictor::SteppedRunPredictor(PatternSeq patterns, DoubleSeq targets, double learningRate,
                                         std::int32_t epochs)
    : run_(std::move(patterns), std::move(targets), learningRate, epochs,
           // Rows are read a grid's page at a time: an epoch of them is cache enough.
           {.minCheckpointRows = kCheckpointRows, .cachedRows = 1}) {}

std::span<const std::string_view> SteppedRunPredictor::Texts() const noexcept {
    return kTexts;
}

bool SteppedRunPredictor::Predict(int row, std::span<Cell> cells) {
    if (row < 1) return false;
    // Rows are written in order: the next one is computed now, one written before is read back.
    const auto index = static_cast<std::uint64_t>(row - 1);
    trace::TraceRow predicted;
    if (index < run_.RowCount()) {
        predicted = run_.Row(index);
    } else if (index == run_.RowCount()) {
        predicted = run_.Next();
    }
    switch (predicted.kind) {
    case trace::TraceRow::Kind::Empty:
        return false;
    case trace::TraceRow::Kind::Pattern: {
        const std::size_t count = std::min(cells.size(), predicted.values.size());
        std::transform(predicted.values.begin(), predicted.values.begin() + count, cells.begin(), NumberCell);
        return true;
    }
    case trace::TraceRow::Kind::Tss:
        if (!cells.empty()) cells[0] = Cell{CellKind::Text, kTssText};
        if (cells.size() > kTssValueCell) cells[kTssValueCell] = NumberCell(predicted.values[kTssValueCell]);
        return true;
    }
    return false;
}

std::size_t SteppedRunPredictor::AllocatedBytes() const noexcept {
    return sizeof(SteppedRunPredictor) + run_.AllocatedBytes();
}

}  // namespace platform
