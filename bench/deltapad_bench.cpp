// Every performance figure of the program in one run, printed at the end as one table with its
// limit and ratio. Runs on the offscreen platform unless a display is asked for.

#include <benchmark/benchmark.h>

#include <QDockWidget>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <charconv>
#include <ctime>
#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <span>
#include <memory>
#include <string>
#include <vector>

#include "bench/handover.h"
#include "core/patterns/digit_set.h"
#include "core/text/number_text.h"
#include "core/trace/stepped_run.h"
#include "platform/grid_cells.h"
#include "platform/qt/application.h"
#include "platform/qt/string_grid.h"
#include "platform/qt/string_grid_model.h"
#include "platform/stepped_run_predictor.h"
#include "tests/support/window_driver.h"
#include "ui/frame/main_window.h"
#include "ui/frame/rate_slider_panel.h"
#include "ui/frame/run_pace.h"
#include "ui/frame/tform1.h"
#include "ui/views/learning_curve.h"
#include "ui/views/rate_slider.h"
#include "ui/views/rate_slider_view.h"
#include "ui/views/weight_map.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

using window_driver::RunEventsUntil;

std::unique_ptr<TForm1> ShownForm() {
    auto form = std::make_unique<TForm1>();
    form->show();
    QCoreApplication::processEvents();
    return form;
}

void StartRun(TForm1& form, const char* epochs, const char* rate) {
    form.Edit1->setText(QString::fromLatin1(epochs));
    form.Edit2->setText(QString::fromLatin1(rate));
    form.Button1->click();
}

// A rate at which the built-in set converges, so that long runs go on for their whole length.
constexpr const char* kConvergingRate = "0.05";

long ResidentBytes() {
    return window_driver::ResidentKiB() * 1024;
}

