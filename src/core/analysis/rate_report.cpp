/*
 * Turns finished rate figures into text, one line per figure in a fixed order. Values pass through
 * one number formatter and one line builder, so every line has the same shape. Nothing is computed
 * here: the figures must already be filled in, and the rank alone decides whether the fastest-rate
 * lines hold numbers or a reason.
 */
#include "core/analysis/rate_report.h"

#include "core/text/number_text.h"

namespace trace {

namespace {

// No pattern has a lit pixel: every rate leaves the weights as they are.
constexpr const char* kNothingToLearn = "none (no pattern has a lit pixel: nothing can be learnt)";

std::string Number(double value) {
    return numbers::FormatNumber(value, numbers::FormatSettings());
}

void AppendLine(std::string& out, const char* key, const std::string& value) {
    out.append(key).append(": ").append(value).push_back('\n');
}

}  // namespace

std::string RateReport(const analysis::RateFigures& figures) {
    std::string weights;
    for (const double weight : figures.limitWeights) {
        // The space goes before every weight but the first, so the list has no trailing blank.
        if (!weights.empty()) weights.push_back(' ');
        weights += Number(weight);
    }
    std::string out;
    AppendLine(out, "patterns", Number(static_cast<double>(figures.patterns)));
    AppendLine(out, "rank", Number(static_cast<double>(figures.rank)));
    AppendLine(out, "critical rate", Number(figures.criticalRate));
    // At rank 0 both fastest figures are NaN, so words take their place; the two keys stay, and
    // the number of lines does not change.
    if (figures.rank == 0) {
        AppendLine(out, "fastest rate", kNothingToLearn);
        AppendLine(out, "contraction at fastest rate", kNothingToLearn);
    } else {
        AppendLine(out, "fastest rate", Number(figures.fastestRate));
        AppendLine(out, "contraction at fastest rate", Number(figures.fastestContraction));
    }
    AppendLine(out, "contraction at rate", Number(figures.contraction));
    AppendLine(out, "per-pattern bound", Number(figures.perPatternBound));
    AppendLine(out, "batch bound", Number(figures.batchBound));
    AppendLine(out, "limit tss", Number(figures.limitTss));
    AppendLine(out, "limit weights", weights);
    AppendLine(out, "exact fit", figures.exactFit ? "yes" : "no");
    return out;
}

}  // namespace trace
