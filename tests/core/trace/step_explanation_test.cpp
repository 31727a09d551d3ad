#include "core/trace/step_explanation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/text/number_text.h"
#include "support/reference_run.h"

namespace {

using step_explanation::Before;
using step_explanation::Explain;
using step_explanation::Explanation;
using step_explanation::Lines;
using step_explanation::Notation;
using step_explanation::PatternStep;
using step_explanation::PlainText;
using step_explanation::RowReader;
using step_explanation::RunContext;
using step_explanation::TraceRow;
using step_explanation::TssStep;

// ---- a trace as the grid would hold it, from the tests' own delta rule ----

TraceRow ToTraceRow(const reference_run::Row& row) {
    TraceRow traceRow;
    traceRow.kind = row.tss ? TraceRow::Kind::Tss : TraceRow::Kind::Pattern;
    std::copy(row.values.begin(), row.values.end(), traceRow.values.begin());
    return traceRow;
}

// Every row of a run, row 1 at index 0.
std::vector<TraceRow> RunRows(double rate, std::int32_t epochs, const reference_run::Set& set = reference_run::BuiltInSet()) {
    reference_run::Trace trace(rate, epochs, set);
    std::vector<TraceRow> rows;
    while (trace.AdvanceTo(trace.Rows() + 1)) rows.push_back(ToTraceRow(*trace.Find(trace.Rows())));
    return rows;
}

// Grid row r reads rows[r - first]; every other row is empty.
RowReader ReaderOf(const std::vector<TraceRow>& rows, int first = 1) {
    return [&rows, first](int row) {
        const int i = row - first;
        return i >= 0 && i < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(i)] : TraceRow{};
    };
}

RunContext ContextOf(double rate, const reference_run::Set& set = reference_run::BuiltInSet()) {
    RunContext run;
    for (const auto& lit : set.lit) {
        DoubleSeq pattern(25, 0.0);
        for (const int k : lit) pattern[static_cast<std::size_t>(k)] = 1.0;
        run.patterns.push_back(pattern);
    }
    run.targets = set.targets;
    run.rate = rate;
    return run;
}

std::vector<std::string> Repeated(const std::string& text, std::size_t count) {
    return std::vector<std::string>(count, text);
}

// Html with its number spans taken out, to compare the rest.
std::string WithoutNumberSpans(std::string html) {
    for (const std::string tag : {"<span style=\"white-space:nowrap\">", "</span>"}) {
        for (auto at = html.find(tag); at != std::string::npos; at = html.find(tag)) html.erase(at, tag.size());
    }
    return html;
}

std::string Join(const std::vector<std::string>& parts, const std::string& separator) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) text += (i > 0 ? separator : "") + parts[i];
    return text;
}

std::string Num(double value) {
    return numbers::FormatNumber(value);
}

// A number inside a formula: negative numbers in parentheses.
std::string Op(double value) {
    return value < 0 ? "(" + Num(value) + ")" : Num(value);
}

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// ---- hand-worked rows ----

