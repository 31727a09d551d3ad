#pragma once

// "Save trace as CSV…": the rows of the trace grid written as CSV (platform/grid_csv.h) to a
// temporary file in the target's folder that replaces the target only once it is complete, so a
// failed or cancelled save leaves the target as it was and no partial file behind.
//
// The grid's cells are read on the main thread: reading them moves a read position inside the
// cell storage, which the grid's painting moves too, so no other thread may read them. The save
// goes in pieces instead and keeps the event loop running between them; the window therefore
// never freezes, and the caller offers the save only while no run writes to the grid.

#include <QString>

#include <atomic>
#include <functional>
#include <optional>

class QWidget;

namespace platform {
class GridCells;
}

struct TraceCsvSave {
    enum class End { Saved, Cancelled, Failed };
    End end = End::Failed;
    // For the status bar: what was saved, or why nothing was.
    QString message;
};

// Without any dialog: progress gets the rows written and the rows to write after every piece;
// cancel is looked at before every piece.
TraceCsvSave WriteTraceCsv(const platform::GridCells& cells, const QString& path,
                           const std::function<void(int rowsDone, int rowsTotal)>& progress = {},
                           const std::atomic<bool>* cancel = nullptr);

// With a modal progress dialog and its Cancel button when the save takes longer than half a
// second, and a message box when the save fails.
TraceCsvSave SaveTraceCsv(const platform::GridCells& cells, const QString& path, QWidget* parent);
// The whole exchange of File > Save trace as CSV…: the file name, ".csv" added when none is
// typed (ui/common/save_file_name.h), then SaveTraceCsv. None when no name was chosen.
std::optional<TraceCsvSave> SaveTraceCsvAs(const platform::GridCells& cells, QWidget* parent);
