// What the lab's learning views show, computed by the core as on the desktop: the exact TSS of
// every epoch of the runs kept for the learning curve, its log axis and the fall the rate
// analysis predicts; for the weight map the weights after any row, the cells a step changed,
// the colour scale, the contributions of a test and the limit weights; number text rounded for
// classroom view, and the nearest target of a test's result.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <optional>
#include <string>
#include <vector>

#include "core/analysis/rate_analysis.h"
#include "core/delta_rule.h"
#include "core/lab/curve_path.h"
#include "core/lab/curve_description.h"
#include "core/lab/kept_runs.h"
#include "core/lab/nearest_target_line.h"
#include "core/lab/predicted_fall.h"
#include "core/learning/colour_scale.h"
#include "core/learning/log_axis.h"
#include "core/learning/tss_fall.h"
#include "core/learning/tss_history.h"
#include "core/patterns/pattern_set.h"
#include "core/record.h"
#include "core/text/number_text.h"
#include "core/text/text_conversion.h"
#include "core/trace/step_explanation.h"
#include "core/trace/stepped_run.h"
#include "web/module/page_run.h"

namespace {

using emscripten::val;
using step_explanation::TraceRow;

val RangeObject(const learning::ValueRange& range) {
    if (range.empty) return val::null();
    val result = val::object();
    result.set("min", range.min);
    result.set("max", range.max);
    return result;
}

// "#rrggbb" of a colour 0xAARRGGBB.
std::string Hex(std::uint32_t argb) {
    constexpr char kDigits[] = "0123456789abcdef";
    std::string text = "#";
    for (const int shift : {16, 8, 0}) {
        const auto channel = (argb >> shift) & 0xffU;
        text += kDigits[channel / 16];
        text += kDigits[channel % 16];
    }
    return text;
}

// The session's last runs as the learning curve shows them (the core's kept runs, as on the
// desktop); the current one is fed from the page's run as its rows are shown.
class LearningCurveRuns {
public:
    void Begin(PageRun& run, double rate, std::int32_t epochs, const std::string& setName) {
        runs_.Begin({rate, epochs, setName});
        // The epoch's point appears with its "TSS Value" row, as in the window.
        run.ObserveEpochs([this](double tss, bool finite) {
            runs_.AddEpoch(tss, finite);
            changed_ = true;
        });
        changed_ = false;
        predicted_.Set(std::nullopt);
    }

    // True when the curve has changed since the last call: an epoch of the current run ended.
    bool Follow() {
        const bool changed = changed_;
        changed_ = false;
        return changed;
    }

    double Count() const { return static_cast<double>(runs_.RunsBegun()); }

    // What the legend and the description say of run i, and its colour.
    val Run(double index) const {
        const std::size_t i = Index(index);
        const lab::KeptRuns::RunLabel& label = runs_.LabelOf(i);
        const learning::TssHistory& history = runs_.HistoryOf(i);
        val result = val::object();
        result.set("rate", label.rate);
        result.set("epochs", label.epochs);
        result.set("setName", label.setName);
        result.set("serial", static_cast<double>(runs_.SerialOf(i)));
        result.set("colour", Hex(runs_.ColourOf(i)));
        result.set("shown", runs_.IsShown(i));
        result.set("epochCount", static_cast<double>(history.Count()));
        result.set("last", history.Last());
        result.set("positive", RangeObject(history.Positive()));
        const auto diverged = runs_.DivergedAt(i);
        result.set("divergedAt", diverged ? val(static_cast<double>(*diverged)) : val::null());
        return result;
    }

    void SetShown(double index, bool shown) { runs_.SetShown(Index(index), shown); }

    val Axes() const {
        const learning::LogAxis axis = runs_.TssAxis();
        val result = val::object();
        result.set("lo", axis.lo);
        result.set("hi", axis.hi);
        result.set("span", static_cast<double>(runs_.EpochSpan()));
        return result;
    }

