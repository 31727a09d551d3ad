#pragma once

#include <QObject>

#include <functional>

namespace platform {
class StringGrid;
}

// Keys of the trace grid for stepping through a run while its steps are being explained: Page
// Up and Page Down move the current cell by one epoch, to the same pattern of the previous or
// next epoch (Shift extends the selection, as the grid's own keys do), and Escape goes back to
// following the run. Whenever the hooks decline, the grid keeps its own keys.
class TraceStepKeys : public QObject {
public:
    struct Hooks {
        // Rows of one epoch of the run shown (its patterns and its TSS row); 0: page as usual.
        std::function<int()> rowsPerEpoch;
        // The trace's first and last rows: paging stops there.
        std::function<int()> firstRow;
        std::function<int()> lastRow;
        // Escape: true when it took the key (the views followed a selected row until then).
        std::function<bool()> followRun;
    };

    // Watches the grid's keys for as long as the grid lives.
    TraceStepKeys(platform::StringGrid& grid, Hooks hooks);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool PageByEpoch(int epochs, bool extend);

    platform::StringGrid& grid_;
    Hooks hooks_;
};
