/*
 * Turns argument lists into CommandLine values and checks the action and text that come back, then
 * starts the built program to check its exit codes. The first test stays in this process: Parse
 * puts a program name in front, ParseCommandLine decides, and one table covers runs, help, version
 * and refusals. The second needs a separate process, because the exit code shows whether the
 * output could be written.
 */
#include "ui/frame/command_line.h"

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>

namespace {

using Action = CommandLine::Action;

CommandLine Parse(const QStringList& arguments) {
    // A program name goes first, as in argv, so the cases list just what the user types.
    return ParseCommandLine(QStringList{QStringLiteral("deltapad")} + arguments);
}

TEST(CommandLineTest, ReadsTheOptionsAndRefusesEverythingElseNamingTheOption) {
    const struct {
        QStringList arguments;
        Action action;
        const char* text;  // the error, or a part of the help or version text
    } cases[] = {
        {{}, Action::Run, ""},
        {{"--patterns", "mine.txt", "--language", "en"}, Action::Run, ""},
        {{"--help"}, Action::ShowHelp, "--patterns <file>"},
        {{"--version"}, Action::ShowVersion, "deltapad "},
        {{"mine.txt"}, Action::Fail, "deltapad: unexpected argument 'mine.txt' (to train on a file: --patterns mine.txt)"},
        {{"--patterns", ""}, Action::Fail, "deltapad: --patterns: the file name is empty"},
        {{"--lesson", "rate.deltapad-lesson", "--language", "en"}, Action::Run, ""},
        {{"--help"}, Action::ShowHelp, "--lesson <file>"},
        {{"rate.deltapad-lesson"}, Action::Fail,
         "deltapad: unexpected argument 'rate.deltapad-lesson' (to open a lesson: --lesson rate.deltapad-lesson)"},
        {{"--lesson="}, Action::Fail, "deltapad: --lesson: the file name is empty"},
        {{"--lesson", "a.deltapad-lesson", "--patterns", "mine.txt"}, Action::Fail,
         "deltapad: --lesson and --patterns cannot be given together"},
        {{"--language="}, Action::Fail, "deltapad: --language: the language code is empty"},
        {{"--patterns"}, Action::Fail, "deltapad: Missing value after '--patterns'."},
        {{"--rate", "0.1"}, Action::Fail, "deltapad: Unknown option 'rate'."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const CommandLine line = Parse(c.arguments);
        EXPECT_EQ(line.action, c.action);
        // An error is compared whole, so its wording is fixed by the table; help and version need
        // only contain the row's part and may otherwise change.
        if (c.action == Action::Fail) {
            EXPECT_EQ(line.text.toStdString(), c.text);
        } else {
            EXPECT_TRUE(line.text.contains(QString::fromUtf8(c.text))) << line.text.toStdString();
        }
    }
    // The table looks at action and text alone, so the values the options carry are read here.
    const CommandLine line = Parse({"--patterns", "mine.txt", "--language", "en"});
    EXPECT_EQ(line.patterns, "mine.txt");
    EXPECT_EQ(line.language, "en");
    EXPECT_EQ(Parse({"--lesson", "rate.deltapad-lesson"}).lesson, "rate.deltapad-lesson");
}

// The real program: help and version that cannot be written end with exit code 1, not 0.
TEST(CommandLineTest, HelpAndVersionThatCannotBeWrittenFail) {
    for (const char* option : {"--help", "--version"}) {
        SCOPED_TRACE(option);
        QProcess program;
        // Writes to /dev/full fail as on a full disk, which makes the output fail without filling
        // one.
        program.setStandardOutputFile(QStringLiteral("/dev/full"));
        program.start(QStringLiteral(DELTAPAD_PROGRAM), {QString::fromLatin1(option)});
        ASSERT_TRUE(program.waitForFinished(60000));
        // The exit code has a meaning only after a normal exit, so a crash is ruled out first.
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 1);

        // A null name ends the redirection. Without it the second start would write to /dev/full
        // again and there would be no output to read.
        program.setStandardOutputFile(QString());
        program.start(QStringLiteral(DELTAPAD_PROGRAM), {QString::fromLatin1(option)});
        ASSERT_TRUE(program.waitForFinished(60000));
        EXPECT_EQ(program.exitCode(), 0);
        EXPECT_TRUE(program.readAllStandardOutput().contains("deltapad"));
    }
}

}  // namespace
