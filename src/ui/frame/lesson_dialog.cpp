/*
 * A small form with a title line and a note box, filled with the texts passed in so that a lesson
 * saved again starts from its last ones. The caller runs it with exec() and reads Title() and
 * Note() after it was accepted; the dialog itself stores and checks nothing beyond the title's
 * length.
 */
#include "ui/frame/lesson_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "core/lesson/lesson.h"

LessonDialog::LessonDialog(const QString& title, const QString& note, QWidget* parent)
    : QDialog(parent), title_(new QLineEdit(title, this)), note_(new QPlainTextEdit(note, this)) {
    setObjectName(QStringLiteral("LessonDialog"));
    setWindowTitle(tr("Save lesson"));
    title_->setObjectName(QStringLiteral("LessonTitle"));
    // Also cuts a longer title that was passed to the constructor.
    title_->setMaxLength(static_cast<int>(lesson::kMaxTitleCharacters));
    note_->setObjectName(QStringLiteral("LessonNote"));
    // Tab moves on to the buttons instead of putting a tab character into the note.
    note_->setTabChangesFocus(true);
    note_->setPlaceholderText(tr("What the class should try, look at or answer"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout(this);
    // The row's label becomes the field's buddy, so the letter after & moves the focus to the
    // field.
    form->addRow(tr("&Title:"), title_);
    form->addRow(tr("&Note:"), note_);
    form->addRow(buttons);
    resize(480, 300);
}

QString LessonDialog::Title() const {
    return title_->text();
}

QString LessonDialog::Note() const {
    return note_->toPlainText();
}
