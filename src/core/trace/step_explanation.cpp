/*
 * Rebuilds the arithmetic behind one row of a trace and words it as lines of text. Explain reads
 * the row and then its neighbours: for a pattern row the step before it, which holds the old
 * weights, and for a TSS row the epoch's pattern rows above it. ExplainPattern and ExplainTss
 * repeat the calculation from these and note whether it gives what the row shows. Lines fills
 * phrases with the result through a Writer, which holds the notation and the number style. Where
 * the neighbours do not fit, the row is still explained, with the parts that depend on them left
 * out.
 */
#include "core/trace/step_explanation.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <span>
#include <string_view>
#include <type_traits>

#include "core/text/number_text.h"

namespace step_explanation {

namespace {

constexpr double kLargestShownTss = 2147483647.0;  // the top of the 32-bit range

// Tells -0 from 0 and compares NaN payloads; memcmp rather than std::bit_cast, which not every
// standard library this core is built with has.
bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// None for a negative, fractional or NaN cell and for one at or above count, so the cast below
// gets a whole number in range. The first test is written as a negated >= because NaN fails every
// comparison and so ends up in the refusal.
std::optional<std::size_t> PatternIndex(double pattern, std::size_t count) {
    if (!(pattern >= 0.0) || pattern >= static_cast<double>(count) || pattern != std::floor(pattern)) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(pattern);
}

bool IsPatternRow(const TraceRow& row, double epoch, double pattern) {
    return row.kind == TraceRow::Kind::Pattern && row.values[record_field::kEpoch] == epoch &&
           row.values[record_field::kPattern] == pattern;
}

Weights WeightsOf(const StudyDataRecord& values) {
    Weights weights{};
    for (std::size_t k = 0; k < weights.size(); ++k) weights[k] = values[record_field::kFirstWeight + k];
    return weights;
}

// The row holding the step just before the given pattern row's, in the same run: the row
// above, or above the TSS row that ends the previous epoch.
std::optional<TraceRow> PreviousStepRow(const RowReader& rows, int row, const RunContext& run, double epoch,
                                        double pattern) {
    if (pattern > 0.0) {
        // Rows above firstRow do not belong to this run, so their weights must not be taken for
        // the ones before this step.
        if (row - 1 < run.firstRow) return std::nullopt;
        TraceRow above = rows(row - 1);
        if (!IsPatternRow(above, epoch, pattern - 1.0)) return std::nullopt;
        return above;
    }
    // With 4 patterns, pattern 0 of epoch 3 needs a TSS row directly above it and pattern 3 of
    // epoch 2 above that. The test for an empty set also keeps size() - 1 below from wrapping
    // around.
    if (row - 2 < run.firstRow || run.patterns.empty() || rows(row - 1).kind != TraceRow::Kind::Tss) {
        return std::nullopt;
    }
    TraceRow last = rows(row - 2);
    if (!IsPatternRow(last, epoch - 1.0, static_cast<double>(run.patterns.size() - 1))) return std::nullopt;
    return last;
}

PatternStep ExplainPatternRow(const RowReader& rows, int row, const TraceRow& shown, const RunContext& run) {
    const double epoch = shown.values[record_field::kEpoch];
    const double pattern = shown.values[record_field::kPattern];
    // The run's first step needs no earlier row: the empty Weights are its real starting point and
    // enter the calculation. In the Unknown case below, the same argument is only a filler that
    // ExplainPattern does not read.
    if (epoch == 0.0 && pattern == 0.0) return ExplainPattern(shown.values, Before::RunStart, Weights{}, run);
    const std::optional<TraceRow> previous = PreviousStepRow(rows, row, run, epoch, pattern);
    if (!previous) return ExplainPattern(shown.values, Before::Unknown, Weights{}, run);
    return ExplainPattern(shown.values, Before::PreviousRow, WeightsOf(previous->values), run);
}

// The epoch's pattern rows stand directly above its TSS row, its last pattern first.
TssStep ExplainTssRow(const RowReader& rows, int row, const TraceRow& shown, const RunContext& run) {
    const double tss = shown.values[kTssValueCell];
    // The early returns hand on as much as is known: neither epoch nor errors when no pattern row
    // stands above, the epoch alone when its rows are incomplete. Empty errors tell ExplainTss
    // that there is nothing to add up.
    if (row - 1 < run.firstRow) return ExplainTss(tss, std::nullopt, {});
    const TraceRow last = rows(row - 1);
    if (last.kind != TraceRow::Kind::Pattern) return ExplainTss(tss, std::nullopt, {});
    const double epoch = last.values[record_field::kEpoch];
    const std::optional<std::size_t> lastIndex =
        PatternIndex(last.values[record_field::kPattern], run.patterns.size());
    // The row above must hold the last pattern of the set. An empty set yields no index, so it
    // ends here too.
    if (!lastIndex || *lastIndex + 1 != run.patterns.size()) return ExplainTss(tss, epoch, {});

    std::vector<double> errors(run.patterns.size());
    for (std::size_t p = 0; p < errors.size(); ++p) {
        // With 4 patterns and the TSS in row 10, p = 0 reads row 6 and p = 3 reads row 9.
        const int patternRow = row - static_cast<int>(errors.size() - p);
        if (patternRow < run.firstRow) return ExplainTss(tss, epoch, {});
        const TraceRow patternValues = rows(patternRow);
        // One row that does not fit drops all the errors, since a sum over part of the epoch would
        // not be its TSS.
        if (!IsPatternRow(patternValues, epoch, static_cast<double>(p))) return ExplainTss(tss, epoch, {});
        errors[p] = patternValues.values[record_field::kError];
    }
    return ExplainTss(tss, epoch, std::move(errors));
}

// ---- text ----

// Writes the numbers and symbols of an explanation in one notation and number style.
class Writer {
public:
    Writer(Notation notation, NumberStyle style) : notation_(notation), style_(style) {}

