#pragma once

#include <QObject>

#include <optional>

#include "core/analysis/rate_analysis.h"

class QDockWidget;
class QMainWindow;
class RateSliderView;
class TForm1;

// The Rate slider panel and what follows its slider: every move runs the set in use at the
// slider's rate for the epochs in the box (lab::PreviewRun) and shows the preview in the learning
// curve and the weight map; letting go writes the rate into the rate box, which stays what a run
// trains with. The views return to the trace's runs when the panel is closed, and by themselves
// when a run starts. The trace grid is not touched.
class RateSliderPanel : public QObject {
    Q_OBJECT

public:
    RateSliderPanel(QMainWindow& window, TForm1& form);

    RateSliderView& View() const noexcept { return *view_; }
    QDockWidget* Dock() const noexcept { return dock_; }
    // The figures of the set in use, for the slider's marks and verdict.
    void SetFigures(const std::optional<analysis::RateFigures>& figures);

private:
    void Preview(double rate);
    void WriteRate(const QString& text);
    void FollowBox();
    void OnShownChanged(bool visible);

    TForm1& form_;
    RateSliderView* view_;
    QDockWidget* dock_;
    // True while the panel writes the box itself.
    bool writing_ = false;
};
