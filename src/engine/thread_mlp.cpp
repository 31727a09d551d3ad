#include "engine/thread_mlp.h"

#include <pthread.h>

#include <utility>

using platform::PostMessageA;
using platform::SendMessageA;

ThreadMLP::ThreadMLP(platform::HWND ownerWindow) : OwnerWindow(ownerWindow) {}

ThreadMLP::~ThreadMLP() {
    // The thread reads the fields below; it must end before they go.
    StopAndWait();
}

void ThreadMLP::SetLearningRate(double learningRate) {
    LearningRate = learningRate;
}

void ThreadMLP::SetIterations(std::int32_t iterations) {
    Iterations = iterations;
}

void ThreadMLP::SetPatterns(PatternSeq patterns) {
    Patterns = std::move(patterns);
}

void ThreadMLP::SetTargets(DoubleSeq targets) {
    Targets = std::move(targets);
}

void ThreadMLP::GetWeights(DoubleSeq& weights) const {
    weights = Weights;
}

double ThreadMLP::ComputeOutput(const DoubleSeq& pattern, const DoubleSeq& weights) {
    return delta_rule::UnitOutput(pattern, weights);
}

double ThreadMLP::ComputeTss(const DoubleSeq& errors) {
    return delta_rule::SumOfSquares(errors);
}

void ThreadMLP::Execute() {
    // Names the thread for debuggers and process listings.
    pthread_setname_np(pthread_self(), "MLP");
    try {
        Study();
    } catch (...) {
        // The window waits for the end notice to make the test available again; the error
        // itself goes on to the thread's error sink.
        PostMessageA(OwnerWindow, WM_STUDY_END, 0, 0);
        throw;
    }
}

void ThreadMLP::Study() {
    Outputs.clear();
    Weights.clear();
    Errors.clear();
    Deltas.clear();
    if (delta_rule::TrainingSetIsUsable(Patterns, Targets)) {
        // Every run starts from all-zero weights.
        Weights.assign(Patterns.front().size(), 0.0);
        Deltas.assign(Patterns.front().size(), 0.0);
        Outputs.assign(Targets.size(), 0.0);
        Errors.assign(Targets.size(), 0.0);

        StudyDataRecord record{};
        // A negative limit counts as the unsigned number of the same bits.
        const auto epochLimit = static_cast<std::uint32_t>(Iterations);
        for (std::uint32_t epoch = 0; epoch < epochLimit; ++epoch) {
            if (!PresentEpoch(epoch, record)) break;
            Tss = ComputeTss(Errors);
            SendMessageA(OwnerWindow, WM_TSS, 0, TssParameter(Tss));
            if (Terminated() || delta_rule::EpochEndsRun(Tss, Weights)) break;
        }
    }
    PostMessageA(OwnerWindow, WM_STUDY_END, 0, 0);
}

bool ThreadMLP::PresentEpoch(std::uint32_t epoch, StudyDataRecord& record) {
    for (std::size_t p = 0; p < Patterns.size(); ++p) {
        const delta_rule::StepResult step =
            delta_rule::Step(Patterns[p], Targets[p], LearningRate, Weights, Deltas);
        Outputs[p] = step.output;
        Errors[p] = step.error;

        record[record_field::kEpoch] = static_cast<double>(epoch);
        record[record_field::kPattern] = static_cast<double>(p);
        record[record_field::kOutput] = Outputs[p];
        record[record_field::kError] = Errors[p];
        for (std::size_t j = 0; j < Weights.size(); ++j) record[record_field::kFirstWeight + j] = Weights[j];
        SendMessageA(OwnerWindow, WM_STUDY_DATA_GET, 0, platform::RecordParameter(record));
        if (Terminated()) return false;
    }
    return true;
}
