// Every performance figure of the program in one run, printed at the end as one table with its
// limit and ratio. Runs on the offscreen platform unless a display is asked for.

#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QTimer>

#include <charconv>
#include <ctime>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/handover.h"
#include "platform/number_text.h"
#include "platform/qt/application.h"
#include "tests/ui/window_driver.h"
#include "ui/main_window.h"
#include "ui/run_pace.h"
#include "ui/tform1.h"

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

void BM_RowMemory(benchmark::State& state) {
    for (auto _ : state) {
        auto form = ShownForm();
        const long before = ResidentBytes();
        form->RunGrid->SetRowCount(2147483641);
        state.counters["row_count_bytes"] = static_cast<double>(ResidentBytes() - before);

        const long start = ResidentBytes();
        StartRun(*form, "100000", kConvergingRate);
        RunEventsUntil([&] { return form->Button2->isEnabled(); });
        const double rows = (form->GridRow - 1) * 11.0 / 12.0;  // pattern rows
        state.counters["bytes_per_row"] = static_cast<double>(ResidentBytes() - start) / rows;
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

// Outputs, errors and weights of a default run and of a converging one: the values a trace shows.
std::vector<double> TraceValues() {
    std::vector<double> values;
    const PatternSeq patterns = bench::SlowlyConvergingPatterns();
    for (const double rate : {0.25, 0.05}) {
        DoubleSeq w(25, 0.0);
        for (int epoch = 0; epoch < 200; ++epoch) {
            for (std::size_t p = 0; p < patterns.size(); ++p) {
                const double y = ThreadMLP::ComputeOutput(patterns[p], w);
                const double e = 10.0 * static_cast<double>(p) - y;
                for (std::size_t k = 0; k < w.size(); ++k) w[k] += (e * rate) * patterns[p][k];
                values.push_back(y);
                values.push_back(e);
                values.insert(values.end(), w.begin(), w.end());
            }
        }
    }
    return values;
}

void BM_NumberText(benchmark::State& state) {
    const std::vector<double> values = TraceValues();
    const platform::FormatSettings settings;
    char buffer[platform::kNumberTextCapacity];
    for (auto _ : state) {
        for (const double v : values) benchmark::DoNotOptimize(platform::FormatNumber(v, buffer, settings));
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
BENCHMARK(BM_ToCharsShortest)->Name("ToCharsShortest")->MinTime(0.5);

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
        RowAtLeast("2 engine + port notifications/s", Counter("EngineThroughPort", "items_per_second"), 0.5 * pingPong);
        RowAtLeast("3 window notifications/s", Counter("WindowNotifications", "items_per_second"), 0.3 * pingPong);
        RowAtLeast("3 window notifications/s, main window", Counter("FramedWindowNotifications", "items_per_second"),
                   0.95 * Counter("WindowNotifications", "items_per_second"));
        RowAtMost("3 paused run, CPU s per s, in %", 100.0 * Counter("PausedRunCpu", "cpu_share"), 2.0);
        RowAtMost("3 run at 10 rows/s, CPU s per s, in %", 100.0 * Counter("SlowRunCpu", "cpu_share"), 2.0);
        RowAtMost("4 default run, ms", Ms("DefaultRun"), 20.0);
        RowAtMost("5 bytes per pattern row", Counter("RowMemory", "bytes_per_row"), 256.0);
        RowAtMost("5 bytes to set RowCount 2147483641", Counter("RowMemory", "row_count_bytes"), 0.0);
        RowAtMost("6 stop by train button, ms", Ms("StopByTrainButton"), 50.0);
        RowAtMost("6 stop by closing, ms", Ms("StopByClosing"), 50.0);
        RowAtMost("7 longest event-loop wait, ms", Counter("Responsiveness", "max_late_ms"), 30.0);
        RowAtMost("8 number text, ns per value", numberText, 3.0 * toChars);
        std::printf("  (8: std::to_chars shortest takes %.1f ns per value)\n", toChars);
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
