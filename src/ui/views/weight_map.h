#pragma once

#include <QWidget>

#include <optional>
#include <span>
#include <vector>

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
class WeightMap : public QWidget {
    Q_OBJECT

public:
    enum class Mode { Weights, Contributions, Limit };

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

    // Shows the weights after the step of trace row `row`, the cells it changed outlined,
    // instead of the run's, until FollowRun().
    void ShowStep(int row, const step_explanation::PatternStep& step);
    // Shows the weights at the end of an epoch, for its "TSS Value" row `row`: those of the
    // epoch's last step, nothing outlined.
    void ShowEpochEnd(int row, double epoch, std::span<const double> weights);
    // Back to the run's newest weights.
    void FollowRun();
    bool FollowsRun() const noexcept { return !selected_.has_value(); }
    // The selected row shown, none while following the run.
    std::optional<int> SelectedRow() const;
    // The pixels outlined as changed by the selected step, in pixel order.
    std::vector<int> OutlinedCells() const;

    Mode ShownMode() const noexcept { return mode_; }
    void SetMode(Mode mode);
    bool HasContributions() const noexcept { return !contributions_.empty(); }
    bool HasLimit() const noexcept { return !limit_.empty(); }
    // The values the cells show now, pixel k at index k.
    std::span<const double> ShownValues() const;
    QRect CellRect(int k) const;
    QRadioButton* WeightsButton() const noexcept { return weightsButton_; }
    QRadioButton* ContributionsButton() const noexcept { return contributionsButton_; }
    QRadioButton* LimitButton() const noexcept { return limitButton_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class WeightsState { None, NoRun, Start, Live, Trained };
    struct Selected {
        int row = 0;
        QString caption;
        std::vector<double> weights;
        std::vector<bool> changed;
    };
    struct Layout {
        QRect caption;
        QRect grid;
        int cell = 0;
        QRect bar;
        int labelLeft = 0;
        QRect range;
        QRect buttons;
    };
    Layout ComputeLayout() const;
    static QRect CellIn(const Layout& layout, int k);
    QString Shown(double value, int digits) const;
    void Select(Selected selected);
    bool Outlined(int k) const;
    void PaintCaption(QPainter& painter, const Layout& layout) const;
    void PaintCells(QPainter& painter, const Layout& layout, double limit) const;
    static void PaintGridLines(QPainter& painter, const Layout& layout);
    void PaintOutlines(QPainter& painter, const Layout& layout) const;
    static void PaintScaleBar(QPainter& painter, const Layout& layout, double limit);
    void DropContributions();
    void PlaceButtons();
    void PaintLabels(QPainter& painter, const Layout& layout, double limit) const;
    QRadioButton* ButtonOf(Mode mode) const;
    // The range of the values shown, its numbers rounded as the view shows them unless exact.
    QString RangeText(bool exact = false) const;
    QString ExactNumbersAt(const QPoint& position) const;
    int CellAt(const QPoint& position) const;
    void Describe();

    std::vector<double> weights_;
    std::optional<Selected> selected_;
    WeightsState weightsState_ = WeightsState::None;
    double epoch_ = 0.0;
    double pattern_ = 0.0;
    std::vector<double> contributions_;
    double contributionSum_ = 0.0;
    std::vector<double> limit_;
    Mode mode_ = Mode::Weights;
    bool classroom_ = false;
    QRadioButton* weightsButton_;
    QRadioButton* contributionsButton_;
    QRadioButton* limitButton_;
    RepaintThrottle throttle_;
    // Looked up once: it is used for every record of a run.
    DescriptionThrottle& description_;
};
