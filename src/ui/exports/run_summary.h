#pragma once

// "Save run summary…": what a run was and what it gave, as the core's JSON document
// (core/trace/run_summary.h), written to a file the user chooses.

#include <QByteArray>
#include <QString>

#include <optional>

#include "core/trace/run_summary.h"

class QWidget;

using trace::RunEnd;
using trace::RunSummary;

// The summary as an indented JSON document, with this program's version.
QByteArray RunSummaryJson(const RunSummary& summary);

// Writes the document through a temporary file that replaces path only when complete; returns
// why it could not be written, if it could not.
std::optional<QString> WriteRunSummary(const RunSummary& summary, const QString& path);
// The same with a message box when the file could not be written; true when it was.
bool SaveRunSummary(const RunSummary& summary, const QString& path, QWidget* parent);
// The whole exchange of File > Save run summary…: the file name, ".json" added when none is
// typed (ui/common/save_file_name.h), then SaveRunSummary. True when saved.
bool SaveRunSummaryAs(const RunSummary& summary, QWidget* parent);