    // Per pixel column of an axis of span epochs, the log positions (0 at the foot, 1 at the
    // top) of the column's largest and smallest TSS, NaN for a column without a finite one and
    // for a TSS off the axis.
    val Columns(double index, double columns, double span, double lo, double hi) const {
        const std::vector<learning::ValueRange> ranges =
            runs_.HistoryOf(Index(index)).Decimate(static_cast<int>(columns), static_cast<std::uint64_t>(span));
    // Whether the TSS axis fits all runs shown rather than the newest and those near it.
    void SetFitAll(bool fitAll) { runs_.SetFitAll(fitAll); }
    bool FitsAll() const { return runs_.FitsAll(); }

        std::vector<double> positions;
        positions.reserve(2 * ranges.size());
        for (const learning::ValueRange& range : ranges) {
            positions.push_back(range.empty ? NAN : Position(range.max, lo, hi));
            positions.push_back(range.empty ? NAN : Position(range.min, lo, hi));
        }
        return val::array(positions);
    }

    // The kept epoch nearest to an epoch, with its exact TSS; null beyond the run's epochs.
    val SampleAt(double index, double epoch) const {
        const learning::TssHistory& history = runs_.HistoryOf(Index(index));
        if (history.Count() == 0) return val::null();
        const auto sample = history.SampleAt(std::min(static_cast<std::uint64_t>(epoch), history.Count() - 1));
        val result = val::object();
        result.set("epoch", static_cast<double>(sample->epoch));
        result.set("tss", sample->tss);
        return result;
    }

    // The epoch's own TSS when the current run still holds it; null otherwise.
    val ExactAt(double epoch) const {
        const auto sample = runs_.Current().SampleAt(static_cast<std::uint64_t>(epoch));
        if (!sample || sample->epoch != static_cast<std::uint64_t>(epoch)) return val::null();
    // The run's curve as the core cuts it at the plot's edges: pieces {points: [column, log
    // position, ...], enters, leaves}, an edge being "top", "bottom" or null.
    val Curve(double index, double columns, double span, double lo, double hi) const {
        const auto edge = [](lab::PlotEdge side) {
            if (side == lab::PlotEdge::Top) return val("top");
            if (side == lab::PlotEdge::Bottom) return val("bottom");
            return val::null();
        };
        val result = val::array();
        for (const lab::CurvePiece& piece : lab::ClippedCurve(runs_.HistoryOf(Index(index)), static_cast<int>(columns),
                                                              static_cast<std::uint64_t>(span), {lo, hi})) {
            std::vector<double> points;
            for (const lab::CurvePiece::Point& point : piece.points) {
                points.push_back(point.column);
                points.push_back(point.position);
            }
            val shown = val::object();
            shown.set("points", val::array(points));
            shown.set("enters", edge(piece.enters));
            shown.set("leaves", edge(piece.leaves));
            result.call<void>("push", shown);
        }
        return result;
    }

    // The log position of a TSS on the axis (0 at the foot, 1 at the top); NaN off the axis.
    double Position(double tss, double lo, double hi) const {
        const learning::LogAxis axis{lo, hi};
        return learning::OnAxis(tss, axis) ? learning::LogPosition(tss, axis) : NAN;
    }

        return val(sample->tss);
    }

    // The fall the analysis predicts for the current run.
    void SetFall(const val& fall) {
        predicted_.Set(learning::TssFall{fall["contraction"].as<double>(), fall["settledTss"].as<double>()});
    }

    // The figures of the dashed line, null while none is drawn.
    val Prediction() const {
        if (!predicted_.Line(runs_)) return val::null();
        const learning::TssFall& fall = *predicted_.Fall();
        val result = val::object();
        result.set("contraction", fall.contraction);
        result.set("settledTss", fall.settledTss);
        result.set("distanceFactor", fall.DistanceFactor());
        result.set("slope", *predicted_.Slope());
        return result;
    }

    // What the curve says of itself: captions as {key, args, translated}, shown one after
    // another; marked is the marked epoch or null.
    val Description(const val& marked) const {
        const std::optional<std::uint64_t> markedEpoch =
            marked.isNull() ? std::nullopt : std::optional(static_cast<std::uint64_t>(marked.as<double>()));
        val result = val::array();
        for (const lab::Caption& caption : lab::CurveDescription(runs_, predicted_, markedEpoch, false)) {
            val piece = val::object();
            piece.set("key", std::string(caption.key));
            piece.set("args", val::array(caption.args));
            piece.set("translated", caption.translated);
            result.call<void>("push", piece);
        }
        return result;
    }

