// lab_table: prints what the lab decides for a fixed table of cases, one case per line: where a
// key moves on the pad, what a pace lets through, which row the views follow, the runs kept for
// comparison and their axes, the Rate slider's positions, marks, verdicts and previews, the
// predicted fall's path, how a run ended, the epoch count, what a grid cell shows in its room, a
// grid column's width, what the weight map shows, says of it and where, the unit drawn, the
// challenges, how lessons read in either spelling, and what Predict first asks and says.
// The window and the page decide alike when the desktop's and the WebAssembly build of the
// core print the same table. What a logarithm computes (an axis, a slope, a point of the line)
// is printed to 9 digits, since the two C libraries may differ in its last bit; the rest
// exactly.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/lab/cell_text.h"
#include "core/lab/challenges.h"
#include "core/lab/column_width.h"
#include "core/lab/curve_path.h"
#include "core/lab/fitted_type.h"
#include "core/lab/followed_row.h"
#include "core/lab/kept_runs.h"
#include "core/lab/neuron_diagram.h"
#include "core/lab/pace.h"
#include "core/lab/pad_keys.h"
#include "core/lab/predicted_fall.h"
#include "core/lab/prediction.h"
#include "core/lab/rate_outcome.h"
#include "core/lab/rate_preview.h"
#include "core/lab/rate_slider.h"
#include "core/lab/run_settings.h"
#include "core/lab/weight_map_captions.h"
#include "core/lab/weight_map_layout.h"
#include "core/lab/weight_map_state.h"
#include "core/lesson/lesson_text.h"
#include "core/patterns/pattern_set.h"
#include "core/record.h"
#include "core/text/double_chars.h"
#include "core/text/outside_text.h"
#include "core/text/text_conversion.h"
#include "core/trace/run_summary.h"
#include "core/trace/stepped_run.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

std::string Number(double value) {
    std::array<char, 32> text{};
    return {text.data(), numbers::WriteShortest(value, text.data(), text.data() + text.size())};
}

std::string Rounded(double value) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.9g", value);
    return text.data();
}

void PadKeys() {
    constexpr lab::PadKey kKeys[] = {lab::PadKey::Left, lab::PadKey::Right, lab::PadKey::Up,
                                     lab::PadKey::Down, lab::PadKey::Home,  lab::PadKey::End};
    for (int pixel = 0; pixel < kPixelCount; ++pixel) {
        std::printf("pad %d", pixel);
        for (const lab::PadKey key : kKeys) {
            std::printf(" %d/%d", lab::PadKeyTarget(pixel, key, false), lab::PadKeyTarget(pixel, key, true));
        }
        std::printf("\n");
    }
}

// A pace through a script of actions; after each, what it lets through.
void Paces() {
    for (int speed = 0; speed <= lab::Pace::kSlowestSpeed + 1; ++speed) {
        lab::Pace pace;
        pace.SetSpeed(speed);
        pace.RunStarted();
        std::printf("pace %d rate=%d tick=%d ticking=%d open=%d", speed, lab::Pace::RowsPerSecond(speed), pace.TickMs(),
                    pace.Ticking(), pace.Open());
        const auto allowed = [&pace] {
            const std::uint64_t rows = pace.RowsAllowed(12);
            return rows == lab::Pace::kAnyRows ? std::string("any") : std::to_string(rows);
        };
        std::printf(" start:%s", allowed().c_str());
        pace.Shown(1, false);
        for (const double seconds : {0.0004, 0.01, 0.05, 0.3, 2.0}) {
            pace.Tick(seconds);
            std::printf(" %s:%s", Number(seconds).c_str(), allowed().c_str());
            pace.Shown(pace.RowsAllowed(12) == lab::Pace::kAnyRows ? 1 : pace.RowsAllowed(12), false);
        }
        pace.Step();
        pace.Step();
        std::printf(" steps:%s", allowed().c_str());
        pace.Shown(1, false);
        std::printf(",%s", allowed().c_str());
        pace.Shown(1, false);
        pace.StepEpoch();
        std::printf(" epoch:%s", allowed().c_str());
        pace.Shown(12, true);
        std::printf(",%s paused=%d", allowed().c_str(), pace.Paused());
        pace.SetPaused(false);
        pace.Drain();
        std::printf(" drain:%s", allowed().c_str());
        pace.RunEnded();
        std::printf(" ended:%s\n", allowed().c_str());
    }
}

