#pragma once

#include <QString>

#include "core/text/number_text.h"

// A number in the program's number text, exactly as the trace grid writes it, for a view's text.
inline QString NumberText(double value) {
    return QString::fromStdString(numbers::FormatNumber(value));
}

// Significant digits of a number in classroom view, read from the back of a room.
inline constexpr int kClassroomDigits = 4;

// A number as a view shows it: exact, or rounded to kClassroomDigits in classroom view (the
// exact text then belongs in the view's tool tip).
inline QString ShownNumber(double value, bool classroom) {
    return classroom ? QString::fromStdString(numbers::CompactNumber(value, kClassroomDigits)) : NumberText(value);
}
