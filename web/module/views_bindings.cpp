// What the lab's learning views show, computed by the core as on the desktop: the exact TSS of
// every epoch of the runs kept for the learning curve, its log axis and the fall the rate
// analysis predicts; the weight map's state as the window keeps it, fed from the page's run, with
// its captions, its layout and the colour scale; and the nearest target of a test's result.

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
#include "core/lab/challenges.h"
#include "core/lab/curve_description.h"
#include "core/lab/curve_path.h"
#include "core/lab/fitted_type.h"
#include "core/lab/kept_runs.h"
#include "core/lab/nearest_target_line.h"
#include "core/lab/predicted_fall.h"
#include "core/lab/rate_preview.h"
#include "core/lab/weight_map_captions.h"
#include "core/lab/weight_map_layout.h"
#include "core/lab/weight_map_state.h"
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
#include "web/module/caption_value.h"
#include "web/module/drawing_values.h"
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


// A preview as ratePreview gives it to the page.
lab::RatePreview PreviewOf(const val& preview) {
    lab::RatePreview result;
    result.rate = preview["rate"].as<double>();
    result.epochs = preview["epochs"].as<std::int32_t>();
    result.epochTss = emscripten::vecFromJSArray<double>(preview["epochTss"]);
    if (!preview["firstNonFinite"].isNull()) {
        result.firstNonFiniteEpoch = static_cast<std::uint64_t>(preview["firstNonFinite"].as<double>());
    }
    result.weights = emscripten::vecFromJSArray<double>(preview["weights"]);
    return result;
}

// The Rate slider's preview of a set at a rate for the epochs of the box: each epoch's TSS, the
// first that was no longer finite (null for none), and the final weights.
val RatePreviewOf(const patterns::PatternSet& set, double rate, std::int32_t epochs) {
    const lab::RatePreview preview = lab::PreviewRun(set.Inputs(), set.Targets(), rate, epochs);
    val result = val::object();
    result.set("rate", preview.rate);
    result.set("epochs", preview.epochs);
    result.set("epochTss", val::array(preview.epochTss));
    result.set("firstNonFinite", preview.firstNonFiniteEpoch
                                     ? val(static_cast<double>(*preview.firstNonFiniteEpoch))
                                     : val::null());
    result.set("weights", val::array(preview.weights));
    return result;
}

// The session's last runs as the learning curve shows them (the core's kept runs, as on the
// desktop); the current one is fed from the page's run as its rows are shown.
class LearningCurveRuns {
public:
    void Begin(PageRun& run, double rate, std::int32_t epochs, const std::string& setName) {
        EndPreview();
        runs_.Begin({rate, epochs, setName});
        // The epoch's point appears with its "TSS Value" row, as in the window; a preview drawn
        // meanwhile leaves the curve as it is.
        run.ObserveEpochs([this](double tss, bool finite) {
            TraceRuns().AddEpoch(tss, finite);
            changed_ = changed_ || !traceRuns_;
        });
        changed_ = false;
        predicted_.Set(std::nullopt);
        noRun_ = false;
    }

    // The trace was cleared and no run started with it: the current run is set aside and the
    // view says there is no run, as the grid shows none.
    void ShowNoRun() {
        EndPreview();
        runs_.SetCurrentAside();
        predicted_.Set(std::nullopt);
        noRun_ = true;
    }
    bool ShowsNoRun() const { return noRun_; }
    // The epochs' TSS of the current run.
    const learning::TssHistory& Current() const { return runs_.Current(); }

    // True when the curve has changed since the last call: an epoch of the current run ended.
    bool Follow() {
        const bool changed = changed_;
        changed_ = false;
        return changed;
    }

    double Count() const { return static_cast<double>(runs_.RunsBegun()); }

    // The Rate slider's preview (ratePreview) drawn as the current run, the runs of the trace
    // behind it, until EndPreview or a run begins.
    void ShowPreview(const val& preview, const std::string& setName) {
        if (!traceRuns_) {
            traceRuns_ = runs_;
            runs_.SetCurrentAside();
        }
        lab::ShowPreview(runs_, PreviewOf(preview), setName);
    }
    // False when no preview was drawn.
    bool EndPreview() {
        if (!traceRuns_) return false;
        runs_ = std::move(*traceRuns_);
        traceRuns_.reset();
        return true;
    }
    bool ShowsPreview() const { return traceRuns_.has_value(); }

