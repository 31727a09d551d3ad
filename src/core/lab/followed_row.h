#pragma once

#include <functional>
#include <optional>

// Which rows of the trace the window follows. The grid keeps the newest row of a paced run in
// view until the user scrolls it by hand; the explanation of a step, and the weight map and the
// learning curve with it, shows the newest row until the user selects one. A new run is
// followed again by both.
namespace lab {

class FollowedRow {
public:
    // The part of the grid in view.
    struct GridView {
        int topRow = 0;
        int visibleRows = 0;
        int fixedRows = 0;
    };

    void RunStarted();

    bool ExplanationFollowsRun() const noexcept { return explanationFollowsRun_; }
    // The user selected a row of the grid: the explanation shows it instead of the run.
    void RowSelected();
    // Back to the run; false when the explanation followed it already.
    bool FollowRun();
    // The row the explanation shows, given the newest row and the grid's selected one.
    int ExplainedRow(int newest, int selected) const noexcept;

    bool GridFollowsRun() const noexcept { return !gridSuspended_; }
    // The top row that brings the newest row into view at the bottom of the grid; none when it
    // is in view already.
    static std::optional<int> TopRowForNewest(int newest, GridView view) noexcept;
    // Scrolls the grid through setTopRow to TopRowForNewest, when there is one.
    void ScrollToNewest(int newest, GridView view, const std::function<void(int topRow)>& setTopRow);
    // The grid scrolled: by hand during a run, it stops following the run until the next one.
    void GridScrolled(bool runInProgress);

private:
    bool explanationFollowsRun_ = true;
    bool gridSuspended_ = false;
    bool scrollingToNewest_ = false;
};

}  // namespace lab
