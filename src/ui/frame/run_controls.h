#pragma once

#include <QObject>

class QAction;
class QComboBox;
class QMainWindow;
class QToolBar;
class RunPace;

// The run controls of the menu and the tool bar: pause, stop, step, step epoch, slower, faster
// and the speed, kept in step with the pace. Stop and the steps are for the run's life cycle to
// carry out, since they may have to start a run first.
class RunControls : public QObject {
    Q_OBJECT

public:
    RunControls(QMainWindow& window, RunPace& pace);

    QAction* Pause() const noexcept { return pause_; }
    QAction* Stop() const noexcept { return stop_; }
    QAction* Slower() const noexcept { return slower_; }
    QAction* Faster() const noexcept { return faster_; }
    QAction* Step() const noexcept { return step_; }
    QAction* StepEpoch() const noexcept { return stepEpoch_; }
    // While a run is paced, keep its newest row in view.
    QAction* Follow() const noexcept { return follow_; }
    QComboBox* SpeedBox() const noexcept { return speedBox_; }
    QToolBar* Bar() const noexcept { return bar_; }

private:
    void CreateActions(QMainWindow& window);
    void CreateToolBar(QMainWindow& window);
    void ShowPace();

    RunPace& pace_;
    QAction* pause_ = nullptr;
    QAction* stop_ = nullptr;
    QAction* slower_ = nullptr;
    QAction* faster_ = nullptr;
    QAction* step_ = nullptr;
    QAction* stepEpoch_ = nullptr;
    QAction* follow_ = nullptr;
    QComboBox* speedBox_ = nullptr;
    QToolBar* bar_ = nullptr;
};