    // A value: exact or rounded as the style says.
    std::string Number(double value) const {
        const std::string exact = numbers::FormatNumber(value);
        return Unbroken(Shown(value, exact), exact);
    }

    // A number inside a formula: negative ones in parentheses, so that "0 − (-3)" reads
    // clearly; the parentheses stay with the number on its line.
    std::string Operand(double value) const {
        const std::string exact = numbers::FormatNumber(value);
        const std::string shown = Shown(value, exact);
        // Whether to bracket is read off the shown text, so the parentheses appear exactly when a
        // minus sign is printed.
        return Unbroken(shown, exact, shown.front() == '-');
    }

    // A counter (epoch, pattern, the grid's whole-number TSS): always exact.
    std::string Count(double value) const {
        const std::string exact = numbers::FormatNumber(value);
        return Unbroken(exact, exact);
    }

    std::string Indexed(const char* symbol, std::size_t index) const {
        const std::string digits = std::to_string(index);
        // The inner parentheses join the tag and the digits into a std::string first; symbol +
        // literal would add two pointers, which does not compile.
        return notation_ == Notation::Html ? symbol + ("<sub>" + digits + "</sub>") : symbol + digits;
    }

private:
    std::string Shown(double value, const std::string& exact) const {
        return style_.digits == NumberStyle::kExact ? exact : numbers::CompactNumber(value, style_.digits);
    }

    // In Html a span no line break splits ("(-5." / "12996717569496)" would read as two
    // numbers), titled with the exact text when it shows a rounded number.
    std::string Unbroken(const std::string& shown, const std::string& exact, bool bracketed = false) const {
        const std::string text = bracketed ? "(" + shown + ")" : shown;
        if (notation_ != Notation::Html) return text;
        const std::string exactText = bracketed ? "(" + exact + ")" : exact;
        const std::string title = shown == exact ? std::string() : " title=\"" + exactText + "\"";
        return "<span style=\"white-space:nowrap\"" + title + ">" + text + "</span>";
    }

    Notation notation_;
    NumberStyle style_;
};

std::string Joined(const std::vector<std::string>& parts, const char* separator) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) text += separator;
        text += parts[i];
    }
    return text;
}