    // What the legend and the description say of run i, and its colour.
    val Run(double index) const {
        const std::size_t i = Index(index);
        const lab::KeptRuns::RunLabel& label = runs_.LabelOf(i);
        const learning::TssHistory& history = runs_.HistoryOf(i);
        val result = val::object();
        result.set("rate", label.rate);
        result.set("epochs", label.epochs);
        result.set("setName", label.setName);
        result.set("preview", label.preview);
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

    // Whether the TSS axis fits all runs shown rather than the newest and those near it.
    void SetFitAll(bool fitAll) {
        if (traceRuns_) traceRuns_->SetFitAll(fitAll);
        runs_.SetFitAll(fitAll);
    }
    bool FitsAll() const { return runs_.FitsAll(); }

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
        std::vector<double> positions;
        positions.reserve(2 * ranges.size());
        for (const learning::ValueRange& range : ranges) {
            positions.push_back(range.empty ? NAN : Position(range.max, lo, hi));
            positions.push_back(range.empty ? NAN : Position(range.min, lo, hi));
        }
        return val::array(positions);
    }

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
        return val(sample->tss);
    }

    // The fall the analysis predicts for the current run.
    void SetFall(const val& fall) {
        predicted_.Set(learning::TssFall{fall["contraction"].as<double>(), fall["settledTss"].as<double>()});
    }

    // The figures of the dashed line, null while none is drawn.
    val Prediction() const {
        // The fall is the trace's run's, not the preview's.
        if (traceRuns_ || !predicted_.Line(runs_)) return val::null();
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
        if (traceRuns_) return CaptionsValue(lab::CurveDescription(runs_, {}, std::nullopt, false));
        return CaptionsValue(lab::CurveDescription(runs_, predicted_, markedEpoch, noRun_));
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

    lab::KeptRuns& TraceRuns() { return traceRuns_ ? *traceRuns_ : runs_; }

    // The runs drawn, and the trace's set aside while a preview is drawn.
    lab::KeptRuns runs_;
    std::optional<lab::KeptRuns> traceRuns_;
    lab::PredictedFall predicted_;
    bool changed_ = false;
    bool noRun_ = false;
};

// The pad's captions read as the recognition test reads them.
DoubleSeq PadInputs(const val& captions) {
    DoubleSeq inputs(static_cast<std::size_t>(kPixelCount), 0.0);
    const auto texts = emscripten::vecFromJSArray<std::string>(captions);
    for (std::size_t k = 0; k < inputs.size() && k < texts.size(); ++k) inputs[k] = numbers::ReadFloat(texts[k]).value;
    return inputs;
}

// Classroom view's line under the test's result, as a caption {key, args}: "≈ 10, pattern 1",
// or why a blank pad answers 0; null for a result that is no number.
val NearestTarget(const patterns::PatternSet& set, const val& captions, const val& weights) {
    const DoubleSeq inputs = PadInputs(captions);
    const bool padBlank = std::all_of(inputs.begin(), inputs.end(), [](double input) { return input == 0.0; });
    const double output = delta_rule::UnitOutput(inputs, emscripten::vecFromJSArray<double>(weights));
    const std::optional<lab::Caption> line = lab::NearestTargetLine(set, padBlank, output);
    return line ? CaptionValue(*line) : val::null();
}

using ::Hex;

std::string Hex(const learning::Rgb& rgb) {
    return Hex(static_cast<std::uint32_t>(rgb.r << 16 | rgb.g << 8 | rgb.b));
}

