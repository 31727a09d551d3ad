/*
 * Extends a horizontal slider with marks, a text for its value and an accessible interface that
 * reads both out. The slider holds either a rate given by the rate box or the rate of its
 * position: ShowBoxRate stores the first, and any later change of position drops it. SetMarks
 * supplies what the painting and the texts share. Places on the scale become pixels through XOf,
 * which follows the handle's centre, so the marks line up with the handle.
 */
#include "ui/views/rate_slider.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionSlider>

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/text/number_text.h"
#include "ui/common/caption_text.h"
#include "ui/views/plot_frame.h"

namespace slider = lab::rate_slider;

namespace {

// The slider's value as its rate and verdict rather than a position number; its positions stay
// the value interface's numbers, which arrow keys step.
class RateSliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit RateSliderAccessible(RateSlider* slider) : QAccessibleWidget(slider, QAccessible::Slider) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The value interface is the second base class, so its address differs from the object's
        // own; the cast supplies the right one.
        if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        switch (kind) {
        case QAccessible::Value: return Slider()->ValueText();
        case QAccessible::Description: return Slider()->MarksText();
        default: return QAccessibleWidget::text(kind);
        }
    }

    QVariant currentValue() const override { return Slider()->value(); }
    // Goes through the slider's own setValue, so a change made by an assistive tool is signalled
    // like any other and kept within the range.
    void setCurrentValue(const QVariant& value) override { Slider()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return Slider()->maximum(); }
    QVariant minimumValue() const override { return Slider()->minimum(); }
    QVariant minimumStepSize() const override { return Slider()->singleStep(); }

private:
    // The static cast holds because the constructor takes nothing but a RateSlider.
    RateSlider* Slider() const { return static_cast<RateSlider*>(widget()); }
};

QAccessibleInterface* RateSliderInterface(const QString&, QObject* object) {
    auto* rateSlider = qobject_cast<RateSlider*>(object);
    // Null tells Qt that this factory does not serve the object, so that it goes on to others.
    return rateSlider ? new RateSliderAccessible(rateSlider) : nullptr;
}

QColor MarkColour(slider::Mark::Kind kind) {
    return QColor::fromRgb(kind == slider::Mark::Kind::Critical ? PlotFrame::kDivergedColour
                                                                 : PlotFrame::kConvergingColour);
}

}  // namespace

RateSlider::RateSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    // The factory serves the whole process, so the static's initialiser installs it once, with the
    // first slider made.
    static const bool installed = [] {
        QAccessible::installFactory(RateSliderInterface);
        return true;
    }();
    Q_UNUSED(installed);
    setObjectName(QStringLiteral("RateSlider"));
    setRange(0, slider::kLastPosition);
    setSingleStep(1);
    setPageStep(slider::kPageStep);
    setFocusPolicy(Qt::StrongFocus);
    // Connected in the constructor, ahead of any outside listener. Slots run in the order of
    // connection, so a listener that calls Rate() already gets the new position's rate.
    connect(this, &QAbstractSlider::valueChanged, this, [this] { boxRate_.reset(); });
}

void RateSlider::ShowBoxRate(double rate) {
    {
        // With the signals blocked, no listener hears of a move and the slot that drops boxRate_
        // does not run.
        const QSignalBlocker blocker(this);
        setValue(slider::PositionOf(rate));
    }
    boxRate_ = rate;
    // Sent once boxRate_ is set, so that a tool asking now reads the box's rate. It is also needed
    // when the new rate falls on the same position, where setValue changes nothing.
    QAccessibleValueChangeEvent event(this, value());
    QAccessible::updateAccessibility(&event);
}

void RateSlider::SetMarks(std::vector<slider::Mark> marks, std::optional<double> criticalRate) {
    marks_ = std::move(marks);
    criticalRate_ = criticalRate;
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
    update();
}

QString RateSlider::ValueText() const {
    // Without a critical rate there is nothing to judge the rate by, so the number stands alone.
    if (!criticalRate_) return QString::fromStdString(numbers::CompactNumber(Rate(), slider::kRateDigits));
    return CaptionText({slider::ValueCaption(Rate(), *criticalRate_)});
}

QString RateSlider::MarksText() const {
    QStringList names;
    for (const slider::Mark& mark : marks_) names << CaptionText({mark.name});
    return names.join(QStringLiteral("; "));
}

int RateSlider::HandleLength() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    // The handle's width is the style's choice, so it is asked for rather than assumed.
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this).width();
}

int RateSlider::XOf(double place) const {
    const int handle = HandleLength();
    // The handle's centre cannot reach the slider's edges. With a width of 300 and a handle of 10,
    // place 0 is x 5, place 0.5 is 5 + 145 = 150 and place 1 is 295.
    return handle / 2 + static_cast<int>(std::lround(place * (width() - handle)));
}

// A line of names above the track and one below it.
QSize RateSlider::sizeHint() const {
    const QSize track = QSlider::sizeHint();
    return {std::max(track.width(), 16 * fontMetrics().averageCharWidth()),
            track.height() + 2 * fontMetrics().height()};
}

QSize RateSlider::minimumSizeHint() const {
    const QSize track = QSlider::minimumSizeHint();
    return {track.width(), track.height() + 2 * fontMetrics().height()};
}

void RateSlider::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const int line = fontMetrics().height();
    if (criticalRate_) {
        // Where runs grow without bound: under the track from the critical rate on.
        for (const slider::Mark& mark : marks_) {
            if (mark.kind != slider::Mark::Kind::Critical) continue;
            const int x = XOf(mark.place);
            // The band is 3 pixels high and sits right on top of the lower line of names.
            painter.fillRect(QRect(x, height() - line - 3, width() - x, 3), MarkColour(mark.kind));
        }
    }
    // The base class opens a painter of its own on this widget, and only one may be active at a
    // time. The band is painted before it, to lie under the track, and the marks after it, to lie
    // on top.
    painter.end();
    QSlider::paintEvent(event);
    painter.begin(this);
    for (const slider::Mark& mark : marks_) PaintMark(painter, mark);
}

// The fastest rate's name ends at its tick above the track, the critical rate's starts at its
// tick below it, so that two marks close together do not overlap; both stay inside the slider.
void RateSlider::PaintMark(QPainter& painter, const slider::Mark& mark) const {
    const int line = fontMetrics().height();
    const int x = XOf(mark.place);
    const bool above = mark.kind == slider::Mark::Kind::Fastest;
    painter.setPen(QPen(MarkColour(mark.kind), 2));
    painter.drawLine(x, above ? line : height() - line - 1, x, height() / 2);
    const QString name = CaptionText({mark.name});
    const int textWidth = fontMetrics().horizontalAdvance(name);
    // The outer max keeps the upper bound from falling below 0, which clamp does not allow, when
    // the name is wider than the slider. In a slider 300 wide, a name of 50 starting at x 280 is
    // moved to 250.
    const int left = std::clamp(above ? x - textWidth : x, 0, std::max(0, width() - textWidth));
    painter.drawText(QRect(left, above ? 0 : height() - line, textWidth, line), Qt::AlignLeft | Qt::AlignVCenter, name);
}
