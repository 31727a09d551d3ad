// Drives the real window with a seeded random sequence of user actions, interleaved with
// event-loop turns of random length, and checks after every action what the user could see.
// DELTAPAD_STRESS_SEED repeats a sequence, DELTAPAD_STRESS_ACTIONS sets its length.

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/text/number_text.h"
#include "platform/message_port.h"
#include "platform/qt/application.h"
#include "support/reference_run.h"
#include "support/window_driver.h"
#include "ui/frame/tform1.h"

namespace {

using platform::Application;
using numbers::FormatNumber;
using reference_run::Trace;
using window_driver::Eventually;
using window_driver::RunEventsUntil;
using window_driver::ThreadCount;
using window_driver::ThreadNames;
using window_driver::ThreadsNamed;

// The seed fixes the actions and the chosen turn lengths, not how many rows arrive in a turn: that
// depends on the speed of the engine's thread.
constexpr std::uint64_t kDefaultSeed = 20240611;
constexpr int kDefaultActions = 3000;
// Guard only: a turn or an action that takes this long means the window hangs.
constexpr std::chrono::milliseconds kResponsive{1000};

// An unset or empty variable gives the fallback. Base 0 lets strtoull read decimal, 0x hexadecimal
// and leading-zero octal, so "010" is 8; text that does not start with a number gives 0.
std::uint64_t NumberFromEnvironment(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 0) : fallback;
}

// Epoch texts and how the window reads them (a default of 100 for anything not an integer).
struct EpochText {
    std::string text;
    std::int32_t epochs;
};
// The two large counts lie on either side of the 32-bit limit: 178956970 epochs need 2147483641
// rows, which still fits, and one epoch more wraps to a negative count.
const EpochText kSpecialEpochTexts[] = {
    {"0", 0}, {"-1", -1}, {"178956971", 178956971}, {"178956970", 178956970}, {"", 100}, {"abc", 100}, {" 7\t", 7},
};

// Rate texts and their values; none for a text the window rejects (the separator is '.').
// The two usual rates come twice, so that they are picked more often.
struct RateText {
    const char* text;
    std::optional<double> rate;
};
const RateText kRateTexts[] = {
    {"0.25", 0.25}, {"0.05", 0.05}, {"0.25", 0.25}, {"0.05", 0.05}, {"-0.5", -0.5},
    {"1e308", 1e308}, {"abc", std::nullopt}, {"0,25", std::nullopt}, {"", std::nullopt},
};

// Works out the row count the grid must have after an accepted press. For example 3 epochs give
// 37, -1 gives -11 and so 1, and 178956971 wraps to -2147483643 and so also 1. The arithmetic is
// unsigned because signed overflow is undefined.
std::int32_t GridRowsFor(std::int32_t epochs) {
    // 12 rows per epoch and the header, wrapping as 32-bit two's complement; at least 1.
    const auto rows = static_cast<std::int32_t>(12u * static_cast<std::uint32_t>(epochs) + 1u);
    return rows < 1 ? 1 : rows;
}

// Equal values, a NaN matching any NaN (a diverged run ends with NaN weights).
bool SameNumbers(const DoubleSeq& actual, const reference_run::Weights& expected) {
    // The sizes must agree first, since the loop indexes both sequences by the length of the
    // first.
    if (actual.size() != expected.size()) return false;
    for (std::size_t k = 0; k < actual.size(); ++k) {
        // A NaN differs even from itself, so the inequality alone would report a mismatch for two
        // NaN weights.
        if (actual[k] != expected[k] && !(std::isnan(actual[k]) && std::isnan(expected[k]))) return false;
    }
    return true;
}

// Plays random actions on a window and keeps a model of it in expected_. Each action method draws
// its choices from rng_, drives the form and updates expected_; CheckWindow then compares the two.
// Mismatches gather in problems_, and the test body stops at the first action that leaves one
// there.
class StressTest : public testing::Test {
protected:
    void SetUp() override {
        savedSettings_ = numbers::CurrentFormatSettings();
        numbers::SetCurrentFormatSettings(numbers::FormatSettings());
        Application::SetExceptionDisplay([this](const QString& message) { shownErrors_.push_back(message); });
    }
    void TearDown() override {
        form_.reset();
        QCoreApplication::processEvents();
        numbers::SetCurrentFormatSettings(savedSettings_);
    }

