/*
 * Keeps two independent choices, what the explanation shows and whether the grid follows the run;
 * starting a run resets both.
 */
#include "core/lab/followed_row.h"

#include <algorithm>

namespace lab {

void FollowedRow::RunStarted() {
    explanationFollowsRun_ = true;
    gridSuspended_ = false;
}

void FollowedRow::RowSelected() {
    explanationFollowsRun_ = false;
}

bool FollowedRow::FollowRun() {
    if (explanationFollowsRun_) return false;
    explanationFollowsRun_ = true;
    return true;
}

int FollowedRow::ExplainedRow(int newest, int selected) const noexcept {
    return explanationFollowsRun_ ? newest : selected;
}

std::optional<int> FollowedRow::TopRowForNewest(int newest, GridView view) noexcept {
    if (newest >= view.topRow && newest < view.topRow + view.visibleRows) return std::nullopt;
    // Newest row 50 with 20 rows visible gives top row 31, so rows 31 to 50 show; the result never
    // falls among the fixed rows.
    return std::max(view.fixedRows, newest - view.visibleRows + 1);
}

void FollowedRow::ScrollToNewest(int newest, GridView view, const std::function<void(int topRow)>& setTopRow) {
    const std::optional<int> top = TopRowForNewest(newest, view);
    if (!top) return;
    // The grid reports this scroll as any other; it is not the user's.
    scrollingToNewest_ = true;
    setTopRow(*top);
    scrollingToNewest_ = false;
}

void FollowedRow::GridScrolled(bool runInProgress) {
    // The flag set around setTopRow keeps the program's own scroll from suspending the grid,
    // provided the grid reports it before setTopRow returns.
    if (!scrollingToNewest_ && runInProgress) gridSuspended_ = true;
}

}  // namespace lab
