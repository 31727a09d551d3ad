/*
 * Scales a widget's font for classroom view and reads or writes a font's size in its own unit.
 */
#include "ui/views/classroom_type.h"

#include <QFont>
#include <QWidget>

#include <algorithm>
#include <cmath>

void SetClassroomType(QWidget& widget, bool classroom) {
    // A font with nothing set gives the widget back what its parent has.
    widget.setFont(QFont());
    if (!classroom) return;
    // Thanks to the reset above this is the inherited size: 10 pt becomes 15 pt, and on a second
    // call 15 again, not 22.5.
    QFont larger = widget.font();
    if (larger.pointSizeF() > 0.0) {
        larger.setPointSizeF(larger.pointSizeF() * kClassroomTypeScale);
    } else {
        larger.setPixelSize(static_cast<int>(std::ceil(larger.pixelSize() * kClassroomTypeScale)));
    }
    widget.setFont(larger);
}

double TypeSize(const QFont& font) {
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
}

void SetTypeSize(QFont& font, double size) {
    if (font.pixelSize() > 0) {
        // Qt wants a pixel size above zero.
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
    } else {
        font.setPointSizeF(size);
    }
}
