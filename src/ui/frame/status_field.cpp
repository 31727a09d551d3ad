#include "ui/frame/status_field.h"

#include <QEvent>

#include "platform/qt/plain_text.h"

namespace {

QString ShapeOf(QString text) {
    for (QChar& c : text) {
        if (c.isDigit()) c = QLatin1Char('0');
    }
    return text;
}

}  // namespace

StatusField::StatusField(const QString& accessibleName, QWidget* parent) : QLabel(parent) {
    platform::ShowAsPlainText(*this);
    setAccessibleName(accessibleName);
    setContentsMargins(4, 0, 12, 0);
    setFixedSize(0, fontMetrics().height());
}

void StatusField::ShowText(const QString& text) {
    if (text == this->text()) return;
    QString shape = ShapeOf(text);
    if (shape != measuredShape_) {
        FitWidth(shape);
        measuredShape_ = std::move(shape);
    }
    setText(text);
}

void StatusField::FitWidth(const QString& shape) {
    const QMargins margins = contentsMargins();
    const int needed = fontMetrics().horizontalAdvance(shape) + margins.left() + margins.right();
    if (needed > width()) setFixedWidth(needed);
}

// A new font (classroom view) measures the field again, from nothing: it may shrink too.
void StatusField::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() != QEvent::FontChange) return;
    setFixedSize(0, fontMetrics().height());
    measuredShape_ = ShapeOf(text());
    FitWidth(measuredShape_);
}
