#pragma once

#include <QString>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/lab/curve_path.h"
#include "core/lab/kept_runs.h"
#include "core/lab/predicted_fall.h"
#include "core/lab/rate_preview.h"
#include "core/learning/log_axis.h"
#include "core/learning/tss_fall.h"
#include "core/learning/tss_history.h"
#include "core/record.h"
#include "ui/common/repaint_throttle.h"
#include "ui/views/plot_frame.h"

class DescriptionThrottle;
class QAction;
class QMenu;

// The learning curves of the session's last runs: the exact TSS of every finished epoch on a
// logarithmic axis over the epochs. The current run is drawn strongly, the earlier ones in
// light colours, named in a legend once there is more than one. The TSS axis fits the newest run
// and the runs near it, or all runs when the user chooses; a curve that leaves the axis stops at
// the edge with a small arrow there. A red mark shows where a run diverged and, for a current run
// that converges, a dashed line falls as the exact analysis predicts, toward the TSS the run
// settles at; the legend names it.
class LearningCurve : public QWidget {
    Q_OBJECT

public:
    static constexpr QRgb kCurveColour = lab::KeptRuns::kCurrentColour;
    static constexpr QRgb kDivergedColour = PlotFrame::kDivergedColour;
    static constexpr QRgb kPredictionColour = PlotFrame::kConvergingColour;
    static constexpr QRgb kMarkerColour = 0xffd98b00;

    explicit LearningCurve(QWidget* parent = nullptr);

    // Forgets every run, as at the start.
    void Clear();
    // No current run (the trace was cleared): its curve and prediction go and the view says
    // so; the earlier runs stay. The next BeginRun ends it.
    void ShowNoRun();
    bool ShowsNoRun() const noexcept { return noRun_; }
    // Classroom view: larger type, numbers to four significant digits (exact on hover).
    void SetClassroom(bool on);
    bool Classroom() const noexcept { return classroom_; }
    // Starts the current run: the one before becomes an earlier run (unless no epoch of it
    // finished), and beyond KeptRuns::kCapacity the oldest goes.
    void BeginRun(double rate, std::int32_t epochs);
    // The name of the training set of the runs to come, for the legend.
    void SetTrainingSetName(const QString& name);
    // The size of the training set of the runs to come: an epoch's TSS sums that many records.
    void SetPatternsPerEpoch(int patterns);
    // Takes one record of the current run: constant work and no painting; the view repaints
    // itself at a bounded rate.
    void AddRecord(const StudyDataRecord& record);

    // The Rate slider's preview drawn as the current run, the runs of the trace behind it, until
    // EndPreview or a run begins; the trace's records go on arriving meanwhile.
    void ShowPreview(const lab::RatePreview& preview);
    void EndPreview();
    bool ShowsPreview() const noexcept { return traceRuns_.has_value(); }

    // The fall the analysis predicts for the run's set and rate (see learning::TssFall), set
    // when the run starts; none, or a fall that does not converge: no prediction drawn.
    void SetPredictedFall(std::optional<learning::TssFall> fall);
    // log10 of the fall's distance factor: how many decades the TSS's distance to where it
    // settles falls per epoch in the long run (2 log10 of the contraction for a set that can be
    // fitted exactly, where it settles at 0).
    std::optional<double> PredictedSlope() const;
    // The dashed line's TSS at an epoch of the current run; none while no line is drawn.
    std::optional<double> PredictedTss(double epoch) const;
    QString PredictionLegendText() const;

    // Marks an epoch of the current run (the one of the trace row selected) with a thin
    // vertical line, and a dot at its TSS; none removes the mark. A new run removes it too.
    void SetMarkedEpoch(std::optional<std::uint64_t> epoch);
    std::optional<std::uint64_t> MarkedEpoch() const noexcept { return markedEpoch_; }

    // The current run (the preview while one is drawn).
    const learning::TssHistory& History() const noexcept { return runs_.Current(); }
    // First epoch of the current run with a value (TSS, output, error or weight) that is no
    // longer finite.
    std::optional<std::uint64_t> DivergedAt() const { return runs_.DivergedAt(runs_.Count() - 1); }

