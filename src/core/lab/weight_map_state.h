#pragma once

#include <optional>
#include <span>
#include <vector>

#include "core/trace/step_explanation.h"

namespace lab {

// What the weight map shows in its 25 cells, pixel k at index k, and why: the run's weights (all
// zero at its start, then those after each step, the trained ones at its end), those after the
// step of a selected trace row with the pixels it changed, the contributions w_k x x_k of the last
// recognition test's drawing, or the limit the runs of the set in use head for. A view is offered
// only while it has values; a selected row is shown in place of the run's weights until the map
// follows the run again.
class WeightMapState {
public:
    enum class Mode { Weights, Contributions, Limit };
    // Where the run's weights stand: no run yet, none since the trace was cleared, a run's start,
    // its steps, its end; or a preview's weights (the Rate slider's) in place of the run's.
    enum class RunWeights { NoRunYet, NoRun, Start, Live, Trained, Preview };
    // A trace row shown instead of the run: the weights after its step, or at the end of its epoch.
    struct SelectedRow {
        int row = 0;
        double epoch = 0.0;
        // None for a "TSS Value" row, which shows the end of its epoch.
        std::optional<double> pattern;
        std::vector<double> weights;
        std::vector<bool> changed;
    };

    // A run starts from all-zero weights: the last test's contributions belong to weights gone,
    // and the map follows the new run.
    void RunStarted();
    // The trace was cleared and no run started: no weights, and no contributions until a test.
    void ShowNoRun();
    // The run's weights after its step of pattern `pattern` in epoch `epoch`, the step after the
    // one shown before: the cells whose weights it changed are outlined.
    void ShowRunStep(std::span<const double> weights, double epoch, double pattern);
    // The same for a run shown only now and then: `before` are the weights before this step.
    void ShowRunStep(std::span<const double> before, std::span<const double> weights, double epoch, double pattern);
    // The weights a finished run has trained.
    void ShowTrainedWeights(std::span<const double> weights);
    // The weights a preview at a rate ends with after its epochs, shown as the run's weights:
    // the map shows its weights view and follows it.
    void ShowPreview(std::span<const double> weights, double rate, double epochs);
    // The preview's rate (RunWeights::Preview).
    double PreviewRate() const noexcept { return previewRate_; }
    // The recognition test's drawing with the weights it was tested on; none when their lengths
    // differ (the output is then not a weighted sum either).
    void ShowContributions(std::span<const double> inputs, std::span<const double> weights);
    // The weights a converging run from all-zero weights heads for; empty: no limit to show.
    void ShowLimit(std::span<const double> limitWeights);
    // Trace row `row`: the weights after its step, the pixels whose weights it changed outlined.
    void ShowStep(int row, const step_explanation::PatternStep& step);
    // A "TSS Value" row: the weights at the end of its epoch, nothing outlined.
    void ShowEpochEnd(int row, double epoch, std::span<const double> weights);
    // Back to the run's weights; false when the map followed the run already.
    bool FollowRun();
    // Shows a view, or the weights when that view has no values; returns the view shown.
    Mode SetMode(Mode mode);

    Mode ShownMode() const noexcept { return mode_; }
    RunWeights RunWeightsState() const noexcept { return runWeights_; }
    // The epoch and pattern of the run's latest step (RunWeights::Live); the preview's epochs.
    double Epoch() const noexcept { return epoch_; }
    double Pattern() const noexcept { return pattern_; }
    const std::optional<SelectedRow>& Selected() const noexcept { return selected_; }
    bool HasContributions() const noexcept { return !contributions_.empty(); }
    bool HasLimit() const noexcept { return !limit_.empty(); }
    // The contributions summed in pixel order, as the unit sums its output: the test's result.
    double ContributionSum() const noexcept { return contributionSum_; }
    // Whether the run's next step changes what the cells show.
    bool ShowsRunWeights() const noexcept { return mode_ == Mode::Weights && !selected_; }

    // The values the cells show now; empty for none.
    std::span<const double> ShownValues() const noexcept;
    // The largest magnitude among the finite values shown: the scale's ends.
    double ScaleLimit() const;
    // Whether cell k is outlined as changed by the step shown, the selected row's or the run's
    // newest (in the weights view).
    bool Outlined(int k) const noexcept;
    std::vector<int> OutlinedCells() const;

private:
    void DropContributions();

    std::vector<double> weights_;
    // The cells the run's newest step changed.
    std::vector<bool> runChanged_;
    RunWeights runWeights_ = RunWeights::NoRunYet;
    double epoch_ = 0.0;
    double pattern_ = 0.0;
    double previewRate_ = 0.0;
    std::optional<SelectedRow> selected_;
    std::vector<double> contributions_;
    double contributionSum_ = 0.0;
    std::vector<double> limit_;
    Mode mode_ = Mode::Weights;
};

}  // namespace lab