    // What the window should show, tracked from the actions alone.
    struct Expected {
        // A new window starts with 10 rows; the first accepted press replaces this with the run's
        // own count.
        std::int32_t rowCount = 10;
        // Drops to 0 when a run has only the header row and stays 0 for the rest of this window,
        // even when a later run has more rows.
        int fixedRows = 1;
        std::optional<Trace> run;      // the latest run started in this window
        std::int64_t clearedFrom = 1;  // rows below were erased by a press with a rejected rate
        std::int64_t rowsSeen = 0;     // rows the run had delivered at the last check
        // Set once the run's first 12 rows have been compared, or when a rejected press has erased
        // rows and the comparison no longer applies.
        bool firstRowsChecked = false;
        bool endSeen = false;             // the run's end has been handled
        bool pressRejectedAfterEnd = false;  // a rejected press disabled the test button again
        // Outlives the run it came from: a new press leaves it alone, and only the next handled
        // end replaces it.
        std::optional<reference_run::Weights> trainedWeights;
        std::array<bool, 25> pad{};
        QString label6 = QStringLiteral("Label6");
    };

    void NewWindow() {
        form_ = std::make_unique<TForm1>();
        form_->show();
        // Expectations restart with the window, while the tally, the log and the thread baseline
        // carry on across windows.
        expected_ = Expected{};
    }

    void Log(std::string action) {
        log_.push_back("#" + std::to_string(actionNumber_) + " " + std::move(action));
        if (log_.size() > 25) log_.pop_front();
    }

    std::string Context() const {
        std::ostringstream out;
        out << "seed " << seed_ << " (repeat with DELTAPAD_STRESS_SEED=" << seed_ << "), action #" << actionNumber_
            << "; latest actions:\n";
        for (const std::string& line : log_) out << "  " << line << "\n";
        return out.str();
    }

    // Records a mismatch instead of failing at once, so one report can list everything that went
    // wrong after an action.
    void Expect(bool holds, const std::string& what) {
        if (!holds) problems_.push_back(what);
    }

    // Actions.

    void PressTrain() {
        EpochText epochs;
        // A third of the presses use a special text; the others use 1 to 50 epochs, short enough
        // for many runs to reach their end.
        if (rng_() % 3 == 0) {
            epochs = kSpecialEpochTexts[rng_() % std::size(kSpecialEpochTexts)];
        } else {
            const int n = 1 + static_cast<int>(rng_() % 50);
            epochs = {std::to_string(n), n};
        }
        const RateText& rate = kRateTexts[rng_() % std::size(kRateTexts)];
        Log("train: epochs '" + epochs.text + "', rate '" + rate.text + "'");
        form_->Edit1->setText(QString::fromStdString(epochs.text));
        form_->Edit2->setText(QString::fromLatin1(rate.text));
        // The list of errors is never emptied during the test, so a press is judged by how much it
        // grows.
        const std::size_t errorsBefore = shownErrors_.size();
        Timed([this] { QTest::mouseClick(form_->Button1, Qt::LeftButton); }, "train press");

        // Right after the press, before any turn: a cleared grid and a disabled test button.
        Expect(!form_->Button2->isEnabled(), "test button disabled by the press");
        Expect(form_->RunGrid->Model()->Cells().LastUsedRow() == 0, "grid holds only the header after the press");
        if (!rate.rate) {
            Expect(shownErrors_.size() == errorsBefore + 1 &&
                       shownErrors_.back() == QStringLiteral("'%1' is not a valid floating point value").arg(rate.text),
                   "rejected rate shown once");
            ++tally_.rejectedPresses;
            if (expected_.run) {
                // The run goes on after a rejected press and keeps its numbering. If GridRow is 8
                // here, rows 1 to 7 stay blank and the next row delivered lands in row 8.
                expected_.clearedFrom = form_->GridRow;
                expected_.firstRowsChecked = true;
                // No further end notice will come to enable the test button again. If the end has
                // not been seen yet, it will still enable the button when it arrives.
                if (expected_.endSeen) expected_.pressRejectedAfterEnd = true;
            }
            // Row count, fixed rows and the current run stay as they were, because a rejected
            // press starts nothing.
            return;
        }
        Expect(shownErrors_.size() == errorsBefore, "no error shown for a valid press");
        ++tally_.runs;
        // Must come before the new run replaces the old one and resets endSeen.
        if (expected_.run && !expected_.endSeen) ++tally_.interrupted;
        Expect(form_->GridRow == 1, "row numbering restarts");
        Expect(form_->Mlp != nullptr, "an engine runs");
        expected_.rowCount = GridRowsFor(epochs.epochs);
        if (expected_.rowCount <= 1) expected_.fixedRows = 0;
        // The reference run starts with the same rate and epochs; CheckWindow advances it to as
        // many rows as the window has received.
        expected_.run.emplace(*rate.rate, epochs.epochs);
        expected_.clearedFrom = 1;
        expected_.rowsSeen = 0;
        expected_.firstRowsChecked = false;
        expected_.endSeen = false;
        expected_.pressRejectedAfterEnd = false;
    }