// Rows 1 to 3 of the reference run at rate 0.05, worked by hand: pattern 0 has target 0 and
// changes nothing; pattern 1 (target 10) meets all-zero weights; pattern 2 (target 20) meets
// the 0.5 that pattern 1 left on pixels 2, 12, 21, 22 and 23.
TEST(StepExplanation, FirstRowsOfTheReferenceRunReadAsWorkedByHand) {
    const std::vector<TraceRow> rows = RunRows(0.05, 1);
    const RunContext run = ContextOf(0.05);

    std::vector<std::string> row1 = {
        "Epoch 0, pattern 0, target 0.",
        "Lit pixels: 1, 2, 3, 5, 9, 10, 14, 15, 19, 21, 22, 23 (12 of 25).",
        "Weights before the step: all 0, as at the start of every run.",
        "Output: y = w1 + w2 + w3 + w5 + w9 + w10 + w14 + w15 + w19 + w21 + w22 + w23 = " +
            Join(Repeated("0", 12), " + ") + " = 0",
        "Error: e = t − y = 0 − 0 = 0",
        "Change of each lit pixel's weight: (e × η) × 1 = (0 × 0.05) × 1 = 0",
        "Unlit pixels: (e × η) × 0 = 0, their weights stay as they were.",
        "Weights after the step:",
    };
    for (const int k : {1, 2, 3, 5, 9, 10, 14, 15, 19, 21, 22, 23}) row1.push_back("w" + std::to_string(k) + " = 0 + 0 = 0");

    std::vector<std::string> row2 = {
        "Epoch 0, pattern 1, target 10.",
        "Lit pixels: 2, 6, 7, 12, 17, 21, 22, 23 (8 of 25).",
        "Weights before the step: those of the previous pattern row.",
        "Output: y = w2 + w6 + w7 + w12 + w17 + w21 + w22 + w23 = " + Join(Repeated("0", 8), " + ") + " = 0",
        "Error: e = t − y = 10 − 0 = 10",
        "Change of each lit pixel's weight: (e × η) × 1 = (10 × 0.05) × 1 = 0.5",
        "Unlit pixels: (e × η) × 0 = 0, their weights stay as they were.",
        "Weights after the step:",
    };
    for (const int k : {2, 6, 7, 12, 17, 21, 22, 23}) row2.push_back("w" + std::to_string(k) + " = 0 + 0.5 = 0.5");

    std::vector<std::string> row3 = {
        "Epoch 0, pattern 2, target 20.",
        "Lit pixels: 1, 2, 3, 5, 9, 12, 13, 16, 20, 21, 22, 23, 24 (13 of 25).",
        "Weights before the step: those of the previous pattern row.",
        "Output: y = w1 + w2 + w3 + w5 + w9 + w12 + w13 + w16 + w20 + w21 + w22 + w23 + w24 = "
        "0 + 0.5 + 0 + 0 + 0 + 0.5 + 0 + 0 + 0 + 0.5 + 0.5 + 0.5 + 0 = 2.5",
        "Error: e = t − y = 20 − 2.5 = 17.5",
        "Change of each lit pixel's weight: (e × η) × 1 = (17.5 × 0.05) × 1 = 0.875",
        "Unlit pixels: (e × η) × 0 = 0, their weights stay as they were.",
        "Weights after the step:",
    };
    for (const int k : {1, 2, 3, 5, 9, 12, 13, 16, 20, 21, 22, 23, 24}) {
        const bool setByPattern1 = k == 2 || k == 12 || (k >= 21 && k <= 23);
        row3.push_back("w" + std::to_string(k) + (setByPattern1 ? " = 0.5 + 0.875 = 1.375" : " = 0 + 0.875 = 0.875"));
    }

    EXPECT_EQ(Lines(Explain(ReaderOf(rows), 1, run)), row1);
    EXPECT_EQ(Lines(Explain(ReaderOf(rows), 2, run)), row2);
    EXPECT_EQ(Lines(Explain(ReaderOf(rows), 3, run)), row3);
}