void FollowedRows() {
    for (const int newest : {0, 5, 9, 10, 19, 20, 40}) {
        lab::FollowedRow followed;
        followed.RunStarted();
        std::optional<int> top;
        followed.ScrollToNewest(newest, {.topRow = 10, .visibleRows = 10, .fixedRows = 1},
                                [&top](int row) { top = row; });
        const int explained = followed.ExplainedRow(newest, 3);
        followed.RowSelected();
        std::printf("follow %d top=%d explained=%d/%d", newest, top.value_or(-1), explained,
                    followed.ExplainedRow(newest, 3));
        followed.GridScrolled(false);
        const bool idleScrollFollows = followed.GridFollowsRun();
        followed.GridScrolled(true);
        std::printf(" idle=%d grid=%d back=%d\n", idleScrollFollows, followed.GridFollowsRun(), followed.FollowRun());
    }
    // Grids of one row in view, with the header fixed and without (a grid of one row).
    for (const int fixedRows : {1, 0}) {
        for (const int newest : {0, 1, 2, 7}) {
            const auto top =
                lab::FollowedRow::TopRowForNewest(newest, {.topRow = 1, .visibleRows = 1, .fixedRows = fixedRows});
            std::printf("follow-short fixed=%d %d top=%d\n", fixedRows, newest, top.value_or(-1));
        }
    }
}

// Runs of a TSS falling by a factor each epoch, or growing past the doubles; the axes after each.
void KeptRuns() {
    const struct {
        double rate;
        int epochs;
        double first;
        double factor;
    } runs[] = {{0.05, 100, 38500, 0.8},   {0.25, 100, 38500, 1e3},  {0.1, 30, 500, 0.5},
                {0.17, 60, 900, 0.999},    {0.2, 10, 2, 1.0},       {0.3, 200, 1e-3, 10},
                {0.01, 5, 0.0, 1.0},       {0.02, 9, 1e300, 1e10},  {0.04, 1000, 70, 0.99},
                {0.06, 3, 4, 0.25}};
    lab::KeptRuns kept;
    for (const auto& run : runs) {
        kept.Begin({run.rate, run.epochs, "built-in digits"});
        double tss = run.first;
        for (int e = 0; e < run.epochs; ++e, tss *= run.factor) kept.AddEpoch(tss, std::isfinite(tss));
        const learning::LogAxis axis = kept.TssAxis();
        std::printf("kept %s count=%zu axis=%s..%s span=%llu", Number(run.rate).c_str(), kept.RunsBegun(),
                    Rounded(axis.lo).c_str(), Rounded(axis.hi).c_str(), static_cast<unsigned long long>(kept.EpochSpan()));
        for (std::size_t i = 0; i < kept.RunsBegun(); ++i) {
            const auto diverged = kept.DivergedAt(i);
            std::printf(" %zu:%08x:%lld", kept.SerialOf(i), static_cast<unsigned>(kept.ColourOf(i)),
                        diverged ? static_cast<long long>(*diverged) : -1LL);
        }
        std::printf("\n");
    }
    kept.SetShown(kept.RunsBegun() - 1, false);
    const learning::LogAxis axis = kept.TssAxis();
    std::printf("kept hidden axis=%s..%s span=%llu\n", Rounded(axis.lo).c_str(), Rounded(axis.hi).c_str(),
                static_cast<unsigned long long>(kept.EpochSpan()));
}

