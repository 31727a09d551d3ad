#include "ui/frame/status_field.h"

namespace {

QString ShapeOf(QString text) {
    for (QChar& c : text) {
        if (c.isDigit()) c = QLatin1Char('0');
    }
    return text;
}

}  // namespace

StatusField::StatusField(const QString& accessibleName, QWidget* parent) : QLabel(parent) {
    setAccessibleName(accessibleName);
    setContentsMargins(4, 0, 12, 0);
    setFixedSize(0, fontMetrics().height());
}

void StatusField::ShowText(const QString& text) {
    if (text == this->text()) return;
    QString shape = ShapeOf(text);
    if (shape != measuredShape_) {
        const QMargins margins = contentsMargins();
        const int needed = fontMetrics().horizontalAdvance(shape) + margins.left() + margins.right();
        if (needed > width()) setFixedWidth(needed);
        measuredShape_ = std::move(shape);
    }
    setText(text);
}