// Two patterns at rate 0.5, worked by hand. Pattern 0 lights pixel 0 (target 1): y = 0,
// e = 1, w0 = 0.5. Pattern 1 lights pixels 0 and 1 (target 3): y = 0.5, e = 2.5, e × η = 1.25.
// TSS = 1 + 6.25 = 7.25, shown as 7. Epoch 1 starts from w0 = 1.75, w1 = 1.25: y = 1.75,
// e = -0.75, e × η = -0.375.
TEST(StepExplanation, SmallSetReadsAsWorkedByHand) {
    const reference_run::Set set{{{0}, {0, 1}}, {1.0, 3.0}};
    const std::vector<TraceRow> rows = RunRows(0.5, 2, set);
    const RunContext run = ContextOf(0.5, set);
    const RowReader reader = ReaderOf(rows);

    const std::vector<std::string> row2 = {
        "Epoch 0, pattern 1, target 3.",
        "Lit pixels: 0, 1 (2 of 25).",
        "Weights before the step: those of the previous pattern row.",
        "Output: y = w0 + w1 = 0.5 + 0 = 0.5",
        "Error: e = t − y = 3 − 0.5 = 2.5",
        "Change of each lit pixel's weight: (e × η) × 1 = (2.5 × 0.5) × 1 = 1.25",
        "Unlit pixels: (e × η) × 0 = 0, their weights stay as they were.",
        "Weights after the step:",
        "w0 = 0.5 + 1.25 = 1.75",
        "w1 = 0 + 1.25 = 1.25",
    };
    const std::vector<std::string> tss = {
        "TSS Value of epoch 0: the sum of the squared errors of the epoch's patterns.",
        "TSS = e0² + e1² = 1² + 2.5² = 7.25",
        "The grid shows 7: the TSS reaches the window as a whole number, its fraction cut off, not rounded.",
    };
    // The first step of an epoch follows the last of the epoch before, across its TSS row.
    const std::vector<std::string> row4 = {
        "Epoch 1, pattern 0, target 1.",
        "Lit pixels: 0 (1 of 25).",
        "Weights before the step: those of the previous pattern row.",
        "Output: y = w0 = 1.75 = 1.75",
        "Error: e = t − y = 1 − 1.75 = -0.75",
        "Change of each lit pixel's weight: (e × η) × 1 = ((-0.75) × 0.5) × 1 = -0.375",
        "Unlit pixels: (e × η) × 0 = 0, their weights stay as they were.",
        "Weights after the step:",
        "w0 = 1.75 + (-0.375) = 1.375",
    };
    EXPECT_EQ(Lines(Explain(reader, 2, run)), row2);
    EXPECT_EQ(Lines(Explain(reader, 3, run)), tss);
    EXPECT_EQ(Lines(Explain(reader, 4, run)), row4);
    EXPECT_EQ(WithoutNumberSpans(Lines(Explain(reader, 4, run), Notation::Html)[3]),
              "Output: y = w<sub>0</sub> = 1.75 = 1.75");
    EXPECT_EQ(WithoutNumberSpans(Lines(Explain(reader, 3, run), Notation::Html)[1]),
              "TSS = e<sub>0</sub>² + e<sub>1</sub>² = 1² + 2.5² = 7.25");
    EXPECT_EQ(PlainText(Explain(reader, 3, run)), Join(tss, "\n"));
}

// In Html every number, with the parentheses of a negative operand, is one span that no line
// break splits; rounded, it carries its exact text as the span's title. Counters stay exact.
TEST(StepExplanation, HtmlKeepsEachNumberWholeAndRoundedOnesCarryTheirExactText) {
    const reference_run::Set set{{{0}, {0, 1}}, {1.0, 3.0}};
    const double rate = 1.0 / 3.0;
    const std::vector<TraceRow> rows = RunRows(rate, 2, set);
    const RowReader reader = ReaderOf(rows);
    const RunContext run = ContextOf(rate, set);
    const step_explanation::NumberStyle fourDigits{4};
    const std::string open = "<span style=\"white-space:nowrap\">";
    // Row 4: epoch 1, pattern 0, whose output 11/9 overshoots its target 1.
    const double error = rows[3].values[record_field::kError];
    const std::string exactError = Num(error);
    const std::string roundedError = numbers::CompactNumber(error, 4);
    ASSERT_LT(error, 0.0);
    ASSERT_NE(exactError, roundedError);

    const std::vector<std::string> html = Lines(Explain(reader, 4, run), Notation::Html);
    EXPECT_EQ(html[0], "Epoch " + open + "1</span>, pattern " + open + "0</span>, target " + open + "1</span>.");
    EXPECT_TRUE(html[4].ends_with(" = " + open + exactError + "</span>")) << html[4];
    EXPECT_NE(html[5].find(open + "(" + exactError + ")</span>"), std::string::npos) << html[5];

    const std::vector<std::string> rounded = Lines(Explain(reader, 4, run), Notation::Html, {}, fourDigits);
    EXPECT_EQ(rounded[0], html[0]) << "epoch and pattern are counters";
    EXPECT_TRUE(rounded[4].ends_with(" = <span style=\"white-space:nowrap\" title=\"" + exactError + "\">" +
                                     roundedError + "</span>"))
        << rounded[4];
    const std::vector<std::string> plain = Lines(Explain(reader, 4, run), Notation::Plain, {}, fourDigits);
    EXPECT_TRUE(plain[4].ends_with(" = " + roundedError)) << plain[4];
    EXPECT_NE(plain[5].find("(" + roundedError + ")"), std::string::npos) << plain[5];
    EXPECT_NE(rounded[5].find(" title=\"(" + exactError + ")\">(" + roundedError + ")</span>"), std::string::npos)
        << rounded[5];
}