// The weight map's state as the window's (the core's lab::WeightMapState), fed from the page's
// run, whose rows it reads back where the map needs them; what it writes as captions.
class WeightMap {
public:
    void RunStarted() {
        EndPreview();
        map_.RunStarted();
    }
    void ShowNoRun() {
        EndPreview();
        map_.ShowNoRun();
    }
    // The Rate slider's preview (ratePreview): its final weights in place of the run's, until
    // EndPreview, a run starts or a row is shown.
    void ShowPreview(const val& preview) {
        const lab::RatePreview shown = PreviewOf(preview);
        if (!traceMap_) traceMap_ = map_;
        map_.ShowPreview(shown.weights, shown.rate, static_cast<double>(shown.epochTss.size()));
    }
    // False when no preview was shown.
    bool EndPreview() {
        if (!traceMap_) return false;
        map_ = std::move(*traceMap_);
        traceMap_.reset();
        return true;
    }
    bool ShowsPreview() const { return traceMap_.has_value(); }
    // The run's newest row: for a "TSS Value" row, the weights of its epoch's last step. The page
    // shows rows now and then, so the weights before that step are read from the run.
    void ShowNewestRow(const PageRun& run) {
        const trace::SteppedRun& stepped = run.Stepped();
        if (stepped.RowCount() == 0) return;
        std::uint64_t row = stepped.RowCount() - 1;
        if (stepped.Row(row).kind == TraceRow::Kind::Tss) --row;
        const TraceRow newest = stepped.Row(row);
        const std::vector<double> before =
            row == 0 ? std::vector<double>(kPixelCount, 0.0) : WeightsOf(stepped.Row(PreviousPatternRow(stepped, row)));
        TraceMap().ShowRunStep(before, WeightsOf(newest), newest.values[record_field::kEpoch],
                               newest.values[record_field::kPattern]);
    }
    void ShowTrainedWeights(const PageRun& run) { TraceMap().ShowTrainedWeights(run.Weights()); }
    // The recognition test: the pad's drawing with the weights the run trained. A test and the
    // limit belong to the set and the weights whatever is drawn: a preview offers them too.
    void ShowContributions(const val& captions, const PageRun& run) {
        if (traceMap_) traceMap_->ShowContributions(PadInputs(captions), run.Weights());
        map_.ShowContributions(PadInputs(captions), run.Weights());
    }
    void ShowLimit(const val& limitWeights) {
        const std::vector<double> limit = emscripten::vecFromJSArray<double>(limitWeights);
        if (traceMap_) traceMap_->ShowLimit(limit);
        map_.ShowLimit(limit);
    }
    // Grid row `gridRow` (the run's first row is 1) of a run that trains `set` at `rate`: the
    // weights after its step, or at the end of its epoch; false for a row the run has not computed.
    bool ShowRow(const PageRun& run, const patterns::PatternSet& set, double rate, double gridRow) {
        const trace::SteppedRun& stepped = run.Stepped();
        if (!(gridRow >= 1 && gridRow <= static_cast<double>(stepped.RowCount()))) return false;
        const auto row = static_cast<std::uint64_t>(gridRow) - 1;
        const TraceRow shown = stepped.Row(row);
        EndPreview();
        if (shown.kind == TraceRow::Kind::Tss) {
            map_.ShowEpochEnd(static_cast<int>(gridRow), static_cast<double>(row / stepped.RowsPerEpoch()),
                              WeightsOf(stepped.Row(row - 1)));
            return true;
        }
        step_explanation::Weights before{};
        step_explanation::Before source = step_explanation::Before::RunStart;
        if (row > 0) {
            const std::vector<double> last = WeightsOf(stepped.Row(PreviousPatternRow(stepped, row)));
            std::copy(last.begin(), last.end(), before.begin());
            source = step_explanation::Before::PreviousRow;
        }
        const step_explanation::RunContext context{set.Inputs(), set.Targets(), rate, 1};
        map_.ShowStep(static_cast<int>(gridRow), step_explanation::ExplainPattern(shown.values, source, before, context));
        return true;
    }
    bool FollowRun() { return TraceMap().FollowRun() && !traceMap_; }
    // "weights", "contributions" or "limit": the view asked for; returns the view shown.
    std::string SetMode(const std::string& mode) { return ModeName(map_.SetMode(ModeNamed(mode))); }
    std::string Mode() const { return ModeName(map_.ShownMode()); }
    bool HasContributions() const { return map_.HasContributions(); }
    bool HasLimit() const { return map_.HasLimit(); }
    bool ShowsRunWeights() const { return !traceMap_ && map_.ShowsRunWeights(); }
    // Where the weights shown stand: "noRunYet", "noRun", "start", "live", "trained" or "preview".
    std::string RunWeights() const {
        switch (map_.RunWeightsState()) {
        case lab::WeightMapState::RunWeights::NoRunYet:
            return "noRunYet";
        case lab::WeightMapState::RunWeights::NoRun:
            return "noRun";
        case lab::WeightMapState::RunWeights::Start:
            return "start";
        case lab::WeightMapState::RunWeights::Live:
            return "live";
        case lab::WeightMapState::RunWeights::Preview:
            return "preview";
        case lab::WeightMapState::RunWeights::Trained:
            break;
        }
        return "trained";
    }

