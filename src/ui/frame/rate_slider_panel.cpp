#include "ui/frame/rate_slider_panel.h"

#include <QDockWidget>
#include <QMainWindow>

#include "core/lab/rate_preview.h"
#include "core/lab/run_settings.h"
#include "core/text/text_conversion.h"
#include "ui/frame/tform1.h"
#include "ui/views/learning_curve.h"
#include "ui/views/rate_slider_view.h"
#include "ui/views/weight_map.h"

RateSliderPanel::RateSliderPanel(QMainWindow& window, TForm1& form)
    : QObject(&window), form_(form), view_(new RateSliderView), dock_(new QDockWidget(tr("Rate slider"), &window)) {
    dock_->setObjectName(QStringLiteral("RateSliderDock"));
    dock_->setWidget(view_);
    connect(view_, &RateSliderView::Moved, this, &RateSliderPanel::Preview);
    connect(view_, &RateSliderView::LetGo, this, &RateSliderPanel::WriteRate);
    connect(form_.Edit2, &QLineEdit::textChanged, this, &RateSliderPanel::FollowBox);
    connect(dock_, &QDockWidget::visibilityChanged, this, &RateSliderPanel::OnShownChanged);
    FollowBox();
}

void RateSliderPanel::SetFigures(const std::optional<analysis::RateFigures>& figures) {
    view_->SetFigures(figures);
}

void RateSliderPanel::Preview(double rate) {
    const lab::RatePreview preview =
        lab::PreviewRun(form_.TrainingSet.Inputs(), form_.TrainingSet.Targets(), rate,
                        lab::EpochCount(form_.Edit1->text().toStdString()));
    form_.LearningCurve1->ShowPreview(preview);
    form_.WeightMap1->ShowPreview(preview);
}

void RateSliderPanel::WriteRate(const QString& text) {
    writing_ = true;
    form_.Edit2->setText(text);
    writing_ = false;
}

// The box is what a run trains with: a rate typed there moves the slider, without a preview.
void RateSliderPanel::FollowBox() {
    if (writing_) return;
    const numbers::FloatReading rate = numbers::ReadFloat(form_.Edit2->text().toStdString());
    if (rate.fault == numbers::FloatReading::Fault::None) view_->ShowRate(rate.value);
}

// A closed panel leaves the views to the trace's runs; the box keeps the rate let go last. A panel
// only tabbed behind another is still open.
void RateSliderPanel::OnShownChanged(bool visible) {
    if (visible || !dock_->isHidden()) return;
    form_.LearningCurve1->EndPreview();
    form_.WeightMap1->EndPreview();
}