// The lesson's runs in turn (a climb, falls, a divergence): the axis fitting the newest run or
// all, and each run's curve over 60 columns as pieces cut at the edges.
void CurvePaths() {
    const struct {
        double rate;
        int epochs;
        double first;
        double factor;
    } runs[] = {{0.25, 100, 242065, 14}, {0.05, 100, 38500, 0.91}, {0.1, 100, 38500, 0.6},
                {0.3, 300, 1e3, 1e4},     {0.0, 20, 38500, 1.0}};
    const char* const kEdges[] = {"-", "top", "bottom"};
    lab::KeptRuns kept;
    for (const auto& run : runs) {
        kept.Begin({run.rate, run.epochs, "built-in digits"});
        double tss = run.first;
        for (int e = 0; e < run.epochs; ++e, tss *= run.factor) kept.AddEpoch(tss, std::isfinite(tss));
        for (const bool fitAll : {false, true}) {
            kept.SetFitAll(fitAll);
            const learning::LogAxis axis = kept.TssAxis();
            std::printf("curves %s fitAll=%d axis=%s..%s", Number(run.rate).c_str(), fitAll, Rounded(axis.lo).c_str(),
                        Rounded(axis.hi).c_str());
            for (std::size_t i = 0; i < kept.RunsBegun(); ++i) {
                std::printf(" |%zu", kept.SerialOf(i));
                for (const lab::CurvePiece& piece : lab::ClippedCurve(kept.HistoryOf(i), 60, kept.EpochSpan(), axis)) {
                    std::printf(" %s[%zu]%s,%s..%s,%s%s", kEdges[static_cast<int>(piece.enters)], piece.points.size(),
                                Rounded(piece.points.front().column).c_str(), Rounded(piece.points.front().position).c_str(),
                                Rounded(piece.points.back().column).c_str(), Rounded(piece.points.back().position).c_str(),
                                kEdges[static_cast<int>(piece.leaves)]);
                }
            }
            std::printf("\n");
        }
    }
}

// What the Learning rate panel says a run at a rate does, for a contraction below, at and above 1.
void RateOutcomes() {
    const char* const kOutcomes[] = {"settles", "staysAtStart", "diverges"};
    for (const double rate : {0.0, -0.0, 0.05, 0.25, -0.01}) {
        for (const double contraction : {0.5, 1.0, 3.7}) {
            analysis::RateFigures figures;
            figures.rate = rate;
            figures.contraction = contraction;
            std::printf("outcome %s %s %s\n", Number(rate).c_str(), Number(contraction).c_str(),
                        kOutcomes[static_cast<int>(lab::OutcomeAt(figures))]);
        }
    }
}

// The Rate slider: every position's rate, the text it writes into the box and the position that
// text reads back to; the marks and verdicts of a few sets' rates.
void RateSliders() {
    namespace slider = lab::rate_slider;
    for (int position = -1; position <= slider::kLastPosition + 1; ++position) {
        const std::string text = slider::RateText(position);
        std::printf("slider %d %s %s %d\n", position, Rounded(slider::RateAt(position)).c_str(), text.c_str(),
                    slider::PositionOf(numbers::TextToFloat(text)));
    }
    const double kNan = std::numeric_limits<double>::quiet_NaN();
    for (const auto& [fastest, critical] : std::initializer_list<std::pair<double, double>>{
             {0.0805794505, 0.1709743286}, {0.5, 2.0}, {0.0005, 0.0015}, {kNan, kInf}}) {
        analysis::RateFigures figures;
        figures.fastestRate = fastest;
        figures.criticalRate = critical;
        std::printf("slider marks %s %s", Number(fastest).c_str(), Number(critical).c_str());
        for (const slider::Mark& mark : slider::Marks(figures)) {
            std::printf(" %d@%s:%s", static_cast<int>(mark.kind), Rounded(mark.place).c_str(),
                        lab::EnglishText(mark.name).c_str());
        }
        std::printf("\n");
        for (const int position : {0, 200, 223, 230, 300}) {
            std::printf("slider value %d %s\n", position,
                        lab::EnglishText(slider::ValueCaption(slider::RateAt(position), critical)).c_str());
        }
    }
}

