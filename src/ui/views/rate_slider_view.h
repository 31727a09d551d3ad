#pragma once

#include <QWidget>

#include <optional>

#include "core/analysis/rate_analysis.h"

class QLabel;
class RateSlider;

// "Rate slider": the slider over the learning rates from 0.001 to 1 with the set's fastest and
// critical rates marked, the rate it stands at with what a run there does, and a line on how to
// use it. It tells of every move and of letting go; what follows is the window's.
class RateSliderView : public QWidget {
    Q_OBJECT

public:
    explicit RateSliderView(QWidget* parent = nullptr);

    RateSlider* Slider() const noexcept { return slider_; }
    // The figures of the set in use: the marks and the verdict; none: neither.
    void SetFigures(const std::optional<analysis::RateFigures>& figures);
    // Puts the slider at the rate of the box without telling of a move.
    void ShowRate(double rate);
    // The line over the slider: the rate and its verdict.
    QString ValueLine() const;
    void SetClassroom(bool on);

signals:
    // The slider moved to a rate, by the mouse or a key.
    void Moved(double rate);
    // The slider was let go, or stepped by a key: the rate's text for the box.
    void LetGo(const QString& rateText);

private:
    void OnValueChanged();
    void ShowValue();

    QLabel* value_;
    RateSlider* slider_;
    QLabel* ends_;
    QLabel* hint_;
};