    // The cells: the scale's limit, each cell's colour and whether writing on it is white (none
    // without values), and the pixels outlined as changed by the selected step.
    val Cells() const {
        const double limit = map_.ScaleLimit();
        val cells = val::array();
        for (const double value : map_.ShownValues()) {
            const learning::Rgb colour = learning::DivergingColour(value, limit);
            val cell = val::object();
            cell.set("colour", Hex(colour));
            cell.set("dark", learning::IsDark(colour));
            cells.call<void>("push", cell);
        }
        val result = val::object();
        result.set("limit", limit);
        result.set("cells", cells);
        result.set("outlined", val::array(map_.OutlinedCells()));
        return result;
    }
    // The numbers written in cells of a size, as width(text) measures them in the cells' type.
    val CellTexts(double cell, const val& width) const {
        const auto measured = [&width](const std::string& text) { return width(text).as<double>(); };
        return val::array(lab::weight_map_layout::CellTexts(map_.ShownValues(), static_cast<int>(cell), measured));
    }
    // The lines around the cells as classroom view rounds them or not: the caption, the range,
    // the scale's labels, and the lines' tips with their numbers exact.
    val Lines(bool classroom) const {
        const lab::MapNumbers numbers = classroom ? lab::MapNumbers::Classroom : lab::MapNumbers::Rounded;
        const lab::ScaleLabels labels = lab::MapScaleLabels(map_.ScaleLimit(), numbers);
        val result = val::object();
        result.set("caption", CaptionsValue({lab::MapCaption(map_, numbers)}));
        result.set("captionTip", CaptionsValue(lab::CaptionTip(map_, classroom)));
        result.set("range", CaptionsValue(lab::MapRange(map_, numbers)));
        result.set("rangeTip", CaptionsValue(lab::RangeTip(map_, classroom)));
        result.set("labels", val::array(std::vector<std::string>{labels.top, labels.middle, labels.foot}));
        return result;
    }
    // What a pointer's tips and a screen reader read: each cell's tip, name and description, the
    // table's description and the map's; resultCaption: the window's caption above the result.
    val Details(const std::string& resultCaption) const {
        val tips = val::array();
        val names = val::array();
        val descriptions = val::array();
        for (int k = 0; k < kPixelCount; ++k) {
            tips.call<void>("push", CaptionsValue(lab::CellTip(map_, k, resultCaption)));
            names.call<void>("push", lab::CellName(map_, k));
            descriptions.call<void>("push", CaptionsValue(lab::CellDescription(map_, k)));
        }
        val result = val::object();
        result.set("tips", tips);
        result.set("names", names);
        result.set("descriptions", descriptions);
        result.set("table", CaptionsValue({lab::CellTableDescription(map_)}));
        result.set("description", CaptionsValue(lab::MapDescription(map_)));
        return result;
    }

private:
    using ModeOfMap = lab::WeightMapState::Mode;

    static std::vector<double> WeightsOf(const TraceRow& row) {
        return {row.values.begin() + record_field::kFirstWeight, row.values.end()};
    }
    // The pattern row before pattern row `row` (not the first): a "TSS Value" row lies between epochs.
    static std::uint64_t PreviousPatternRow(const trace::SteppedRun& stepped, std::uint64_t row) {
        return row % stepped.RowsPerEpoch() == 0 ? row - 2 : row - 1;
    }
    static std::string ModeName(ModeOfMap mode) {
        switch (mode) {
        case ModeOfMap::Contributions:
            return "contributions";
        case ModeOfMap::Limit:
            return "limit";
        case ModeOfMap::Weights:
            break;
        }
        return "weights";
    }
    static ModeOfMap ModeNamed(const std::string& name) {
        if (name == "contributions") return ModeOfMap::Contributions;
        if (name == "limit") return ModeOfMap::Limit;
        return ModeOfMap::Weights;
    }

    lab::WeightMapState& TraceMap() { return traceMap_ ? *traceMap_ : map_; }

    // What is drawn, and the trace's set aside while a preview is drawn.
    lab::WeightMapState map_;
    std::optional<lab::WeightMapState> traceMap_;
};