// The Rate slider's preview of the built-in digits at rates that settle, grow and leave the doubles.
void RatePreviews() {
    const patterns::PatternSet digits = patterns::BuiltInDigits();
    for (const auto& [rate, epochs] : std::initializer_list<std::pair<double, std::int32_t>>{
             {0.05, 100}, {0.17, 100}, {0.2, 100}, {1.0, 100}, {0.1, 0}, {0.1, -1}}) {
        const lab::RatePreview preview = lab::PreviewRun(digits.Inputs(), digits.Targets(), rate, epochs);
        std::printf("preview %s %d epochs=%zu diverged=%lld", Number(rate).c_str(), preview.epochs,
                    preview.epochTss.size(),
                    preview.firstNonFiniteEpoch ? static_cast<long long>(*preview.firstNonFiniteEpoch) : -1LL);
        const std::size_t every = std::max<std::size_t>(preview.epochTss.size() / 4, 1);
        for (std::size_t e = 0; e < preview.epochTss.size(); e += every) {
            std::printf(" %s", Number(preview.epochTss[e]).c_str());
        }
        if (!preview.weights.empty()) {
            std::printf(" w=%s,%s", Number(preview.weights[0]).c_str(), Number(preview.weights[24]).c_str());
        }
        std::printf("\n");
    }
}

void PredictedFalls() {
    const struct {
        double contraction;
        double settledTss;
        double factor;
    } falls[] = {{0.5, 0.0, 0.25}, {0.9, 3.0, 0.9}, {1.5, 0.0, 2.0}, {0.999, 0.0, 0.998}, {0.0, 0.0, 0.5}};
    for (const auto& fall : falls) {
        lab::KeptRuns kept;
        kept.Begin({0.05, 40, "built-in digits"});
        double tss = 1000.0;
        for (int e = 0; e < 40; ++e, tss = fall.settledTss + (tss - fall.settledTss) * fall.factor) kept.AddEpoch(tss, true);
        lab::PredictedFall predicted;
        predicted.Set(learning::TssFall{fall.contraction, fall.settledTss});
        const auto slope = predicted.Slope();
        std::printf("fall %s %s slope=%s", Number(fall.contraction).c_str(), Number(fall.settledTss).c_str(),
                    slope ? Rounded(*slope).c_str() : "none");
        for (const lab::PredictedFall::Point& point : predicted.Path(kept, 3.0, kept.TssAxis())) {
            std::printf(" %s,%s", Number(point.epoch).c_str(), Rounded(point.position).c_str());
        }
        std::printf("\n");
    }
}

void RunEnds() {
    const struct {
        std::optional<double> finalTss;
        std::vector<double> weights;
    } cases[] = {{std::nullopt, {0.0, 1.0}}, {0.0, {1.0}},  {12.5, {1.0, -2.0}}, {kInf, {1.0}},
                 {12.5, {NAN}},              {NAN, {1.0}}, {std::nullopt, {kInf}}};
    for (const auto& c : cases) {
        std::printf("end %s\n", std::string(trace::RunEndText(trace::EndOfFinishedRun(c.finalTss, c.weights))).c_str());
    }
}

void EpochCounts() {
    for (const char* text : {"", "100", "7", "-3", "abc", " 12", "2147483648", "0x10", "1e3"}) {
        std::printf("epochs \"%s\" %d\n", text, lab::EpochCount(text));
    }
}

