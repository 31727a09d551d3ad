/*
 * Replays sequences of run events on a RunStatus and checks the state, texts and flags it then
 * reports. Both tests are tables: After turns a row's events into a fresh RunStatus, and the loop
 * compares its answers with the row's expected values. The events tell how a run began and
 * finished, while a separate Progress snapshot carries the figures on show, so the first table can
 * pair the same events with different snapshots. A new case needs only a new row.
 */
#include "ui/frame/run_status.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// What can happen to a run, as data for the tables. Stopped and StoppedWhilePaused lead to the
// same method and differ only in its argument.
enum class Event { Started, Stopped, StoppedWhilePaused, StoppedForMemory, Ended, Cleared };

using Progress = RunStatus::Progress;

// Applies the events in the order given, starting from a new RunStatus, so no case depends on an
// earlier one. An empty list gives the status before any run.
RunStatus After(const std::vector<Event>& events) {
    RunStatus status;
    for (const Event event : events) {
        switch (event) {
        case Event::Started:
            status.RunStarted();
            break;
        case Event::Stopped:
            status.RunStopped();
            break;
        case Event::StoppedWhilePaused:
            // The argument marks a stop made during a pause; the table expects the longer text
            // about the completed step for it, where a plain stop reads just "stopped".
            status.RunStopped(true);
            break;
        case Event::Cleared:
            status.RunCleared();
            break;
        case Event::StoppedForMemory:
            status.RunStoppedForMemory();
            break;
        case Event::Ended:
            status.RunEnded();
            break;
        }
    }
    return status;
}

constexpr Progress kRunning{.inProgress = true, .epochs = 100, .lastEpoch = 4.0, .rowsShown = 57, .rowsPerSecond = 99.5};
// Leaves the rate unset: a paused run is expected to read "0 rows/s", not an empty text.
constexpr Progress kPaused{.inProgress = true, .paused = true, .epochs = 100, .lastEpoch = 4.0, .rowsShown = 57};
// A run no longer in progress: inProgress keeps its default, and the last epoch 99.0 reads as
// "epoch 100 of 100".
constexpr Progress kOver{.epochs = 100, .lastEpoch = 99.0, .rowsShown = 1200};

