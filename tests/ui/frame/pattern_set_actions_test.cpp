/*
 * Drives a real MainWindow through the actions that open, save and edit the pattern set, and
 * checks where the outcome shows: the set the form trains with, the status text and the message
 * box. A test typically writes a pattern file into its temporary folder, passes the path to the
 * actions or types it into a dialog, and reads those places back. Opening either replaces the
 * whole set or leaves it as it was. A modal dialog blocks the call that opens it, so its answers
 * are handed over before the action starts.
 */
#include "ui/frame/pattern_set_actions.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>

#include "core/analysis/rate_analysis.h"
#include "core/analysis/rate_sweep.h"
#include "core/patterns/pattern_file.h"
#include "core/text/number_text.h"
#include "platform/qt/application.h"
#include "support/reference_run.h"
#include "support/save_dialogs.h"
#include "support/save_situations.h"
#include "support/window_driver.h"
#include "ui/frame/main_window.h"
#include "ui/frame/tform1.h"
#include "ui/patterns/pattern_editor.h"
#include "ui/views/rate_sweep_plot.h"
#include "ui/views/rate_view.h"

namespace {

using window_driver::MessageOf;
using window_driver::RunEventsUntil;
using window_driver::WithNextDialog;

// A file with two patterns: a diagonal towards 1.5 and the other diagonal towards -2.
const char* const kTwoDiagonals =
    "# two diagonals\n"
    "target 1.5\n10000\n01000\n00100\n00010\n00001\n"
    "target -2\n00001\n00010\n00100\n01000\n10000\n";

// A ring towards 1 and a bar towards 2.
const char* const kRingAndBar =
    "target 1\n01110\n10001\n10001\n10001\n01110\n"
    "target 2\n00100\n00100\n00100\n00100\n00100\n";

class PatternSetActionsTest : public testing::Test {
protected:
    void SetUp() override {
        // An exception that reaches the application's display fails the test with its own text.
        platform::Application::SetExceptionDisplay([](const QString& message) { FAIL() << message.toStdString(); });
        window = std::make_unique<MainWindow>();
        window->show();
    }
    void TearDown() override {
        // The window goes while the temporary folder still exists, and events left in the queue
        // run before the next test builds its window.
        window.reset();
        QCoreApplication::processEvents();
    }

    // Binary mode keeps each line end a single "\n". The stream is a temporary, so the file is
    // flushed and closed before the path is returned, and a second call with the same name
    // replaces the content.
    QString Write(const char* name, const std::string& text) const {
        const QString path = dir.filePath(QString::fromLatin1(name));
        std::ofstream(path.toStdString(), std::ios::binary) << text;
        return path;
    }

    // Lives as long as the fixture and removes its files with it, so each test starts with an
    // empty folder.
    QTemporaryDir dir;
    std::unique_ptr<MainWindow> window;
};

TEST_F(PatternSetActionsTest, AGoodFileBecomesTheSetOfTheNextRun) {
    PatternSetActions& actions = window->Patterns();
    EXPECT_EQ(actions.StatusField()->text(), "built-in digits, 11 patterns");
    EXPECT_EQ(actions.EditAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
    EXPECT_EQ(actions.OpenAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(actions.SaveAsAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));

    ASSERT_TRUE(actions.Open(Write("diagonals.txt", kTwoDiagonals)));
    EXPECT_EQ(actions.StatusField()->text(), "diagonals.txt, 2 patterns");
    // The accessible description is compared separately because a change of the visible text need
    // not change it.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(actions.StatusField())->text(QAccessible::Description),
              "diagonals.txt, 2 patterns")
        << "screen readers read the set in use";
    EXPECT_EQ(window->Form().TrainingSet.Size(), 2u);
    window->Form().Edit1->setText(QStringLiteral("4"));
    window->Form().Button1->click();
    // Two patterns and one TSS row make 3 rows an epoch, so 4 epochs need 12, after row 0. The
    // count is read before any event runs: the click itself sizes the grid, not the arriving rows.
    EXPECT_EQ(window->Form().RunGrid->RowCount(), 3 * 4 + 1);
    // Button2 is enabled again once the run has ended, which makes it the sign to wait for.
    ASSERT_TRUE(RunEventsUntil([&] { return window->Form().Button2->isEnabled(); }));
    EXPECT_EQ(window->Form().RunGrid->Cell(3, 1), "1.5");  // first error: target 1.5, output 0
}

// The rate box may hold no number when another set comes: the panel's figures and sweep are the
// new set's all the same, with the rate last read.
TEST_F(PatternSetActionsTest, ANewSetRecomputesTheLearningRatePanelWhateverTheRateBoxHolds) {
    // The panel's action is found by its shortcut, Ctrl+L; the assertion below stops the test if
    // no action has it.
    QAction* panel = nullptr;
    for (QAction* action : window->findChildren<QAction*>()) {
        if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_L)) panel = action;
    }
    ASSERT_NE(panel, nullptr);
    panel->trigger();
    RateView& rates = window->Rates();
    // The figures arrive while events run, so they may be read only once the view is no longer
    // busy.
    ASSERT_TRUE(RunEventsUntil([&] { return rates.isVisible() && !rates.Busy(); }));
    // Kept to prove later that the figures have changed, since stale ones would otherwise look
    // like a result.
    const double digitsCritical = rates.Figures()->criticalRate;

    // No number at all, an empty box, and a number too large for a double.
    for (const char* rate : {"abc", "", "1e999"}) {
        SCOPED_TRACE(rate);
        window->Form().Edit2->setText(QString::fromLatin1(rate));
        // The first pass finds the digits in use and opens the diagonals; the two after it open
        // the ring and bar.
        const std::string set = window->Form().TrainingSet == patterns::BuiltInDigits() ? kTwoDiagonals : kRingAndBar;
        ASSERT_TRUE(window->Patterns().Open(Write("next.txt", set)));
        ASSERT_TRUE(RunEventsUntil([&] { return !rates.Busy(); }));
        const patterns::PatternSet& inUse = window->Form().TrainingSet;
        // None of the three texts can replace the rate last read, which is still 0.25. The same
        // analysis of the same numbers must give the same double, so the comparison below is
        // exact.
        const analysis::RateFigures expected = analysis::AnalyseRate(inUse.Inputs(), inUse.Targets(), 0.25);
        ASSERT_TRUE(rates.Figures());
        EXPECT_EQ(rates.Figures()->criticalRate, expected.criticalRate);
        EXPECT_NE(rates.Figures()->criticalRate, digitsCritical);
        // The sweep has one point for each of its rates, whatever the set.
        EXPECT_EQ(rates.Plot()->Points().size(), analysis::SweepRates().size());
    }
}