// What a grid cell shows of its exact text in rooms of a few widths, in characters, exact and
// in classroom view.
void CellTexts() {
    for (const char* exact : {"-2.04756896557889E57", "2147483647", "75.78125", "0.000123456789012", "1200000",
                              "1.79769313486232E308", "-0.5", "TSS Value", "Output", "INF"}) {
        for (const lab::CellDigits digits : {lab::CellDigits::Exact, lab::CellDigits::Classroom}) {
            std::printf("cell \"%s\" %s", exact, digits == lab::CellDigits::Exact ? "exact" : "classroom");
            for (const int room : {2, 4, 6, 9, 12, 20}) {
                const lab::ShownCell shown = lab::FitCellText(exact, room, digits, numbers::FormatSettings());
                std::printf(" %d:%s%s", room, shown.text.c_str(), shown.rounded ? "(rounded)" : "");
            }
            std::printf("\n");
        }
    }
}

// A grid column's width after a drag to a few widths and after each key, in a few types.
void ColumnWidths() {
    for (const double typeScale : {0.5, 1.0, 1.5, 2.25}) {
        for (const int width : {-5, 1, 16, 17, 64, 100, 508, 900}) {
            using lab::column_width::Key;
            std::printf("column %s %d: %d %d/%d\n", Number(typeScale).c_str(), width,
                        lab::column_width::Clamped(width, typeScale),
                        lab::column_width::AfterKey(width, Key::Narrower, typeScale),
                        lab::column_width::AfterKey(width, Key::Wider, typeScale));
        }
    }
}

// The type a line across a view takes to fit rooms of a few widths, ten pixels wide for
// each unit of type, from classroom view's 16.5 toward the normal 11.
void FittedTypes() {
    std::printf("fitted type");
    for (const double room : {200.0, 165.0, 150.0, 113.0, 100.0}) {
        std::printf(" %s:%s", Number(room).c_str(),
                    Number(lab::FittedType(16.5, 11, room, [](double type) { return 10 * type; }))
                        .c_str());
    }
    std::printf("\n");
}

