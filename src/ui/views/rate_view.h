#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "core/analysis/rate_analysis.h"
#include "core/analysis/rate_sweep.h"

class QLabel;
class RateSweepPlot;

// "Learning rate": the exact figures of the training set at the rate in the box, each with a
// line a student can read, above the rate sweep. Both are computed on a thread of their own
// and shown when ready; a newer problem supersedes one still being computed.
class RateView : public QWidget {
    Q_OBJECT

public:
    explicit RateView(QWidget* parent = nullptr);
    ~RateView() override;

    // The set, the rate and the epoch count of the window; recomputes everything.
    void SetProblem(PatternSeq patterns, DoubleSeq targets, double rate, std::int32_t epochs);
    // Called on this widget's thread with the new figures once they are ready.
    void SetFiguresHandler(std::function<void(const analysis::RateFigures&)> handler);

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

private:
    struct Result {
        std::uint64_t generation = 0;
        std::optional<analysis::RateFigures> figures;
        std::vector<analysis::SweepPoint> points;
        std::uint32_t epochs = 0;
        QString error;
    };
    static Result Compute(std::stop_token stop, std::uint64_t generation, const PatternSeq& patterns,
                          const DoubleSeq& targets, double rate, std::int32_t epochs);
    void Show(const Result& result);
    void ShowFigures();
    void Describe();

    QLabel* figuresLabel_;
    RateSweepPlot* plot_;
    std::optional<analysis::RateFigures> figures_;
    std::function<void(const analysis::RateFigures&)> figuresHandler_;
    std::uint64_t requested_ = 0;
    std::uint64_t shown_ = 0;
    QString error_;
    bool classroom_ = false;
    // Last member: it is stopped and joined first, while everything it reports to still exists.
    std::jthread worker_;
};
