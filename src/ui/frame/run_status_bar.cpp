#include "ui/frame/run_status_bar.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QLayout>
#include <QList>
#include <QSizeGrip>
#include <QStatusBar>

#include <algorithm>

#include "ui/frame/status_field.h"

namespace {

// Screen readers meet the bar's fields alone: its size grip is for the mouse, and would sit among
// the fields unnamed, in a role that AT-SPI does not know.
class StatusBarAccessible : public QAccessibleWidget {
public:
    explicit StatusBarAccessible(QStatusBar* bar) : QAccessibleWidget(bar, QAccessible::StatusBar) {}

    int childCount() const override { return static_cast<int>(Fields().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> fields = Fields();
        return index >= 0 && index < fields.size() ? QAccessible::queryAccessibleInterface(fields[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child ? static_cast<int>(Fields().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    }

private:
    QList<QWidget*> Fields() const {
        QList<QWidget*> fields;
        for (QObject* child : widget()->children()) {
            auto* field = qobject_cast<QWidget*>(child);
            if (field && !field->isWindow() && !qobject_cast<QSizeGrip*>(field)) fields << field;
        }
        return fields;
    }
};

QAccessibleInterface* StatusBarInterface(const QString&, QObject* object) {
    auto* bar = qobject_cast<QStatusBar*>(object);
    return bar ? new StatusBarAccessible(bar) : nullptr;
}

}  // namespace

RunStatusBar::RunStatusBar(QStatusBar& bar, QWidget* lastField)
    : bar_(bar),
      lastField_(lastField),
      state_(new StatusField(tr("Run state"), &bar)),
      epoch_(new StatusField(tr("Epoch"), &bar)),
      row_(new StatusField(tr("Row"), &bar)),
      rate_(new StatusField(tr("Rows per second"), &bar)),
      note_(new StatusField(tr("Note"), &bar)) {
    static const bool installed = [] {
        QAccessible::installFactory(StatusBarInterface);
        return true;
    }();
    Q_UNUSED(installed);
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
