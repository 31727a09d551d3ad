#pragma once

#include <QColor>
#include <QSize>

#include <span>

class QPainter;

// The colours of a pattern drawn as on the pad.
struct PadPictureColours {
    QColor lit;
    QColor dark;
    QColor line;
};

// The size of the picture with cells of cellSize pixels, its closing lines included.
QSize PadPictureSize(int cellSize);

// Draws the pixels from the painter's origin, row by row as on the pad, one square of cellSize
// a pixel; pixels past the pad's are left out.
void DrawPadPicture(QPainter& painter, std::span<const double> pixels, int cellSize, const PadPictureColours& colours);
