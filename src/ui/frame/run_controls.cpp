/*
 * Builds the actions and the tool bar of a run and keeps them showing the state of the pace.
 * Pause, slower, faster and the speed box go straight to RunPace, whose Changed signal comes back
 * to ShowPace, so a change made by key, by tool bar or elsewhere in the program ends in the same
 * display. The actions must exist before the tool bar that holds them, and both before ShowPace
 * first runs.
 */
#include "ui/frame/run_controls.h"

#include <QAction>
#include <QComboBox>
#include <QMainWindow>
#include <QStyle>
#include <QToolBar>

#include "ui/common/shortcut_action.h"
#include "ui/frame/run_pace.h"

namespace {

QAction* MakeAction(QMainWindow& window, const QString& text, Qt::Key key, const QString& tip,
                    QStyle::StandardPixmap icon) {
    QAction* action = MakeShortcutAction(&window, text, QKeySequence(key), tip);
    action->setIcon(window.style()->standardIcon(icon));
    return action;
}

}  // namespace

RunControls::RunControls(QMainWindow& window, RunPace& pace) : QObject(&window), pace_(pace) {
    CreateActions(window);
    CreateToolBar(window);
    connect(&pace_, &RunPace::Changed, this, &RunControls::ShowPace);
    // Changed reports only later changes, so the pace's present state is shown once here.
    ShowPace();
}

void RunControls::CreateActions(QMainWindow& window) {
    pause_ = MakeAction(window, tr("&Pause"), Qt::Key_F5, tr("Pause or resume the run"), QStyle::SP_MediaPause);
    pause_->setCheckable(true);
    connect(pause_, &QAction::toggled, &pace_, &RunPace::SetPaused);

    stop_ = MakeAction(window, tr("S&top"), Qt::Key_F6, tr("End the run now"), QStyle::SP_MediaStop);
    // Starts disabled; ShowPace does not touch this state, since it follows the run and not the
    // pace.
    stop_->setEnabled(false);

    slower_ = MakeAction(window, tr("S&lower"), Qt::Key_F7, tr("Show fewer rows per second"),
                         QStyle::SP_MediaSeekBackward);
    connect(slower_, &QAction::triggered, &pace_, &RunPace::Slower);

    faster_ = MakeAction(window, tr("&Faster"), Qt::Key_F8, tr("Show more rows per second"),
                         QStyle::SP_MediaSeekForward);
    connect(faster_, &QAction::triggered, &pace_, &RunPace::Faster);

    step_ = MakeAction(window, tr("&Step"), Qt::Key_F10, tr("Show one more row, then pause"), QStyle::SP_ArrowRight);
    stepEpoch_ = MakeAction(window, tr("Step &epoch"), Qt::Key_F11,
                            tr("Show the rows up to the next TSS row, then pause"), QStyle::SP_MediaSkipForward);

    follow_ = new QAction(tr("&Follow the newest row"), &window);
    follow_->setCheckable(true);
    follow_->setChecked(true);
    follow_->setStatusTip(tr("While a run is paced, keep its newest row in view"));
}

void RunControls::CreateToolBar(QMainWindow& window) {
    bar_ = window.addToolBar(tr("Run controls"));
    bar_->setObjectName(QStringLiteral("RunControls"));
    bar_->setMovable(false);
    bar_->setFloatable(false);
    bar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar_->addActions({pause_, stop_, step_, stepEpoch_, slower_});
    speedBox_ = new QComboBox(bar_);
    speedBox_->setAccessibleName(tr("Speed"));
    speedBox_->setToolTip(tr("Rows shown per second (F7 slower, F8 faster)"));
    speedBox_->addItem(tr("Full speed"));
    // The position in the list is itself the speed handed to the pace: 0 is full speed and entry i
    // of kRowsPerSecond is i + 1. Reordering the items, or adding one in between, would select the
    // wrong speeds.
    for (const int rate : RunPace::kRowsPerSecond) {
        speedBox_->addItem(rate == 1 ? tr("1 row/s") : tr("%1 rows/s").arg(rate));
    }
    // Connected only after the box is filled, because adding the first item makes it current and
    // would otherwise set the pace's speed.
    connect(speedBox_, &QComboBox::currentIndexChanged, &pace_, &RunPace::SetSpeed);
    bar_->addWidget(speedBox_);
    bar_->addAction(faster_);
}

void RunControls::ShowPace() {
    // Without the blockers, setting the button and the box would send their change signals back to
    // the pace that is just being shown.
    const QSignalBlocker pauseBlocker(pause_);
    const QSignalBlocker speedBlocker(speedBox_);
    pause_->setChecked(pace_.Paused());
    speedBox_->setCurrentIndex(pace_.Speed());
    // Higher speed numbers are slower, so Slower ends at the largest number and Faster at full
    // speed.
    slower_->setEnabled(pace_.Speed() < RunPace::kSlowestSpeed);
    faster_->setEnabled(pace_.Speed() > RunPace::kFullSpeed);
}
