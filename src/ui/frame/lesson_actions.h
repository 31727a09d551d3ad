#pragma once

#include <QObject>
#include <QString>

#include <map>
#include <set>

#include "core/lesson/lesson.h"

class PatternSetActions;
class QAction;
class QDockWidget;
class QToolBar;
class QWidget;
class RunPace;
class SettingsFile;
class TForm1;

// Lessons in the window: File > Open lesson… and Save lesson as…, the command line's lesson,
// and the controls a lesson hides with View > Show all controls, which brings them back. A
// lesson is applied as the page applies it and starts nothing.
class LessonActions : public QObject {
    Q_OBJECT

public:
    // What a lesson sets: the window's parts it reaches.
    struct Parts {
        TForm1& form;
        RunPace& pace;
        PatternSetActions& patterns;
        QAction& train;
        QAction& stop;
        QAction& classroom;
        QToolBar& runBar;
        // Each panel a lesson names.
        std::map<lesson::Panel, QDockWidget*> panels;
        SettingsFile& settings;
    };

    // window carries the dialogs and messages.
    LessonActions(QWidget& window, Parts parts);

    QAction* OpenAction() const noexcept { return open_; }
    QAction* SaveAsAction() const noexcept { return saveAs_; }
    QAction* ShowAllAction() const noexcept { return showAll_; }

    // Applies the file's lesson and shows its title and note; a bad file changes nothing and is
    // reported in one message naming the file. True when the lesson was applied.
    bool Open(const QString& path);
    // Writes the window's present state with the title and note; false (with a message) when
    // it could not be written.
    bool SaveAs(const QString& path, const QString& title, const QString& note);
    // The window's present state as a lesson with no title or note.
    lesson::Lesson Present() const;
    const std::set<lesson::Control>& Hidden() const noexcept { return hidden_; }

private:
    void ChooseAndOpen();
    void ChooseAndSave();
    void Apply(const lesson::Lesson& lesson, const QString& name);
    void ShowPanels(const std::set<lesson::Panel>& panels);
    void Hide(const std::set<lesson::Control>& controls);
    void SetControlShown(lesson::Control control, bool shown);
    // A line for the note when the lesson asks for a language the window does not show.
    QString KeepLanguage(const std::optional<lesson::Language>& language);
    void ShowNote(const lesson::Lesson& lesson, const QString& languageLine);
    void Complain(const QString& message);

    QWidget& window_;
    Parts parts_;
    QAction* open_;
    QAction* saveAs_;
    QAction* showAll_;
    std::set<lesson::Control> hidden_;
    // Offered again when the lesson is saved.
    QString title_;
    QString note_;
};