// The weight map after scripts of the lab's changes: its view, the values' count, what it writes
// around the cells (rounded, in classroom view), the outlined pixels, what a screen reader hears
// and cell 6's tip and description; then its parts in areas of a few sizes, and the numbers
// written in cells of a few sizes (six pixels a character).
void WeightMaps() {
    std::vector<double> sevenths(kPixelCount);
    for (int k = 0; k < kPixelCount; ++k) sevenths[static_cast<std::size_t>(k)] = (k - 12) / 7.0;
    std::vector<double> wild = sevenths;
    wild[3] = kInf;
    wild[4] = NAN;
    wild[5] = -1.5e300;
    StudyDataRecord record{};
    record[record_field::kEpoch] = 4;
    record[record_field::kPattern] = 0;
    record[record_field::kError] = 1.0;
    record[record_field::kFirstWeight + 6] = 0.5;
    step_explanation::RunContext run{{std::vector<double>(kPixelCount, 0.0)}, {1.0}, 0.5, 1};
    run.patterns[0][6] = 1.0;
    const std::vector<double> drawing(kPixelCount, 1.0);
    using Mode = lab::WeightMapState::Mode;
    const struct {
        const char* name;
        std::function<void(lab::WeightMapState&)> script;
    } scripts[] = {
        {"none", [](auto&) {}},
        {"norun", [](auto& map) { map.ShowNoRun(); }},
        {"start", [](auto& map) { map.RunStarted(); }},
        {"live", [&](auto& map) { map.ShowRunStep(sevenths, 7, 3); }},
        {"stepped", [&](auto& map) {
             map.RunStarted();
             map.ShowRunStep(sevenths, 7, 3);
             map.ShowRunStep(wild, 7, 4);
         }},
        {"trained", [&](auto& map) { map.ShowTrainedWeights(wild); }},
        {"step",
         [&](auto& map) {
             map.ShowStep(42, step_explanation::ExplainPattern(record, step_explanation::Before::RunStart, {}, run));
         }},
        {"epochend", [&](auto& map) { map.ShowEpochEnd(13, 1, sevenths); }},
        {"contributions", [&](auto& map) {
             map.ShowContributions(drawing, sevenths);
             map.SetMode(Mode::Contributions);
         }},
        {"limit", [&](auto& map) {
             map.ShowLimit(wild);
             map.SetMode(Mode::Limit);
         }},
        {"nolimit", [&](auto& map) {
             map.ShowLimit({});
             map.SetMode(Mode::Limit);
         }},
    };
    for (const auto& script : scripts) {
        lab::WeightMapState map;
        script.script(map);
        std::printf("map %s mode=%d values=%zu limit=%s", script.name, static_cast<int>(map.ShownMode()),
                    map.ShownValues().size(), Number(map.ScaleLimit()).c_str());
        for (const lab::MapNumbers numbers : {lab::MapNumbers::Rounded, lab::MapNumbers::Classroom}) {
            const lab::ScaleLabels labels = lab::MapScaleLabels(map.ScaleLimit(), numbers);
            std::printf(" [%s|%s|%s/%s/%s]", lab::EnglishText({lab::MapCaption(map, numbers)}).c_str(),
                        lab::EnglishText(lab::MapRange(map, numbers)).c_str(), labels.top.c_str(), labels.middle.c_str(),
                        labels.foot.c_str());
        }
        std::printf(" outlined=");
        for (const int k : map.OutlinedCells()) std::printf("%d,", k);
        // The cell's own line of its tip, after the map's tip.
        const std::vector<lab::Caption> tip = lab::CellTip(map, 6, "R");
        const std::vector<lab::Caption> line(tip.begin() + std::min<std::size_t>(tip.size(), 2), tip.end());
        std::printf(" said=%s table=%s cell6=%s|%s|%s\n", lab::EnglishText(lab::MapDescription(map)).c_str(),
                    lab::EnglishText({lab::CellTableDescription(map)}).c_str(), lab::CellName(map, 6).c_str(),
                    lab::EnglishText(lab::CellDescription(map, 6)).c_str(), lab::EnglishText(line).c_str());
    }
    namespace layout = lab::weight_map_layout;
    for (const auto& [width, height, measures] : {std::tuple{250, 240, layout::Measures{14, 20, 50.5}},
                                                  std::tuple{250, 240, layout::Measures{21, 27, 66.25}},
                                                  std::tuple{250, 100, layout::Measures{14, 20, 50}},
                                                  std::tuple{60, 240, layout::Measures{14, 20, 50}}}) {
        const layout::Layout parts = layout::MapLayout(width, height, measures);
        const auto rect = [](const layout::Rect& r) {
            return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.width) + "," +
                   std::to_string(r.height);
        };
        std::printf("maplayout %dx%d cell=%d grid=%s bar=%s labels=%d range=%s buttons=%s text=%d/%d\n", width, height,
                    parts.cell, rect(parts.grid).c_str(), rect(parts.bar).c_str(), parts.labelLeft,
                    rect(parts.range).c_str(), rect(parts.buttons).c_str(), layout::CellTextSize(parts.cell, 1.0),
                    layout::CellTextSize(parts.cell, 1.5));
    }
    for (const int cell : {20, 30, 35, 60}) {
        std::printf("mapcells %d", cell);
        for (const std::vector<double>& values : {sevenths, wild}) {
            std::printf(" [");
            const auto sixEach = [](const std::string& text) { return 6.0 * static_cast<double>(text.size()); };
            for (const std::string& text : layout::CellTexts(values, cell, sixEach)) std::printf("%s;", text.c_str());
            std::printf("]");
        }
        std::printf("\n");
    }
}

