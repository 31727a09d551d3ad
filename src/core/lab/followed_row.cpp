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

void FollowedRow::ScrollToNewest(int newest, GridView view, const std::function<void(int topRow)>& setTopRow) {
    if (newest >= view.topRow && newest < view.topRow + view.visibleRows) return;
    // The grid reports this scroll as any other; it is not the user's.
    scrollingToNewest_ = true;
    setTopRow(std::max(view.fixedRows, newest - view.visibleRows + 1));
    scrollingToNewest_ = false;
}

void FollowedRow::GridScrolled(bool runInProgress) {
    if (!scrollingToNewest_ && runInProgress) gridSuspended_ = true;
}

}  // namespace lab
