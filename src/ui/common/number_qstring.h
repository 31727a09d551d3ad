#pragma once

#include <QString>

#include "core/text/number_text.h"

// A number in the program's number text, exactly as the trace grid writes it, for a view's text.
inline QString NumberText(double value) {
    return QString::fromStdString(numbers::FormatNumber(value));
}
