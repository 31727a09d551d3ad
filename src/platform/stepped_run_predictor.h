#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "core/delta_rule.h"
#include "core/trace/stepped_run.h"
#include "platform/row_predictor.h"

namespace platform {

// Predicts the trace grid's rows of a run from the same run stepped here (trace::SteppedRun):
// below the header, grid row r holds the run's row r - 1, a pattern row as its 29 numbers, a
// "TSS Value" row as that text and the TSS. The run advances as the grid's rows are written, so
// that predicting the next row costs one step, and an earlier row is recomputed from the run's
// checkpoints, which it keeps at least kCheckpointRows rows apart: a trace of any length then
// takes well under a byte a row.
class SteppedRunPredictor : public RowPredictor {
public:
    static constexpr std::uint64_t kCheckpointRows = 512;

    // The run's training set, rate and epoch count, as the engine gets them.
    SteppedRunPredictor(PatternSeq patterns, DoubleSeq targets, double learningRate, std::int32_t epochs);

    std::span<const std::string_view> Texts() const noexcept override;
    bool Predict(int row, std::span<Cell> cells) override;
    std::size_t AllocatedBytes() const noexcept override;

private:
    trace::SteppedRun run_;
};

}  // namespace platform