// The phrase with %1, %2, … replaced by the arguments, in one pass so that an argument's own
// text is never read as a placeholder.
std::string Filled(std::string_view phrase, std::initializer_list<std::string> arguments) {
    const std::vector<std::string> args(arguments);
    std::string text;
    for (std::size_t i = 0; i < phrase.size(); ++i) {
        // Only one character after the '%' is read, so "%12" is argument 1 followed by "2". A '%'
        // without a matching argument, such as "%3" when there are two, is copied as it stands.
        const bool placeholder = phrase[i] == '%' && i + 1 < phrase.size() && phrase[i + 1] >= '1' &&
                                 static_cast<std::size_t>(phrase[i + 1] - '1') < args.size();
        if (placeholder) {
            text += args[static_cast<std::size_t>(phrase[i + 1] - '1')];
            ++i;
        } else {
            text += phrase[i];
        }
    }
    return text;
}

std::string SourceLine(Before source, const Phrases& say) {
    switch (source) {
    case Before::RunStart:
        return say.beforeFromRunStart;
    case Before::PreviousRow:
        return say.beforeFromPreviousRow;
    case Before::Unknown:
        break;
    }
    return say.beforeUnknown;
}

// With pixels 0 and 3 lit at input 1, old weights 0.5 and -0.2 and an output of 0.3, the plain
// formula reads "w0 + w3 = 0.5 + (-0.2) = 0.3". The last number is the row's own output, not a sum
// made here.
std::string OutputLine(const PatternStep& step, const Writer& write, const Phrases& say) {
    if (step.lit.empty()) return Filled(say.outputNoPixelLit, {write.Number(step.output)});
    std::vector<std::string> terms;
    std::vector<std::string> values;
    for (const LitPixel& pixel : step.lit) {
        const std::string times = pixel.input == 1.0 ? "" : " × " + write.Operand(pixel.input);
        terms.push_back(write.Indexed("w", pixel.pixel) + times);
        values.push_back(write.Operand(pixel.before) + times);
    }
    std::string formula = Joined(terms, " + ");
    // With an unknown source the old weights in lit are mere defaults, so the middle part with
    // their values is left out.
    if (step.source != Before::Unknown) formula += " = " + Joined(values, " + ");
    return Filled(say.output, {formula + " = " + write.Number(step.output)});
}

// Needs step.spoilingPixel to be set. An unlit pixel normally adds nothing to the output, but an
// infinite or NaN weight times 0 is NaN, and that makes the whole sum NaN; this line shows that
// product.
std::string SpoilingLine(const PatternStep& step, const Writer& write, const Phrases& say) {
    const std::size_t k = *step.spoilingPixel;
    const double weight = step.before[k];
    return Filled(say.spoilingPixel, {std::to_string(k), write.Indexed("w", k) + " = " + write.Number(weight),
                                      write.Operand(weight) + " × 0 = " + write.Number(weight * 0.0)});
}

std::string UnlitLine(const PatternStep& step, const Writer& write, const Phrases& say) {
    const std::string change = "(e × η) × 0 = " + write.Number(step.unlitChange);
    // The change is a zero as long as e × η is finite and NaN otherwise; a NaN change spoils the
    // weights of unlit pixels too, hence the two phrases.
    return Filled(std::isnan(step.unlitChange) ? say.unlitBecomeNan : say.unlitStay, {change});
}

std::string WeightLine(const PatternStep& step, const LitPixel& pixel, const Writer& write) {
    std::string line = write.Indexed("w", pixel.pixel) + " = ";
    // The old weight and the change are shown only when the old weight is known; otherwise the
    // line gives just the new weight from the row.
    if (step.source != Before::Unknown) {
        line += write.Operand(pixel.before) + " + " + write.Operand(pixel.change) + " = ";
    }
    return line + write.Number(pixel.after);
}

