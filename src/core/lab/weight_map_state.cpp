#include "core/lab/weight_map_state.h"

#include "core/learning/colour_scale.h"
#include "core/record.h"

namespace lab {

namespace {

// Each weight moves by (e x rate) x its pixel: the lit pixels' do, and the others too once
// e x rate is no longer finite (its product with 0 is NAN).
std::vector<bool> ChangedPixels(const step_explanation::PatternStep& step) {
    std::vector<bool> changed(kPixelCount, false);
    if (!step.index) return changed;
    for (std::size_t k = 0; k < step.pixels.size() && k < changed.size(); ++k) changed[k] = step.unlitChange != 0.0;
    for (const step_explanation::LitPixel& pixel : step.lit) {
        if (pixel.pixel < changed.size()) changed[pixel.pixel] = pixel.change != 0.0;
    }
    return changed;
}

// A weight the step changed: any that differs after it, and a weight that is no number (NAN from a
// step whose e x rate was not finite, or a weight that stays NAN under every change).
std::vector<bool> ChangedWeights(std::span<const double> before, std::span<const double> after) {
    std::vector<bool> changed(after.size(), false);
    if (before.size() != after.size()) return changed;
    for (std::size_t k = 0; k < after.size(); ++k) changed[k] = !(after[k] == before[k]);
    return changed;
}

}  // namespace

void WeightMapState::RunStarted() {
    weights_.assign(kPixelCount, 0.0);
    runWeights_ = RunWeights::Start;
    DropContributions();
}

void WeightMapState::ShowNoRun() {
    weights_.clear();
    runWeights_ = RunWeights::NoRun;
    DropContributions();
}

// Back to the run's weights: a test's contributions belong to weights gone.
void WeightMapState::DropContributions() {
    selected_.reset();
    contributions_.clear();
    contributionSum_ = 0.0;
    mode_ = Mode::Weights;
}

void WeightMapState::ShowRunStep(std::span<const double> weights, double epoch, double pattern) {
    ShowRunStep(weights_, weights, epoch, pattern);
}

void WeightMapState::ShowRunStep(std::span<const double> before, std::span<const double> weights, double epoch,
                                 double pattern) {
    // Before the weights are replaced: `before` may be those weights.
    runChanged_ = ChangedWeights(before, weights);
    weights_.assign(weights.begin(), weights.end());
    runWeights_ = RunWeights::Live;
    epoch_ = epoch;
    pattern_ = pattern;
}

void WeightMapState::ShowTrainedWeights(std::span<const double> weights) {
    weights_.assign(weights.begin(), weights.end());
    runWeights_ = RunWeights::Trained;
}

void WeightMapState::ShowPreview(std::span<const double> weights, double rate, double epochs) {
    weights_.assign(weights.begin(), weights.end());
    runChanged_.assign(weights.size(), false);
    runWeights_ = RunWeights::Preview;
    previewRate_ = rate;
    epoch_ = epochs;
    selected_.reset();
    mode_ = Mode::Weights;
}

void WeightMapState::ShowContributions(std::span<const double> inputs, std::span<const double> weights) {
    contributions_ = learning::Contributions(inputs, weights);
    contributionSum_ = 0.0;
    for (const double share : contributions_) contributionSum_ += share;
    SetMode(mode_);
}

void WeightMapState::ShowLimit(std::span<const double> limitWeights) {
    limit_.assign(limitWeights.begin(), limitWeights.end());
    SetMode(mode_);
}

void WeightMapState::ShowStep(int row, const step_explanation::PatternStep& step) {
    selected_ = SelectedRow{row, step.epoch, step.pattern, {step.after.begin(), step.after.end()}, ChangedPixels(step)};
    mode_ = Mode::Weights;
}

void WeightMapState::ShowEpochEnd(int row, double epoch, std::span<const double> weights) {
    selected_ = SelectedRow{row, epoch, std::nullopt, {weights.begin(), weights.end()},
                            std::vector<bool>(kPixelCount, false)};
    mode_ = Mode::Weights;
}

bool WeightMapState::FollowRun() {
    if (!selected_) return false;
    selected_.reset();
    return true;
}

WeightMapState::Mode WeightMapState::SetMode(Mode mode) {
    if ((mode == Mode::Contributions && !HasContributions()) || (mode == Mode::Limit && !HasLimit())) {
        mode = Mode::Weights;
    }
    mode_ = mode;
    return mode_;
}

std::span<const double> WeightMapState::ShownValues() const noexcept {
    switch (mode_) {
    case Mode::Contributions:
        return contributions_;
    case Mode::Limit:
        return limit_;
    case Mode::Weights:
        break;
    }
    return selected_ ? selected_->weights : weights_;
}

double WeightMapState::ScaleLimit() const {
    return learning::ScaleLimit(ShownValues());
}

bool WeightMapState::Outlined(int k) const noexcept {
    if (mode_ != Mode::Weights || k < 0) return false;
    const auto cell = static_cast<std::size_t>(k);
    if (selected_) return cell < selected_->changed.size() && selected_->changed[cell];
    return runWeights_ == RunWeights::Live && cell < runChanged_.size() && runChanged_[cell];
}

std::vector<int> WeightMapState::OutlinedCells() const {
    std::vector<int> cells;
    for (int k = 0; k < kPixelCount; ++k) {
        if (Outlined(k)) cells.push_back(k);
    }
    return cells;
}

}  // namespace lab