    void ClickPad() {
        const int k = static_cast<int>(rng_() % 25);
        Log("pad " + std::to_string(k));
        // The position in this list must equal the button's Tag, because CheckWindow looks up the
        // expected state by Tag.
        TSpeedButton* const pads[] = {
            form_->SpeedButton1,  form_->SpeedButton2,  form_->SpeedButton3,  form_->SpeedButton4,
            form_->SpeedButton5,  form_->SpeedButton6,  form_->SpeedButton7,  form_->SpeedButton8,
            form_->SpeedButton9,  form_->SpeedButton10, form_->SpeedButton11, form_->SpeedButton12,
            form_->SpeedButton13, form_->SpeedButton14, form_->SpeedButton15, form_->SpeedButton16,
            form_->SpeedButton17, form_->SpeedButton18, form_->SpeedButton19, form_->SpeedButton20,
            form_->SpeedButton21, form_->SpeedButton22, form_->SpeedButton23, form_->SpeedButton24,
            form_->SpeedButton25};
        Timed([&] { QTest::mouseClick(pads[k], Qt::LeftButton); }, "pad click");
        expected_.pad[k] = !expected_.pad[k];
    }

    void PressTest() {
        Log("test press");
        // Read before the click: a disabled button ignores it, and the result label must then keep
        // its old text.
        const bool enabled = form_->Button2->isEnabled();
        Timed([this] { QTest::mouseClick(form_->Button2, Qt::LeftButton); }, "test press");
        if (enabled && expected_.trainedWeights) {
            ++tally_.tests;
            std::array<double, 25> pixels{};
            // A set pad feeds 1.0 and a clear one 0.0, matching the captions "1" and "0".
            for (int k = 0; k < 25; ++k) pixels[k] = expected_.pad[k] ? 1.0 : 0.0;
            const double output = reference_run::Output(pixels, *expected_.trainedWeights);
            // Formatted with the same function as the grid's expected texts, so the label is
            // compared character by character.
            expected_.label6 = QString::fromStdString(FormatNumber(output));
        }
    }

    void ReplaceWindow() {
        // Half of the replacements skip close, so that destruction alone also has to stop a
        // running engine.
        const bool closeFirst = rng_() % 2 == 0;
        Log(closeFirst ? "close and destroy the window, open a new one" : "destroy the window, open a new one");
        if (closeFirst) {
            Timed([this] { form_->close(); }, "close");
            Expect(form_->Mlp == nullptr, "closing ends the engine");
            // Polled rather than checked once, as a thread may take a moment to disappear from the
            // system's list.
            Expect(Eventually([] { return ThreadsNamed("MLP") == 0; }),
                   "no engine thread after closing: " + ThreadNames());
        }
        Timed([this] { form_.reset(); }, "destroy");
        Expect(Eventually([this] { return ThreadsNamed("MLP") == 0 && ThreadCount() <= baselineThreads_; }),
               "no engine thread, no thread left behind after destroying the window: " + ThreadNames());
        // Counted before NewWindow, which discards the old expectations.
        if (expected_.run && !expected_.endSeen) ++tally_.interrupted;
        ++tally_.windows;
        NewWindow();
    }

