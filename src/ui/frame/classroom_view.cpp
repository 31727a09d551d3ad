/*
 * Switches the window between its usual look and a projector look through one checkable action.
 * Toggling it runs Set, which changes the form, the views, the toolbar and the status bar
 * together. While it stays checked, an event filter on the form refits the scale whenever the form
 * is resized.
 */
#include "ui/frame/classroom_view.h"

#include <QAction>
#include <QEvent>
#include <QMainWindow>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include "core/lab/window_placement.h"
#include "ui/frame/panel_room.h"
#include "ui/frame/tform1.h"
#include "ui/views/classroom_type.h"
#include "ui/views/explain_step_view.h"
#include "ui/views/learning_curve.h"
#include "ui/views/neuron_view.h"
#include "ui/views/rate_slider_view.h"
#include "ui/views/rate_view.h"
#include "ui/views/weight_map.h"

ClassroomView::ClassroomView(QMainWindow& window, Parts parts)
    : QObject(&window), window_(window), parts_(parts), action_(new QAction(tr("&Classroom view"), &window)) {
    action_->setCheckable(true);
    action_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    action_->setStatusTip(tr("Larger type and numbers to four significant digits, for a projector"));
    connect(action_, &QAction::toggled, this, &ClassroomView::Set);
    parts_.form.installEventFilter(this);
}

bool ClassroomView::eventFilter(QObject* watched, QEvent* event) {
    // The form already has its new size when this event arrives, so FitForm can measure it. The
    // event is then passed on, and the form still handles it.
    if (watched == &parts_.form && event->type() == QEvent::Resize && action_->isChecked()) FitForm();
    return QObject::eventFilter(watched, event);
}

// The form takes the scale that fits the room it has; the views take their classroom type anew
// from the form's scaled type.
void ClassroomView::FitForm() {
    const double scale = lab::window_placement::ClassroomScale(parts_.form.width(), parts_.form.height());
    if (scale == parts_.form.Scale()) return;
    SetViews(false);
    parts_.form.SetScale(scale);
    SetViews(true);
}

void ClassroomView::SetViews(bool on) {
    parts_.form.LearningCurve1->SetClassroom(on);
    parts_.form.WeightMap1->SetClassroom(on);
}

void ClassroomView::Set(bool on) {
    parts_.form.SetClassroom(on);
    if (on) {
        FitForm();
    } else {
        parts_.form.SetScale(1.0);
    }
    // Needed after FitForm too, which returns before touching the views when the scale already
    // fits.
    SetViews(on);
    parts_.rates.SetClassroom(on);
    parts_.explanation.SetClassroom(on);
    parts_.neuron.SetClassroom(on);
    SetClassroomType(parts_.challenges, on);
    parts_.rateSlider.SetClassroom(on);
    const int icon = window_.style()->pixelMetric(QStyle::PM_ToolBarIconSize);
    // Worked out from the style's size, not from the current icon size, so repeated toggling does
    // not add up.
    parts_.runControls.setIconSize(QSize(icon, icon) * (on ? kClassroomTypeScale : 1.0));
    SetClassroomType(parts_.runControls, on);
    SetClassroomType(*window_.statusBar(), on);
    parts_.panelRoom.PanelsChanged();
}