void BM_WindowNotifications(benchmark::State& state) {
    const auto rows = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        auto form = ShownForm();
        const auto start = Clock::now();
        StartRun(*form, "1000000", kConvergingRate);
        if (!RunEventsUntil([&] { return form->GridRow > rows || form->Button2->isEnabled(); }) ||
            form->GridRow <= rows) {
            state.SkipWithError("the run ended early");
            return;
        }
        state.SetIterationTime(Seconds(Clock::now() - start));
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

// The same through the main window with its run controls at full speed: what pacing costs
// when it is not used.
void BM_FramedWindowNotifications(benchmark::State& state) {
    const auto rows = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        MainWindow window;
        window.show();
        QCoreApplication::processEvents();
        TForm1& form = window.Form();
        const auto start = Clock::now();
        StartRun(form, "1000000", kConvergingRate);
        if (!RunEventsUntil([&] { return form.GridRow > rows || form.Button2->isEnabled(); }) || form.GridRow <= rows) {
            state.SkipWithError("the run ended early");
            return;
        }
        state.SetIterationTime(Seconds(Clock::now() - start));
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

double ProcessCpuSeconds() {
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

// Processor time of the whole process (window and engine) per wall second while a long run is
// paused (speed 0) or shown at a slow pace (speed given as rows per second).
void BM_PacedRunCpu(benchmark::State& state) {
    const auto rowsPerSecond = static_cast<int>(state.range(0));
    for (auto _ : state) {
        MainWindow window;
        window.show();
        QCoreApplication::processEvents();
        RunPace& pace = window.Pace();
        if (rowsPerSecond == 0) {
            pace.SetPaused(true);
        } else {
            int speed = 1;
            while (RunPace::RowsPerSecond(speed) != rowsPerSecond) ++speed;
            pace.SetSpeed(speed);
        }
        StartRun(window.Form(), "1000000", kConvergingRate);
        QEventLoop settle;  // no polling of our own: only what the window itself does counts
        QTimer::singleShot(200, &settle, &QEventLoop::quit);
        settle.exec();
        const double cpuStart = ProcessCpuSeconds();
        const auto start = Clock::now();
        QEventLoop loop;
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
        loop.exec();
        state.counters["cpu_share"] = (ProcessCpuSeconds() - cpuStart) / Seconds(Clock::now() - start);
        state.counters["rows"] = window.Form().GridRow - 1;
    }
}

void BM_DefaultRun(benchmark::State& state) {
    auto form = ShownForm();
    for (auto _ : state) {
        const auto start = Clock::now();
        form->Button1->click();
        RunEventsUntil([&] { return form->Button2->isEnabled(); });
        state.SetIterationTime(Seconds(Clock::now() - start));
    }
}

// A run of 3.6 million rows through the window: what the process and the trace grid keep.
void BM_RowMemory(benchmark::State& state) {
    for (auto _ : state) {
        auto form = ShownForm();
        const long before = ResidentBytes();
        form->RunGrid->SetRowCount(2147483641);
        state.counters["row_count_bytes"] = static_cast<double>(ResidentBytes() - before);

        const long start = ResidentBytes();
        StartRun(*form, "300000", kConvergingRate);
        RunEventsUntil([&] { return form->Button2->isEnabled(); }, std::chrono::minutes(10));
        const double traceRows = form->GridRow - 1;
        const double rows = traceRows * 11.0 / 12.0;  // pattern rows
        const auto traceBytes = static_cast<double>(form->RunGrid->Model()->Cells().AllocatedBytes());
        state.counters["bytes_per_row"] = static_cast<double>(ResidentBytes() - start) / rows;
        state.counters["trace_bytes_per_row"] = traceBytes / rows;
        state.counters["trace_bytes_per_trace_row"] = traceBytes / traceRows;
        state.counters["trace_rows"] = traceRows;
    }
}

void BM_StopByTrainButton(benchmark::State& state) {
    auto form = ShownForm();
    for (auto _ : state) {
        StartRun(*form, "1000000", kConvergingRate);
        RunEventsUntil([&] { return form->GridRow > 2000; });
        const auto start = Clock::now();
        form->Button1->click();
        RunEventsUntil([&] { return form->GridRow >= 2; });
        state.SetIterationTime(Seconds(Clock::now() - start));
    }
}

void BM_StopByClosing(benchmark::State& state) {
    for (auto _ : state) {
        auto form = ShownForm();
        StartRun(*form, "1000000", kConvergingRate);
        RunEventsUntil([&] { return form->GridRow > 2000; });
        const auto start = Clock::now();
        form->close();
        form.reset();
        state.SetIterationTime(Seconds(Clock::now() - start));
    }
}

PatternSeq DigitInputs() {
    PatternSeq inputs;
    for (const auto& pattern : DigitPatterns) inputs.emplace_back(pattern.begin(), pattern.end());
    return inputs;
}

DoubleSeq DigitTargetSeq() {
    return DoubleSeq(DigitTargets.begin(), DigitTargets.end());
}

std::shared_ptr<platform::SteppedRunPredictor> DigitPredictor(double rate, std::int32_t epochs) {
    return std::make_shared<platform::SteppedRunPredictor>(DigitInputs(), DigitTargetSeq(), rate, epochs);
}

// Calls row(record) for each pattern row and tss(value) for each TSS row of a run on the
// built-in set, stepped as the engine steps it.
template <typename PatternRow, typename TssRow>
void ForEachTraceRow(double rate, std::int32_t epochs, PatternRow row, TssRow tss) {
    trace::SteppedRun run(DigitInputs(), DigitTargetSeq(), rate, epochs);
    for (trace::TraceRow next = run.Next(); next.kind != trace::TraceRow::Kind::Empty; next = run.Next()) {
        if (next.kind == trace::TraceRow::Kind::Pattern) {
            row(next.values);
        } else {
            tss(next.values[kTssValueCell]);
        }
    }
}

// The trace store alone: a run's rows written as the window writes them, with the run's
// predictor handed to the grid; bytes per pattern row of everything the grid keeps, the cost of
// a row, and the time to decode a page of 40 rows at a random place.
void BM_TraceStore(benchmark::State& state) {
    const double rate = state.range(0) == 0 ? 0.25 : 0.05;
    const auto epochs = static_cast<std::int32_t>(state.range(1));
    for (auto _ : state) {
        platform::GridCells cells(29, 12 * epochs + 1);
        cells.SetRowPredictor(DigitPredictor(rate, epochs));
        int row = 1;
        std::int64_t patternRows = 0;
        const auto start = Clock::now();
        ForEachTraceRow(
            rate, epochs,
            [&](const StudyDataRecord& record) {
                cells.SetNumbers(row++, record);
                ++patternRows;
            },
            [&](double tss) {
                cells.SetText(0, row, "TSS Value");
                cells.SetNumber(1, row++, tss);
            });
        const double writeSeconds = Seconds(Clock::now() - start);
        std::mt19937 random(1);
        std::vector<double> pages;
        std::string text;
        for (int page = 0; page < 201; ++page) {
            const int top = 1 + static_cast<int>(random() % static_cast<unsigned>(std::max(row - 41, 1)));
            const auto pageStart = Clock::now();
            for (int r = top; r < top + 40; ++r) {
                for (int c = 0; c < 29; ++c) {
                    text.clear();
                    cells.AppendText(c, r, text);
                    benchmark::DoNotOptimize(text.data());
                }
            }
            pages.push_back(Seconds(Clock::now() - pageStart));
        }
        // The median: a page now and then waits for the processor on a busy machine.
        std::nth_element(pages.begin(), pages.begin() + 100, pages.end());
        state.counters["bytes_per_row"] = static_cast<double>(cells.AllocatedBytes()) / static_cast<double>(patternRows);
        state.counters["write_ns_per_row"] = writeSeconds * 1e9 / static_cast<double>(row - 1);
        state.counters["page_ms"] = pages[100] * 1000.0;
        state.counters["rows"] = row - 1;
    }
}

// Copying a whole trace of a converging run from the grid as Ctrl+A Ctrl+C does, without the
// clipboard: what one cell costs, which sets how large a copy the window still makes at once.
void BM_CopySelection(benchmark::State& state) {
    const auto epochs = static_cast<std::int32_t>(state.range(0));
    platform::StringGrid grid;
    grid.SetColCount(29);
    grid.SetRowCount(12 * epochs + 1);
    grid.Model()->SetRowPredictor(DigitPredictor(0.05, epochs));
    int row = 1;
    ForEachTraceRow(
        0.05, epochs, [&](const StudyDataRecord& record) { grid.SetNumbers(row++, record); },
        [&](double tss) {
            grid.SetCell(0, row, QStringLiteral("TSS Value"));
            grid.SetNumber(1, row++, tss);
        });
    grid.SelectAll();
    const std::int64_t cells = grid.SelectedWrittenCells();
    for (auto _ : state) {
        const QString text = grid.SelectionText();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations() * cells);
}

// Records of a converging run, handed to one part of the window's handler at a time: what a
// notification costs in each part, without the hand-over.
std::vector<StudyDataRecord> HandlerRecords() {
    std::vector<StudyDataRecord> records;
    ForEachTraceRow(0.05, 2000, [&](const StudyDataRecord& record) { records.push_back(record); }, [](double) {});
    return records;
}

enum HandlerPart { kCells, kModel, kCurve, kWeightMap };

// A row of a run as the window writes it into its grid.
void WriteTraceRow(platform::GridCells& cells, int row, const trace::TraceRow& traceRow) {
    if (traceRow.kind == trace::TraceRow::Kind::Tss) {
        cells.SetText(0, row, "TSS Value");
        cells.SetNumber(kTssValueCell, row, traceRow.values[kTssValueCell]);
    } else {
        cells.SetNumbers(row, traceRow.values);
    }
}

void WriteTraceRow(platform::StringGridModel& model, int row, const trace::TraceRow& traceRow) {
    if (traceRow.kind == trace::TraceRow::Kind::Tss) {
        model.SetCell(0, row, QStringLiteral("TSS Value"));
        model.SetNumber(kTssValueCell, row, traceRow.values[kTssValueCell]);
    } else {
        model.SetNumbers(row, traceRow.values);
    }
}

void BM_HandlerPart(benchmark::State& state) {
    const std::vector<StudyDataRecord> records = HandlerRecords();
    const auto part = static_cast<HandlerPart>(state.range(0));
    const int rows = 2147483640;  // rows are never written twice, as in a run
    // The grid parts are written a long run's rows in order, as its predictor predicts them;
    // stepping that run here adds one step to what a row is measured to cost.
    trace::SteppedRun run(DigitInputs(), DigitTargetSeq(), 0.05, -1);
    platform::GridCells cells(29, rows + 1);
    cells.SetRowPredictor(DigitPredictor(0.05, -1));
    platform::StringGridModel model;
    model.SetColCount(29);
    model.SetRowCount(rows + 1);
    model.SetRowPredictor(DigitPredictor(0.05, -1));
    LearningCurve curve;
    WeightMap weights;
    curve.show();
    weights.show();
    int row = 1;
    std::size_t next = 0;
    for (auto _ : state) {
        const StudyDataRecord& record = records[next];
        next = next + 1 == records.size() ? 0 : next + 1;
        switch (part) {
        case kCells:
            WriteTraceRow(cells, row, run.Next());
            break;
        case kModel:
            WriteTraceRow(model, row, run.Next());
            break;
        case kCurve:
            curve.AddRecord(record);
            break;
        case kWeightMap:
            weights.ShowRecord(record);
            break;
        }
        ++row;
        // As between notifications, so that what the parts put off to the event loop is counted.
        if (row % 64 == 0) QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations());
}

// The longest wait of a 1 ms timer beyond its interval while a long run trains and the grid
// is shown: how long input, paint and timers can be kept waiting.
void BM_Responsiveness(benchmark::State& state) {
    for (auto _ : state) {
        auto form = ShownForm();
        StartRun(*form, "1000000", kConvergingRate);
        QTimer timer;
        timer.setTimerType(Qt::PreciseTimer);
        auto last = Clock::now();
        double worst = 0.0;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            const auto now = Clock::now();
            worst = std::max(worst, Seconds(now - last) - 0.001);
            last = now;
        });
        timer.start(1);
        last = Clock::now();
        const auto end = last + std::chrono::seconds(1);
        RunEventsUntil([&] { return Clock::now() >= end; });
        state.counters["max_late_ms"] = worst * 1000.0;
        state.counters["rows"] = form->GridRow;
    }
}

// The trace exporter writing a converging run of 3.6 million rows, tab-separated or as CSV, to
// nowhere: its rows per second.
void BM_Exporter(benchmark::State& state) {
    constexpr double kRows = 300000 * 12.0;
    QStringList arguments = {QStringLiteral("--epochs=300000"), QStringLiteral("--rate=0.05")};
    if (state.range(0) != 0) arguments << QStringLiteral("--csv");
    for (auto _ : state) {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        const auto start = Clock::now();
        process.start(QStringLiteral(DELTAPAD_TRACE_PATH), arguments);
        if (!process.waitForFinished(600000) || process.exitCode() != 0) {
            state.SkipWithError("the exporter failed");
            return;
        }
        const double seconds = Seconds(Clock::now() - start);
        state.SetIterationTime(seconds);
        state.counters["rows_per_second"] = kRows / seconds;
    }
}

// Outputs, errors and weights of a default run and of a converging one: the values a trace shows.
std::vector<double> TraceValues() {
    std::vector<double> values;
    DoubleSeq targets;
    for (int p = 0; p < 11; ++p) targets.push_back(10.0 * p);
    for (const double rate : {0.25, 0.05}) {
        trace::SteppedRun run(bench::SlowlyConvergingPatterns(), targets, rate, 200);
        for (trace::TraceRow row = run.Next(); row.kind != trace::TraceRow::Kind::Empty; row = run.Next()) {
            if (row.kind == trace::TraceRow::Kind::Pattern) {
                values.insert(values.end(), row.values.begin() + record_field::kOutput, row.values.end());
            }
        }
    }
    return values;
}

void BM_NumberText(benchmark::State& state) {
    const std::vector<double> values = TraceValues();
    const numbers::FormatSettings settings;
    char buffer[numbers::kNumberTextCapacity];
    for (auto _ : state) {
        for (const double v : values) benchmark::DoNotOptimize(numbers::FormatNumber(v, buffer, settings));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

void BM_ToCharsShortest(benchmark::State& state) {
    const std::vector<double> values = TraceValues();
    char buffer[64];
    for (auto _ : state) {
        for (const double v : values) benchmark::DoNotOptimize(std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

// The Rate slider dragged to and fro over the built-in digits' rates at 100 epochs, each move
// followed by the learning curve and the weight map repainted at once: moves shown per second.
void BM_RateSliderRedraw(benchmark::State& state) {
    MainWindow window;
    window.show();
    window.SliderPanel().Dock()->show();
    QCoreApplication::processEvents();
    QSlider& slider = *window.SliderPanel().View().Slider();
    LearningCurve& curve = *window.Form().LearningCurve1;
    WeightMap& map = *window.Form().WeightMap1;
    slider.setSliderDown(true);
    int position = 0;
    for (auto _ : state) {
        position = (position + 7) % (slider.maximum() + 1);
        slider.setSliderPosition(position);
        curve.repaint();
        map.repaint();
    }
    slider.setSliderDown(false);
    state.counters["redraws_per_second"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(bench::PingPong)->Name("PingPong")->UseRealTime()->MinTime(1.0);
BENCHMARK(bench::EngineThroughPort)->Name("EngineThroughPort")->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_WindowNotifications)->Name("WindowNotifications")->Arg(600000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FramedWindowNotifications)->Name("FramedWindowNotifications")->Arg(600000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PacedRunCpu)->Name("PausedRunCpu")->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PacedRunCpu)->Name("SlowRunCpu")->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DefaultRun)->Name("DefaultRun")->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RowMemory)->Name("RowMemory")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StopByTrainButton)->Name("StopByTrainButton")->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StopByClosing)->Name("StopByClosing")->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Responsiveness)->Name("Responsiveness")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NumberText)->Name("NumberText")->MinTime(0.5);
BENCHMARK(BM_TraceStore)->Name("TraceStoreDefault")->Args({0, 1000})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TraceStore)->Name("TraceStoreConverging")->Args({1, 100000})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandlerPart)->Name("HandlerCells")->Arg(kCells)->MinTime(0.5);
BENCHMARK(BM_HandlerPart)->Name("HandlerModel")->Arg(kModel)->MinTime(0.5);
BENCHMARK(BM_HandlerPart)->Name("HandlerCurve")->Arg(kCurve)->MinTime(0.5);
BENCHMARK(BM_HandlerPart)->Name("HandlerWeightMap")->Arg(kWeightMap)->MinTime(0.5);
BENCHMARK(BM_ToCharsShortest)->Name("ToCharsShortest")->MinTime(0.5);
BENCHMARK(BM_Exporter)->Name("ExporterTab")->Arg(0)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Exporter)->Name("ExporterCsv")->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RateSliderRedraw)->Name("RateSliderRedraw")->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_CopySelection)->Name("CopySelection")->Arg(3000)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(0.5);

