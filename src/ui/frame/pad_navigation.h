#pragma once

#include <QObject>

#include <array>

#include "core/record.h"

class TSpeedButton;

// Keyboard use of the 5×5 pad as one control, as in a grid: the pad is one Tab stop (the pixel
// that last had the focus), the arrow keys move between pixels, Home and End go to the first
// and last pixel of the row, Ctrl+Home and Ctrl+End to pixels 0 and 24; Space toggles the
// focused pixel as before. Only the focus moves: no pixel changes by navigating.
class PadNavigation : public QObject {
public:
    using Pixels = std::array<TSpeedButton*, kPixelCount>;

    // The buttons in pixel order (Tag 0 first). The object belongs to their parent widget.
    explicit PadNavigation(const Pixels& pixels);

    int CurrentPixel() const noexcept { return current_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int IndexOf(const QObject* object) const;
    void MakeCurrent(int pixel);

    Pixels pixels_;
    int current_ = 0;
};

// Installs the pad's keyboard navigation; the returned object lives as long as the pad.
PadNavigation* InstallPadNavigation(const PadNavigation::Pixels& pixelsInTagOrder);
