#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QString>

#include "ui/frame/run_status.h"

class QStatusBar;
class QWidget;
class StatusField;

// The status bar's fields of the run: state, epoch, row, rows per second and a note on the
// run's settings, such as a rate that diverges. Permanent, so that tips and messages shown in
// the status bar never hide the run's state. In a bar too narrow for all of them the note gives
// way first, its whole text in its tip, then the others share what is left, eliding their texts.
class RunStatusBar : public QObject {
    Q_DECLARE_TR_FUNCTIONS(RunStatusBar)

public:
    // The fields go before the one given, which follows them.
    RunStatusBar(QStatusBar& bar, QWidget* lastField);

    void Show(const RunStatus& status, const RunStatus::Progress& progress);
    // The note's numbers are rounded for reading; its tip has them exact.
    void ShowNote(const QString& text, const QString& exact);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShareRoom();

    QStatusBar& bar_;
    QWidget* lastField_;
    StatusField* state_;
    StatusField* epoch_;
    StatusField* row_;
    StatusField* rate_;
    StatusField* note_;
};