// Another language's sentences take the same numbers and formulas in their places.
TEST(StepExplanation, PhrasesOfAnotherLanguageGetTheNumbersInTheirPlaces) {
    const reference_run::Set set{{{0}, {0, 1}}, {1.0, 3.0}};
    const std::vector<TraceRow> rows = RunRows(0.5, 2, set);
    const RowReader reader = ReaderOf(rows);
    step_explanation::Phrases phrases;
    phrases.patternHeading = "[%3 <- %1/%2]";
    phrases.output = "[y: %1]";
    phrases.tssHeadingOfEpoch = "[TSS %1]";
    const std::vector<std::string> pattern = Lines(Explain(reader, 2, ContextOf(0.5, set)), Notation::Plain, phrases);
    EXPECT_EQ(pattern[0], "[3 <- 0/1]");
    EXPECT_EQ(pattern[3], "[y: w0 + w1 = 0.5 + 0 = 0.5]");
    EXPECT_EQ(Lines(Explain(reader, 3, ContextOf(0.5, set)), Notation::Plain, phrases)[0], "[TSS 0]");

    // A translation reaches every phrase: none is left out of the visit.
    std::size_t visited = 0;
    phrases.ForEach([&visited](std::string&) { ++visited; });
    EXPECT_EQ(visited * sizeof(std::string), sizeof(step_explanation::Phrases));
}

// The shown TSS is cut toward zero below 2^31 and stops at 2147483647 from 2^31 on and for NAN.
TEST(StepExplanation, TssRowSaysWhyTheGridShowsItsNumber) {
    struct Case {
        std::vector<double> errors;
        double shown;
        std::string sum;
        std::string why;
    };
    const std::string cut = ": the TSS reaches the window as a whole number, its fraction cut off, not rounded.";
    const std::string top =
        ": the TSS reaches the window as a 32-bit whole number, and past that range it stays at the largest, "
        "2147483647.";
    const Case cases[] = {
        {{0.5, -0.5}, 0, "TSS = e0² + e1² = 0.5² + (-0.5)² = 0.5", "The grid shows 0" + cut},
        {{50000, 1}, 2147483647, "TSS = e0² + e1² = 50000² + 1² = 2500000001", "The grid shows 2147483647" + top},
        {{1, NAN}, 2147483647, "TSS = e0² + e1² = 1² + NAN² = NAN",
         "The grid shows 2147483647: a TSS of NAN has no whole number, so it shows the largest 32-bit whole number."},
    };
    for (const Case& c : cases) {
        const TssStep step = step_explanation::ExplainTss(c.shown, 4.0, c.errors);
        EXPECT_TRUE(step.reproduced) << c.sum;
        EXPECT_EQ(Lines(step), (std::vector<std::string>{
                                   "TSS Value of epoch 4: the sum of the squared errors of the epoch's patterns.",
                                   c.sum, c.why}));
    }
    // 46341² = 2147488281 is past 2^31 = 2147483648, 46340² = 2147395600 is not.
    EXPECT_TRUE(step_explanation::ExplainTss(2147483647, 0.0, {46341.0}).saturated);
    const TssStep below = step_explanation::ExplainTss(2147395600, 0.0, {46340.0});
    EXPECT_FALSE(below.saturated);
    EXPECT_TRUE(below.reproduced);
    // A shown number the errors cannot give is said so.
    EXPECT_TRUE(Contains(Lines(step_explanation::ExplainTss(8, 0.0, {1.0, 2.5})),
                         "This sum does not give the TSS the row shows."));
}

