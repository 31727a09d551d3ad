/*
 * Implements the window's basic controls: a panel with a centred caption, a label that fits its
 * text, a flat button and a splitter bar. The panel adds its caption to the frame Qt paints, while
 * the button paints everything itself. The splitter moves nothing: it reports the distance through
 * Dragged and leaves the layout to the receiver.
 */
#include "ui/controls.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <qdrawutil.h>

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
    setCheckable(false);
    // Tab reaches the button, but a click does not take the focus from another control.
    setFocusPolicy(Qt::TabFocus);
}

void TSpeedButton::paintEvent(QPaintEvent*) {
    // Drawn by hand: the caption is taller than the button, and a flat button shows its frame
    // only while the mouse is over it or holds it.
    QPainter painter(this);
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    if (isDown()) {
        qDrawShadePanel(&painter, rect(), palette(), true, 1);
    } else if (underMouse() && isEnabled()) {
        qDrawShadePanel(&painter, rect(), palette(), false, 1);
    }
    painter.setPen(palette().color(QPalette::ButtonText));
    // The caption shifts one pixel right and down while the button is held, to go with the sunken
    // panel.
    painter.drawText(rect().translated(isDown() ? 1 : 0, isDown() ? 1 : 0), Qt::AlignCenter, text());
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = frame.adjusted(2, 2, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

TSplitter::TSplitter(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::SplitVCursor);
}

void TSplitter::mousePressEvent(QMouseEvent* event) {
    pressY_ = event->position().toPoint().y();
}

void TSplitter::mouseMoveEvent(QMouseEvent* event) {
    // Positions are relative to the bar: pressed at 2 and now at 7, it reports 5. Once the
    // receiver has moved the bar by 5, the same mouse position reads 2 again and reports 0.
    if (event->buttons() & Qt::LeftButton) emit Dragged(event->position().toPoint().y() - pressY_);
}
