#pragma once

// The engine's notifications kept as the grid rows they fill, for tests that compare a run with
// another way of computing it.

#include <cstdint>
#include <vector>

#include "core/record.h"
#include "core/trace/step_explanation.h"
#include "engine/thread_mlp.h"
#include "platform/message_port.h"

namespace support {

// A window that keeps every row of the engine's run and counts its end notices.
class RowRecorder : public platform::MessageTarget {
public:
    using TraceRow = step_explanation::TraceRow;

    RowRecorder() : handle(platform::MessagePort::ForCurrentThread().CreateWindowHandle(*this)) {}
    ~RowRecorder() { platform::MessagePort::ForCurrentThread().DestroyWindowHandle(handle); }

    void WndProc(platform::TMessage& message) override {
        if (message.Msg == WM_STUDY_DATA_GET) {
            rows.push_back({TraceRow::Kind::Pattern, platform::RecordOf(message)});
        } else if (message.Msg == WM_TSS) {
            TraceRow row{TraceRow::Kind::Tss, {}};
            row.values[kTssValueCell] = static_cast<double>(static_cast<std::int32_t>(message.LParam));
            rows.push_back(row);
        } else if (message.Msg == WM_STUDY_END) {
            ++ends;
        }
    }

    const platform::HWND handle;
    std::vector<TraceRow> rows;
    int ends = 0;
};

// The rows and the final weights of a whole run of the engine on the calling thread's port.
struct EngineRun {
    std::vector<step_explanation::TraceRow> rows;
    DoubleSeq weights;
};

inline EngineRun RunEngine(const PatternSeq& patterns, const DoubleSeq& targets, double rate, std::int32_t epochs) {
    RowRecorder window;
    EngineRun run;
    ThreadMLP engine(window.handle);
    engine.SetLearningRate(rate);
    engine.SetIterations(epochs);
    engine.SetPatterns(patterns);
    engine.SetTargets(targets);
    engine.Resume();
    platform::MessagePort::ForCurrentThread().RunUntil([&] { return window.ends > 0; });
    engine.GetWeights(run.weights);
    run.rows = window.rows;
    return run;
}

}  // namespace support
