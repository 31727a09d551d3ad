/*
 * Stacks a line with the rate, the slider, its range and a hint, and turns the slider's changes
 * into two signals. Every change of position emits Moved; LetGo follows on release, or at once if
 * the handle is not held. Rates and figures set from outside emit neither, so those methods
 * refresh the line themselves.
 */
#include "ui/views/rate_slider_view.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/lab/rate_slider.h"
#include "ui/views/classroom_type.h"
#include "ui/views/rate_slider.h"

namespace slider = lab::rate_slider;

RateSliderView::RateSliderView(QWidget* parent)
    : QWidget(parent),
      value_(new QLabel(this)),
      slider_(new RateSlider(this)),
      ends_(new QLabel(this)),
      hint_(new QLabel(this)) {
    setObjectName(QStringLiteral("RateSliderView"));
    setAccessibleName(tr("Rate slider"));
    value_->setObjectName(QStringLiteral("RateSliderValue"));
    value_->setTextFormat(Qt::PlainText);
    slider_->setAccessibleName(tr("Learning rate"));
    ends_->setTextFormat(Qt::PlainText);
    ends_->setText(tr("from %1 to %2, a logarithmic scale")
                       .arg(QString::fromStdString(slider::RateText(0)),
                            QString::fromStdString(slider::RateText(slider::kLastPosition))));
    hint_->setTextFormat(Qt::PlainText);
    hint_->setWordWrap(true);
    hint_->setText(tr("Moving the slider runs the training set at its rate for the epochs in the box and draws the "
                      "learning curve and the weight map as a preview. Letting go writes the rate into the rate "
                      "box; the Train button trains with the box."));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(value_);
    layout->addWidget(slider_);
    layout->addWidget(ends_);
    layout->addWidget(hint_);
    layout->addStretch(1);
    connect(slider_, &QAbstractSlider::valueChanged, this, &RateSliderView::OnValueChanged);
    connect(slider_, &QAbstractSlider::sliderReleased, this,
            [this] { emit LetGo(QString::fromStdString(slider::RateText(slider_->value()))); });
    // No value has changed yet, so the first text is written here.
    ShowValue();
}

void RateSliderView::SetFigures(const std::optional<analysis::RateFigures>& figures) {
    if (figures) {
        slider_->SetMarks(slider::Marks(*figures), figures->criticalRate);
    } else {
        slider_->SetMarks({}, std::nullopt);
    }
    // New marks can change the verdict while the slider stands still, and no signal tells of that.
    ShowValue();
}

void RateSliderView::ShowRate(double rate) {
    // The slider blocks its signals here, so OnValueChanged does not run and the line has to be
    // refreshed below.
    slider_->ShowBoxRate(rate);
    ShowValue();
}

QString RateSliderView::ValueLine() const {
    return value_->text();
}

void RateSliderView::SetClassroom(bool on) {
    SetClassroomType(*this, on);
}

// A key steps the slider without pressing it: each step is let go at once.
void RateSliderView::OnValueChanged() {
    ShowValue();
    emit Moved(slider_->Rate());
    // During a drag the handle is down and LetGo waits for sliderReleased; otherwise each drag
    // step would write into the rate box.
    if (!slider_->isSliderDown()) emit LetGo(QString::fromStdString(slider::RateText(slider_->value())));
}

void RateSliderView::ShowValue() {
    value_->setText(tr("Rate %1").arg(slider_->ValueText()));
}
