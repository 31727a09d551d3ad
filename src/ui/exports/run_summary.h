#pragma once

// "Save run summary…": what a run was and what it gave, as a JSON document for a script, a
// spreadsheet or a report. Real numbers are stored exactly, as the shortest text that reads back
// to the same double (docs/exporter.md, "Run summary").

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "core/analysis/rate_analysis.h"
#include "core/patterns/pattern_set.h"

class QWidget;

// How a run came to its end.
enum class RunEnd {
    Limit,        // every epoch asked for was run
    ZeroTss,      // an epoch learnt every pattern exactly
    Diverged,     // the numbers left the range of a double
    Stopped,      // the user stopped it
    Interrupted,  // a new run was started during it
};

struct RunSummary {
    patterns::PatternSet patterns;
    double rate = 0.0;
    // The epoch count as the engine reads it ("반복횟수", unsigned).
    std::uint32_t epochCount = 0;
    std::uint64_t epochsRun = 0;
    RunEnd end = RunEnd::Limit;
    // The exact TSS of the last finished epoch; none when no epoch finished.
    std::optional<double> finalTss;
    std::vector<double> weights;
    // The exact analysis of the rate for the set, when it was made.
    std::optional<analysis::RateFigures> analysis;
};

// "limit", "zero TSS", "diverged", "stopped", "interrupted".
QString RunEndText(RunEnd end);

// The summary as an indented JSON document.
QByteArray RunSummaryJson(const RunSummary& summary);

// Writes the document through a temporary file that replaces path only when complete; returns
// why it could not be written, if it could not.
std::optional<QString> WriteRunSummary(const RunSummary& summary, const QString& path);
// The same with a message box when the file could not be written; true when it was.
bool SaveRunSummary(const RunSummary& summary, const QString& path, QWidget* parent);
// The whole exchange of File > Save run summary…: the file name, ".json" added when none is
// typed (ui/common/save_file_name.h), then SaveRunSummary. True when saved.
bool SaveRunSummaryAs(const RunSummary& summary, QWidget* parent);
