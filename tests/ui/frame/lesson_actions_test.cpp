/*
 * Opens lessons in a real main window and reads the result back from its controls, then goes the
 * other way and saves the window as a lesson. Write puts a lesson's text in a temporary folder,
 * Lessons().Open applies it, and ControlsShown and the form's boxes tell what changed. Present
 * gives the window's state as a lesson, and two lessons are compared through the text
 * WriteLessonFile makes of them. Where a call opens a dialog, the code that answers it is handed
 * over before the call is made.
 */
#include "ui/frame/lesson_actions.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <string>

#include "core/lesson/lesson_text.h"
#include "support/main_window_fixture.h"
#include "support/save_dialogs.h"
#include "support/window_driver.h"
#include "ui/common/file_failure_text.h"
#include "ui/frame/language.h"
#include "ui/frame/pattern_set_actions.h"
#include "ui/frame/run_pace.h"
#include "ui/views/learning_curve.h"
#include "ui/views/weight_map.h"

namespace {

using window_driver::MessageOf;
using window_driver::RunEventsUntil;

// A ring towards 12.5 and a cross towards -3; every entry but the language differs from the start.
const char* const kLesson =
    "# deltapad lesson\n"
    "lesson=1\n"
    "title=Ring and cross\n"
    "note=Train slowly.\\nWhich weights grow?\n"
    "set=ehhhe:12.5,44v44:-3\n"
    "epochs=40\n"
    "rate=0.05\n"
    "speed=7\n"
    "classroom=1\n"
    "panels=rate\n"
    "hide=train,pad,grid,patterns,runbar\n";

class LessonActionsTest : public MainWindowFixture {
protected:
    // Binary mode keeps the bytes as given. The stream is a temporary that closes at the end of
    // its statement, so the file is complete before its path is returned.
    QString Write(const char* name, const std::string& text) const {
        const QString path = dir.filePath(QString::fromLatin1(name));
        std::ofstream(path.toStdString(), std::ios::binary) << text;
        return path;
    }

    // Both texts are compared as they stand, with the ampersand of the accelerator key and in the
    // language the window shows. Gives null when no entry matches.
    QAction* MenuAction(const QString& menuTitle, const QString& text) const {
        for (QAction* menu : window->menuBar()->actions()) {
            if (menu->text() != menuTitle) continue;
            for (QAction* action : menu->menu()->actions()) {
                if (action->text() == text) return action;
            }
        }
        return nullptr;
    }

    // Whether each control a lesson can hide is shown, in the vocabulary's order.
    std::vector<bool> ControlsShown() const {
        TForm1& form = Form();
        const PatternSetActions& patterns = window->Patterns();
        // A control made of several parts counts as shown only when the parts listed for it are
        // all visible: training has a button and a menu entry, the patterns have three actions.
        // The pad is judged by its first and last button.
        return {form.Button1->isVisible() && MenuAction("&Run", "&Train")->isVisible(),
                form.Button2->isVisible(),
                form.PadButtons().front()->isVisible() && form.PadButtons().back()->isVisible(),
                form.RunGrid->isVisible(),
                form.LearningCurve1->isVisible(),
                form.WeightMap1->isVisible(),
                patterns.EditAction()->isVisible() && patterns.OpenAction()->isVisible() &&
                    patterns.SaveAsAction()->isVisible(),
                window->findChild<QToolBar*>()->isVisible()};
    }