    // Runs the action to its end and then judges the time, so a slow call is reported only after
    // it returns.
    template <typename Action>
    void Timed(Action action, const char* what) {
        QElapsedTimer clock;
        clock.start();
        action();
        Expect(clock.elapsed() < kResponsive.count(), std::string(what) + " returned within the guard time");
    }

    // An event-loop turn of random length: none at all, one pass, or a few milliseconds.
    void Turn() {
        const auto kind = rng_() % 4;
        // Even without a turn here, CheckWindow runs the event loop once through CheckResponsive.
        if (kind == 0) return;
        if (kind == 1) {
            QCoreApplication::processEvents();
            return;
        }
        const auto length = std::chrono::milliseconds(1 + rng_() % 12);
        const auto until = std::chrono::steady_clock::now() + length;
        RunEventsUntil([until] { return std::chrono::steady_clock::now() >= until; });
    }

    // Checks.

    void CheckResponsive() {
        bool reached = false;
        // The queued call runs only when the event loop delivers it, so reaching it proves that
        // the loop still turns.
        QMetaObject::invokeMethod(form_.get(), [&reached] { reached = true; }, Qt::QueuedConnection);
        Expect(RunEventsUntil([&reached] { return reached; }, kResponsive), "event-loop turn within the guard time");
    }

    // The run's end is handled once the engine has finished and its end notice has left the
    // queue (it is posted before the thread counts as finished).
    bool EndHandled() {
        // Without an engine there is no end to wait for: no run was accepted in this window yet.
        if (!form_->Mlp) return false;
        if (form_->Button2->isEnabled() && !form_->Mlp->Finished()) {
            // Handled in the last turn, just before the thread marked itself finished.
            QElapsedTimer clock;
            clock.start();
            while (!form_->Mlp->Finished() && clock.elapsed() < kResponsive.count()) std::this_thread::yield();
        }
        // Both parts are needed: a finished thread may still have its end notice waiting in the
        // queue, and the window has not reacted to it until then.
        return form_->Mlp->Finished() && !platform::MessagePort::ForCurrentThread().HasPosted();
    }

    void CheckRow(std::int64_t row, const reference_run::Row& expected) {
        const auto& cells = form_->RunGrid->Model()->Cells();
        const int r = static_cast<int>(row);
        // A TSS row fills just two columns, the label and the value; columns 2 to 28 must be
        // empty.
        if (expected.tss) {
            bool same = cells.Text(0, r) == "TSS Value" && cells.Text(1, r) == FormatNumber(expected.values[1]);
            for (int c = 2; c < 29; ++c) same = same && cells.Text(c, r).empty();
            Expect(same, "row " + std::to_string(row) + " shows the epoch's TSS");
            return;
        }
        // Stops at the first wrong cell, so one bad row does not flood the report with up to 29
        // lines.
        for (int c = 0; c < 29; ++c) {
            if (cells.Text(c, r) != FormatNumber(expected.values[c])) {
                Expect(false, "row " + std::to_string(row) + " column " + std::to_string(c) + " shows '" +
                                  cells.Text(c, r) + "', expected '" + FormatNumber(expected.values[c]) + "'");
                return;
            }
        }
    }

