#pragma once

#include <QObject>

#include "core/lab/followed_row.h"

class ExplainStepView;
class NeuronView;
class QAction;
class QDockWidget;
class QMainWindow;
class TForm1;

// The Explain step panel, the panel that draws the unit, and what follows the row they show: both
// show the run's newest row until the user selects one in the grid; while they show a selected
// row, the weight map shows the weights after that step and the learning curve marks its epoch.
class ExplainStepPanel : public QObject {
    Q_OBJECT

public:
    ExplainStepPanel(QMainWindow& window, TForm1& form);

    ExplainStepView& View() const noexcept { return *view_; }
    QDockWidget* Dock() const noexcept { return dock_; }
    NeuronView& Neuron() const noexcept { return *neuron_; }
    QDockWidget* NeuronDock() const noexcept { return neuronDock_; }
    // Returns the explanation, the weight map and the learning curve from a selected row to
    // the run (Escape in the grid too).
    QAction* FollowRunAction() const noexcept { return followRun_; }
    // Which rows the grid and the explanation follow.
    lab::FollowedRow& Followed() noexcept { return followed_; }

    void RunStarted();
    // The trace was cleared: nothing to explain.
    void RunCleared();
    // The run's newest row changed while the explanation follows it.
    void NewestRowShown();

private:
    bool Shown() const;
    void ExplainRow(int row, bool announce);
    void OnCellSelected(int row);
    void OnShownChanged();
    void InstallStepKeys();
    void ShowExplainedStepInViews();
    void DrawExplainedStep();
    bool FollowRun();

    TForm1& form_;
    lab::FollowedRow followed_;
    ExplainStepView* view_;
    QAction* followRun_;
    QDockWidget* dock_;
    NeuronView* neuron_;
    QDockWidget* neuronDock_;
};