    // The dashed line as [epoch, log position] pairs, back from the current run's latest epoch.
    val PredictionPath(double epochStep, double lo, double hi) const {
        std::vector<double> points;
        for (const lab::PredictedFall::Point& point : predicted_.Path(runs_, epochStep, {lo, hi})) {
            points.push_back(point.epoch);
            points.push_back(point.position);
        }
        return val::array(points);
    }

private:
    std::size_t Index(double index) const {
        const auto i = static_cast<std::size_t>(index);
        if (i >= runs_.RunsBegun()) throw std::out_of_range("no such run");
        return i;
    }

    lab::KeptRuns runs_;
    lab::PredictedFall predicted_;
    bool changed_ = false;
};

// The weights after a row of the run (for a "TSS Value" row those of its epoch's last step) with
// the epoch and pattern of that step; null for a row the run has not computed.
val RowWeights(const PageRun& run, double index) {
    const trace::SteppedRun& stepped = run.Stepped();
    auto row = static_cast<std::uint64_t>(index);
    if (row >= stepped.RowCount()) return val::null();
    TraceRow shown = stepped.Row(row);
    const bool tss = shown.kind == TraceRow::Kind::Tss;
    if (tss) shown = stepped.Row(row - 1);
    val result = val::object();
    result.set("tss", tss);
    result.set("epoch", tss ? static_cast<double>(row / stepped.RowsPerEpoch()) : shown.values[record_field::kEpoch]);
    result.set("pattern", shown.values[record_field::kPattern]);
    result.set("weights", val::array(std::vector<double>(shown.values.begin() + record_field::kFirstWeight, shown.values.end())));
    return result;
}

// The pixels whose weights the step of a pattern row changed: each weight moves by
// (e x rate) x its pixel, the lit pixels' do, and the others too once e x rate is no longer
// finite (its product with 0 is NAN). None for a "TSS Value" row.
val StepChanges(const PageRun& run, const patterns::PatternSet& set, double rate, double index) {
    const trace::SteppedRun& stepped = run.Stepped();
    const auto row = static_cast<std::uint64_t>(index);
    std::vector<bool> changed(kPixelCount, false);
    const TraceRow shown = stepped.Row(row);
    if (shown.kind == TraceRow::Kind::Pattern) {
        step_explanation::Weights before{};
        step_explanation::Before source = step_explanation::Before::RunStart;
        if (row > 0) {
            // The previous pattern row: a "TSS Value" row lies between epochs.
            const std::uint64_t previous = row % stepped.RowsPerEpoch() == 0 ? row - 2 : row - 1;
            const TraceRow last = stepped.Row(previous);
            std::copy(last.values.begin() + record_field::kFirstWeight, last.values.end(), before.begin());
            source = step_explanation::Before::PreviousRow;
        }
        const step_explanation::PatternStep step = step_explanation::ExplainPattern(
            shown.values, source, before, {set.Inputs(), set.Targets(), rate, 1});
        if (step.index) {
            for (std::size_t k = 0; k < step.pixels.size() && k < changed.size(); ++k) {
                changed[k] = step.unlitChange != 0.0;
            }
            for (const step_explanation::LitPixel& pixel : step.lit) {
                if (pixel.pixel < changed.size()) changed[pixel.pixel] = pixel.change != 0.0;
            }
        }
    }
    val result = val::array();
    for (const bool cell : changed) result.call<void>("push", cell);
    return result;
}

// The pad's captions read as the recognition test reads them.
DoubleSeq PadInputs(const val& captions) {
    DoubleSeq inputs(static_cast<std::size_t>(kPixelCount), 0.0);
    const auto texts = emscripten::vecFromJSArray<std::string>(captions);
    for (std::size_t k = 0; k < inputs.size() && k < texts.size(); ++k) inputs[k] = numbers::ReadFloat(texts[k]).value;
    return inputs;
}

// Weight x pixel of the drawing, and their sum in pixel order as the unit sums its output.
val Contributions(const val& captions, const val& weights) {
    const DoubleSeq trained = emscripten::vecFromJSArray<double>(weights);
    const std::vector<double> shares = learning::Contributions(PadInputs(captions), trained);
    double sum = 0.0;
    for (const double share : shares) sum += share;
    val result = val::object();
    result.set("values", val::array(shares));
    result.set("sum", sum);
    return result;
}

// Classroom view's line under the test's result, as a caption {key, args}: "≈ 10, pattern 1",
// or why a blank pad answers 0; null for a result that is no number.
val NearestTarget(const patterns::PatternSet& set, const val& captions, const val& weights) {
    const DoubleSeq inputs = PadInputs(captions);
    const bool padBlank = std::all_of(inputs.begin(), inputs.end(), [](double input) { return input == 0.0; });
    const double output = delta_rule::UnitOutput(inputs, emscripten::vecFromJSArray<double>(weights));
    const std::optional<lab::Caption> line = lab::NearestTargetLine(set, padBlank, output);
    if (!line) return val::null();
    val result = val::object();
    result.set("key", std::string(line->key));
    result.set("args", val::array(line->args));
    return result;
}

std::string Hex(const learning::Rgb& rgb) {
    return Hex(static_cast<std::uint32_t>(rgb.r << 16 | rgb.g << 8 | rgb.b));
}

// The map's cells for its values: the scale's limit, each cell's colour, whether it is dark and
// its numbers (exact, to 2 and to 4 significant digits), and the range of the finite values.
val MapCells(const val& values) {
    const DoubleSeq shown = emscripten::vecFromJSArray<double>(values);
    const double limit = learning::ScaleLimit(shown);
    val cells = val::array();
    learning::ValueRange range;
    bool allFinite = true;
    for (const double value : shown) {
        const learning::Rgb colour = learning::DivergingColour(value, limit);
        val cell = val::object();
        cell.set("colour", Hex(colour));
        cell.set("dark", learning::IsDark(colour));
        cell.set("exact", numbers::FormatNumber(value));
        cell.set("two", numbers::CompactNumber(value, 2));
        cell.set("four", numbers::CompactNumber(value, 4));
        cells.call<void>("push", cell);
        range.Include(value);
        allFinite = allFinite && std::isfinite(value);
    }
    val result = val::object();
    result.set("limit", limit);
    result.set("cells", cells);
    result.set("range", RangeObject(range));
    result.set("allFinite", allFinite);
    return result;
}

// The colour of a value on the scale of a limit, as "#rrggbb": the scale bar's stripes.
std::string ScaleColour(double value, double limit) { return Hex(learning::DivergingColour(value, limit)); }

// The figures of the exact analysis the views draw: the limit weights of a set and, at a rate,
// its contraction and the TSS its runs settle at. A training set always has the 1 to 100
// patterns of 25 pixels the analysis takes.
val Analyse(const patterns::PatternSet& set, double rate) {
    const analysis::RateFigures figures = analysis::AnalyseRate(set.Inputs(), set.Targets(), rate);
    val result = val::object();
    result.set("limitWeights", val::array(figures.limitWeights));
    result.set("contraction", figures.contraction);
    result.set("settledTss", figures.settledTss);
    return result;
}

}  // namespace