// The texts of the map that do not change with what it shows: its name and tip, its view
// buttons' captions, names and tips, its table's name and headers. The window's captions above
// the result and of the test button fill their places in the tips.
val WeightMapTexts(const std::string& resultCaption, const std::string& testCaption) {
    val modes = val::object();
    for (const auto mode : {lab::WeightMapState::Mode::Weights, lab::WeightMapState::Mode::Contributions,
                            lab::WeightMapState::Mode::Limit}) {
        const lab::ModeButtonCaptions captions = lab::ModeButton(mode, testCaption);
        val button = val::object();
        button.set("caption", CaptionsValue({captions.caption}));
        button.set("name", CaptionsValue({captions.name}));
        button.set("tip", CaptionsValue({captions.tip}));
        modes.set(mode == lab::WeightMapState::Mode::Weights         ? "weights"
                  : mode == lab::WeightMapState::Mode::Contributions ? "contributions"
                                                                      : "limit",
                  button);
    }
    val rows = val::array();
    val columns = val::array();
    for (int i = 0; i < kPadSide; ++i) {
        rows.call<void>("push", CaptionsValue({lab::CellTableRow(i)}));
        columns.call<void>("push", CaptionsValue({lab::CellTableColumn(i)}));
    }
    val result = val::object();
    result.set("name", CaptionsValue({lab::WeightMapName()}));
    result.set("tip", CaptionsValue({lab::WeightMapTip(resultCaption)}));
    result.set("modes", modes);
    result.set("table", CaptionsValue({lab::CellTableName()}));
    result.set("rows", rows);
    result.set("columns", columns);
    return result;
}

// Where the map draws its parts in an area of width x height, for a line of type, buttons and the
// widest label (weightMapWidestLabel) measured by the page; with the size of the cells' numbers
// for a type scaled by typeScale and the map's colours.
val WeightMapLayout(double width, double height, double line, double buttonHeight, double labelWidth,
                    double typeScale) {
    namespace layout = lab::weight_map_layout;
    const layout::Layout parts =
        layout::MapLayout(static_cast<int>(width), static_cast<int>(height), {line, buttonHeight, labelWidth});
    val result = val::object();
    result.set("caption", RectValue(parts.caption));
    result.set("grid", RectValue(parts.grid));
    result.set("cell", parts.cell);
    result.set("bar", RectValue(parts.bar));
    result.set("labelLeft", parts.labelLeft);
    result.set("range", RectValue(parts.range));
    result.set("buttons", RectValue(parts.buttons));
    result.set("cellTextSize", layout::CellTextSize(parts.cell, typeScale));
    result.set("emptyCell", Hex(layout::kEmptyCellColour));
    result.set("lineColour", Hex(layout::kLineColour));
    result.set("outlineColour", Hex(layout::kOutlineColour));
    return result;
}

std::string WeightMapWidestLabel(bool classroom) {
    return lab::weight_map_layout::WidestLabel(classroom);
}

// The type at which a text the page measures as widthAt(type) fits a view's room.
double FittedType(double size, double floor, double room, val widthAt) {
    return lab::FittedType(size, floor, room, [&widthAt](double type) { return widthAt(type).as<double>(); });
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

// The challenges and which of them the page's runs and tests have met (the core's
// lab::challenges::Tracker), as the window's Challenges panel keeps them.
class Challenges {
public:
    // The set in use changed: its analysis says whether some weights fit it exactly.
    void SetInUse(const patterns::PatternSet& set) {
        const analysis::RateFigures figures = FiguresOf(set);
        tracker_.SetAnalysed(figures.patterns, figures.exactFit);
    }

    // A run of `set` at `rate` for `epochs` (as the run reads the count) ended; its epochs' TSS
    // are the curve's current run.
    void RunEnded(const LearningCurveRuns& curve, const patterns::PatternSet& set, double rate, double epochs) {
        const auto asked = static_cast<std::uint32_t>(static_cast<std::int32_t>(epochs));
        tracker_.RunEnded(rate, asked, curve.Current(), FiguresOf(set).criticalRate);
    }

    void Tested(double output) { tracker_.Tested(output); }

    double Size() const { return static_cast<double>(tracker_.Size()); }
    bool Met(double index) const { return tracker_.Met(Index(index)); }
    val Task(double index) const { return CaptionValue(tracker_.Task(Index(index))); }
    val Outcome(double index) const {
        const std::optional<lab::Caption> outcome = tracker_.Outcome(Index(index));
        return outcome ? CaptionValue(*outcome) : val::null();
    }
    val Tally() const { return CaptionValue(tracker_.Tally()); }

private:
    // What is asked of the analysis here does not depend on the rate. A training set always has
    // the 1 to 100 patterns of 25 pixels the analysis takes.
    static analysis::RateFigures FiguresOf(const patterns::PatternSet& set) {
        return analysis::AnalyseRate(set.Inputs(), set.Targets(), 0.0);
    }
    std::size_t Index(double index) const {
        const auto i = static_cast<std::size_t>(index);
        if (i >= tracker_.Size()) throw std::out_of_range("no such challenge");
        return i;
    }

    lab::challenges::Tracker tracker_;
};

}  // namespace

