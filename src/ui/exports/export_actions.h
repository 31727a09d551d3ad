#pragma once

#include <QObject>

#include <functional>

#include "core/trace/run_summary.h"

class QAction;
class QMainWindow;
class QWidget;
class TForm1;

// The File menu's exports: the trace as CSV, a picture saved or copied, the run summary. They
// read the trace, the views and the trained weights as a run has left them, so they wait for
// the run to end.
class ExportActions : public QObject {
    Q_OBJECT

public:
    using SummarySource = std::function<trace::RunSummary()>;

    ExportActions(QMainWindow& window, TForm1& form, QWidget& rateView, SummarySource lastRun);

    QAction* SaveCsv() const noexcept { return saveCsv_; }
    QAction* SavePicture() const noexcept { return savePicture_; }
    QAction* CopyPicture() const noexcept { return copyPicture_; }
    QAction* SaveSummary() const noexcept { return saveSummary_; }

    // The run is under way or not; a summary needs a run that ended.
    void Update(bool runInProgress, bool anyRunEnded);

private:
    void SaveTraceAsCsv();

    QMainWindow& window_;
    TForm1& form_;
    SummarySource lastRun_;
    QAction* saveCsv_;
    QAction* savePicture_;
    QAction* copyPicture_;
    QAction* saveSummary_;
};
