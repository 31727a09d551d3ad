#pragma once

// Text from outside the program (file names, file contents, edit boxes, settings, the command
// line) shown as plain text. Qt guesses rich text for any string that looks like markup, in
// labels and message boxes alike: a file named "<h1>x.txt" would be drawn as a heading, and
// "<img src=…>" in a file as a picture. Every label and box that can show such text goes
// through these; titles and the status bar's messages are always plain.

#include <QMessageBox>
#include <QString>

class QLabel;
class QWidget;

namespace platform {

// Makes label show whatever it is given as it is.
void ShowAsPlainText(QLabel& label);

// A message box whose text is shown as it is; the button pressed.
QMessageBox::StandardButton ShowPlainMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                             const QString& text,
                                             QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                             QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

}  // namespace platform
