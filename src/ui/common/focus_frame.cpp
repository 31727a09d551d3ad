/*
 * Draws the focus rectangle through the view's own style.
 */
#include "ui/common/focus_frame.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWidget>

void PaintFocusFrame(QPainter& painter, const QWidget& view, const QRect& area) {
    if (!view.hasFocus()) return;
    QStyleOptionFocusRect option;
    option.initFrom(&view);
    // initFrom sets the rectangle to the whole widget, so area has to be assigned after it.
    option.rect = area;
    view.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, &view);
}