EMSCRIPTEN_BINDINGS(deltapad_views) {
    emscripten::class_<LearningCurveRuns>("LearningCurveRuns")
        .constructor<>()
        .function("begin", &LearningCurveRuns::Begin)
        .function("follow", &LearningCurveRuns::Follow)
        .function("showNoRun", &LearningCurveRuns::ShowNoRun)
        .function("showsNoRun", &LearningCurveRuns::ShowsNoRun)
        .function("count", &LearningCurveRuns::Count)
        .function("run", &LearningCurveRuns::Run)
        .function("setShown", &LearningCurveRuns::SetShown)
        .function("setFitAll", &LearningCurveRuns::SetFitAll)
        .function("fitsAll", &LearningCurveRuns::FitsAll)
        .function("axes", &LearningCurveRuns::Axes)
        .function("columns", &LearningCurveRuns::Columns)
        .function("curve", &LearningCurveRuns::Curve)
        .function("position", &LearningCurveRuns::Position)
        .function("sampleAt", &LearningCurveRuns::SampleAt)
        .function("exactAt", &LearningCurveRuns::ExactAt)
        .function("setFall", &LearningCurveRuns::SetFall)
        .function("prediction", &LearningCurveRuns::Prediction)
        .function("predictionPath", &LearningCurveRuns::PredictionPath)
        .function("description", &LearningCurveRuns::Description)
        .function("showPreview", &LearningCurveRuns::ShowPreview)
        .function("endPreview", &LearningCurveRuns::EndPreview)
        .function("showsPreview", &LearningCurveRuns::ShowsPreview);
    emscripten::class_<Challenges>("Challenges")
        .constructor<>()
        .function("setInUse", &Challenges::SetInUse)
        .function("runEnded", &Challenges::RunEnded)
        .function("tested", &Challenges::Tested)
        .function("size", &Challenges::Size)
        .function("met", &Challenges::Met)
        .function("task", &Challenges::Task)
        .function("outcome", &Challenges::Outcome)
        .function("tally", &Challenges::Tally);
    emscripten::class_<WeightMap>("WeightMap")
        .constructor<>()
        .function("runStarted", &WeightMap::RunStarted)
        .function("showPreview", &WeightMap::ShowPreview)
        .function("endPreview", &WeightMap::EndPreview)
        .function("showsPreview", &WeightMap::ShowsPreview)
        .function("showNoRun", &WeightMap::ShowNoRun)
        .function("showNewestRow", &WeightMap::ShowNewestRow)
        .function("showTrainedWeights", &WeightMap::ShowTrainedWeights)
        .function("showContributions", &WeightMap::ShowContributions)
        .function("showLimit", &WeightMap::ShowLimit)
        .function("showRow", &WeightMap::ShowRow)
        .function("followRun", &WeightMap::FollowRun)
        .function("setMode", &WeightMap::SetMode)
        .function("mode", &WeightMap::Mode)
        .function("hasContributions", &WeightMap::HasContributions)
        .function("hasLimit", &WeightMap::HasLimit)
        .function("showsRunWeights", &WeightMap::ShowsRunWeights)
        .function("runWeights", &WeightMap::RunWeights)
        .function("cells", &WeightMap::Cells)
        .function("cellTexts", &WeightMap::CellTexts)
        .function("lines", &WeightMap::Lines)
        .function("details", &WeightMap::Details);
    emscripten::function("viewsWeightMapTexts", &WeightMapTexts);
    emscripten::function("viewsWeightMapLayout", &WeightMapLayout);
    emscripten::function("viewsWeightMapWidestLabel", &WeightMapWidestLabel);
    emscripten::function("viewsFittedType", &FittedType);
    emscripten::function("viewsNearestTarget", &NearestTarget);
    emscripten::function("viewsScaleColour", &ScaleColour);
    emscripten::function("viewsAnalyse", &Analyse);
    emscripten::function("ratePreview", &RatePreviewOf);
}
