#include "core/lab/followed_row.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using lab::FollowedRow;

// The top row the grid is scrolled to for the newest row, none when it stays where it is.
std::optional<int> ScrolledTopRow(int newest, FollowedRow::GridView view) {
    FollowedRow followed;
    std::optional<int> top;
    followed.ScrollToNewest(newest, view, [&](int row) { top = row; });
    return top;
}

// The page scrolls its grid itself to the top row the window's grid is scrolled to.
TEST(FollowedRowTest, ScrollsOnlyToBringTheNewestRowIntoView) {
    const FollowedRow::GridView rows10To19{.topRow = 10, .visibleRows = 10, .fixedRows = 1};
    const struct Case {
        const char* name;
        int newest;
        FollowedRow::GridView view;
        std::optional<int> top;
    } cases[] = {
        {"first row in view", 10, rows10To19, std::nullopt},
        {"last row in view", 19, rows10To19, std::nullopt},
        {"just below the view: the newest becomes the last row in view", 20, rows10To19, 11},
        {"far below the view", 500, rows10To19, 491},
        {"above the view, as for a new run: down to the fixed rows", 3, rows10To19, 1},
        {"above the view of a short grid", 5, {.topRow = 30, .visibleRows = 3, .fixedRows = 1}, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FollowedRow::TopRowForNewest(c.newest, c.view), c.top) << c.name;
        EXPECT_EQ(ScrolledTopRow(c.newest, c.view), c.top) << c.name;
    }
}

// The grid reports the window's own scrolling as any other; only the user's scrolling during a
// run stops the following, until the next run.
TEST(FollowedRowTest, ScrollingByHandDuringARunStopsTheGridFollowing) {
    FollowedRow followed;
    followed.ScrollToNewest(40, {.topRow = 1, .visibleRows = 10, .fixedRows = 1},
                            [&](int) { followed.GridScrolled(true); });
    EXPECT_TRUE(followed.GridFollowsRun()) << "the window's own scrolling";

    followed.GridScrolled(false);
    EXPECT_TRUE(followed.GridFollowsRun()) << "scrolling while no run is in progress";

    followed.GridScrolled(true);
    EXPECT_FALSE(followed.GridFollowsRun());
    followed.ScrollToNewest(80, {.topRow = 1, .visibleRows = 10, .fixedRows = 1}, [](int) {});
    followed.GridScrolled(true);
    EXPECT_FALSE(followed.GridFollowsRun()) << "a scroll after the window's own is the user's";

    followed.RunStarted();
    EXPECT_TRUE(followed.GridFollowsRun());
}

// The explanation shows the newest row until a row is selected, and again after Follow the run
// or a new run. The grid's following is a matter of its own.
TEST(FollowedRowTest, TheExplanationFollowsTheRunUntilARowIsSelected) {
    FollowedRow followed;
    EXPECT_TRUE(followed.ExplanationFollowsRun());
    EXPECT_EQ(followed.ExplainedRow(120, 7), 120);
    EXPECT_FALSE(followed.FollowRun()) << "already following";

    followed.RowSelected();
    EXPECT_FALSE(followed.ExplanationFollowsRun());
    EXPECT_EQ(followed.ExplainedRow(120, 7), 7);
    EXPECT_TRUE(followed.GridFollowsRun());

    EXPECT_TRUE(followed.FollowRun());
    EXPECT_EQ(followed.ExplainedRow(121, 7), 121);
    EXPECT_FALSE(followed.FollowRun());

    followed.RowSelected();
    followed.RunStarted();
    EXPECT_TRUE(followed.ExplanationFollowsRun());
}

}  // namespace
