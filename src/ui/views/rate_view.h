#pragma once

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <stop_token>
#include <vector>

#include "core/analysis/rate_analysis.h"
#include "core/analysis/rate_sweep.h"
#include "platform/qt/latest_computations.h"

class QLabel;
class RateSweepPlot;

// "Learning rate": the exact figures of the training set at the rate in the box, each with a
// line a student can read, above the rate sweep. Both are computed in a lane of the window's
// computations while the view is shown, and shown when ready; a newer problem supersedes one
// still being computed. A hidden view computes nothing: it catches up when shown.
class RateView : public QWidget {
    Q_OBJECT

public:
    RateView(platform::LatestComputations& computations, int lane, QWidget* parent = nullptr);
    ~RateView() override;

    // The set, the rate and the epoch count of the window; recomputes everything once shown.
    void SetProblem(PatternSeq patterns, DoubleSeq targets, double rate, std::int32_t epochs);
    // The set and the epoch count while the rate box holds no number: the rate stays the one
    // of the problem before, and no figure of another set stays.
    void SetProblemKeepingRate(PatternSeq patterns, DoubleSeq targets, std::int32_t epochs);

    // True from SetProblem until its results are shown.
    bool Busy() const noexcept { return shown_ != requested_; }
    const std::optional<analysis::RateFigures>& Figures() const noexcept { return figures_; }
    RateSweepPlot* Plot() const noexcept { return plot_; }
    // The explanation lines as shown.
    QString FiguresText() const;
    // Classroom view for the figures and the sweep: larger type, numbers to four significant
    // digits, the exact lines in the figures' tool tip.
    void SetClassroom(bool on);

    // One line per figure for a student: the number and what it means; in classroom view the
    // numbers to four significant digits.
    static QStringList FigureLines(const analysis::RateFigures& figures, bool classroom = false);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct Problem {
        PatternSeq patterns;
        DoubleSeq targets;
        double rate = 0.0;
        std::int32_t epochs = 0;
    };
    struct Result {
        std::uint64_t generation = 0;
        std::optional<analysis::RateFigures> figures;
        std::vector<analysis::SweepPoint> points;
        std::uint32_t epochs = 0;
        QString error;
    };
    static Result Compute(std::stop_token stop, std::uint64_t generation, const Problem& problem);
    void StartIfStale();
    void Show(const Result& result);
    void ShowFigures();
    void Describe();

    // A window closing may hide the view after its computations are gone.
    QPointer<platform::LatestComputations> computations_;
    const int lane_;
    QLabel* figuresLabel_;
    RateSweepPlot* plot_;
    std::optional<analysis::RateFigures> figures_;
    std::optional<Problem> problem_;
    // Generations of the problem: the latest asked for, the one being computed, the one shown.
    std::uint64_t requested_ = 0;
    std::uint64_t started_ = 0;
    std::uint64_t shown_ = 0;
    QString error_;
    bool classroom_ = false;
};
