/*
 * Turns a lesson file into window state and window state back into a lesson file. Opening reads
 * the file completely, then Apply pushes its values into the form, the run pace, the pattern set,
 * the panels and the controls through the references in parts_. Saving takes the reverse path:
 * Present collects the state, the title and note are added, and the result is checked before it is
 * written. hidden_, title_ and note_ carry over from one lesson to the next save, because the
 * window's widgets do not hold them.
 */
#include "ui/frame/lesson_actions.h"

#include <QAction>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QToolBar>

#include "core/lesson/lesson_text.h"
#include "platform/qt/plain_text.h"
#include "ui/common/caption_text.h"
#include "ui/common/file_failure_text.h"
#include "ui/common/save_file_name.h"
#include "ui/frame/language.h"
#include "ui/frame/lesson_dialog.h"
#include "ui/frame/pattern_set_actions.h"
#include "ui/frame/run_pace.h"
#include "ui/frame/settings_file.h"
#include "ui/frame/tform1.h"
#include "ui/views/learning_curve.h"
#include "ui/views/weight_map.h"

namespace {

QString FileFilter() {
    // A free function has no tr() of its own, so it borrows the class's to have the text looked up
    // in the LessonActions context.
    return LessonActions::tr("Lessons (*.%1);;All files (*)").arg(QString::fromUtf8(lesson::kFileExtension));
}

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

LessonActions::LessonActions(QWidget& window, Parts parts)
    : QObject(&window),
      window_(window),
      parts_(parts),
      open_(new QAction(tr("Open &lesson…"), this)),
      saveAs_(new QAction(tr("Save lesso&n as…"), this)),
      showAll_(new QAction(tr("Show &all controls"), this)) {
    open_->setStatusTip(tr("Set the window up as a lesson file says"));
    saveAs_->setStatusTip(tr("Write the window's set-up, with a title and a note, to a lesson file"));
    showAll_->setStatusTip(tr("Show the controls a lesson hid"));
    showAll_->setEnabled(false);
    connect(open_, &QAction::triggered, this, &LessonActions::ChooseAndOpen);
    connect(saveAs_, &QAction::triggered, this, &LessonActions::ChooseAndSave);
    // An empty set hides nothing, so Hide shows each control again and disables this action.
    connect(showAll_, &QAction::triggered, this, [this] { Hide({}); });
}

bool LessonActions::Open(const QString& path) {
    // The reading ends in one of three ways: fileFailure when the file could not be read, no
    // lesson when its content was refused, or a lesson. Apply is reached in the last case alone,
    // which is why a bad file leaves the window as it was.
    const lesson::Reading reading = lesson::LoadLessonFile(SystemPath(path));
    if (reading.fileFailure) {
        Complain(tr("The lesson \"%1\" cannot be read: %2").arg(path, FileFailureText(*reading.fileFailure)));
        return false;
    }
    if (!reading.lesson) {
        Complain(tr("The lesson \"%1\" cannot be used: %2").arg(path, CaptionText({reading.failure})));
        return false;
    }
    // The file name without its directory goes on to the pattern set as its name:
    // "lessons/first.x" gives "first.x".
    Apply(*reading.lesson, QFileInfo(path).fileName());
    return true;
}

bool LessonActions::SaveAs(const QString& path, const QString& title, const QString& note) {
    lesson::Lesson lesson = Present();
    lesson.title = title.toStdString();
    lesson.note = note.toStdString();
    // Checked before the file is touched, so a lesson that cannot be written does not reach
    // SaveLessonFile.
    if (const std::optional<lab::Caption> problem = lesson::Unwritable(lesson)) {
        Complain(tr("The lesson cannot be saved: %1").arg(CaptionText({*problem})));
        return false;
    }
    if (const auto failure = lesson::SaveLessonFile(lesson, SystemPath(path))) {
        Complain(tr("The lesson could not be saved to \"%1\": %2").arg(path, FileFailureText(*failure)));
        return false;
    }
    // Remembered after a successful write; a failed save leaves the earlier title and note to be
    // offered next time.
    title_ = title;
    note_ = note;
    return true;
}

lesson::Lesson LessonActions::Present() const {
    lesson::Lesson lesson;
    lesson.set = parts_.form.TrainingSet;
    // The epoch count and the rate are taken as typed, without being parsed, so the same text
    // comes back when the lesson is opened.
    lesson.epochs = parts_.form.Edit1->text().toStdString();
    lesson.rate = parts_.form.Edit2->text().toStdString();
    lesson.speed = parts_.pace.Speed();
    // The language in use, not one chosen for the next start.
    lesson.language = lesson::LanguageNamed(InstalledLanguage().toStdString());
    lesson.classroom = parts_.classroom.isChecked();
    for (const auto& [panel, dock] : parts_.panels) {
        // isHidden() asks whether the panel itself was hidden. isVisible() would also be false
        // while the main window is not on screen, and the lesson would then lose its open panels.
        if (!dock->isHidden()) lesson.panels.insert(panel);
    }
    lesson.hidden = hidden_;
    return lesson;
}

void LessonActions::ChooseAndOpen() {
    const QString path = QFileDialog::getOpenFileName(&window_, tr("Open lesson"), QString(), FileFilter());
    if (!path.isEmpty()) Open(path);
}

void LessonActions::ChooseAndSave() {
    LessonDialog dialog(title_, note_, &window_);
    // Cancelling this dialog or the file dialog after it saves nothing and leaves title_ and note_
    // unchanged.
    if (dialog.exec() != QDialog::Accepted) return;
    const QString path = GetSaveFileName(&window_, tr("Save lesson as"), QString(), FileFilter());
    if (!path.isEmpty()) SaveAs(path, dialog.Title(), dialog.Note());
}

// In the page's order: the run stops (none starts), then the set, the boxes, the speed,
// classroom view, the language, the panels and the hidden controls; the note comes last.
void LessonActions::Apply(const lesson::Lesson& lesson, const QString& name) {
    if (parts_.stop.isEnabled()) parts_.stop.trigger();
    parts_.patterns.Take(lesson.set, name);
    parts_.form.Edit1->setText(FromUtf8(lesson.epochs));
    parts_.form.Edit2->setText(FromUtf8(lesson.rate));
    parts_.pace.SetSpeed(lesson.speed);
    // trigger() flips a checkable action, so it is used just when the states differ; triggering
    // without the test would turn classroom view off for a lesson that wants it on.
    if (parts_.classroom.isChecked() != lesson.classroom) parts_.classroom.trigger();
    const QString languageLine = KeepLanguage(lesson.language);
    ShowPanels(lesson.panels);
    Hide(lesson.hidden);
    title_ = FromUtf8(lesson.title);
    note_ = FromUtf8(lesson.note);
    ShowNote(lesson, languageLine);
}

void LessonActions::ShowPanels(const std::set<lesson::Panel>& panels) {
    // A panel in the map that the lesson does not name is closed, not left as it was.
    for (const auto& [panel, dock] : parts_.panels) dock->setVisible(panels.contains(panel));
}

// A hidden control's place stays empty: the form's controls have fixed places, so hiding one
// moves no other.
void LessonActions::Hide(const std::set<lesson::Control>& controls) {
    hidden_ = controls;
    // Goes through the full list of controls, not just those to hide, so that one lesson undoes
    // the hiding of the one before. After {Train, Pad}, a lesson with {Pad} shows Train again and
    // keeps Pad hidden.
    for (const lesson::Control control : lesson::kControls) SetControlShown(control, !controls.contains(control));
    showAll_->setEnabled(!hidden_.empty());
}

void LessonActions::SetControlShown(lesson::Control control, bool shown) {
    TForm1& form = parts_.form;
    switch (control) {
    case lesson::Control::Train:
        form.Button1->setVisible(shown);
        // The menu action goes with the button: an invisible action cannot be chosen, by its
        // shortcut either, whereas a left-over action could still click the hidden button.
        parts_.train.setVisible(shown);
        break;
    case lesson::Control::Test:
        form.Button2->setVisible(shown);
        break;
    case lesson::Control::Pad:
        for (TSpeedButton* pixel : form.PadButtons()) pixel->setVisible(shown);
        break;
    case lesson::Control::Grid:
        // With its panel, whose own caption would show in the grid's place.
        form.Panel1->setVisible(shown);
        break;
    case lesson::Control::Curve:
        form.LearningCurve1->setVisible(shown);
        break;
    case lesson::Control::Weights:
        form.WeightMap1->setVisible(shown);
        break;
    case lesson::Control::Patterns:
        for (QAction* action : {parts_.patterns.EditAction(), parts_.patterns.OpenAction(), parts_.patterns.SaveAsAction()}) {
            action->setVisible(shown);
        }
        break;
    case lesson::Control::RunBar:
        // Hides the toolbar alone; the run actions stay in the Run menu.
        parts_.runBar.setVisible(shown);
        break;
    }
}

// The window cannot change its language while it is open: the lesson's is kept for the next
// start, as the Language menu keeps a choice.
QString LessonActions::KeepLanguage(const std::optional<lesson::Language>& language) {
    if (!language) return {};
    const QString code = QString::fromUtf8(lesson::Name(*language));
    // The order of the tests matters: when the lesson's language is already in use, nothing is
    // written to the settings. An empty result means there is no line to add to the note.
    if (code == InstalledLanguage() || !parts_.settings.ChooseLanguage(code)) return {};
    return tr("deltapad shows its texts in %1 from its next start.").arg(LanguageName(code));
}

void LessonActions::ShowNote(const lesson::Lesson& lesson, const QString& languageLine) {
    QStringList lines;
    if (!lesson.note.empty()) lines << FromUtf8(lesson.note);
    if (!languageLine.isEmpty()) lines << languageLine;
    // A lesson with no title, no note and no language line opens without a message.
    if (lines.isEmpty() && lesson.title.empty()) return;
    const QString title = lesson.title.empty() ? tr("Lesson") : FromUtf8(lesson.title);
    // With a title but no text, the title also serves as the message. Otherwise the note and the
    // language line are set apart by a blank line.
    platform::ShowPlainMessage(&window_, QMessageBox::Information, title,
                               lines.isEmpty() ? title : lines.join(QStringLiteral("\n\n")));
}

void LessonActions::Complain(const QString& message) {
    platform::ShowPlainMessage(&window_, QMessageBox::Warning, tr("Lesson"), message);
}