std::vector<std::string> PatternLines(const PatternStep& step, const Writer& write, const Phrases& say) {
    std::vector<std::string> lines;
    // ExplainPattern stops early for a pattern outside the set, leaving target, pixels and the
    // changes unset, so nothing beyond the heading can be said.
    if (!step.index) {
        lines.push_back(Filled(say.patternNotInSet, {write.Count(step.epoch), write.Count(step.pattern)}));
        return lines;
    }
    lines.push_back(Filled(say.patternHeading,
                           {write.Count(step.epoch), write.Count(step.pattern), write.Number(step.target)}));
    std::vector<std::string> litPixels;
    for (const LitPixel& pixel : step.lit) litPixels.push_back(std::to_string(pixel.pixel));
    lines.push_back(Filled(say.litPixels, {litPixels.empty() ? say.none : Joined(litPixels, ", "),
                                           std::to_string(litPixels.size()), std::to_string(step.pixels.size())}));
    lines.push_back(SourceLine(step.source, say));
    lines.push_back(OutputLine(step, write, say));
    if (step.spoilingPixel) lines.push_back(SpoilingLine(step, write, say));
    lines.push_back(Filled(say.error, {"e = t − y = " + write.Operand(step.target) + " − " +
                                       write.Operand(step.output) + " = " + write.Number(step.error)}));
    // Without a lit pixel there is no weight that this change would reach.
    if (!step.lit.empty()) {
        lines.push_back(Filled(say.litChange, {"(e × η) × 1 = (" + write.Operand(step.error) + " × " +
                                               write.Operand(step.rate) + ") × 1 = " +
                                               write.Number(step.errorTimesRate * 1.0)}));
    }
    if (step.lit.size() < step.pixels.size()) lines.push_back(UnlitLine(step, write, say));
    if (!step.lit.empty()) {
        lines.push_back(say.weightsAfter);
        for (const LitPixel& pixel : step.lit) lines.push_back(WeightLine(step, pixel, write));
    }
    if (!step.reproduced) lines.push_back(say.patternNotReproduced);
    return lines;
}

// Words how the whole number in the grid comes from the sum: cut, NaN or too large. When the
// errors are missing, exact is empty and saturated rests on the shown number alone, so the wording
// for a value too large is used.
std::string ShownLine(const TssStep& step, const Writer& write, const Phrases& say) {
    const std::string shown = write.Count(step.shown);
    if (!step.saturated) return Filled(say.tssShownCut, {shown});
    if (step.exact && std::isnan(*step.exact)) return Filled(say.tssShownNan, {shown});
    return Filled(say.tssShownSaturated, {shown});
}

std::vector<std::string> TssLines(const TssStep& step, const Writer& write, const Phrases& say) {
    std::vector<std::string> lines;
    lines.push_back(step.epoch ? Filled(say.tssHeadingOfEpoch, {write.Count(*step.epoch)}) : say.tssHeading);
    if (step.errors.empty()) {
        lines.push_back(say.tssRowsMissing);
    } else {
        std::vector<std::string> terms;
        std::vector<std::string> squares;
        for (std::size_t p = 0; p < step.errors.size(); ++p) {
            terms.push_back(write.Indexed("e", p) + "²");
            squares.push_back(write.Operand(step.errors[p]) + "²");
        }
        // ExplainTss sets exact whenever errors is not empty, and the dereference relies on that.
        // Errors 0.5 and -1 read "TSS = e0² + e1² = 0.5² + (-1)² = 1.25" in plain notation.
        lines.push_back("TSS = " + Joined(terms, " + ") + " = " + Joined(squares, " + ") + " = " +
                        write.Number(*step.exact));
    }
    lines.push_back(ShownLine(step, write, say));
    if (!step.reproduced) lines.push_back(say.tssNotReproduced);
    return lines;
}

}  // namespace

