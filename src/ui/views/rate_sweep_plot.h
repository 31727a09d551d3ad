#pragma once

#include <QWidget>

#include <cstdint>
#include <optional>
#include <vector>

#include "core/analysis/rate_sweep.h"
#include "core/learning/log_axis.h"
#include "ui/views/plot_frame.h"

// The rate sweep on log-log axes: the TSS after the same number of epochs for each rate, with
// the rate in the box, the fastest and the critical rate marked. The TSS axis ends a little
// above the TSS before any learning (all weights zero); rates whose runs diverge are marked at
// the top instead of stretching it. Pointing at the plot (or the arrow keys, Home and End)
// picks a rate and shows its rate and TSS as exact numbers (to four significant digits in
// classroom view, exact in the tool tip).
class RateSweepPlot : public QWidget {
    Q_OBJECT

public:
    static constexpr QRgb kCurveColour = PlotFrame::kCurveColour;
    static constexpr QRgb kRateColour = 0xff000000;
    static constexpr QRgb kFastestColour = PlotFrame::kConvergingColour;
    static constexpr QRgb kCriticalColour = PlotFrame::kDivergedColour;

    struct Marks {
        double rate = 0.0;
        double fastest = 0.0;
        // Runs at rates above it diverge.
        double critical = 0.0;
        // The TSS before any learning; the axis ends a little above it (when positive).
        double startTss = 0.0;
    };
    // How far above the starting TSS the axis ends.
    static constexpr double kHeadroom = 1.5;

    explicit RateSweepPlot(QWidget* parent = nullptr);

    // An empty sweep shows the note instead.
    void SetSweep(std::vector<analysis::SweepPoint> points, std::uint32_t epochs, Marks marks);
    void SetNote(const QString& note);

    const std::vector<analysis::SweepPoint>& Points() const noexcept { return points_; }
    // Whether the run of a point diverges: its rate is above the critical rate, or its TSS is
    // no longer finite.
    bool Diverges(const analysis::SweepPoint& point) const;
    const learning::LogAxis& TssAxis() const noexcept { return tssAxis_; }
    // The picked point, and its text ("rate 0.01: TSS 12.5"), in classroom view to four
    // significant digits unless exact.
    std::optional<std::size_t> Picked() const noexcept { return picked_; }
    QString PickedText(bool exact = false) const;
    // Classroom view: larger type, numbers to four significant digits (exact in the tool tip).
    void SetClassroom(bool on);
    void Pick(std::optional<std::size_t> index);
    // Where the plot is drawn, and the point of the sweep nearest to a position in it.
    QRect PlotRect() const;
    std::optional<std::size_t> PointNear(const QPoint& position) const;
    // Horizontal pixel of a rate, and vertical pixel of a TSS.
    int ColumnOf(double rate) const;
    int RowOf(double tss) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int RowOf(double tss, const QRect& plot) const;
    void PaintRateAxis(QPainter& painter, const QRect& plot) const;
    void PaintCurve(QPainter& painter, const QRect& plot) const;
    void PaintDiverged(QPainter& painter, const QRect& plot) const;
    void PaintPicked(QPainter& painter, const QRect& plot) const;
    void PaintMark(QPainter& painter, const QRect& plot, double rate, QRgb colour, const QString& label, int row) const;
    void Describe();

    std::vector<analysis::SweepPoint> points_;
    std::uint32_t epochs_ = 0;
    Marks marks_;
    QString note_;
    std::optional<std::size_t> picked_;
    learning::LogAxis tssAxis_;
    bool classroom_ = false;
};