TEST_F(PatternSetActionsTest, ABadFileIsReportedOnceAndTouchesNeitherTheSetNorTheRunningRun) {
    PatternSetActions& actions = window->Patterns();
    TForm1& form = window->Form();
    // A million epochs keep the run going through the whole test, and waiting for row 200 makes
    // sure that it is under way when the bad file is opened.
    form.Edit1->setText(QStringLiteral("1000000"));
    form.Edit2->setText(QStringLiteral("0.05"));
    form.Button1->click();
    ASSERT_TRUE(RunEventsUntil([&] { return form.GridRow > 200; }));

    const QString path = Write("broken.txt", "target 1\n01110\n10001\n01a10\n10001\n01110\n");
    const QString message = MessageOf([&] { EXPECT_FALSE(actions.Open(path)); });
    EXPECT_TRUE(message.contains(path)) << message.toStdString();
    EXPECT_TRUE(message.contains("line 4")) << message.toStdString();
    EXPECT_EQ(form.TrainingSet, patterns::BuiltInDigits());
    EXPECT_EQ(actions.StatusField()->text(), "built-in digits, 11 patterns");

    // The run went on with its own set: its rows still follow the built-in digits.
    const int rows = form.GridRow + 100;
    // These rows are filled after the failed opening, so a run that had picked up another set
    // would differ here.
    ASSERT_TRUE(RunEventsUntil([&] { return form.GridRow > rows; }));
    // The reference needs the same rate and epoch count as the boxes above, or its rows would not
    // match the grid's.
    reference_run::Trace trace(0.05, 1000000);
    ASSERT_TRUE(trace.AdvanceTo(rows));
    const reference_run::Row& expected = *trace.Find(rows);
    // A TSS row fills two cells, its label and its value; a pattern's row is compared across 29
    // columns.
    for (int c = 0; c < (expected.tss ? 2 : 29); ++c) {
        const std::string text = expected.tss && c == 0 ? "TSS Value" : numbers::FormatNumber(expected.values[c]);
        EXPECT_EQ(form.RunGrid->Cell(c, rows).toStdString(), text) << "row " << rows << " column " << c;
    }
}

TEST_F(PatternSetActionsTest, SavingWritesTheSetInUseOrSaysWhyNot) {
    PatternSetActions& actions = window->Patterns();
    const QString path = dir.filePath(QStringLiteral("digits.txt"));
    ASSERT_TRUE(actions.SaveAs(path));
    EXPECT_EQ(actions.StatusField()->text(), "digits.txt, 11 patterns");
    // Reading the file back checks the format as well as the writing: what was saved must load as
    // an equal set.
    const auto read = patterns::LoadPatternFile(path.toStdString());
    ASSERT_TRUE(read.set) << read.error;
    EXPECT_EQ(*read.set, patterns::BuiltInDigits());

    // The folders in this path do not exist, so the file cannot be created, and the status must
    // keep the name of the last successful save.
    const QString nowhere = dir.filePath(QStringLiteral("missing/folder/digits.txt"));
    const QString message = MessageOf([&] { EXPECT_FALSE(actions.SaveAs(nowhere)); });
    EXPECT_TRUE(message.contains(nowhere)) << message.toStdString();
    EXPECT_EQ(actions.StatusField()->text(), "digits.txt, 11 patterns");
}