// Copies the row's cells, then repeats the step; reproduced ends up true only if every comparison
// made gives the same bits. With an unknown source the old weights are missing, so just the error
// is checked against target and output, and before is ignored.
PatternStep ExplainPattern(const StudyDataRecord& values, Before source, const Weights& before,
                           const RunContext& run) {
    PatternStep step;
    step.epoch = values[record_field::kEpoch];
    step.pattern = values[record_field::kPattern];
    step.output = values[record_field::kOutput];
    step.error = values[record_field::kError];
    step.rate = run.rate;
    step.source = source;
    step.after = WeightsOf(values);
    // The shorter of the two lists sets the limit, because the index is used on both below.
    step.index = PatternIndex(step.pattern, std::min(run.patterns.size(), run.targets.size()));
    if (!step.index) return step;

    step.pixels = run.patterns[*step.index];
    step.target = run.targets[*step.index];
    if (source != Before::Unknown) step.before = before;
    // The step exactly as delta_rule::Step takes it, from the row's own error.
    step.errorTimesRate = step.error * step.rate;
    // Multiplied out rather than set to 0, because an infinite or NaN product times 0 is NaN,
    // which UnlitLine looks for.
    step.unlitChange = step.errorTimesRate * 0.0;
    // More pixels than weights counts as not reproduced. This also guards the span below, which
    // takes as many old weights as there are pixels.
    bool reproduced = SameBits(step.error, step.target - step.output) && step.pixels.size() <= step.after.size();
    for (std::size_t k = 0; k < step.pixels.size() && k < step.after.size(); ++k) {
        const double change = step.errorTimesRate * step.pixels[k];
        if (step.pixels[k] != 0.0) {
            // Under an unknown source step.before still holds its defaults, so the old weight
            // stored here means nothing then; the text functions test source before they show it.
            step.lit.push_back({k, step.pixels[k], step.before[k], change, step.after[k]});
        } else if (source != Before::Unknown && !step.spoilingPixel && !std::isfinite(step.before[k])) {
            // Only the first such pixel is kept, since one is enough to make the output NaN.
            step.spoilingPixel = k;
        }
        // Unlit weights are compared as well: adding a zero change must leave them as they were.
        // Keep the order of the operands, since with two NaNs it can decide which payload SameBits
        // sees.
        if (source != Before::Unknown) reproduced = reproduced && SameBits(change + step.before[k], step.after[k]);
    }
    // The output is computed from the old weights, so it can be checked only when they are known.
    if (source != Before::Unknown && reproduced) {
        const std::span<const double> weightsBefore(step.before.data(), step.pixels.size());
        reproduced = SameBits(delta_rule::Output(step.pixels, weightsBefore), step.output);
    }
    step.reproduced = reproduced;
    return step;
}

TssStep ExplainTss(double shown, std::optional<double> epoch, std::vector<double> errors) {
    TssStep step;
    step.shown = shown;
    step.epoch = epoch;
    step.errors = std::move(errors);
    // Without errors the shown number is all there is: the top of the range is taken as saturated,
    // and reproduced stays true because nothing speaks against it.
    step.saturated = shown == kLargestShownTss;
    step.reproduced = true;
    if (!step.errors.empty()) {
        step.exact = delta_rule::SumOfSquares(step.errors);
        // The limit lies one above the largest shown number: 2147483647.9 still counts as cut to
        // 2147483647, while 2147483648 is saturated. NaN counts as saturated too, and ShownLine
        // tells it apart.
        step.saturated = std::isnan(*step.exact) || *step.exact >= kLargestShownTss + 1.0;
        step.reproduced = static_cast<double>(TssParameter(*step.exact)) == shown;
    }
    return step;
}

Explanation Explain(const RowReader& rows, int row, const RunContext& run) {
    // Tested before rows is called, so no row above the run's first is read for it.
    if (row < run.firstRow) return std::monostate{};
    const TraceRow shown = rows(row);
    switch (shown.kind) {
    case TraceRow::Kind::Pattern:
        return ExplainPatternRow(rows, row, shown, run);
    case TraceRow::Kind::Tss:
        return ExplainTssRow(rows, row, shown, run);
    case TraceRow::Kind::Empty:
        break;
    }
    return std::monostate{};
}

std::vector<std::string> Lines(const Explanation& explanation, Notation notation, const Phrases& phrases,
                               NumberStyle numbers) {
    const Writer write(notation, numbers);
    return std::visit(
        [&write, &phrases](const auto& step) -> std::vector<std::string> {
            using Step = std::decay_t<decltype(step)>;
            // The branches are chosen at compile time because each one calls a function that takes
            // its own step type only. A std::monostate, the result for an empty row or one above
            // the run, gives no lines.
            if constexpr (std::is_same_v<Step, PatternStep>) {
                return PatternLines(step, write, phrases);
            } else if constexpr (std::is_same_v<Step, TssStep>) {
                return TssLines(step, write, phrases);
            } else {
                return {};
            }
        },
        explanation);
}

std::string PlainText(const Explanation& explanation) {
    // Uses the default phrases and number style. The last line gets no line end, and an
    // explanation without lines gives an empty text.
    return Joined(Lines(explanation, Notation::Plain), "\n");
}

}  // namespace step_explanation
