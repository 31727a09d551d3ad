#include "ui/frame/status_field.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>

#include "platform/qt/plain_text.h"

namespace {

QString ShapeOf(QString text) {
    for (QChar& c : text) {
        if (c.isDigit()) c = QLatin1Char('0');
    }
    return text;
}

// The field's name says what it is, its value and description what it shows now: its whole
// text, even where the bar elides it. Screen readers that take no value (AT-SPI) read the
// description, so it must be the shown text rather than the tip (a note's exact numbers).
class StatusFieldAccessible : public QAccessibleWidget {
public:
    explicit StatusFieldAccessible(StatusField* field) : QAccessibleWidget(field, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override {
        const auto* field = static_cast<const StatusField*>(widget());
        switch (kind) {
        case QAccessible::Name:
            return field->accessibleName();
        case QAccessible::Value:
        case QAccessible::Description:
            return field->text();
        default:
            return QAccessibleWidget::text(kind);
        }
    }
};

QAccessibleInterface* StatusFieldInterface(const QString&, QObject* object) {
    auto* field = dynamic_cast<StatusField*>(object);
    return field ? new StatusFieldAccessible(field) : nullptr;
}

}  // namespace

StatusField::StatusField(const QString& accessibleName, QWidget* parent) : QLabel(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(StatusFieldInterface);
        return true;
    }();
    Q_UNUSED(installed);
    platform::ShowAsPlainText(*this);
    setAccessibleName(accessibleName);
    setContentsMargins(4, 0, 12, 0);
    setFixedSize(0, fontMetrics().height());
}

void StatusField::ShowText(const QString& text) {
    if (text == this->text()) return;
    QString shape = ShapeOf(text);
    if (measuresEach_) {
        neededWidth_ = TextWidth(shape);
        ApplyWidth();
    } else if (shape != measuredShape_) {
        FitWidth(shape);
        measuredShape_ = std::move(shape);
    }
    setText(text);
    TellScreenReaders();
}

void StatusField::SetRoom(int width) {
    room_ = width;
    ApplyWidth();
}

// A fixed width: a new text that fits lays nothing out again.
void StatusField::ApplyWidth() {
    const int width = std::min(neededWidth_, room_);
    if (width != this->width() || minimumWidth() != maximumWidth()) setFixedWidth(width);
}

int StatusField::TextWidth(const QString& text) const {
    const QMargins margins = contentsMargins();
    return fontMetrics().horizontalAdvance(text) + margins.left() + margins.right();
}

void StatusField::FitWidth(const QString& shape) {
    const int needed = TextWidth(shape);
    if (needed <= neededWidth_) return;
    neededWidth_ = needed;
    ApplyWidth();
}

void StatusField::TellScreenReaders() {
    if (!QAccessible::isActive()) return;
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

// A new font (classroom view) measures the field again, from nothing: it may shrink too.
void StatusField::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() != QEvent::FontChange) return;
    setFixedHeight(fontMetrics().height());
    neededWidth_ = 0;
    measuredShape_ = ShapeOf(text());
    FitWidth(measuredShape_);
    ApplyWidth();
}

// Given less than its text, the field ends it with an ellipsis within its own room.
void StatusField::paintEvent(QPaintEvent* event) {
    const QRect room = contentsRect();
    if (fontMetrics().horizontalAdvance(text()) <= room.width()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    style()->drawItemText(&painter, room, static_cast<int>(alignment()), palette(), isEnabled(),
                          fontMetrics().elidedText(text(), Qt::ElideRight, room.width()), foregroundRole());
}
