#pragma once

// A 5x5 grid of pixels to draw a pattern on: a click or Space switches a pixel, the arrow keys
// move between pixels. Only the current pixel is in the Tab order, so Tab leaves the grid in
// one step.

#include <QWidget>

#include <array>

#include "core/patterns/pattern_set.h"

class QToolButton;

class PixelGrid : public QWidget {
    Q_OBJECT

public:
    explicit PixelGrid(QWidget* parent = nullptr);

    patterns::Pixels Pixels() const;
    // Shows the pixels without reporting a change.
    void SetPixels(const patterns::Pixels& pixels);

signals:
    // The user switched a pixel.
    void PixelsEdited();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* Cell(int k) const { return cells_[static_cast<std::size_t>(k)]; }
    void MoveCurrent(int k);

    std::array<QToolButton*, patterns::kPixels> cells_{};
    int current_ = 0;
};