    // Turns the loop first and then reads the end state and GridRow without turning it in between,
    // so both describe the same moment. The reference run is advanced before any of its rows or
    // weights are used.
    void CheckWindow() {
        CheckResponsive();
        Expected& e = expected_;
        const bool ended = EndHandled();
        // GridRow points at the next row to fill: 13 means 12 rows delivered, which is one epoch.
        const std::int64_t rows = static_cast<std::int64_t>(form_->GridRow) - 1;

        if (e.run) {
            Expect(rows >= e.rowsSeen, "row numbering never goes back");
            // Also computes the reference rows up to this point, which the lookups below rely on.
            Expect(e.run->AdvanceTo(rows), "no more rows than the run has (" + std::to_string(rows) + ")");
            tally_.rows += rows - e.rowsSeen;
            e.rowsSeen = rows;
            // Entered once per run. The reference must end at exactly the same row count, and its
            // weights become the expected trained weights.
            if (ended && !e.endSeen) {
                e.endSeen = true;
                ++tally_.endsSeen;
                Expect(e.run->Ended() && e.run->Rows() == rows,
                       "the run ended after its last row (" + std::to_string(rows) + " rows)");
                e.trainedWeights = e.run->CurrentWeights();
            }
        } else {
            Expect(rows == 0, "no rows without a run");
        }
        Expect(form_->Button2->isEnabled() == (e.endSeen && !e.pressRejectedAfterEnd),
               "test button enabled exactly when the latest run has ended");

        const auto& cells = form_->RunGrid->Model()->Cells();
        Expect(cells.RowCount() == e.rowCount, "row count " + std::to_string(cells.RowCount()));
        Expect(cells.ColCount() == 29, "29 columns");
        Expect(form_->RunGrid->FixedRows() == e.fixedRows, "fixed rows");
        Expect(cells.Text(0, 0) == "Ep" && cells.Text(1, 0) == "Pat" && cells.Text(2, 0) == "Output" &&
                   cells.Text(3, 0) == "Error",
               "header row");
        // Delivered rows can outnumber the grid's: 178956971 epochs give a grid of one row, so
        // nothing below the header is shown however far the run gets.
        const std::int64_t lastShown = std::min<std::int64_t>(rows, e.rowCount - 1);
        // With nothing delivered since the last clearing, only the header is in use. After a
        // clearing at GridRow 8, rows is 7 and this gives 0; the next row makes it 8.
        const std::int64_t lastUsed = rows >= e.clearedFrom ? lastShown : 0;
        Expect(cells.LastUsedRow() == lastUsed, "last used row " + std::to_string(cells.LastUsedRow()) + ", expected " +
                                                   std::to_string(lastUsed) + " (" + std::to_string(rows) +
                                                   " rows delivered)");
        // Cells are compared only while the counts agree, since a wrong count would bring a string
        // of follow-on mismatches.
        if (e.run && problems_.empty()) {
            // The run's first epoch once, then the rows delivered most recently.
            const auto checkRows = [&](std::int64_t first, std::int64_t last) {
                // Clamped to rows that were neither erased nor fall outside the grid; a row the
                // reference does not hold is skipped.
                for (std::int64_t row = std::max(first, e.clearedFrom); row <= std::min(last, lastShown); ++row) {
                    if (const reference_run::Row* expected = e.run->Find(row)) CheckRow(row, *expected);
                }
            };
            if (!e.firstRowsChecked) {
                checkRows(1, 12);
                // Until a full epoch is visible, the part delivered so far is compared again at
                // each check. A run that ends with fewer rows, such as one of zero epochs, settles
                // it too.
                e.firstRowsChecked = lastShown >= 12 || e.endSeen;
            }
            checkRows(rows - Trace::kRecentRows + 1, rows);
        }

        if (e.trainedWeights) {
            Expect(SameNumbers(form_->TrainedWeights, *e.trainedWeights), "trained weights are the latest ended run's");
            // The run's last pattern row, one above its closing TSS row, when the grid shows it.
            const std::int64_t lastPattern = rows - 1;
            // While a newer run is going, the grid shows that run and not the one the weights came
            // from, hence endSeen. For 3 epochs rows is 36 and this is row 35; for zero epochs it
            // is -1 and nothing is compared.
            if (e.endSeen && lastPattern >= std::max<std::int64_t>(1, e.clearedFrom) && lastPattern <= e.rowCount - 1) {
                for (int k = 0; k < 25; ++k) {
                    // The 25 weights fill columns 4 to 28, the last of the grid's 29.
                    Expect(cells.Text(4 + k, static_cast<int>(lastPattern)) == FormatNumber(form_->TrainedWeights[k]),
                           "last pattern row shows the trained weight " + std::to_string(k));
                }
            }
        } else {
            Expect(form_->TrainedWeights.empty(), "no trained weights before a run has ended");
        }

        for (auto* button : form_->findChildren<TSpeedButton*>()) {
            Expect(button->Caption() == (e.pad[button->Tag] ? QStringLiteral("1") : QStringLiteral("0")),
                   "pad " + std::to_string(button->Tag));
        }
        Expect(form_->Label6->text() == e.label6, "result label " + form_->Label6->text().toStdString());
        Expect(form_->Label3->text() == QStringLiteral("미실시"), "status label");

        const std::size_t engines = form_->Mlp ? 1 : 0;
        // An upper bound, because the engine object can outlive its finished thread. Polling gives
        // the thread of an interrupted run time to exit.
        Expect(Eventually([this, engines] {
                   return ThreadsNamed("MLP") <= engines && ThreadCount() <= baselineThreads_ + engines;
               }),
               "no threads but the window's and its engine's: " + ThreadNames());
    }

