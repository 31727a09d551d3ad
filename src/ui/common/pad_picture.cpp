/*
 * Draws a pattern as outlined squares and tells how large such a picture is.
 */
#include "ui/common/pad_picture.h"

#include <QPainter>

#include <algorithm>
#include <cstddef>

#include "core/record.h"

// Neighbouring squares share a border line, so only the last one adds a pixel: 5 cells of 10
// pixels need 51.
QSize PadPictureSize(int cellSize) {
    return {kPadSide * cellSize + 1, kPadSide * cellSize + 1};
}

void DrawPadPicture(QPainter& painter, std::span<const double> pixels, int cellSize, const PadPictureColours& colours) {
    painter.setPen(colours.line);
    const std::size_t count = std::min(pixels.size(), static_cast<std::size_t>(kPixelCount));
    for (std::size_t k = 0; k < count; ++k) {
        const int col = static_cast<int>(k) % kPadSide;
        const int row = static_cast<int>(k) / kPadSide;
        // Any value other than zero counts as lit, negative ones included.
        painter.setBrush(pixels[k] != 0.0 ? colours.lit : colours.dark);
        painter.drawRect(col * cellSize, row * cellSize, cellSize, cellSize);
    }
}