TEST_F(PatternSetActionsTest, WhatIsNotARegularFileIsRefusedAtOnceWithAMessage) {
    PatternSetActions& actions = window->Patterns();
    const QString fifo = dir.filePath(QStringLiteral("fifo.txt"));
    // Opening a FIFO for reading waits until somebody opens it for writing, so a plain attempt to
    // read this path would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    for (const QString& path : {fifo, QStringLiteral("/dev/null"), dir.path()}) {
        // If the opening blocks past the limit, the watchdog opens both ends of the FIFO and so
        // releases it: the test then fails instead of hanging.
        save_situations::Watchdog watchdog(save_situations::kBlockLimit,
                                           [&] { save_situations::OpenFifoBothEnds(QFile::encodeName(fifo).toStdString()); });
        const QString message = MessageOf([&] { EXPECT_FALSE(actions.Open(path)); });
        EXPECT_TRUE(watchdog.Stop()) << path.toStdString() << ": opening it blocked";
        EXPECT_EQ(message, "The patterns of \"" + path + "\" cannot be read: Not a regular file");
    }
    EXPECT_EQ(window->Form().TrainingSet, patterns::BuiltInDigits());
    EXPECT_EQ(actions.StatusField()->text(), "built-in digits, 11 patterns");
}

TEST_F(PatternSetActionsTest, SaveAsAddsTxtToANameWithoutOneAndAsksBeforeReplacingThatFile) {
    using save_dialogs::Answer;
    using save_dialogs::TypeFileName;
    using save_dialogs::WithDialogs;
    PatternSetActions& actions = window->Patterns();
    // The trigger returns only after the last dialog has closed, so what follows can check the
    // result directly.
    const auto saveAs = [&] { actions.SaveAsAction()->trigger(); };

    WithDialogs({TypeFileName(dir.filePath(QStringLiteral("my-patterns")))}, saveAs);
    EXPECT_EQ(actions.StatusField()->text(), "my-patterns.txt, 11 patterns");
    // The loaded set is optional and an empty one equals no set, so a file that failed to load
    // fails here too.
    EXPECT_EQ(patterns::LoadPatternFile(dir.filePath(QStringLiteral("my-patterns.txt")).toStdString()).set,
              patterns::BuiltInDigits());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("my-patterns"))));

    // The dialog asked about "lesson" only: "lesson.txt" is replaced after a Yes, and a No
    // returns to the dialog with the full name.
    const QString lesson = Write("lesson.txt", kTwoDiagonals);
    QString question;
    QString offeredAgain;
    // The handlers answer the dialogs in the order they open: the name, the question, and the file
    // dialog that comes back after the No. The last one notes the name on offer and closes without
    // saving.
    WithDialogs({TypeFileName(dir.filePath(QStringLiteral("lesson"))), Answer(QMessageBox::No, &question),
                 [&](QWidget* dialog) {
                     offeredAgain = qobject_cast<QFileDialog*>(dialog)->selectedFiles().value(0);
                     dialog->close();
                 }},
                saveAs);
    EXPECT_TRUE(question.contains(QStringLiteral("\"lesson.txt\""))) << question.toStdString();
    EXPECT_EQ(offeredAgain, lesson);
    // Still the two diagonals, not the 11 digits: the No left the file alone.
    EXPECT_EQ(patterns::LoadPatternFile(lesson.toStdString()).set->Size(), 2u);
    EXPECT_EQ(actions.StatusField()->text(), "my-patterns.txt, 11 patterns");

    WithDialogs({TypeFileName(dir.filePath(QStringLiteral("lesson"))), Answer(QMessageBox::Yes)}, saveAs);
    EXPECT_EQ(patterns::LoadPatternFile(lesson.toStdString()).set, patterns::BuiltInDigits());
    EXPECT_EQ(actions.StatusField()->text(), "lesson.txt, 11 patterns");
}

TEST_F(PatternSetActionsTest, EditingMarksTheSetAndBuiltInDigitsRestoreIt) {
    PatternSetActions& actions = window->Patterns();
    ASSERT_TRUE(actions.Open(Write("diagonals.txt", kTwoDiagonals)));

    // Builds a handler that presses the button with this text and then OK. The text is captured by
    // value because the handler runs after this call has returned, and it includes the "&" of the
    // button's mnemonic.
    const auto pressInEditor = [](const QString& buttonText) {
        return [buttonText](QWidget* dialog) {
            for (auto* button : dialog->findChildren<QPushButton*>()) {
                if (button->text() == buttonText) button->click();
            }
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        };
    };
    // Duplicating one of the two patterns gives three, and the status keeps the file's name but
    // marks the set as edited.
    WithNextDialog(pressInEditor(QStringLiteral("&Duplicate")), [&] { actions.Edit(); });
    EXPECT_EQ(window->Form().TrainingSet.Size(), 3u);
    EXPECT_EQ(actions.StatusField()->text(), "diagonals.txt, 3 patterns, edited");

    // Going back to the digits drops both the file's name and the mark, although this too happens
    // in the editor.
    WithNextDialog(pressInEditor(QStringLiteral("&Built-in digits")), [&] { actions.Edit(); });
    EXPECT_EQ(window->Form().TrainingSet, patterns::BuiltInDigits());
    EXPECT_EQ(actions.StatusField()->text(), "built-in digits, 11 patterns");
}

}  // namespace
