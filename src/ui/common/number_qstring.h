#pragma once

#include <QString>

#include "core/lab/classroom_digits.h"
#include "core/text/number_text.h"

// A number in the program's number text, exactly as the trace grid writes it, for a view's text.
inline QString NumberText(double value) {
    return QString::fromStdString(numbers::FormatNumber(value));
}

// A number as a view shows it: exact, or rounded to classroom view's digits (the exact text then
// belongs in the view's tool tip).
inline QString ShownNumber(double value, bool classroom) {
    return classroom ? QString::fromStdString(numbers::CompactNumber(value, lab::kClassroomDigits)) : NumberText(value);
}