    QTemporaryDir dir;
};

TEST_F(LessonActionsTest, OpeningALessonSetsTheWindowUpAsWrittenAndShowsItsNote) {
    LessonActions& lessons = window->Lessons();
    QString note;
    // The handler only copies the note out and closes the box; the text is compared after Open has
    // returned.
    window_driver::WithNextDialog(
        [&](QWidget* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), "Ring and cross");
            // Plain text keeps a note with angle brackets from being read as markup.
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
            note = box->text();
            box->close();
        },
        [&] { EXPECT_TRUE(lessons.Open(Write("ring.deltapad-lesson", kLesson))); });
    // The file holds a backslash and an n, which reading turns into a real line break.
    EXPECT_EQ(note, "Train slowly.\nWhich weights grow?");

    // The same text is read without the window, which gives the set the form must now hold.
    const lesson::Reading expected = lesson::ReadLessonFile(kLesson);
    ASSERT_TRUE(expected.lesson);
    EXPECT_EQ(Form().TrainingSet, expected.lesson->set);
    EXPECT_EQ(window->Patterns().StatusField()->text(), "ring.deltapad-lesson, 2 patterns");
    EXPECT_EQ(Form().Edit1->text(), "40");
    EXPECT_EQ(Form().Edit2->text(), "0.05");
    EXPECT_EQ(window->Pace().Speed(), 7);
    EXPECT_TRUE(window->ClassroomAction()->isChecked());
    EXPECT_TRUE(window->RateDock()->isVisible());
    EXPECT_FALSE(window->ExplainDock()->isVisible());
    // The hide entry names train, pad, grid, patterns and runbar, which are places 0, 2, 3, 6 and
    // 7 here; the test button, the curve and the weight map stay.
    EXPECT_EQ(ControlsShown(), (std::vector<bool>{false, true, false, false, true, true, false, false}));

    // The window's state is the lesson again, but for the title and the note.
    lesson::Lesson present = *expected.lesson;
    present.title.clear();
    present.note.clear();
    // The lesson names no language while Present fills in the installed one, so it is set before
    // comparing.
    present.language = lesson::LanguageNamed(InstalledLanguage().toStdString());
    EXPECT_EQ(lesson::WriteLessonFile(lessons.Present()), lesson::WriteLessonFile(present));

    QAction* showAll = MenuAction("&View", "Show &all controls");
    ASSERT_NE(showAll, nullptr);
    ASSERT_TRUE(showAll->isEnabled());
    showAll->trigger();
    // The length comes from kControls, so a control added there fails this check until
    // ControlsShown reports it too.
    EXPECT_EQ(ControlsShown(), std::vector<bool>(lesson::kControls.size(), true));
    EXPECT_FALSE(showAll->isEnabled());
}

TEST_F(LessonActionsTest, ABadLessonIsReportedAndChangesNothing) {
    Form().Edit1->setText(QStringLiteral("3"));
    Form().Edit2->setText(QStringLiteral("0.1"));
    // A short run first gives the window something to lose: boxes off their start values and a
    // filled grid.
    QTest::mouseClick(Form().Button1, Qt::LeftButton);
    ASSERT_TRUE(RunEventsUntil([&] { return Form().Button2->isEnabled(); }));
    const int rows = Form().RunGrid->RowCount();
    const QString lastCell = Form().RunGrid->Cell(rows - 1, 1);

    // Each deltapad lesson here also asks to hide the grid, ahead of the bad set in the first
    // case. Applying entries while reading would leave the grid hidden, which the check of
    // ControlsShown would catch. In that case ehhhe is good and the z in ehhhz is outside a-v, so
    // the message names pattern 2, counted from 1.
    const struct {
        const char* name;
        std::string text;
        const char* why;
    } cases[] = {
        {"bad-pattern.deltapad-lesson", "lesson=1\nhide=grid\nset=ehhhe:1,ehhhz:2\n",
         "Pattern 2: its rows must be five characters of 0-9 and a-v, found ehhhz"},
        {"newer.deltapad-lesson", "lesson=2\nhide=grid\n", "Made by a newer deltapad: version 2"},
        {"not-a-lesson.txt", "target 1\n01110\n", "Not a deltapad lesson: its first entry must be lesson=1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Write(c.name, c.text);
        const QString message = MessageOf([&] { EXPECT_FALSE(window->Lessons().Open(path)); });
        EXPECT_TRUE(message.contains(path)) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.why))) << message.toStdString();
        EXPECT_EQ(Form().TrainingSet, patterns::BuiltInDigits());
        EXPECT_EQ(Form().Edit1->text(), "3");
        EXPECT_EQ(Form().Edit2->text(), "0.1");
        EXPECT_EQ(Form().RunGrid->RowCount(), rows);
        EXPECT_EQ(Form().RunGrid->Cell(rows - 1, 1), lastCell);
        EXPECT_EQ(ControlsShown(), std::vector<bool>(lesson::kControls.size(), true));
    }
    const QString missing = dir.filePath(QStringLiteral("none.deltapad-lesson"));
    const QString message = MessageOf([&] { EXPECT_FALSE(window->Lessons().Open(missing)); });
    // The reason is built from ENOENT by the same function, so this check does not depend on its
    // wording or language.
    EXPECT_TRUE(message.contains(FileFailureText(files::FileFailure::FromErrno(ENOENT)))) << message.toStdString();
}

