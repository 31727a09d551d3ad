/*
 * Turns off Qt's guessing of rich text by setting the plain text format on a label or on a modal
 * message box.
 */
#include "platform/qt/plain_text.h"

#include <QLabel>

namespace platform {

void ShowAsPlainText(QLabel& label) {
    label.setTextFormat(Qt::PlainText);
}

QMessageBox::StandardButton ShowPlainMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                             const QString& text, QMessageBox::StandardButtons buttons,
                                             QMessageBox::StandardButton defaultButton) {
    QMessageBox box(icon, title, text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    // With no button named, the choice of a default is left to QMessageBox.
    if (defaultButton != QMessageBox::NoButton) box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace platform
