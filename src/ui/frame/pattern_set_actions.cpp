/*
 * Replaces the training set held by the form and keeps the name and edited mark that describe it.
 * Open, Take and Edit first put a set into form_.TrainingSet and then call Use, which takes the
 * new name, refreshes the status field and emits SetChanged; SaveAs ends in Use as well but leaves
 * the patterns alone. Failures to read or write end in Complain, before Use is reached.
 */
#include "ui/frame/pattern_set_actions.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>

#include "core/patterns/pattern_file.h"
#include "platform/qt/plain_text.h"
#include "ui/common/file_failure_text.h"
#include "ui/common/save_file_name.h"
#include "ui/frame/tform1.h"
#include "ui/patterns/pattern_editor.h"

namespace {

QString FileFilter() {
    return PatternSetActions::tr("Pattern files (*.txt);;All files (*)");
}

}  // namespace

PatternSetActions::PatternSetActions(TForm1& form, QWidget* dialogParent)
    : QObject(dialogParent),
      form_(form),
      dialogParent_(dialogParent),
      edit_(new QAction(tr("&Edit patterns…"), this)),
      open_(new QAction(tr("&Open patterns…"), this)),
      saveAs_(new QAction(tr("Save patterns &as…"), this)),
      status_(new QLabel(dialogParent)) {
    edit_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    edit_->setStatusTip(tr("Edit, draw, add and remove the patterns the unit learns"));
    open_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    open_->setStatusTip(tr("Train on the patterns of a pattern file"));
    saveAs_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    saveAs_->setStatusTip(tr("Write the patterns in use to a pattern file"));
    connect(edit_, &QAction::triggered, this, &PatternSetActions::Edit);
    connect(open_, &QAction::triggered, this, &PatternSetActions::ChooseAndOpen);
    connect(saveAs_, &QAction::triggered, this, &PatternSetActions::ChooseAndSave);
    platform::ShowAsPlainText(*status_);
    status_->setAccessibleName(tr("Training set"));
    status_->setContentsMargins(4, 0, 4, 0);
    ShowDescription();
}

// Its accessible name says what the field is, so screen readers take its text from its
// description, as they do the run's fields.
void PatternSetActions::ShowDescription() {
    const QString description = Description();
    status_->setText(description);
    status_->setAccessibleDescription(description);
}

QString PatternSetActions::Description() const {
    const auto count = static_cast<int>(form_.TrainingSet.Size());
    const QString patterns = count == 1 ? tr("1 pattern") : tr("%1 patterns").arg(count);
    // Both texts go in with one arg call; with chained calls, a "%2" inside a file name would be
    // taken for the second place marker. Two patterns from two.txt, once edited, read "two.txt, 2
    // patterns, edited".
    return edited_ ? tr("%1, %2, edited").arg(BaseName(), patterns) : tr("%1, %2").arg(BaseName(), patterns);
}

QString PatternSetActions::SetName() const {
    return edited_ ? tr("%1, edited").arg(BaseName()) : BaseName();
}

QString PatternSetActions::BaseName() const {
    return name_.isEmpty() ? tr("built-in digits") : name_;
}

bool PatternSetActions::Open(const QString& path) {
    const patterns::ReadResult read = patterns::LoadPatternFile(SystemPath(path));
    if (read.fileFailure) {
        Complain(tr("The patterns of \"%1\" cannot be read: %2").arg(path, FileFailureText(*read.fileFailure)));
        return false;
    }
    if (!read.set) {
        Complain(tr("The patterns of \"%1\" cannot be used: %2").arg(path, QString::fromStdString(read.error)));
        return false;
    }
    form_.TrainingSet = *read.set;
    Use(QFileInfo(path).fileName(), false);
    return true;
}

void PatternSetActions::Take(const patterns::PatternSet& set, const QString& lessonName) {
    form_.TrainingSet = set;
    // The comparison is by the set itself, not by the lesson: patterns equal to the built-in
    // digits get the empty name, which BaseName turns into "built-in digits".
    Use(set == patterns::BuiltInDigits() ? QString() : lessonName, false);
}

bool PatternSetActions::SaveAs(const QString& path) {
    if (const auto failure = patterns::SavePatternFile(form_.TrainingSet, SystemPath(path))) {
        Complain(tr("The patterns could not be saved to \"%1\": %2").arg(path, FileFailureText(*failure)));
        return false;
    }
    // The patterns are the same as before, but they now go by the file's name and count as
    // unedited, so SetChanged is emitted here too. A failed save has already returned and keeps
    // the old name and mark.
    Use(QFileInfo(path).fileName(), false);
    return true;
}

void PatternSetActions::Edit() {
    PatternEditor editor(form_.TrainingSet, form_.PadPixels(), dialogParent_);
    // Accepting the editor without a change counts as cancelling it: no SetChanged, and the edited
    // mark stays as it was.
    if (editor.exec() != QDialog::Accepted || editor.Result() == form_.TrainingSet) return;
    form_.TrainingSet = editor.Result();
    // Patterns edited back to the built-in digits lose their file name and mark. Any other result
    // keeps its name, so an empty name_ goes from "built-in digits" to "built-in digits, edited".
    if (form_.TrainingSet == patterns::BuiltInDigits()) {
        Use(QString(), false);
    } else {
        Use(name_, true);
    }
}

void PatternSetActions::ChooseAndOpen() {
    const QString path = QFileDialog::getOpenFileName(dialogParent_, tr("Open patterns"), QString(), FileFilter());
    if (!path.isEmpty()) Open(path);
}

void PatternSetActions::ChooseAndSave() {
    const QString path = GetSaveFileName(dialogParent_, tr("Save patterns as"), QString(), FileFilter());
    if (!path.isEmpty()) SaveAs(path);
}

// form_.TrainingSet must already hold the set, as ShowDescription counts its patterns and
// SetChanged announces it.
void PatternSetActions::Use(const QString& name, bool edited) {
    name_ = name;
    edited_ = edited;
    ShowDescription();
    emit SetChanged();
}

void PatternSetActions::Complain(const QString& message) {
    platform::ShowPlainMessage(dialogParent_, QMessageBox::Warning, tr("Patterns"), message);
}