// Keeps what the table needs from each run while printing the usual report.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            Result& result = results_[run.run_name.function_name];
            result.ms = run.GetAdjustedRealTime() * UnitToMilliseconds(run.time_unit);
            for (const auto& [name, counter] : run.counters) result.counters[name] = counter.value;
        }
    }

    void PrintTable() const {
        const double pingPong = Counter("PingPong", "items_per_second");
        const double numberText = 1e9 / Counter("NumberText", "items_per_second");
        const double toChars = 1e9 / Counter("ToCharsShortest", "items_per_second");
        std::printf("\n%-44s %14s %14s %8s %s\n", "figure", "measured", "limit", "ratio", "");
        std::printf("%-44s %14.1f %14s %8s\n", "1 ping-pong round trips/s", pingPong, "-", "-");
        RowAtLeast("2 engine + port notifications/s", Counter("EngineThroughPort", "items_per_second"), 1.0 * pingPong);
        RowAtLeast("3 window notifications/s", Counter("WindowNotifications", "items_per_second"), 0.8 * pingPong);
        RowAtLeast("3 window notifications/s, main window", Counter("FramedWindowNotifications", "items_per_second"),
                   0.95 * Counter("WindowNotifications", "items_per_second"));
        RowAtMost("3 paused run, CPU s per s, in %", 100.0 * Counter("PausedRunCpu", "cpu_share"), 2.0);
        RowAtMost("3 run at 10 rows/s, CPU s per s, in %", 100.0 * Counter("SlowRunCpu", "cpu_share"), 2.0);
        RowAtMost("4 default run, ms", Ms("DefaultRun"), 20.0);
        RowAtMost("5 bytes per pattern row", Counter("RowMemory", "bytes_per_row"), 256.0);
        RowAtMost("5 bytes to set RowCount 2147483641", Counter("RowMemory", "row_count_bytes"), 0.0);
        RowAtMost("5 window's trace bytes per pattern row", Counter("RowMemory", "trace_bytes_per_row"), 16.0);
        RowAtMost("5 window's trace bytes per trace row", Counter("RowMemory", "trace_bytes_per_trace_row"), 1.0);
        std::printf("  (5: the window's run had %.0f trace rows)\n", Counter("RowMemory", "trace_rows"));
        RowAtMost("5 trace bytes per pattern row, rate 0.05", Counter("TraceStoreConverging", "bytes_per_row"), 16.0);
        RowAtMost("5 trace bytes per pattern row, rate 0.25", Counter("TraceStoreDefault", "bytes_per_row"), 16.0);
        RowAtMost("5 page of 40 rows decoded (median), ms", Counter("TraceStoreConverging", "page_ms"), 1.0);
        std::printf("  (5: a trace row is written in %.0f ns; the default run has %.0f rows)\n",
                    Counter("TraceStoreConverging", "write_ns_per_row"), Counter("TraceStoreDefault", "rows"));
        std::printf("  (3: per notification, ns: grid cells %.0f, grid model %.0f, learning curve %.0f, weight map %.0f)\n",
                    1e9 / Counter("HandlerCells", "items_per_second"), 1e9 / Counter("HandlerModel", "items_per_second"),
                    1e9 / Counter("HandlerCurve", "items_per_second"), 1e9 / Counter("HandlerWeightMap", "items_per_second"));
        RowAtMost("6 stop by train button, ms", Ms("StopByTrainButton"), 50.0);
        RowAtMost("6 stop by closing, ms", Ms("StopByClosing"), 50.0);
        RowAtMost("7 longest event-loop wait, ms", Counter("Responsiveness", "max_late_ms"), 30.0);
        RowAtMost("8 number text, ns per value", numberText, 3.0 * toChars);
        RowAtMost("9 largest copy made at once, ms",
                  1000.0 * static_cast<double>(MainWindow::kCopyCellLimit) / Counter("CopySelection", "items_per_second"),
                  100.0);
        std::printf("  (8: std::to_chars shortest takes %.1f ns per value)\n", toChars);
        // Three times what the engine's thread hands over, which bound the exporter when it ran
        // the engine on a thread of its own.
        const double handOver = Counter("EngineThroughPort", "items_per_second");
        RowAtLeast("10 exporter rows/s, tab-separated", Counter("ExporterTab", "rows_per_second"), 3.0 * handOver);
        RowAtLeast("10 exporter rows/s, CSV", Counter("ExporterCsv", "rows_per_second"), 3.0 * handOver);
        RowAtLeast("11 rate slider redraws/s, 100 epochs", Counter("RateSliderRedraw", "redraws_per_second"), 30.0);
    }

