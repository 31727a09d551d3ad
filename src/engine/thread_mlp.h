#pragma once

#include <cstdint>
#include <vector>

#include "core/delta_rule.h"
#include "engine/notifications.h"
#include "platform/message_port.h"
#include "platform/worker_thread.h"

// Trains one linear unit (no bias, no activation) by the online delta rule on its own thread
// and reports every step to its owner window. One engine serves one run.
class ThreadMLP : public platform::WorkerThread {
public:
    // The thread is created suspended; configure with the setters, then Resume.
    explicit ThreadMLP(platform::HWND ownerWindow);
    ~ThreadMLP() override;

    void SetLearningRate(double learningRate);
    void SetIterations(std::int32_t iterations);
    void SetPatterns(PatternSeq patterns);
    void SetTargets(DoubleSeq targets);
    // Replaces the caller's sequence with a copy of the weights; call after WM_STUDY_END.
    void GetWeights(DoubleSeq& weights) const;

    // Weighted sum from index 0 upward; -0.1 when the lengths differ.
    static double ComputeOutput(const DoubleSeq& pattern, const DoubleSeq& weights);
    // Sum of the squared errors from index 0 upward; neither halved nor averaged.
    static double ComputeTss(const DoubleSeq& errors);

protected:
    void Execute() override;

private:
    void Study();
    // Presents every pattern once; false when the stop request cut the epoch short.
    bool PresentEpoch(std::uint32_t epoch, StudyDataRecord& record);

    const platform::HWND OwnerWindow;
    PatternSeq Patterns;
    DoubleSeq Outputs;
    DoubleSeq Weights;
    DoubleSeq Errors;
    DoubleSeq Deltas;
    DoubleSeq Targets;
    double LearningRate = 0.25;
    std::int32_t Iterations = 100;
    double Tss = 99.99;
};
