#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>

#include <algorithm>
#include <vector>

// Whether any pixel of the widget's picture within area has one of the colours.
inline bool ShowsAny(QWidget& widget, const QRect& area, const std::vector<QRgb>& colours) {
    const QImage image = widget.grab().toImage();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (std::find(colours.begin(), colours.end(), image.pixel(x, y)) != colours.end()) return true;
        }
    }
    return false;
}
