#include "ui/frame/classroom_view.h"

#include <QAction>
#include <QMainWindow>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include "ui/frame/panel_room.h"
#include "ui/frame/tform1.h"
#include "ui/views/classroom_type.h"
#include "ui/views/explain_step_view.h"
#include "ui/views/learning_curve.h"
#include "ui/views/rate_view.h"
#include "ui/views/weight_map.h"

ClassroomView::ClassroomView(QMainWindow& window, Parts parts)
    : QObject(&window), window_(window), parts_(parts), action_(new QAction(tr("&Classroom view"), &window)) {
    action_->setCheckable(true);
    action_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    action_->setStatusTip(tr("Larger type and numbers to four significant digits, for a projector"));
    connect(action_, &QAction::toggled, this, &ClassroomView::Set);
}

void ClassroomView::Set(bool on) {
    parts_.form.SetClassroom(on);
    parts_.form.LearningCurve1->SetClassroom(on);
    parts_.form.WeightMap1->SetClassroom(on);
    parts_.rates.SetClassroom(on);
    parts_.explanation.SetClassroom(on);
    const int icon = window_.style()->pixelMetric(QStyle::PM_ToolBarIconSize);
    parts_.runControls.setIconSize(QSize(icon, icon) * (on ? kClassroomTypeScale : 1.0));
    SetClassroomType(parts_.runControls, on);
    SetClassroomType(*window_.statusBar(), on);
    parts_.panelRoom.PanelsChanged();
}
