#pragma once

#include <QWidget>

#include <optional>
#include <span>
#include <vector>

#include "core/lab/rate_preview.h"
#include "core/lab/weight_map_captions.h"
#include "core/lab/weight_map_layout.h"
#include "core/lab/weight_map_state.h"
#include "core/record.h"
#include "core/trace/step_explanation.h"
#include "ui/common/repaint_throttle.h"

class DescriptionThrottle;
class QPainter;
class QRadioButton;

// The unit's weights as a 5x5 picture, cell k where pad button k sits, on a diverging colour
// scale (blue negative, white zero, red positive) with its range. After a recognition test it
// can show instead the contribution w_k x x_k of each pixel of the drawing, and for a training
// set the limit its runs head for; radio buttons at its foot switch between the views.
// It follows the run unless a row of the trace is selected: then it shows that row's weights,
// with the cells its step changed outlined, until it is told to follow the run again.
// What it shows, where and with which words is the core lab's (lab::WeightMapState and its
// captions and layout); the widget draws it, translates it and routes events to it.
class WeightMap : public QWidget {
    Q_OBJECT

public:
    using Mode = lab::WeightMapState::Mode;

    explicit WeightMap(QWidget* parent = nullptr);

    // A run starts: its weights are all zero; the last test's contributions are dropped, and
    // the map follows the run.
    void Clear();
    // No run (the trace was cleared): no weights, and no contributions until the next test.
    void ShowNoRun();
    // Classroom view: larger type, the numbers beside the cells to four significant digits
    // (each cell's exact value on hover).
    void SetClassroom(bool on);
    // The caption above the cells.
    QString Caption() const;
    // The weights after one training step: constant work and no painting; the view repaints
    // itself at a bounded rate.
    void ShowRecord(const StudyDataRecord& record);
    // The weights a finished run has trained.
    void ShowTrainedWeights(std::span<const double> weights);
    // The recognition test's drawing with the weights it was tested on.
    void ShowContributions(std::span<const double> inputs, std::span<const double> weights);

    // The weights a converging run from all-zero weights heads for (the minimum-norm
    // least-squares weights of the training set); none: the view is not available.
    void ShowLimit(std::span<const double> limitWeights);

    // The Rate slider's preview: its final weights in place of the run's, until EndPreview, a run
    // starts or a trace row is selected; the run's records go on arriving meanwhile.
    void ShowPreview(const lab::RatePreview& preview);
    void EndPreview();
    bool ShowsPreview() const noexcept { return traceState_.has_value(); }

    // Shows the weights after the step of trace row `row`, the cells it changed outlined,
    // instead of the run's, until FollowRun().
    void ShowStep(int row, const step_explanation::PatternStep& step);
    // Shows the weights at the end of an epoch, for its "TSS Value" row `row`: those of the
    // epoch's last step, nothing outlined.
    void ShowEpochEnd(int row, double epoch, std::span<const double> weights);
    // Back to the run's newest weights.
    void FollowRun();
    bool FollowsRun() const noexcept { return !state_.Selected().has_value(); }
    // The selected row shown, none while following the run.
    std::optional<int> SelectedRow() const;
    // The pixels outlined as changed by the selected step, in pixel order.
    std::vector<int> OutlinedCells() const { return state_.OutlinedCells(); }

    Mode ShownMode() const noexcept { return state_.ShownMode(); }
    void SetMode(Mode mode);
    bool HasContributions() const noexcept { return state_.HasContributions(); }
    bool HasLimit() const noexcept { return state_.HasLimit(); }
    // The values the cells show now, pixel k at index k.
    std::span<const double> ShownValues() const { return state_.ShownValues(); }
    // What the map shows, for its accessible table.
    const lab::WeightMapState& State() const noexcept { return state_; }
    QRect CellRect(int k) const;
    QRadioButton* WeightsButton() const noexcept { return weightsButton_; }
    QRadioButton* ContributionsButton() const noexcept { return contributionsButton_; }
    QRadioButton* LimitButton() const noexcept { return limitButton_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    using Layout = lab::weight_map_layout::Layout;

    Layout ComputeLayout() const;
    lab::MapNumbers Numbers() const;
    QRadioButton* MakeButton(Mode mode, const char* objectName);
    void ShowViews();
    void PaintCaption(QPainter& painter, const Layout& layout) const;
    void PaintCells(QPainter& painter, const Layout& layout, double limit) const;
    static void PaintGridLines(QPainter& painter, const Layout& layout);
    void PaintOutlines(QPainter& painter, const Layout& layout) const;
    static void PaintScaleBar(QPainter& painter, const Layout& layout, double limit);
    void PlaceButtons();
    // The normal type's size, which classroom view's larger type may shrink back to.
    double NormalTypeSize() const;
    // In classroom view, `type` at the largest size, down to the normal type's, at which `text`
    // fits `room` pixels.
    QFont FittedFont(QFont type, const QString& text, int room) const;
    void PaintLabels(QPainter& painter, const Layout& layout, double limit) const;
    QRadioButton* ButtonOf(Mode mode) const;
    QString ExactNumbersAt(const QPoint& position) const;
    void Describe();
    // What the trace shows: the state drawn, or the one set aside while a preview is drawn.
    lab::WeightMapState& TraceState() noexcept { return traceState_ ? *traceState_ : state_; }

    // What is drawn.
    lab::WeightMapState state_;
    std::optional<lab::WeightMapState> traceState_;
    bool classroom_ = false;
    QRadioButton* weightsButton_;
    QRadioButton* contributionsButton_;
    QRadioButton* limitButton_;
    RepaintThrottle throttle_;
    // Looked up once: it is used for every record of a run.
    DescriptionThrottle& description_;
};
