/*
 * Creates the export actions and connects each to the code that does the export. The data is
 * fetched when an action is triggered: the picture list is built anew, the summary comes from the
 * lastRun callback and the CSV from the grid's model. Nothing here watches a run, so the owner has
 * to call Update whenever one starts or ends.
 */
#include "ui/exports/export_actions.h"

#include <QAction>
#include <QMainWindow>
#include <QStatusBar>

#include <utility>
#include <vector>

#include "ui/exports/picture_export.h"
#include "ui/exports/run_summary.h"
#include "ui/exports/trace_csv_saver.h"
#include "ui/frame/tform1.h"
#include "ui/views/learning_curve.h"
#include "ui/views/weight_map.h"

// The window is the parent of this object and of the actions and deletes them. The form and the
// rate view are only referred to, so they must live as long as the actions can be triggered.
ExportActions::ExportActions(QMainWindow& window, TForm1& form, QWidget& rateView, SummarySource lastRun)
    : QObject(&window),
      window_(window),
      form_(form),
      lastRun_(std::move(lastRun)),
      saveCsv_(new QAction(tr("Save trace as &CSV…"), &window)),
      savePicture_(new QAction(tr("Save &picture…"), &window)),
      copyPicture_(new QAction(tr("Cop&y picture"), &window)),
      saveSummary_(new QAction(tr("Save run s&ummary…"), &window)) {
    saveCsv_->setShortcut(QKeySequence::Save);
    saveCsv_->setStatusTip(tr("Write every row of the trace to a CSV file for a spreadsheet"));
    connect(saveCsv_, &QAction::triggered, this, &ExportActions::SaveTraceAsCsv);

    // Capturing the reference parameter by reference binds to the widget itself, so the lambda
    // stays valid after the constructor returns.
    const auto sources = [this, &rateView] {
        return std::vector<PictureSource>{{tr("Learning curve"), form_.LearningCurve1},
                                          {tr("Weight map"), form_.WeightMap1},
                                          {tr("Learning rate"), &rateView},
                                          {tr("Whole window"), &window_}};
    };
    savePicture_->setStatusTip(tr("Save a view or the whole window as a PNG or SVG picture"));
    // The leading :: picks the free function; a plain SavePicture would find the member that
    // returns the action.
    connect(savePicture_, &QAction::triggered, this, [this, sources] { ::SavePicture(sources(), &window_); });
    copyPicture_->setStatusTip(tr("Put a picture of a view or the whole window on the clipboard"));
    connect(copyPicture_, &QAction::triggered, this, [this, sources] { ::CopyPicture(sources(), &window_); });

    saveSummary_->setStatusTip(tr("Write the settings, the result and the trained weights of the last run as JSON"));
    // No run has ended yet, so there is nothing to summarise until Update says so.
    saveSummary_->setEnabled(false);
    connect(saveSummary_, &QAction::triggered, this, [this] { SaveRunSummaryAs(lastRun_(), &window_); });
}

void ExportActions::Update(bool runInProgress, bool anyRunEnded) {
    for (QAction* action : {saveCsv_, savePicture_, copyPicture_}) action->setEnabled(!runInProgress);
    saveSummary_->setEnabled(!runInProgress && anyRunEnded);
}

void ExportActions::SaveTraceAsCsv() {
    const std::optional<TraceCsvSave> save = SaveTraceCsvAs(form_.RunGrid->Model()->Cells(), &window_);
    // An empty result leaves the status bar as it is; a message stays for eight seconds.
    if (save) window_.statusBar()->showMessage(save->message, 8000);
}
