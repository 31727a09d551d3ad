#pragma once

#include <QSlider>

#include <vector>

#include "core/lab/rate_slider.h"

// The Rate slider itself: positions on a logarithmic scale of rates (lab::rate_slider), the set's
// fastest and critical rates marked with ticks and their names (the fastest above the track, the
// critical below it), and the rates past the critical one underlined in the colour of diverging
// runs. Assistive tools read its value as the rate with what a run at it does ("0.17, settles")
// and the marks' names in its description.
class RateSlider : public QSlider {
    Q_OBJECT

public:
    explicit RateSlider(QWidget* parent = nullptr);

    // The marks of a set, and its critical rate for the verdict; none (no figures yet, or a set
    // the analysis cannot take): no marks, and the verdict is left out.
    void SetMarks(std::vector<lab::rate_slider::Mark> marks, std::optional<double> criticalRate);
    // Puts the slider at the rate of the box without telling of a move; until it moves, it reads
    // out the box's rate rather than its position's.
    void ShowBoxRate(double rate);
    // The box's rate while the slider stands where the box put it, else its position's.
    double Rate() const { return boxRate_.value_or(lab::rate_slider::RateAt(value())); }
    // The rate and its verdict as read out, in the interface's language.
    QString ValueText() const;
    // The marks' names, in order.
    QString MarksText() const;
    const std::vector<lab::rate_slider::Mark>& Marks() const noexcept { return marks_; }
    // The x of a place on the track (0 the lowest rate, 1 the highest).
    int XOf(double place) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int HandleLength() const;
    void PaintMark(QPainter& painter, const lab::rate_slider::Mark& mark) const;

    std::vector<lab::rate_slider::Mark> marks_;
    std::optional<double> criticalRate_;
    std::optional<double> boxRate_;
};
