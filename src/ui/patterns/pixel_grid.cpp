/*
 * Builds one checkable button per pixel and keeps one of them current: the one that Tab reaches
 * and that the grid's focus proxy names. Clicks and arrow keys both go through MoveCurrent, which
 * hands that role over. The pixel values live only in the buttons' checked state, which Pixels
 * reads and SetPixels writes.
 */
#include "ui/patterns/pixel_grid.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QToolButton>

#include "core/record.h"
#include "ui/common/pad_keys.h"

namespace {

constexpr int kCellSize = 28;

}  // namespace

PixelGrid::PixelGrid(QWidget* parent) : QWidget(parent) {
    setAccessibleName(tr("Pixels"));
    setAccessibleDescription(tr("Arrow keys move between pixels, Space switches a pixel on or off"));
    // Square cells side by side whatever room the dialog gives.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* layout = new QGridLayout(this);
    layout->setSpacing(2);
    layout->setContentsMargins(0, 0, 0, 0);
    for (int k = 0; k < kPixelCount; ++k) {
        auto* cell = new QToolButton(this);
        cell->setObjectName(QStringLiteral("pixel%1").arg(k));
        cell->setCheckable(true);
        cell->setFixedSize(kCellSize, kCellSize);
        cell->setAccessibleName(tr("Pixel row %1, column %2").arg(k / kPadSide + 1).arg(k % kPadSide + 1));
        // Lit pixels dark, as on paper; the focus frame shows the current pixel.
        cell->setStyleSheet(QStringLiteral("QToolButton { background: white; border: 1px solid gray; }"
                                           "QToolButton:checked { background: black; }"
                                           "QToolButton:focus { border: 2px solid palette(highlight); }"));
        // Cell 0 matches the initial value of current_; the others take focus by click alone, so
        // Tab does not stop at them.
        cell->setFocusPolicy(k == 0 ? Qt::StrongFocus : Qt::ClickFocus);
        cell->installEventFilter(this);
        // clicked comes from the mouse and from Space but not from setChecked, which keeps
        // SetPixels silent.
        connect(cell, &QToolButton::clicked, this, [this, k] {
            MoveCurrent(k);
            emit PixelsEdited();
        });
        layout->addWidget(cell, k / kPadSide, k % kPadSide);
        cells_[static_cast<std::size_t>(k)] = cell;
    }
    setFocusProxy(cells_[0]);
}

patterns::Pixels PixelGrid::Pixels() const {
    patterns::Pixels pixels{};
    for (std::size_t k = 0; k < cells_.size(); ++k) pixels[k] = cells_[k]->isChecked() ? 1.0 : 0.0;
    return pixels;
}

void PixelGrid::SetPixels(const patterns::Pixels& pixels) {
    // Only exactly 1.0 is lit: 0.5 would show as off and read back as 0.0.
    for (std::size_t k = 0; k < cells_.size(); ++k) cells_[k]->setChecked(pixels[k] == 1.0);
}

bool PixelGrid::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const int next = PadKeyTarget(current_, key->key(), key->modifiers());
    // A negative target is a key that moves nowhere; it goes on to the button.
    if (next < 0) return QWidget::eventFilter(watched, event);
    MoveCurrent(next);
    Cell(next)->setFocus(Qt::TabFocusReason);
    return true;
}

void PixelGrid::MoveCurrent(int k) {
    // The old cell is demoted before the new one is promoted, so with k equal to current_ the cell
    // still ends up in the Tab order.
    cells_[static_cast<std::size_t>(current_)]->setFocusPolicy(Qt::ClickFocus);
    current_ = k;
    QToolButton* cell = cells_[static_cast<std::size_t>(k)];
    cell->setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(cell);
}