    // The runs kept, oldest first; the last is the current one.
    std::size_t RunCount() const noexcept { return runs_.Count(); }
    const lab::KeptRuns::RunLabel& LabelOf(std::size_t run) const { return runs_.LabelOf(run); }
    const learning::TssHistory& HistoryOf(std::size_t run) const { return runs_.HistoryOf(run); }
    std::optional<std::uint64_t> DivergedAt(std::size_t run) const { return runs_.DivergedAt(run); }
    // "rate 0.05, 100 epochs, built-in digits".
    QString LegendText(std::size_t run) const;
    // The legend's entry: the run's number in the session and its rate, "#3 0.05" (in classroom
    // view the rate to four significant digits).
    QString ShortLegendText(std::size_t run) const;
    // A hidden run is not drawn and does not count for the axes.
    bool IsRunShown(std::size_t run) const { return runs_.IsShown(run); }
    void SetRunShown(std::size_t run, bool shown);
    // Forgets every run but the current one.
    void ClearEarlierRuns();
    QAction* ClearEarlierRunsAction() const noexcept { return clearEarlierRuns_; }
    // Whether the TSS axis fits all runs shown rather than the newest and those near it: the
    // legend's "fit all runs", or the F key.
    void SetFitAllRuns(bool fitAll);
    bool FitsAllRuns() const noexcept { return runs_.FitsAll(); }
    // A check for each run (shown or hidden), then "Clear earlier runs": the context menu.
    void FillContextMenu(QMenu& menu);

    // Where the curves are drawn, and the pixel of an epoch's TSS on the axes of the runs shown.
    QRect PlotRect() const;
    QPoint PointOf(std::uint64_t epoch, double tss) const;
    // The legend's entry of a run; empty while the legend is not shown (a single run without
    // a prediction).
    QRect LegendEntryRect(std::size_t run) const;
    // The legend's entry of the dashed line; empty while no line is drawn.
    QRect PredictionLegendRect() const;
    // The legend's "fit all runs" switch; empty while there is only one run.
    QRect FitAllLegendRect() const;
    // The note line under the title: the current run's latest epoch and TSS (in classroom
    // view to four significant digits), or that there is no run.
    QString NoteText() const;
    // Under the mouse at pos: the epoch and exact TSS of the nearest kept point of each run
    // shown, a line per run; empty outside the plot.
    QString HoverText(QPoint pos) const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    struct Layout {
        QRect plot;
        learning::LogAxis axis;
        std::uint64_t span = 1;
        std::vector<int> ticks;
        std::vector<QRect> legend;
        QRect fitAllLegend;
        QRect predictionLegend;
    };
    Layout ComputeLayout() const;
    bool HasLegend() const;
    void PlaceLegend(Layout& layout, int top) const;
    std::optional<learning::FallLine> Prediction() const;
    QPoint PointIn(const Layout& layout, std::uint64_t epoch, double tss) const;
    static int ColumnOf(std::uint64_t epoch, const Layout& layout);
    static int RowOf(double tss, const Layout& layout);
    void PaintHeading(QPainter& painter, const PlotFrame& frame) const;
    void PaintEpochAxis(QPainter& painter, const Layout& layout) const;
    void PaintCurves(QPainter& painter, const Layout& layout) const;
    void PaintLegend(QPainter& painter, const Layout& layout) const;
    void PaintRun(QPainter& painter, const Layout& layout, std::size_t run) const;
    void PaintDots(QPainter& painter, const Layout& layout) const;
    void PaintPrediction(QPainter& painter, const Layout& layout) const;
    void PaintPredictionLegend(QPainter& painter, const Layout& layout) const;
    void PaintFitAllLegend(QPainter& painter, const Layout& layout) const;
    QPoint PointOnPlot(const Layout& layout, const lab::CurvePiece::Point& point) const;
    void PaintEdgeMark(QPainter& painter, const Layout& layout, const lab::CurvePiece::Point& point,
                       lab::PlotEdge edge) const;
    QString ExactNoteText() const;
    QString PredictionTip() const;
    void PaintMarker(QPainter& painter, const Layout& layout) const;
    void PaintDivergedMarks(QPainter& painter, const Layout& layout) const;
    void RunsChanged();
    void Describe();
    // The runs of the trace: those drawn, or those set aside while a preview is drawn.
    lab::KeptRuns& TraceRuns() noexcept { return traceRuns_ ? *traceRuns_ : runs_; }

    // The runs drawn.
    lab::KeptRuns runs_;
    std::optional<lab::KeptRuns> traceRuns_;
    QString trainingSetName_;
    lab::PredictedFall predicted_;
    std::optional<std::uint64_t> markedEpoch_;
    bool noRun_ = false;
    bool classroom_ = false;
    QAction* clearEarlierRuns_;
    RepaintThrottle throttle_;
    // Looked up once: it is used for every record of a run.
    DescriptionThrottle& description_;
};