// ---- rows of longer runs, against the tests' own arithmetic ----

reference_run::Weights WeightsOf(const TraceRow& row) {
    reference_run::Weights weights{};
    std::copy(row.values.begin() + 4, row.values.end(), weights.begin());
    return weights;
}

// The arithmetic lines of a pattern row, written out from the tests' run: output, error,
// change, and each lit pixel's weight from before to after.
std::vector<std::string> ExpectedArithmetic(const reference_run::Set& set, double rate, const TraceRow& row,
                                            const reference_run::Weights& before) {
    const auto& lit = set.lit[static_cast<std::size_t>(row.values[1])];
    const double target = set.targets[static_cast<std::size_t>(row.values[1])];
    const double y = row.values[2];
    const double e = row.values[3];
    std::vector<std::string> names;
    std::vector<std::string> values;
    for (const int k : lit) {
        names.push_back("w" + std::to_string(k));
        values.push_back(Op(before[static_cast<std::size_t>(k)]));
    }
    std::vector<std::string> lines = {
        "Output: y = " + Join(names, " + ") + " = " + Join(values, " + ") + " = " + Num(y),
        "Error: e = t − y = " + Op(target) + " − " + Op(y) + " = " + Num(e),
        "Change of each lit pixel's weight: (e × η) × 1 = (" + Op(e) + " × " + Op(rate) + ") × 1 = " + Num(e * rate),
    };
    for (const int k : lit) {
        const auto i = static_cast<std::size_t>(k);
        lines.push_back("w" + std::to_string(k) + " = " + Op(before[i]) + " + " + Op(e * rate) + " = " +
                        Num(row.values[4 + i]));
    }
    return lines;
}

std::vector<std::string> Arithmetic(const std::vector<std::string>& lines) {
    std::vector<std::string> arithmetic;
    for (const std::string& line : lines) {
        const bool formula = line.starts_with("Output:") || line.starts_with("Error:") ||
                             line.starts_with("Change of") || (line.starts_with("w") && line.find(" + ") != line.npos);
        if (formula) arithmetic.push_back(line);
    }
    return arithmetic;
}