// The unit drawn for every row of three epochs of the digits at 0.3, which grow without bound:
// the row drawn and its texts exactly and to classroom view's digits; and its layout.
void NeuronDiagrams() {
    namespace diagram = lab::neuron_diagram;
    const patterns::PatternSet digits = patterns::BuiltInDigits();
    trace::SteppedRun run(digits.Inputs(), digits.Targets(), 0.3, 3);
    run.Advance(100);
    const step_explanation::RowReader rows = [&run](int row) {
        return row >= 1 ? run.Row(static_cast<std::uint64_t>(row - 1)) : trace::TraceRow{};
    };
    const step_explanation::RunContext context{digits.Inputs(), digits.Targets(), 0.3, 1};
    for (int row = 0; row <= 37; ++row) {
        const std::optional<step_explanation::PatternStep> step = diagram::StepToDraw(rows, row, context);
        std::printf("neuron %d", row);
        if (!step) {
            std::printf(" none\n");
            continue;
        }
        for (const diagram::Digits digitsShown : {diagram::Digits::Exact, diagram::Digits::Classroom}) {
            const diagram::Texts texts = diagram::DiagramTexts(*step, digitsShown);
            std::printf(" [%s|%s", lab::EnglishText(texts.heading).c_str(), lab::EnglishText(texts.output).c_str());
            for (const lab::Caption& line : texts.lines) std::printf("|%s", lab::EnglishText(line).c_str());
            std::printf("] w=");
            for (std::size_t k = 0; k < texts.weights.size(); ++k) std::printf("%s%s;", texts.lit[k] ? "*" : "", texts.weights[k].c_str());
        }
        std::printf(" w7=%s\n", diagram::ExactWeight(*step, 7).c_str());
    }
    for (const auto& [width, height, line] : {std::tuple{420, 280, 16}, std::tuple{420, 600, 24}, std::tuple{100, 40, 16}}) {
        const diagram::Layout layout = diagram::DiagramLayout(width, height, line);
        const lab::Rect last = diagram::InputRect(layout, kPixelCount - 1);
        std::printf("neuronlayout %dx%d/%d cell=%d sum=%d,%d,%d output=%d,%d,%d lines=%d,%d last=%d,%d\n", width, height,
                    line, layout.cell, layout.sum.left, layout.sum.top, layout.sum.width, layout.output.left,
                    layout.output.top, layout.output.width, layout.lines.top, layout.lines.height, last.left, last.top);
    }
}

// The built-in challenges through a session: a run of the digits' critical rate's neighbours,
// tests near 50, sets that fit and do not; what the list says after each.
void Challenges() {
    namespace ch = lab::challenges;
    ch::Tracker tracker;
    const auto print = [&tracker](const char* after) {
        std::printf("challenges %s:", after);
        for (std::size_t i = 0; i < tracker.Size(); ++i) {
            const auto outcome = tracker.Outcome(i);
            std::printf(" [%s|%s]", lab::EnglishText(tracker.Task(i)).c_str(),
                        outcome ? lab::EnglishText(*outcome).c_str() : "");
        }
        std::printf(" %s\n", lab::EnglishText(tracker.Tally()).c_str());
    };
    learning::TssHistory falling;
    for (int e = 0; e < 100; ++e) falling.Append(1000.0 / (1.0 + e * e / 7.0));
    tracker.RunEnded(0.16, 100, falling, 0.170974328643339);
    print("0.16");
    tracker.RunEnded(0.17, 100, falling, 0.170974328643339);
    print("0.17");
    tracker.Tested(47.999999);
    tracker.Tested(51.25);
    tracker.SetAnalysed(3, true);
    tracker.SetAnalysed(3, false);
    print("tests and sets");
}

