#pragma once

#include <QWidget>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/notifications.h"
#include "ui/learning_math.h"
#include "ui/repaint_throttle.h"

// The learning curve of the current run: the exact TSS of every finished epoch on a
// logarithmic axis over the epochs, with a red mark where the run diverged and, for a run that
// converges, a dashed line falling as the exact analysis predicts.
class LearningCurve : public QWidget {
public:
    static constexpr QRgb kCurveColour = 0xff1f4ea0;
    static constexpr QRgb kDivergedColour = 0xffc81e1e;
    static constexpr QRgb kPredictionColour = 0xff2e8b3a;
    static constexpr QRgb kMarkerColour = 0xffd98b00;

    explicit LearningCurve(QWidget* parent = nullptr);

    // Forgets the run shown, for a new one.
    void Clear();
    // The size of the training set of the runs to come: an epoch's TSS sums that many records.
    void SetPatternsPerEpoch(int patterns);
    // Takes one record of the run: constant work and no painting; the view repaints itself at
    // a bounded rate.
    void AddRecord(const StudyDataRecord& record);

    // The contraction per epoch of the run's rate (spectral radius of the epoch map, see
    // analysis::EpochMap), set when the run starts; none or 1 and above: no prediction drawn.
    void SetPredictedContraction(std::optional<double> contraction);
    // 2 log10 of the contraction: how many decades the TSS falls per epoch in the long run.
    std::optional<double> PredictedSlope() const;

    // Marks an epoch of the current run (the one of the trace row selected) with a thin
    // vertical line, and a dot at its TSS; none removes the mark. A new run removes it too.
    void SetMarkedEpoch(std::optional<std::uint64_t> epoch);
    std::optional<std::uint64_t> MarkedEpoch() const noexcept { return markedEpoch_; }

    const learning::TssHistory& History() const noexcept { return history_; }
    // First epoch with a value (TSS, output, error or weight) that is no longer finite.
    std::optional<std::uint64_t> DivergedAt() const;

    // Where the curve is drawn, and the pixel of an epoch's TSS in it.
    QRect PlotRect() const;
    QPoint PointOf(std::uint64_t epoch, double tss) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Layout {
        QRect plot;
        learning::LogAxis axis;
        std::vector<int> ticks;
    };
    Layout ComputeLayout() const;
    QPoint PointIn(const Layout& layout, std::uint64_t epoch, double tss) const;
    int ColumnOf(std::uint64_t epoch, int columns) const;
    int RowOf(double tss, const Layout& layout) const;
    void Describe();
    void PaintPrediction(QPainter& painter, const Layout& layout) const;
    void PaintMarker(QPainter& painter, const Layout& layout) const;

    learning::EpochTssAccumulator accumulator_;
    learning::TssHistory history_;
    std::optional<std::uint64_t> badRecordEpoch_;
    std::optional<double> contraction_;
    std::optional<std::uint64_t> markedEpoch_;
    RepaintThrottle throttle_;
};
