#pragma once

class QPainter;
class QRect;
class QWidget;

// The style's focus frame around `area` of a view that paints itself, drawn only while the view
// has the keyboard focus.
void PaintFocusFrame(QPainter& painter, const QWidget& view, const QRect& area);