private:
    struct Result {
        double ms = 0.0;
        std::map<std::string, double> counters;
    };

    static double UnitToMilliseconds(benchmark::TimeUnit unit) {
        switch (unit) {
        case benchmark::kNanosecond: return 1e-6;
        case benchmark::kMicrosecond: return 1e-3;
        case benchmark::kMillisecond: return 1.0;
        case benchmark::kSecond: return 1e3;
        }
        return 1.0;
    }
    double Ms(const std::string& name) const {
        const auto found = results_.find(name);
        return found == results_.end() ? 0.0 : found->second.ms;
    }
    double Counter(const std::string& name, const std::string& counter) const {
        const auto found = results_.find(name);
        if (found == results_.end()) return 0.0;
        const auto value = found->second.counters.find(counter);
        return value == found->second.counters.end() ? 0.0 : value->second;
    }
    static void RowAtLeast(const char* figure, double measured, double limit) {
        std::printf("%-44s %14.1f %14s %8.2f %s\n", figure, measured, (">= " + Format(limit)).c_str(),
                    measured / limit, measured >= limit ? "ok" : "MISSED");
    }
    static void RowAtMost(const char* figure, double measured, double limit) {
        std::printf("%-44s %14.1f %14s %8s %s\n", figure, measured, ("<= " + Format(limit)).c_str(),
                    limit != 0.0 ? Format(measured / limit).c_str() : "-", measured <= limit ? "ok" : "MISSED");
    }
    static std::string Format(double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", v);
        return text;
    }

    std::map<std::string, Result> results_;
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::Application application(argc, argv);
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintTable();
    benchmark::Shutdown();
    return 0;
}
