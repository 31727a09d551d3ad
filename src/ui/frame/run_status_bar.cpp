#include "ui/frame/run_status_bar.h"

#include <QEvent>
#include <QLayout>
#include <QStatusBar>

#include <algorithm>

#include "ui/frame/status_field.h"

RunStatusBar::RunStatusBar(QStatusBar& bar, QWidget* lastField)
    : bar_(bar),
      lastField_(lastField),
      state_(new StatusField(tr("Run state"), &bar)),
      epoch_(new StatusField(tr("Epoch"), &bar)),
      row_(new StatusField(tr("Row"), &bar)),
      rate_(new StatusField(tr("Rows per second"), &bar)),
      note_(new StatusField(tr("Note"), &bar)) {
    note_->MeasureEachText();
    for (StatusField* field : {state_, epoch_, row_, rate_, note_}) bar.addPermanentWidget(field);
    bar.addPermanentWidget(lastField);
    bar.installEventFilter(this);
}

// Shared again as the bar changes its width or a field its need (a field's new width asks the
// bar to lay itself out); sharing the same room again changes nothing.
bool RunStatusBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &bar_ && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)) ShareRoom();
    return QObject::eventFilter(watched, event);
}

void RunStatusBar::ShareRoom() {
    const StatusField* const figures[] = {state_, epoch_, row_, rate_};
    const int spacing = bar_.layout() ? bar_.layout()->spacing() : 6;
    // The last field, the spaces between the fields and the bar's margins and size grip.
    constexpr int kGripAndMargins = 24;
    const int fixed = lastField_->sizeHint().width() + 7 * spacing + kGripAndMargins;
    int needed = 0;
    for (const StatusField* field : figures) needed += field->NeededWidth();
    const int room = std::max(0, bar_.width() - fixed);
    note_->SetRoom(std::max(0, room - needed));
    for (StatusField* field : {state_, epoch_, row_, rate_}) {
        field->SetRoom(needed <= room ? field->NeededWidth() : field->NeededWidth() * room / std::max(1, needed));
    }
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
