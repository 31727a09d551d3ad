/*
 * Paints the window's custom controls and handles their input. The speed button takes its state
 * from its caption: a new caption sets the check mark, and a check mark set from outside is turned
 * into a click, whose handler may change the caption in turn. The splitter turns arrow keys and
 * mouse drags into one signal and does not move itself, so its listener has to do that.
 */
#include "ui/frame/controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <qdrawutil.h>

#include "ui/common/focus_frame.h"

namespace {

// A plain widget reads as a "filler"; the splitter says what it is.
QAccessibleInterface* SplitterAccessible(const QString&, QObject* object) {
    // Null for any other object lets Qt go on to its other factories, so this one affects
    // splitters alone.
    if (auto* splitter = qobject_cast<TSplitter*>(object)) return new QAccessibleWidget(splitter, QAccessible::Splitter);
    return nullptr;
}

}  // namespace

TPanel::TPanel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
}

void TPanel::SetCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void TPanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (caption_.isEmpty()) return;
    QPainter painter(this);
    painter.drawText(contentsRect(), Qt::AlignCenter, caption_);
}

TLabel::TLabel(QWidget* parent) : QLabel(parent) {}

void TLabel::SetCaption(const QString& caption) {
    setText(caption);
    adjustSize();
}

TSpeedButton::TSpeedButton(QWidget* parent) : QToolButton(parent) {
    setAutoRaise(true);
    setCheckable(true);
    // The Tab key reaches the button, but a mouse click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QAbstractButton::toggled, this, [this](bool checked) { OnToggled(checked); });
}

void TSpeedButton::SetCaption(const QString& caption) {
    setText(caption);
    // The text must be set before this, because CaptionIsOn reads it. If the check mark changes
    // here, OnToggled finds it equal to the caption and returns without a click.
    setChecked(CaptionIsOn());
    setAccessibleDescription(QCoreApplication::translate("TSpeedButton", "Value %1").arg(caption));
}

void TSpeedButton::OnToggled(bool checked) {
    if (checked == CaptionIsOn()) return;
    // The state was set from outside, by an assistive tool's toggle action: what changes a
    // pixel is a click, and the caption stays the one truth.
    click();
    // Puts the check mark back when the click did not change the caption, as on a disabled button.
    // With caption "0" and the mark just set, it is cleared again; the second OnToggled call then
    // finds both off and stops there.
    if (isChecked() != CaptionIsOn()) setChecked(CaptionIsOn());
}

void TSpeedButton::SetDrawnAsSquare(bool square) {
    square_ = square;
    update();
}

void TSpeedButton::PaintSquare(QPainter& painter) const {
    constexpr int kMargin = 1;
    // drawRect's outline reaches one pixel past the rectangle's width and height, hence the extra
    // 1. On a button 20 pixels wide the rectangle starts at 1 and is 17 wide, so the outline ends
    // at 18 and one pixel stays clear on each side.
    const QRect square = rect().adjusted(kMargin, kMargin, -kMargin - 1, -kMargin - 1);
    painter.fillRect(square, CaptionIsOn() ? Qt::black : Qt::white);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(square);
}

void TSpeedButton::paintEvent(QPaintEvent*) {
    // Drawn by hand: the caption is taller than the button, and a flat button shows its frame
    // only while the mouse is over it or holds it.
    QPainter painter(this);
    if (square_) {
        PaintSquare(painter);
        PaintFocusFrame(painter, *this, rect().adjusted(2, 2, -2, -2));
        return;
    }
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    if (isDown()) {
        qDrawShadePanel(&painter, rect(), palette(), true, 1);
    } else if (underMouse() && isEnabled()) {
        qDrawShadePanel(&painter, rect(), palette(), false, 1);
    }
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(rect().translated(isDown() ? 1 : 0, isDown() ? 1 : 0), Qt::AlignCenter, text());
    PaintFocusFrame(painter, *this, frame.adjusted(2, 2, -1, -1));
}

TSplitter::TSplitter(QWidget* parent) : QWidget(parent) {
    // A static local is initialised once, so the factory is installed with the first splitter and
    // not again for later ones.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(SplitterAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setCursor(Qt::SplitVCursor);
    setAccessibleName(tr("Splitter"));
    setAccessibleDescription(tr("Up and Down arrows move the boundary between the controls and the trace"));
}

void TSplitter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);  // no State_Horizontal: the handle lies between areas stacked vertically
    style()->drawControl(QStyle::CE_Splitter, &option, &painter, this);
    PaintFocusFrame(painter, *this, rect());
}

void TSplitter::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
        emit Dragged(-kKeyStep);
        break;
    case Qt::Key_Down:
        emit Dragged(kKeyStep);
        break;
    default:
        // The base class ignores keys it does not use, so they can reach the parent; the return
        // keeps them from being accepted below.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TSplitter::mousePressEvent(QMouseEvent* event) {
    pressY_ = event->position().toPoint().y();
}

void TSplitter::mouseMoveEvent(QMouseEvent* event) {
    // The position is measured inside the splitter, so pressY_ need not change during a drag.
    // Pressed at 3 and moved to 8, it reports 5; once the listener has moved the bar down by 5,
    // the pointer is at 3 again and the next report holds just the new movement.
    if (event->buttons() & Qt::LeftButton) emit Dragged(event->position().toPoint().y() - pressY_);
}