TEST(StepExplanation, RowsOfLongRunsShowTheirArithmetic) {
    const std::vector<TraceRow> converging = RunRows(0.05, 100);
    // At 0.25 the run ends after the epoch whose TSS is INF; its weights stay finite.
    const std::vector<TraceRow> diverging = RunRows(0.25, 1000);
    const int last = static_cast<int>(diverging.size());
    struct Case {
        const char* name;
        const std::vector<TraceRow>& rows;
        double rate;
        int row;
    };
    const Case cases[] = {
        {"a middle row", converging, 0.05, 12 * 49 + 6},
        {"the last pattern row of an epoch", converging, 0.05, 12 * 49 + 11},
        {"the first row of an epoch", converging, 0.05, 12 * 99 + 1},
        {"the first row of the diverged run's last epoch", diverging, 0.25, last - 11},
        {"the last pattern row of the diverged run", diverging, 0.25, last - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TraceRow& row = c.rows[static_cast<std::size_t>(c.row - 1)];
        ASSERT_EQ(row.kind, TraceRow::Kind::Pattern);
        const int previous = c.rows[static_cast<std::size_t>(c.row - 2)].kind == TraceRow::Kind::Tss ? c.row - 2 : c.row - 1;
        const reference_run::Weights before = WeightsOf(c.rows[static_cast<std::size_t>(previous - 1)]);
        const std::vector<std::string> lines = Lines(Explain(ReaderOf(c.rows), c.row, ContextOf(c.rate)));
        EXPECT_EQ(Arithmetic(lines), ExpectedArithmetic(reference_run::BuiltInSet(), c.rate, row, before));
        EXPECT_TRUE(Contains(lines, "Weights before the step: those of the previous pattern row."));
        EXPECT_FALSE(Contains(lines, "These numbers do not follow from the training set and rate given for this run."));
    }
}

// At rate 1E200, worked by hand: row 2 sets eight weights to 10 × 1E200 = 1E201; row 3 meets
// five of them, y = 5E201, and e × η = -5E201 × 1E200 is -INF: lit weights become -INF, unlit
// ones -INF × 0 = NAN. Row 4's dark pixel 0 then spoils its sum: NAN × 0 = NAN.
TEST(StepExplanation, DivergenceSaysHowInfAndNanEnterTheWeights) {
    const std::vector<TraceRow> rows = RunRows(1e200, 1);
    const RunContext run = ContextOf(1e200);

    std::vector<std::string> row3 = {
        "Epoch 0, pattern 2, target 20.",
        "Lit pixels: 1, 2, 3, 5, 9, 12, 13, 16, 20, 21, 22, 23, 24 (13 of 25).",
        "Weights before the step: those of the previous pattern row.",
        "Output: y = w1 + w2 + w3 + w5 + w9 + w12 + w13 + w16 + w20 + w21 + w22 + w23 + w24 = "
        "0 + 1E201 + 0 + 0 + 0 + 1E201 + 0 + 0 + 0 + 1E201 + 1E201 + 1E201 + 0 = 5E201",
        "Error: e = t − y = 20 − 5E201 = -5E201",
        "Change of each lit pixel's weight: (e × η) × 1 = ((-5E201) × 1E200) × 1 = -INF",
        "Unlit pixels: (e × η) × 0 = NAN, so their weights become NAN.",
        "Weights after the step:",
    };
    for (const int k : {1, 2, 3, 5, 9, 12, 13, 16, 20, 21, 22, 23, 24}) {
        const bool setByPattern1 = k == 2 || k == 12 || (k >= 21 && k <= 23);
        row3.push_back("w" + std::to_string(k) + " = " + (setByPattern1 ? "1E201" : "0") + " + (-INF) = -INF");
    }

    // Pixels 11 and 19 were dark in row 3, so their weights are NAN now; the others -INF.
    std::vector<std::string> row4 = {
        "Epoch 0, pattern 3, target 30.",
        "Lit pixels: 1, 2, 3, 9, 11, 12, 13, 19, 21, 22, 23 (11 of 25).",
        "Weights before the step: those of the previous pattern row.",
        "Output: y = w1 + w2 + w3 + w9 + w11 + w12 + w13 + w19 + w21 + w22 + w23 = (-INF) + (-INF) + (-INF) + "
        "(-INF) + NAN + (-INF) + (-INF) + NAN + (-INF) + (-INF) + (-INF) = NAN",
        "Unlit pixel 0 counts as well: w0 = NAN, and NAN × 0 = NAN.",
        "Error: e = t − y = 30 − NAN = NAN",
        "Change of each lit pixel's weight: (e × η) × 1 = (NAN × 1E200) × 1 = NAN",
        "Unlit pixels: (e × η) × 0 = NAN, so their weights become NAN.",
        "Weights after the step:",
    };
    for (const int k : {1, 2, 3, 9, 11, 12, 13, 19, 21, 22, 23}) {
        row4.push_back("w" + std::to_string(k) + " = " + (k == 11 || k == 19 ? "NAN" : "(-INF)") + " + NAN = NAN");
    }

    EXPECT_EQ(Lines(Explain(ReaderOf(rows), 3, run)), row3);
    EXPECT_EQ(Lines(Explain(ReaderOf(rows), 4, run)), row4);
    // Every error of the epoch from row 4 on is NAN, so its TSS is NAN too.
    EXPECT_EQ(Lines(Explain(ReaderOf(rows), 12, run)).back(),
              "The grid shows 2147483647: a TSS of NAN has no whole number, so it shows the largest 32-bit whole number.");
}

// At 0.25 the errors of the last epoch are near 1E154: their squares leave the doubles.
TEST(StepExplanation, TssThatLeftTheDoublesShowsTheTopOfTheRange) {
    const std::vector<TraceRow> rows = RunRows(0.25, 1000);
    const std::vector<std::string> lines =
        Lines(Explain(ReaderOf(rows), static_cast<int>(rows.size()), ContextOf(0.25)));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[1].ends_with(" = INF")) << lines[1];
    EXPECT_EQ(lines[2], "The grid shows 2147483647: the TSS reaches the window as a 32-bit whole number, and past "
                        "that range it stays at the largest, 2147483647.");
}

