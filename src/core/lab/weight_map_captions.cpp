/*
 * Builds the weight map's texts from a WeightMapState without changing it: the lines around the
 * cells, their tips, and the names and descriptions for assistive tools. The shown mode picks the
 * wording first; in Weights mode a selected trace row comes next, and then, for the caption above
 * the cells, the state of the run. The visible lines and their exact counterparts come from the
 * same functions, MapCaption and MapRange, called with a different MapNumbers. Longer texts are
 * lists of captions meant to be read one after another, so separators are entries of their own.
 */
#include "core/lab/weight_map_captions.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

#include "core/lab/rate_slider.h"
#include "core/learning/tss_history.h"
#include "core/record.h"
#include "core/text/number_text.h"

namespace lab {

namespace {

using Mode = WeightMapState::Mode;

// A number beside the cells: rounded to `digits`, or to classroom view's digits, or exactly.
std::string Number(double value, int digits, MapNumbers numbers) {
    // The digits argument counts in the Rounded case alone. Exact leaves the switch for the full
    // number below. The parameter shares its name with the namespace, but a name before :: is
    // looked up among namespaces and types, so the calls still reach the namespace.
    switch (numbers) {
    case MapNumbers::Rounded:
        return numbers::CompactNumber(value, digits);
    case MapNumbers::Classroom:
        return numbers::CompactNumber(value, kClassroomDigits);
    case MapNumbers::Exact:
        break;
    }
    return numbers::FormatNumber(value);
}

std::string Whole(double value) {
    // The cast drops a fraction and is undefined for NaN or a value beyond long long, so this
    // suits counts such as epochs and patterns, not weights.
    return std::to_string(static_cast<long long>(value));
}

std::string Count(int count) {
    return std::to_string(count);
}

Caption RunWeightsCaption(const WeightMapState& map) {
    // Trained leaves the switch for the return at the end, which also gives the function a result
    // after its last case.
    switch (map.RunWeightsState()) {
    case WeightMapState::RunWeights::NoRunYet:
        return {TranslatablePhrase("Lab", "Weights: no run yet"), {}};
    case WeightMapState::RunWeights::NoRun:
        return {TranslatablePhrase("Lab", "Weights: no run"), {}};
    case WeightMapState::RunWeights::Start:
        return {TranslatablePhrase("Lab", "Weights at the start: all zero"), {}};
    case WeightMapState::RunWeights::Live:
        return {TranslatablePhrase("Lab", "Weights, epoch %1 pattern %2"), {Whole(map.Epoch()), Whole(map.Pattern())}};
    case WeightMapState::RunWeights::Preview:
        // The rate is rounded to the slider's own digits, so that the caption and the slider's
        // reading show the same number.
        return {TranslatablePhrase("Lab", "Preview at rate %1, %2 epochs"),
                {numbers::CompactNumber(map.PreviewRate(), rate_slider::kRateDigits), Whole(map.Epoch())}};
    case WeightMapState::RunWeights::Trained:
        break;
    }
    return {TranslatablePhrase("Lab", "Trained weights"), {}};
}

Caption SelectedRowCaption(const WeightMapState::SelectedRow& selected) {
    const std::string epoch = numbers::FormatNumber(selected.epoch);
    // A selected row without a pattern is the one that closes an epoch, so its caption has two
    // arguments instead of three.
    if (!selected.pattern) return {TranslatablePhrase("Lab", "Row %1: end of epoch %2"), {Count(selected.row), epoch}};
    return {TranslatablePhrase("Lab", "Row %1: epoch %2, pattern %3"),
            {Count(selected.row), epoch, numbers::FormatNumber(*selected.pattern)}};
}

// What the cells' values are, as a description names them.
Caption ValueKind(const WeightMapState& map) {
    // The mode is checked before the selected row, as in MapCaption; swapping the two would call
    // limit weights or contributions the weights of a trace row.
    switch (map.ShownMode()) {
    case Mode::Contributions:
        return {TranslatablePhrase("Lab", "weight × pixel"), {}};
    case Mode::Limit:
        return {TranslatablePhrase("Lab", "limit weight"), {}};
    case Mode::Weights:
        break;
    }
    if (map.Selected()) return {TranslatablePhrase("Lab", "weight at trace row %1"), {Count(map.Selected()->row)}};
    return {TranslatablePhrase("Lab", "weight"), {}};
}

bool HasValue(const WeightMapState& map, int k) {
    // The sign is tested before the cast, since -1 as a std::size_t would be a huge index.
    return k >= 0 && static_cast<std::size_t>(k) < map.ShownValues().size();
}

std::vector<std::string> PixelPlace(int k) {
    // The pixel number counts from 0 but row and column count from 1: on the 5x5 pad, k = 7 gives
    // 7, row 2, column 3. The order matches %1, %2 and %3 of the texts that use it.
    return {Count(k), Count(k / kPadSide + 1), Count(k % kPadSide + 1)};
}

}  // namespace

Caption WeightMapName() {
    return {TranslatablePhrase("Lab", "Weight map"), {}};
}

Caption WeightMapTip(const std::string& resultCaption) {
    return {TranslatablePhrase("Lab",
                               "Weight map: the unit's 25 weights (it has no bias), cell k where pad pixel k sits; red "
                               "positive, blue negative, white zero, scaled to the largest magnitude shown beside it.\n"
                               "Follows the run while it trains and shows the trained weights after it; while Explain "
                               "step is open, the weights after the selected trace row, the cells its step changed "
                               "outlined.\n"
                               "After a recognition test, \"Contributions\" shows weight × pixel of the drawing "
                               "instead: the cells add up to the result under %1.\n"
                               "\"Limit\" shows the weights a converging run heads for."),
            {resultCaption}};
}

ModeButtonCaptions ModeButton(Mode mode, const std::string& testCaption) {
    // Each result holds caption, name and tip in the order of ModeButtonCaptions' fields. The tip
    // for Contributions alone takes testCaption, because it names the button of the test it
    // depends on.
    switch (mode) {
    case Mode::Contributions:
        return {{TranslatablePhrase("Lab", "Contributions"), {}},
                {TranslatablePhrase("Lab", "Show contributions"), {}},
                {TranslatablePhrase("Lab", "Show weight × pixel for the pattern of the last recognition test: with no "
                                           "bias, the cells add up to the result exactly. Available after %1."),
                 {testCaption}}};
    case Mode::Limit:
        return {{TranslatablePhrase("Lab", "Limit"), {}},
                {TranslatablePhrase("Lab", "Show limit"), {}},
                {TranslatablePhrase("Lab", "Show the weights a converging run heads for: the least-squares weights X⁺t "
                                           "with the smallest norm (where runs from all-zero weights end up), on the "
                                           "same colour scale."),
                 {}}};
    case Mode::Weights:
        break;
    }
    return {{TranslatablePhrase("Lab", "Weights"), {}},
            {TranslatablePhrase("Lab", "Show weights"), {}},
            {TranslatablePhrase("Lab", "Show the unit's 25 weights in the map (the unit has no bias)."), {}}};
}

Caption MapCaption(const WeightMapState& map, MapNumbers numbers) {
    // The sum is the one number here that follows the numbers argument; the other captions read
    // the same for every MapNumbers. CaptionTip relies on this.
    if (map.ShownMode() == Mode::Contributions) {
        return {TranslatablePhrase("Lab", "Weight × pixel, sum %1"), {Number(map.ContributionSum(), 4, numbers)}};
    }
    if (map.ShownMode() == Mode::Limit) return {TranslatablePhrase("Lab", "Limit: least-squares weights X⁺t"), {}};
    if (map.Selected()) return SelectedRowCaption(*map.Selected());
    return RunWeightsCaption(map);
}

std::vector<Caption> MapRange(const WeightMapState& map, MapNumbers numbers) {
    const std::span<const double> values = map.ShownValues();
    // No values at all gives no line, whereas values of which none is finite give a line that says
    // so.
    if (values.empty()) return {};
    learning::ValueRange range;
    for (const double value : values) range.Include(value);
    if (range.empty) return {{TranslatablePhrase("Lab", "no finite values"), {}}};
    std::vector<Caption> captions{
        {TranslatablePhrase("Lab", "from %1 to %2"), {Number(range.min, 3, numbers), Number(range.max, 3, numbers)}}};
    // The range covers the finite values, so the rest have to be mentioned separately: 0.5, NaN
    // and -1.25 give the ends -1.25 and 0.5, followed by this addition.
    if (!std::all_of(values.begin(), values.end(), [](double value) { return std::isfinite(value); })) {
        captions.push_back({TranslatablePhrase("Lab", ", some not finite"), {}});
    }
    return captions;
}

ScaleLabels MapScaleLabels(double limit, MapNumbers numbers) {
    // The scale is symmetric about zero, so one limit gives both ends and the middle is a fixed 0.
    return {Number(limit, 3, numbers), "0", Number(-limit, 3, numbers)};
}

std::vector<Caption> CaptionTip(const WeightMapState& map, bool classroom) {
    // In the other modes the exact caption would equal the one already shown, so there is no tip.
    if (!classroom || map.ShownMode() != Mode::Contributions) return {};
    return {MapCaption(map, MapNumbers::Exact)};
}

std::vector<Caption> RangeTip(const WeightMapState& map, bool classroom) {
    // No mode is checked here, since the range line rounds its ends in all three modes. Without
    // values MapRange is empty, and so is the tip.
    if (!classroom) return {};
    return MapRange(map, MapNumbers::Exact);
}

std::vector<Caption> CellTip(const WeightMapState& map, int k, const std::string& resultCaption) {
    if (!HasValue(map, k)) return {};
    std::vector<std::string> args = PixelPlace(k);
    // The value has to follow the three arguments of PixelPlace, because the three lines below all
    // expect it as %4.
    args.push_back(CellName(map, k));
    const char* line = TranslatablePhrase("Lab", "Pixel %1 (row %2, column %3): weight %4");
    if (map.ShownMode() == Mode::Contributions) {
        line = TranslatablePhrase("Lab", "Pixel %1 (row %2, column %3): weight × pixel %4");
    } else if (map.ShownMode() == Mode::Limit) {
        line = TranslatablePhrase("Lab", "Pixel %1 (row %2, column %3): limit weight %4");
    }
    // The blank line between the map's tip and the cell's line is plain text, not a
    // TranslatablePhrase, and is marked with false like the other bare separators.
    std::vector<Caption> captions{WeightMapTip(resultCaption), {"\n\n", {}, false}, {line, std::move(args)}};
    if (map.Outlined(k)) captions.push_back({TranslatablePhrase("Lab", ", changed by this step"), {}});
    return captions;
}

std::string CellName(const WeightMapState& map, int k) {
    // The check guards the index below; a cell without a value gets an empty name.
    if (!HasValue(map, k)) return {};
    return numbers::FormatNumber(map.ShownValues()[static_cast<std::size_t>(k)]);
}

std::vector<Caption> CellDescription(const WeightMapState& map, int k) {
    // The place is put in before the value is checked, so a cell without a value is still
    // described by its pixel, row and column.
    std::vector<Caption> captions{{TranslatablePhrase("Lab", "Pixel %1, row %2, column %3"), PixelPlace(k)}};
    if (!HasValue(map, k)) {
        captions.push_back({TranslatablePhrase("Lab", ", no value"), {}});
        return captions;
    }
    captions.push_back({", ", {}, false});
    captions.push_back(ValueKind(map));
    if (map.Outlined(k)) captions.push_back({TranslatablePhrase("Lab", ", changed by its step"), {}});
    return captions;
}

Caption CellTableName() {
    return {TranslatablePhrase("Lab", "Weight map cells"), {}};
}

// Whole sentences, one for each kind of value, so that a translation may place the kind anywhere.
Caption CellTableDescription(const WeightMapState& map) {
    switch (map.ShownMode()) {
    case Mode::Contributions:
        return {TranslatablePhrase("Lab", "The cells sit as the pad's pixels do; each shows its pixel's weight × pixel."),
                {}};
    case Mode::Limit:
        return {TranslatablePhrase("Lab", "The cells sit as the pad's pixels do; each shows its pixel's limit weight."),
                {}};
    case Mode::Weights:
        break;
    }
    // Reached in Weights mode alone, so a selected row does not alter the sentences for the other
    // two modes.
    if (map.Selected()) {
        return {TranslatablePhrase("Lab",
                                   "The cells sit as the pad's pixels do; each shows its pixel's weight at trace row %1."),
                {Count(map.Selected()->row)}};
    }
    return {TranslatablePhrase("Lab", "The cells sit as the pad's pixels do; each shows its pixel's weight."), {}};
}

Caption CellTableRow(int row) {
    return {TranslatablePhrase("Lab", "Row %1"), {Count(row + 1)}};
}

Caption CellTableColumn(int column) {
    return {TranslatablePhrase("Lab", "Column %1"), {Count(column + 1)}};
}

std::vector<Caption> MapDescription(const WeightMapState& map) {
    std::vector<Caption> captions{MapCaption(map, MapNumbers::Exact)};
    const std::vector<Caption> range = MapRange(map, MapNumbers::Exact);
    // The separator goes in together with the range; added on its own it would leave a stray comma
    // before the full stop.
    if (!range.empty()) {
        captions.push_back({", ", {}, false});
        captions.insert(captions.end(), range.begin(), range.end());
    }
    const std::vector<int> outlined = map.OutlinedCells();
    if (!outlined.empty()) {
        std::string pixels;
        // The comma is put before a number once the text is no longer empty, so cells 3, 7 and 12
        // give "3, 7, 12" with none at the end.
        for (const int k : outlined) pixels += (pixels.empty() ? "" : ", ") + Count(k);
        captions.push_back({TranslatablePhrase("Lab", "; changed by this step, outlined: pixels %1"), {pixels}});
    }
    captions.push_back({".", {}, false});
    return captions;
}

}  // namespace lab
