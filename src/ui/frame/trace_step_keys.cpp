/*
 * Filters key presses on the trace grid before the grid sees them, turning a Page key into a jump
 * of whole epochs and offering Escape to the followRun hook. A false return hands the key on to
 * the grid.
 */
#include "ui/frame/trace_step_keys.h"

#include <QKeyEvent>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/qt/string_grid.h"

TraceStepKeys::TraceStepKeys(platform::StringGrid& grid, Hooks hooks)
    : QObject(&grid), grid_(grid), hooks_(std::move(hooks)) {
    grid.installEventFilter(this);
}

bool TraceStepKeys::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &grid_ || event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Page keys on the numeric pad carry the keypad flag; dropping it lets them count as
    // unmodified.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    const bool shift = modifiers == Qt::ShiftModifier;
    if (modifiers != Qt::NoModifier && !shift) return false;
    switch (key->key()) {
    case Qt::Key_PageUp:
        return PageByEpoch(-1, shift);
    case Qt::Key_PageDown:
        return PageByEpoch(1, shift);
    case Qt::Key_Escape:
        return !shift && hooks_.followRun();
    default:
        return false;
    }
}

bool TraceStepKeys::PageByEpoch(int epochs, bool extend) {
    const int rows = hooks_.rowsPerEpoch();
    if (rows <= 0) return false;
    const int first = hooks_.firstRow();
    // std::clamp needs its lower bound not above its upper one, so an early last row is raised to
    // first.
    const int last = std::max(first, hooks_.lastRow());
    // 64-bit: a row near the top of the int range plus an epoch must not wrap.
    const std::int64_t target = static_cast<std::int64_t>(grid_.Row()) + static_cast<std::int64_t>(epochs) * rows;
    grid_.SetCurrentCell(grid_.Col(), static_cast<int>(std::clamp<std::int64_t>(target, first, last)), extend);
    return true;
}