TEST(StepExplanation, TssRowOfTheReferenceRunSumsItsEpochsErrors) {
    const std::vector<TraceRow> rows = RunRows(0.05, 100);
    for (const int epoch : {0, 49, 99}) {
        const int tssRow = 12 * (epoch + 1);
        double tss = 0.0;
        std::vector<std::string> terms;
        std::vector<std::string> squares;
        for (int p = 0; p < 11; ++p) {
            const double e = rows[static_cast<std::size_t>(tssRow - 12 + p)].values[3];
            tss += e * e;
            terms.push_back("e" + std::to_string(p) + "²");
            squares.push_back(Op(e) + "²");
        }
        const std::vector<std::string> lines = Lines(Explain(ReaderOf(rows), tssRow, ContextOf(0.05)));
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0], "TSS Value of epoch " + std::to_string(epoch) +
                                ": the sum of the squared errors of the epoch's patterns.");
        EXPECT_EQ(lines[1], "TSS = " + Join(terms, " + ") + " = " + Join(squares, " + ") + " = " + Num(tss));
        EXPECT_EQ(lines[2], "The grid shows " + Num(std::trunc(tss)) +
                                ": the TSS reaches the window as a whole number, its fraction cut off, not rounded.");
    }
}

// ---- rows whose step is not wholly in the trace ----

// The tail of an interrupted run at the top of the grid: its first rows have no row before
// them, so their weights before the step are not invented.
TEST(StepExplanation, InterruptedRunTailExplainsWithoutAnInventedRow) {
    const std::vector<TraceRow> run = RunRows(0.05, 10);
    // Epoch 3 from pattern 9 on, the TSS row, then epoch 4's first pattern, at grid rows 1 to 4.
    const std::vector<TraceRow> tail(run.begin() + 12 * 3 + 9, run.begin() + 12 * 4 + 1);
    const RowReader reader = ReaderOf(tail);
    const RunContext context = ContextOf(0.05);

    const std::vector<std::string> first = Lines(Explain(reader, 1, context));
    const TraceRow& row = tail[0];
    ASSERT_EQ(row.values[1], 9.0);
    EXPECT_TRUE(Contains(first, "Weights before the step: not in this trace, the run's earlier rows are missing."));
    EXPECT_TRUE(Contains(first, "Output: y = w1 + w2 + w3 + w6 + w8 + w11 + w12 + w13 + w18 + w23 = " + Num(row.values[2])));
    EXPECT_TRUE(Contains(first, "w18 = " + Num(row.values[4 + 18])));
    EXPECT_TRUE(Contains(first, "Error: e = t − y = 90 − " + Op(row.values[2]) + " = " + Num(row.values[3])));
    EXPECT_FALSE(Contains(first, "These numbers do not follow from the training set and rate given for this run."));

    // The second row has its previous row; the TSS row lacks nine of its epoch's rows.
    EXPECT_TRUE(Contains(Lines(Explain(reader, 2, context)), "Weights before the step: those of the previous pattern row."));
    EXPECT_TRUE(Contains(Lines(Explain(reader, 3, context)),
                         "The epoch's pattern rows are not all in this trace, so its sum cannot be written out."));
    EXPECT_TRUE(Contains(Lines(Explain(reader, 4, context)), "Weights before the step: those of the previous pattern row."));

    // Where the current run begins, the walk back stops: its first row is a run start anyway.
    RunContext later = context;
    later.firstRow = 2;
    EXPECT_TRUE(Contains(Lines(Explain(reader, 2, later)),
                         "Weights before the step: not in this trace, the run's earlier rows are missing."));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(Explain(reader, 1, later)));
}

