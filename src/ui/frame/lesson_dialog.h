#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPlainTextEdit;

// Asks for the title and the note a saved lesson shows when it is opened, both plain text.
class LessonDialog : public QDialog {
    Q_OBJECT

public:
    LessonDialog(const QString& title, const QString& note, QWidget* parent);

    QString Title() const;
    // Line breaks as '\n'.
    QString Note() const;

private:
    QLineEdit* title_;
    QPlainTextEdit* note_;
};