// A lesson starts nothing: the run under way stops, and what the lesson leaves out takes its
// start-up value.
TEST_F(LessonActionsTest, ALessonStopsARunAndStartsNone) {
    // A million epochs keep the run going well past the 200 rows waited for, so the lesson surely
    // arrives in the middle of it.
    StartRun("1000000", "0.01");
    ASSERT_TRUE(RunEventsUntil([&] { return Form().GridRow > 200; }));
    EXPECT_TRUE(window->Lessons().Open(Write("empty.deltapad-lesson", "lesson=1\n")));
    ASSERT_TRUE(RunEventsUntil([&] { return !Form().RunInProgress(); }));
    const int rows = Form().GridRow;
    // A run started by the lesson could begin only once events are handled, so they get a turn
    // before the row count is compared again.
    QCoreApplication::processEvents();
    EXPECT_FALSE(Form().RunInProgress());
    EXPECT_EQ(Form().GridRow, rows);
    EXPECT_EQ(Form().Edit1->text(), "100");
    EXPECT_EQ(Form().Edit2->text(), "0.25");
}

// Through the menu: the title and note typed in the dialog, the file named in the save dialog.
TEST_F(LessonActionsTest, ASavedLessonReadsBackAsTheWindowWas) {
    // These values differ from the start-up 100 and 0.25, so a lesson saved with defaults would
    // not pass.
    Form().Edit1->setText(QStringLiteral("25"));
    Form().Edit2->setText(QStringLiteral("0.125"));
    window->Pace().SetSpeed(3);
    window->ExplainDock()->show();
    const QString path = dir.filePath(QStringLiteral("saved"));
    QAction* saveAs = MenuAction("&File", "Save lesso&n as…");
    ASSERT_NE(saveAs, nullptr);
    // The handlers answer the dialogs in order: first the title and note, then the file name. The
    // title mixes Hangul with a tag to show that both come through the file unchanged.
    save_dialogs::WithDialogs({[](QWidget* dialog) {
                                   dialog->findChild<QLineEdit*>(QStringLiteral("LessonTitle"))->setText("비율 <b>");
                                   dialog->findChild<QPlainTextEdit*>(QStringLiteral("LessonNote"))
                                       ->setPlainText("first\nsecond");
                                   dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
                               },
                               save_dialogs::TypeFileName(path)},
                              [&] { saveAs->trigger(); });

    // The name was typed without an ending, so saving must have added .deltapad-lesson itself.
    const lesson::Reading saved = lesson::LoadLessonFile((path + ".deltapad-lesson").toStdString());
    ASSERT_TRUE(saved.lesson) << lab::EnglishText(saved.failure);
    // Present does not know what was typed in the dialog, so the title and note are filled in by
    // hand.
    lesson::Lesson expected = window->Lessons().Present();
    expected.title = "비율 <b>";
    expected.note = "first\nsecond";
    EXPECT_EQ(lesson::WriteLessonFile(*saved.lesson), lesson::WriteLessonFile(expected));
    // Read straight from the file, these would also catch a mistake that Present and the saving
    // share.
    EXPECT_EQ(saved.lesson->epochs, "25");
    EXPECT_EQ(saved.lesson->speed, 3);
    EXPECT_EQ(saved.lesson->panels, std::set<lesson::Panel>{lesson::Panel::Explain});

    // A rate box that holds no number makes no lesson: nothing is written.
    Form().Edit2->setText(QStringLiteral("fast"));
    const QString refused = dir.filePath(QStringLiteral("refused.deltapad-lesson"));
    // SaveAs is called directly, past the title and file dialogs, so the one dialog to answer is
    // the message about the rate.
    const QString message = MessageOf([&] { EXPECT_FALSE(window->Lessons().SaveAs(refused, {}, {})); });
    EXPECT_TRUE(message.contains("Bad value of the entry rate")) << message.toStdString();
    EXPECT_FALSE(QFileInfo::exists(refused));
}

}  // namespace