    // What the sequence covered, printed at the end.
    struct Tally {
        int runs = 0;
        int rejectedPresses = 0;
        int endsSeen = 0;
        int interrupted = 0;
        int tests = 0;
        // Starts at 1 for the window the test body opens itself; ReplaceWindow counts the others.
        int windows = 1;
        std::int64_t rows = 0;
    } tally_;

    std::uint64_t seed_ = 0;
    // The standard fixes this generator's output, and the draws are reduced with % instead of a
    // library distribution, so a seed gives the same choices with any standard library.
    std::mt19937_64 rng_;
    std::unique_ptr<TForm1> form_;
    Expected expected_;
    std::vector<QString> shownErrors_;
    std::vector<std::string> problems_;
    std::deque<std::string> log_;
    int actionNumber_ = 0;
    std::size_t baselineThreads_ = 0;
    numbers::FormatSettings savedSettings_;
};

TEST_F(StressTest, RandomActionsKeepTheWindowConsistent) {
    seed_ = NumberFromEnvironment("DELTAPAD_STRESS_SEED", kDefaultSeed);
    const auto actions = static_cast<int>(NumberFromEnvironment("DELTAPAD_STRESS_ACTIONS", kDefaultActions));
    rng_.seed(seed_);
    NewWindow();
    QCoreApplication::processEvents();
    // Counted with a window open and no engine started, so the checks allow one thread more only
    // while the window has an engine.
    baselineThreads_ = ThreadCount();
    std::printf("stress: seed %llu, %d actions, %zu threads at the start\n", static_cast<unsigned long long>(seed_),
                actions, baselineThreads_);

    for (actionNumber_ = 1; actionNumber_ <= actions; ++actionNumber_) {
        // Out of 100 draws on average 35 press train, 30 click a pad, 20 press test, 12 only turn
        // the loop and 3 replace the window.
        const auto pick = rng_() % 100;
        if (pick < 35) {
            PressTrain();
        } else if (pick < 65) {
            ClickPad();
        } else if (pick < 85) {
            PressTest();
        } else if (pick < 97) {
            Log("event-loop turn");
        } else {
            ReplaceWindow();
        }
        Turn();
        // An action that already reported a problem is not followed by the full check, as the
        // expectations may no longer fit the window.
        if (problems_.empty()) CheckWindow();
        if (!problems_.empty()) {
            std::string all;
            for (const std::string& problem : problems_) all += "  " + problem + "\n";
            // Leaves the test body at once; TearDown still destroys the window and restores the
            // number format.
            FAIL() << Context() << "failed:\n" << all;
        }
    }
    // A run may still be going here, so this also covers closing in the middle of one.
    form_->close();
    EXPECT_TRUE(Eventually([] { return ThreadsNamed("MLP") == 0; })) << "no engine thread after closing: " << ThreadNames();
    // Ended and interrupted runs can add up to one less than those started: a run still going at
    // the last action counts as neither.
    std::printf("stress: %d actions driven: %d runs started (%d ended, %d interrupted), %d presses with a rejected "
                "rate, %d recognition tests, %d windows, %lld rows delivered\n",
                actions, tally_.runs, tally_.endsSeen, tally_.interrupted, tally_.rejectedPresses, tally_.tests,
                tally_.windows, static_cast<long long>(tally_.rows));
}

}  // namespace