TEST(StepExplanation, RowsThatAreNoStepExplainNothing) {
    const std::vector<TraceRow> rows = RunRows(0.05, 1);
    for (const int row : {0, -1, 13, 1000}) {
        EXPECT_TRUE(std::holds_alternative<std::monostate>(Explain(ReaderOf(rows), row, ContextOf(0.05)))) << row;
    }
    EXPECT_TRUE(Lines(std::monostate{}).empty());
}

// A context that is not the row's own run is not passed off as the row's arithmetic.
TEST(StepExplanation, SaysWhenTheRowDoesNotFollowFromTheGivenRun) {
    const std::vector<TraceRow> rows = RunRows(0.05, 2);
    const std::string mismatch = "These numbers do not follow from the training set and rate given for this run.";
    EXPECT_TRUE(Contains(Lines(Explain(ReaderOf(rows), 5, ContextOf(0.25))), mismatch));
    RunContext otherTargets = ContextOf(0.05);
    otherTargets.targets[4] = 41.0;
    EXPECT_TRUE(Contains(Lines(Explain(ReaderOf(rows), 5, otherTargets)), mismatch));
    EXPECT_FALSE(Contains(Lines(Explain(ReaderOf(rows), 5, ContextOf(0.05))), mismatch));

    // A pattern index the set does not have.
    RunContext fewer = ContextOf(0.05);
    fewer.patterns.resize(4);
    EXPECT_EQ(Lines(Explain(ReaderOf(rows), 5, fewer)),
              std::vector<std::string>{"Epoch 0, pattern 4: this pattern is not in the run's training set."});
}

// ---- the whole trace ----

std::uint64_t Bits(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

// For every row of a 100-epoch run: the weights before the step are the previous pattern row's
// (zeros for the first), and each of them plus the change the explanation shows gives the
// row's weight bit for bit.
TEST(StepExplanation, WeightsBeforePlusShownChangesGiveTheRowsWeightsBitForBit) {
    const std::vector<TraceRow> rows = RunRows(0.05, 100);
    ASSERT_EQ(rows.size(), 1200u);
    const RunContext run = ContextOf(0.05);
    reference_run::Weights previous{};
    for (int r = 1; r <= static_cast<int>(rows.size()); ++r) {
        const TraceRow& row = rows[static_cast<std::size_t>(r - 1)];
        const Explanation explanation = Explain(ReaderOf(rows), r, run);
        if (row.kind == TraceRow::Kind::Tss) {
            ASSERT_TRUE(std::holds_alternative<TssStep>(explanation)) << r;
            EXPECT_TRUE(std::get<TssStep>(explanation).reproduced) << r;
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<PatternStep>(explanation)) << r;
        const PatternStep& step = std::get<PatternStep>(explanation);
        EXPECT_EQ(step.source, r == 1 ? Before::RunStart : Before::PreviousRow) << r;
        EXPECT_TRUE(step.reproduced) << r;
        std::vector<double> changes(25, step.unlitChange);
        for (const auto& pixel : step.lit) changes[pixel.pixel] = pixel.change;
        for (std::size_t k = 0; k < 25; ++k) {
            ASSERT_EQ(Bits(step.before[k]), Bits(previous[k])) << "row " << r << ", weight " << k;
            ASSERT_EQ(Bits(changes[k] + step.before[k]), Bits(row.values[4 + k])) << "row " << r << ", weight " << k;
        }
        previous = WeightsOf(row);
    }
}

}  // namespace