EMSCRIPTEN_BINDINGS(deltapad_views) {
    emscripten::class_<LearningCurveRuns>("LearningCurveRuns")
        .constructor<>()
        .function("begin", &LearningCurveRuns::Begin)
        .function("follow", &LearningCurveRuns::Follow)
        .function("count", &LearningCurveRuns::Count)
        .function("run", &LearningCurveRuns::Run)
        .function("setShown", &LearningCurveRuns::SetShown)
        .function("axes", &LearningCurveRuns::Axes)
        .function("columns", &LearningCurveRuns::Columns)
        .function("sampleAt", &LearningCurveRuns::SampleAt)
        .function("exactAt", &LearningCurveRuns::ExactAt)
        .function("setFall", &LearningCurveRuns::SetFall)
        .function("prediction", &LearningCurveRuns::Prediction)
        .function("predictionPath", &LearningCurveRuns::PredictionPath)
        .function("description", &LearningCurveRuns::Description);
    emscripten::function("viewsRowWeights", &RowWeights);
    emscripten::function("viewsStepChanges", &StepChanges);
    emscripten::function("viewsContributions", &Contributions);
    emscripten::function("viewsNearestTarget", &NearestTarget);
    emscripten::function("viewsMapCells", &MapCells);
    emscripten::function("viewsScaleColour", &ScaleColour);
    emscripten::function("viewsAnalyse", &Analyse);
}
        .function("setFitAll", &LearningCurveRuns::SetFitAll)
        .function("fitsAll", &LearningCurveRuns::FitsAll)
        .function("curve", &LearningCurveRuns::Curve)
        .function("position", &LearningCurveRuns::Position)
