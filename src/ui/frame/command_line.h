#pragma once

#include <QString>
#include <QStringList>

#include <cstdio>

// What the program's command line asks for. Every error names the program and, where there is
// one, the option; the program then ends with exit code 2.
struct CommandLine {
    enum class Action { Run, ShowHelp, ShowVersion, Fail };
    Action action = Action::Run;
    // The pattern file to train on; empty for the built-in digits.
    QString patterns;
    // The lesson to open; empty for none.
    QString lesson;
    // The language asked for; empty for the one chosen in the program.
    QString language;
    // The help or version text, or what is wrong.
    QString text;
};

CommandLine ParseCommandLine(const QStringList& arguments);

// Writes the whole text and flushes it; false when it could not be written (a full disk, a
// closed pipe), which the program reports by its exit code.
bool WriteText(std::FILE* stream, const QString& text);
