#pragma once

#include <QObject>

#include "core/lab/followed_row.h"

class ExplainStepView;
class QAction;
class QDockWidget;
class QMainWindow;
class TForm1;

// The Explain step panel and what follows the row it explains: the explanation shows the run's
// newest row until the user selects one in the grid; while it shows a selected row, the weight
// map shows the weights after that step and the learning curve marks its epoch.
class ExplainStepPanel : public QObject {
    Q_OBJECT

public:
    ExplainStepPanel(QMainWindow& window, TForm1& form);

    ExplainStepView& View() const noexcept { return *view_; }
    QDockWidget* Dock() const noexcept { return dock_; }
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
    void OnShownChanged(bool visible);
    void InstallStepKeys();
    void ShowExplainedStepInViews();
    bool FollowRun();

    TForm1& form_;
    lab::FollowedRow followed_;
    ExplainStepView* view_;
    QAction* followRun_;
    QDockWidget* dock_;
};
