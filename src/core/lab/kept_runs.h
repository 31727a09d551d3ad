#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "core/learning/epoch_tss.h"
#include "core/learning/log_axis.h"
#include "core/learning/tss_history.h"
#include "core/record.h"

namespace lab {

// A colour as 0xAARRGGBB.
using Argb = std::uint32_t;

// The session's last runs as the learning curve shows them: the exact TSS of every finished
// epoch of each, whether it is shown, its colour and what the legend says of it. The last run
// is the current one, which takes the records (or, where the epochs are summed already, their
// TSS); the earlier ones are kept oldest first.
class KeptRuns {
public:
    // The current run and the earlier ones.
    static constexpr std::size_t kCapacity = 8;
    // The current run's, which every plot of the lab draws its curve in.
    static constexpr Argb kCurrentColour = 0xff1f4ea0;
    // The earlier runs, each keeping its colour while it is kept.
    static constexpr Argb kEarlierColours[] = {0xffb79ce0, 0xffef9dbf, 0xff86cfc9, 0xffd8bd6a,
                                               0xff9dbdf0, 0xffb3d37f, 0xfff2ac8a};

    // What the legend says of a run.
    struct RunLabel {
        double rate = 0.0;
        std::int32_t epochs = 0;
        std::string setName;
        // A preview of the rate (the Rate slider's), not a run of the trace.
        bool preview = false;
    };

    // One current run with no label and no epoch yet, an epoch being one record per digit.
    KeptRuns();

    // Forgets every run, as at the start.
    void Clear();
    // Starts the current run: the one before becomes an earlier run (unless no epoch of it
    // finished), and beyond kCapacity the oldest goes.
    void Begin(RunLabel label);
    // An epoch's TSS sums that many records.
    void SetPatternsPerEpoch(int patterns);
    // Starts the current run over under a new label, its epochs gone and the earlier runs kept:
    // a preview redrawn at another rate.
    void RestartCurrent(RunLabel label);
    // Takes one record of the current run in constant time; true when what a picture shows
    // changed: an epoch finished, or the first value that is not finite came.
    bool Add(const StudyDataRecord& record);
    // Takes a finished epoch of the current run: its TSS, and whether every value of its
    // records was finite.
    void AddEpoch(double tss, bool recordsFinite);
    // Forgets every run but the current one.
    void ClearEarlier();
    // The trace of the current run was cleared: the run stays, as an earlier one (unless no
    // epoch of it finished), and an empty current run with no label takes its place until the
    // next Begin.
    void SetCurrentAside();
    // False when the run already was so.
    bool SetShown(std::size_t run, bool shown);

    std::size_t Count() const noexcept { return runs_.size(); }
    bool IsCurrent(std::size_t run) const noexcept { return run + 1 == runs_.size(); }
    // Whether the current run was begun: false at the start and after SetCurrentAside.
    bool HasCurrentRun() const noexcept { return runs_.back().begun; }
    // The runs that are runs of the session: all but a current one not begun.
    std::size_t RunsBegun() const noexcept { return runs_.size() - (HasCurrentRun() ? 0 : 1); }
    const learning::TssHistory& Current() const noexcept { return runs_.back().history; }
    const RunLabel& LabelOf(std::size_t run) const { return runs_.at(run).label; }
    const learning::TssHistory& HistoryOf(std::size_t run) const { return runs_.at(run).history; }
    // First epoch with a value (TSS, output, error or weight) that is no longer finite.
    std::optional<std::uint64_t> DivergedAt(std::size_t run) const;
    bool IsShown(std::size_t run) const { return runs_.at(run).shown; }
    // The runs begun that are shown.
    std::size_t ShownCount() const;
    Argb ColourOf(std::size_t run) const;
    // A run keeps its serial while it is kept, where its index moves as runs start and go: the
    // legend numbers the runs by it.
    std::size_t SerialOf(std::size_t run) const { return runs_.at(run).serial; }
    std::optional<std::size_t> RunWithSerial(std::size_t serial) const;

    // Whether a shown run has an epoch to draw.
    bool AnyEpochShown() const;
    // The TSS axis shows the newest run well: it spans the decades of the positive TSS of the
    // newest shown run that stays finite, widened for the other shown runs that stay finite and
    // share its range (each reaching at most kSharedDecades, or as many decades as the newest
    // spans, beyond it on either side); the others, and the runs that diverge (heading for
    // 1E300), are seen to start, where their first epoch lies that near, and leave the plot.
    // Fitting all runs, the axis spans every shown run that stays finite; when every shown run
    // diverged, it spans them.
    learning::LogAxis TssAxis() const;
    // The epoch axis spans the longest shown run (at least 1 epoch).
    std::uint64_t EpochSpan() const;
    // Whether the TSS axis fits all shown runs rather than the newest; false when it was so.
    bool SetFitAll(bool fitAll);
    bool FitsAll() const noexcept { return fitAll_; }

    // Decades a run may reach beyond the newest run's and still share its range: a plot shows
    // about as many readably.
    static constexpr double kSharedDecades = 8.0;

private:
    struct Run {
        RunLabel label;
        learning::TssHistory history;
        std::optional<std::uint64_t> badRecordEpoch;
        std::size_t serial = 0;  // counts the session's runs; picks the colour once earlier
        bool shown = true;
        bool begun = false;
    };

    std::optional<std::size_t> NewestFiniteShown() const;
    learning::ValueRange StartOf(std::size_t run) const;
    // Whether TSS values of that range lie near enough to the newest run's axis to widen it.
    static bool SharesRange(const learning::LogAxis& newest, const learning::ValueRange& positive);

    learning::EpochTssAccumulator accumulator_;
    std::deque<Run> runs_;
    std::size_t runSerial_ = 0;
    bool fitAll_ = false;
};

}  // namespace lab
