/*
 * Saves the trace grid as CSV and reports how the save ended. SaveTraceCsvAs asks for the name,
 * SaveTraceCsv puts a progress dialog around the work, and WriteTraceCsv streams the grid in
 * pieces into a file that it commits last. Progress goes out through a callback, and a cancel
 * request comes back through an atomic flag that the dialog sets while the callback lets events
 * run.
 */
#include "ui/exports/trace_csv_saver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>

#include "core/files/file_save.h"
#include "platform/grid_cells.h"
#include "platform/grid_csv.h"
#include "platform/qt/plain_text.h"
#include "ui/common/file_failure_text.h"
#include "ui/common/save_file_name.h"

namespace {

constexpr int kShowProgressAfterMs = 500;
// How often the event loop runs during a save: often enough for the window to stay responsive.
constexpr qint64 kEventIntervalMs = 30;

// The context of this file's texts, as the translation tools see it.
class TraceCsvSaver {
    Q_DECLARE_TR_FUNCTIONS(TraceCsvSaver)
};

TraceCsvSave Failure(const QString& path, const QString& reason) {
    return {TraceCsvSave::End::Failed, TraceCsvSaver::tr("The trace was not saved to \"%1\": %2").arg(path, reason)};
}

}  // namespace

TraceCsvSave WriteTraceCsv(const platform::GridCells& cells, const QString& path,
                           const std::function<void(int rowsDone, int rowsTotal)>& progress,
                           const std::atomic<bool>* cancel) {
    // Leaving this function without a commit removes the temporary file.
    files::FileSave file(SystemPath(path));
    // A failure present right after construction ends the save before any cell is read.
    if (file.Failure()) return Failure(path, FileFailureText(*file.Failure()));
    int rows = 0;
    const platform::CsvEnd end = platform::WriteGridCsv(
        cells, {[&](std::string_view piece) { return file.Write(piece); },
                [&](int done, int total) {
                    // Kept even without a progress callback, because the closing message names the
                    // last count reported.
                    rows = done;
                    if (progress) progress(done, total);
                },
                cancel});
    switch (end) {
    case platform::CsvEnd::Cancelled:
        return {TraceCsvSave::End::Cancelled,
                TraceCsvSaver::tr("The trace was not saved: the save was cancelled and \"%1\" was left as it was")
                    .arg(path)};
    case platform::CsvEnd::WriteFailed:
        // The end value carries no reason, so the text comes from the file, whose failure must be
        // set once a write has failed.
        return Failure(path, FileFailureText(*file.Failure()));
    case platform::CsvEnd::Done:
        break;
    }
    if (const auto failure = file.Commit()) return Failure(path, FileFailureText(*failure));
    // A lone arg call fills the lowest-numbered marker present, which is %2 in the singular text.
    // In the plural text the count is made a string first, so that count and path go in together
    // in one pass.
    const QString saved = rows == 1
                              ? TraceCsvSaver::tr("1 trace row saved to \"%2\"").arg(path)
                              : TraceCsvSaver::tr("%1 trace rows saved to \"%2\"").arg(QString::number(rows), path);
    return {TraceCsvSave::End::Saved, saved};
}

TraceCsvSave SaveTraceCsv(const platform::GridCells& cells, const QString& path, QWidget* parent) {
    // The maximum of 1 is a placeholder until the first update that is not skipped sets the real
    // row count.
    QProgressDialog dialog(QString(), TraceCsvSaver::tr("Cancel"), 0, 1, parent);
    auto* label = new QLabel(&dialog);  // names the file: shown as it is
    platform::ShowAsPlainText(*label);
    dialog.setLabel(label);
    dialog.setLabelText(TraceCsvSaver::tr("Saving the trace to \"%1\"…").arg(QFileInfo(path).fileName()));
    dialog.setWindowTitle(TraceCsvSaver::tr("Save trace as CSV"));
    dialog.setAccessibleName(TraceCsvSaver::tr("Saving the trace as CSV"));
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setMinimumDuration(kShowProgressAfterMs);
    // With auto reset on, the dialog would reset itself as soon as its value reached the maximum;
    // the reset after the write ends it instead.
    dialog.setAutoReset(false);
    std::atomic<bool> cancel{false};
    QObject::connect(&dialog, &QProgressDialog::canceled, [&cancel] { cancel = true; });

    QElapsedTimer sinceEvents;
    sinceEvents.start();
    const TraceCsvSave save = WriteTraceCsv(
        cells, path,
        [&](int done, int total) {
            // Pieces that come too soon after the last update are passed over: with pieces at 10,
            // 20 and 35 ms, the third is the first to move the bar and run events.
            if (sinceEvents.elapsed() < kEventIntervalMs) return;
            sinceEvents.restart();
            dialog.setMaximum(total);
            // Once shown, the modal dialog runs the event loop itself; until then only what
            // does not come from the user runs, so nothing changes the grid meanwhile.
            dialog.setValue(done);
            if (!dialog.isVisible()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            if (dialog.wasCanceled()) cancel = true;
        },
        &cancel);
    // Also stops the delayed appearance of a dialog that a short save never showed, so it cannot
    // pop up over the message box below.
    dialog.reset();
    // A cancelled save gets no box; its message goes back to the caller in the result.
    if (save.end == TraceCsvSave::End::Failed) {
        platform::ShowPlainMessage(parent, QMessageBox::Warning, TraceCsvSaver::tr("Save trace as CSV"), save.message);
    }
    return save;
}

std::optional<TraceCsvSave> SaveTraceCsvAs(const platform::GridCells& cells, QWidget* parent) {
    const QString path = GetSaveFileName(parent, TraceCsvSaver::tr("Save trace as CSV"),
                                         TraceCsvSaver::tr("trace", "suggested file name") + QStringLiteral(".csv"),
                                         TraceCsvSaver::tr("CSV files (*.csv);;All files (*)"));
    if (path.isEmpty()) return std::nullopt;
    return SaveTraceCsv(cells, path, parent);
}