// Predict first: the row a step asks about, and each check with what it says.
void Predictions() {
    namespace prediction = lab::prediction;
    for (const bool inProgress : {false, true}) {
        for (const std::uint64_t rows : {0u, 10u, 11u, 12u, 29u, 1198u, 1199u, 1200u}) {
            const auto next = prediction::NextPatternRow(inProgress, rows, 11, 100);
            std::printf("predict step %d %llu %s\n", inProgress, static_cast<unsigned long long>(rows),
                        next ? lab::EnglishText(prediction::StepQuestion(*next, 10.0 * static_cast<double>(next->pattern))).c_str() : "none");
        }
    }
    const patterns::PatternSet digits = patterns::BuiltInDigits();
    for (const double rate : {0.0, 0.05, 0.3}) {
        const auto figures = analysis::AnalyseRate(digits.Inputs(), digits.Targets(), rate);
        for (const auto guess : {prediction::RunGuess::Settles, prediction::RunGuess::Grows}) {
            const auto checked = prediction::CheckRunVerdict(guess, figures);
            std::printf("predict run %d %s\n", checked.right, lab::EnglishText(checked.captions).c_str());
        }
    }
    for (const auto& [predicted, answered] : {std::pair{10.0, 12.5}, std::pair{10.0, 15.000001}, std::pair{-3.0, 1e-7}}) {
        const auto step = prediction::CheckStep(predicted, answered);
        const auto test = prediction::CheckTest(predicted, answered);
        const auto tss = prediction::CheckTssGuess(predicted, answered);
        std::printf("predict check %d %s|%d %s|%d %s\n", step.right, lab::EnglishText(step.captions).c_str(), test.right,
                    lab::EnglishText(test.captions).c_str(), tss.right, lab::EnglishText(tss.captions).c_str());
    }
    for (const char* text : {"12.5", " -3 ", "1e999", "abc"}) {
        const auto number = prediction::ReadPredictedNumber(text);
        std::printf("predict read '%s' %s\n", text, number ? Number(*number).c_str() : "none");
    }
}

// A lesson's text read as a file or as a link: the lesson written back as a link, or the
// failure's key and arguments.
void Lessons() {
    const struct {
        bool link;
        const char* text;
    } cases[] = {
        {true, "lesson=1&title=%ED%95%99%EC%8A%B5&note=a%0Ab&set=ehhhe:12.5,44v44:-3,00000:1e-05&speed=12"},
        {false, "# a lesson\r\nlesson=1\r\ntitle=a\\\\nb\nrate=1E-3\nepochs= 7\nlanguage=en\nclassroom=1\n"},
        {false, "lesson=1\npanels=explain,rate\nhide=runbar,train,pad\nset=digits\nnote=x\\ny\n"},
        {true, "lesson=1&set=ehhhe:50,ehh"},
        {true, "lesson=1&set=ehhhe:1,ehhHe:2"},
        {false, "lesson=1\nset=ehhhe:1e999\n"},
        {true, "lesson=3&x=1"},
        {false, "title=x\nlesson=1\n"},
        {true, "lesson=1&title=%C3%28"},
        {false, "lesson=1\ntitle=a\tb\n"},
        {true, "lesson=1&hide=predict"},
        {false, "lesson=1\nrate=0,5\n"},
        {true, "lesson=1&speed=13"},
        {true, "lesson=1&title=a&title=b"},
        {false, "lesson=1\nsped=3\n"},
        {false, "lesson=1\nnote=a\\tb\n"},
    };
    for (const auto& c : cases) {
        const lesson::Reading reading = c.link ? lesson::ReadLessonLink(c.text) : lesson::ReadLessonFile(c.text);
        std::printf("lesson %s \"%s\" ", c.link ? "link" : "file", outside_text::Visible(c.text).c_str());
        if (reading.lesson) {
            std::printf("%s\n", lesson::WriteLessonLink(*reading.lesson).c_str());
            continue;
        }
        std::printf("refused \"%.*s\"", static_cast<int>(reading.failure.key.size()), reading.failure.key.data());
        for (const std::string& arg : reading.failure.args) std::printf(" \"%s\"", arg.c_str());
        std::printf("\n");
    }
}

}  // namespace

int main() {
    PadKeys();
    Paces();
    FollowedRows();
    KeptRuns();
    CurvePaths();
    RateOutcomes();
    RateSliders();
    RatePreviews();
    PredictedFalls();
    RunEnds();
    EpochCounts();
    CellTexts();
    ColumnWidths();
    FittedTypes();
    WeightMaps();
    NeuronDiagrams();
    Challenges();
    Lessons();
    Predictions();
    return 0;
}
