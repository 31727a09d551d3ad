#include "ui/frame/run_status_bar.h"

#include <QStatusBar>

#include "ui/frame/status_field.h"

RunStatusBar::RunStatusBar(QStatusBar& bar, QWidget* lastField)
    : state_(new StatusField(tr("Run state"), &bar)),
      epoch_(new StatusField(tr("Epoch"), &bar)),
      row_(new StatusField(tr("Row"), &bar)),
      rate_(new StatusField(tr("Rows per second"), &bar)),
      note_(new StatusField(tr("Note"), &bar)) {
    // The run's figures keep their room; the note takes what they leave.
    note_->GiveWayToOthers();
    for (StatusField* field : {state_, epoch_, row_, rate_}) bar.addPermanentWidget(field);
    bar.addPermanentWidget(note_, 1);
    bar.addPermanentWidget(lastField);
}

void RunStatusBar::Show(const RunStatus& status, const RunStatus::Progress& progress) {
    state_->ShowText(status.StateText(progress));
    epoch_->ShowText(status.EpochText(progress));
    row_->ShowText(status.RowText(progress));
    rate_->ShowText(status.RateText(progress));
}

void RunStatusBar::ShowNote(const QString& text, const QString& exact) {
    note_->setToolTip(exact);
    note_->ShowText(text);
}