// The four texts of the status bar after the runs' events, for what the window shows then.
TEST(RunStatusTest, TextsTellTheStateOfTheCurrentOrLastRun) {
    using E = Event;
    using S = RunStatus::RunState;
    // Rows that differ in one respect pin down the rules. With Stopped but inProgress still set,
    // the state stays Running, since rows are still coming. A memory stop followed by a user's
    // stop keeps the memory text. Without lastEpoch the epoch reads 0, but with lastEpoch 0.0 it
    // reads 1. An epoch count of -1 reads as 4294967295, its value as an unsigned 32-bit number.
    const struct Case {
        const char* name;
        std::vector<Event> events;
        Progress progress;
        S state;
        const char* stateText;
        const char* epochText;
        const char* rowText;
        // Empty once the run is over or cleared; while a run is in progress there is a figure,
        // even if it is 0.
        const char* rateText;
    } cases[] = {
        {"before any run", {}, {}, S::Idle, "no run", "", "", ""},
        {"the trace cleared after a run", {E::Started, E::Ended, E::Cleared}, kOver, S::Idle, "no run", "", "", ""},
        {"the trace cleared after a stopped run",
         {E::Started, E::Stopped, E::Ended, E::Cleared},
         kOver,
         S::Idle,
         "no run",
         "",
         "",
         ""},
        {"stopped while paused",
         {E::Started, E::StoppedWhilePaused, E::Ended},
         {.epochs = 100, .lastEpoch = 0.0, .rowsShown = 4},
         S::Stopped,
         "stopped after row 4; the step in progress was completed",
         "epoch 1 of 100",
         "row 4",
         ""},
        {"running", {E::Started}, kRunning, S::Running, "running", "epoch 5 of 100", "row 57", "100 rows/s"},
        {"paused", {E::Started}, kPaused, S::Paused, "paused", "epoch 5 of 100", "row 57", "0 rows/s"},
        {"before the first pattern row",
         {E::Started},
         {.inProgress = true, .epochs = 100},
         S::Running,
         "running",
         "epoch 0 of 100",
         "row 0",
         "0 rows/s"},
        {"stop asked, rows still coming", {E::Started, E::Stopped}, kRunning, S::Running, "running", "epoch 5 of 100",
         "row 57", "100 rows/s"},
        {"ended", {E::Started, E::Ended}, kOver, S::Ended, "ended", "epoch 100 of 100", "row 1200", ""},
        {"stopped", {E::Started, E::Stopped, E::Ended}, kOver, S::Stopped, "stopped", "epoch 100 of 100",
         "row 1200", ""},
        {"stopped for memory",
         {E::Started, E::StoppedForMemory, E::Ended},
         kOver,
         S::Stopped,
         "stopped: the trace reached its memory limit",
         "epoch 100 of 100",
         "row 1200",
         ""},
        {"the user stops a run the memory limit stops",
         {E::Started, E::StoppedForMemory, E::Stopped, E::Ended},
         kOver,
         S::Stopped,
         "stopped: the trace reached its memory limit",
         "epoch 100 of 100",
         "row 1200",
         ""},
        {"a new run after a stopped one", {E::Started, E::StoppedForMemory, E::Ended, E::Started}, kRunning,
         S::Running, "running", "epoch 5 of 100", "row 57", "100 rows/s"},
        {"a new run after a stopped one ends",
         {E::Started, E::Stopped, E::Ended, E::Started, E::Ended},
         kOver,
         S::Ended,
         "ended",
         "epoch 100 of 100",
         "row 1200",
         ""},
        {"negative epoch count",
         {E::Started},
         {.inProgress = true, .epochs = -1, .lastEpoch = 41.0, .rowsShown = 500, .rowsPerSecond = 2.4},
         S::Running,
         "running",
         "epoch 42 of 4294967295 (the negative count -1 runs as 4294967295)",
         "row 500",
         "2 rows/s"},
        {"the largest row count",
         {E::Started},
         {.inProgress = true, .epochs = 2147483647, .lastEpoch = 0.0, .rowsShown = 18446744073709551615u},
         S::Running,
         "running",
         "epoch 1 of 2147483647",
         "row 18446744073709551615",
         "0 rows/s"},
    };
    for (const Case& c : cases) {
        // One status answers all five queries, so the texts must agree with each other for the
        // same events and progress.
        const RunStatus status = After(c.events);
        EXPECT_EQ(status.State(c.progress), c.state) << c.name;
        EXPECT_EQ(status.StateText(c.progress), QString::fromUtf8(c.stateText)) << c.name;
        EXPECT_EQ(status.EpochText(c.progress), QString::fromUtf8(c.epochText)) << c.name;
        EXPECT_EQ(status.RowText(c.progress), QString::fromUtf8(c.rowText)) << c.name;
        EXPECT_EQ(status.RateText(c.progress), QString::fromUtf8(c.rateText)) << c.name;
    }
}

// The summary tells a stopped run, and can be saved once a run has ended.
TEST(RunStatusTest, RemembersHowTheLastRunEnded) {
    // The two flags change at different moments: stopped turns true as soon as a stop is asked,
    // anyEnded only when the run ends. Starting a second run resets stopped but keeps anyEnded,
    // and clearing the trace resets both.
    const struct Case {
        const char* name;
        std::vector<Event> events;
        bool anyEnded;
        bool stopped;
    } cases[] = {
        {"before any run", {}, false, false},
        {"first run under way", {Event::Started}, false, false},
        {"first run stopped, not yet ended", {Event::Started, Event::Stopped}, false, true},
        {"first run ended", {Event::Started, Event::Ended}, true, false},
        {"stopped run ended", {Event::Started, Event::Stopped, Event::Ended}, true, true},
        {"memory stopped run ended", {Event::Started, Event::StoppedForMemory, Event::Ended}, true, true},
        {"second run under way", {Event::Started, Event::Stopped, Event::Ended, Event::Started}, true, false},
        {"the last run's trace cleared", {Event::Started, Event::Ended, Event::Cleared}, false, false},
    };
    for (const Case& c : cases) {
        const RunStatus status = After(c.events);
        EXPECT_EQ(status.AnyRunEnded(), c.anyEnded) << c.name;
        EXPECT_EQ(status.LastRunStopped(), c.stopped) << c.name;
    }
}

}  // namespace
