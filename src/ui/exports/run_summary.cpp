/*
 * Turns a run's summary into JSON bytes, writes them to a file and tells the user when that fails.
 * SaveRunSummaryAs asks for a name and passes it to SaveRunSummary, which adds a message box to
 * WriteRunSummary, the layer that needs no window. A failure travels up as an optional text, so an
 * empty optional means the file was written.
 */
#include "ui/exports/run_summary.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "platform/qt/plain_text.h"
#include "ui/common/file_failure_text.h"
#include "ui/common/save_file_name.h"

namespace {

// The context of this file's texts, as the translation tools see it.
class RunSummaryTexts {
    Q_DECLARE_TR_FUNCTIONS(RunSummary)
};

}  // namespace

QByteArray RunSummaryJson(const RunSummary& summary) {
    return QByteArray::fromStdString(trace::RunSummaryJson(summary, DELTAPAD_VERSION));
}

std::optional<QString> WriteRunSummary(const RunSummary& summary, const QString& path) {
    const std::optional<QString> reason = SaveBytes(path, RunSummaryJson(summary));
    if (!reason) return std::nullopt;
    // Both markers are filled in one pass, so a path that itself contains "%2" stays as it is.
    return RunSummaryTexts::tr("The run summary was not saved to \"%1\": %2").arg(path, *reason);
}

bool SaveRunSummary(const RunSummary& summary, const QString& path, QWidget* parent) {
    const std::optional<QString> error = WriteRunSummary(summary, path);
    if (error) platform::ShowPlainMessage(parent, QMessageBox::Warning, RunSummaryTexts::tr("Save run summary"), *error);
    return !error;
}

bool SaveRunSummaryAs(const RunSummary& summary, QWidget* parent) {
    const QString path = GetSaveFileName(parent, RunSummaryTexts::tr("Save run summary"),
                                         RunSummaryTexts::tr("run", "suggested file name") + QStringLiteral(".json"),
                                         RunSummaryTexts::tr("JSON files (*.json);;All files (*)"));
    // An empty path ends here with false and no message box.
    return !path.isEmpty() && SaveRunSummary(summary, path, parent);
}
