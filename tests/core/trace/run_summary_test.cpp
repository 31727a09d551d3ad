/*
 * Checks the JSON document written about a training run and the rule that tells how a finished run
 * ended. SmallSummary builds a complete summary, RunSummaryJson turns it into text, and one test
 * compares that text whole while another changes a few fields and looks for the lines they affect.
 * Doubles are written as strings, because JSON numbers have no infinity or NaN; counts stay plain
 * numbers. A change in layout, key order or number format shows up in the whole comparison.
 */
#include "core/trace/run_summary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using trace::RunEnd;

constexpr double kInf = std::numeric_limits<double>::infinity();

// One pattern, a bar of the middle column with target -2.5, and figures made up for the layout.
trace::RunSummary SmallSummary() {
    patterns::Pattern bar;
    // Starts at the third pixel of the top row and goes down a row of five at a time: 2, 7, 12,
    // 17, 22, which the document shows as five rows "00100".
    for (std::size_t k = 2; k < patterns::kPixels; k += 5) bar.pixels[k] = 1.0;
    bar.target = -2.5;
    trace::RunSummary summary;
    // The dereference needs FromPatterns to have accepted the bar; it has no check of its own.
    summary.patterns = *patterns::PatternSet::FromPatterns({bar});
    summary.rate = 0.1;
    summary.epochCount = 4;
    summary.epochsRun = 3;
    summary.end = RunEnd::Stopped;
    // The sum is not the double nearest 0.3, so its shortest exact text is 0.30000000000000004. A
    // writer with 15 digits would give 0.3.
    summary.finalTss = 0.1 + 0.2;
    // Values whose text is easily got wrong: the sign of zero, an exponent with its plus sign, and
    // an infinity.
    summary.weights = {-0.0, 1e21, -kInf};
    analysis::RateFigures figures;
    figures.patterns = 1;
    figures.rank = 1;
    figures.criticalRate = 0.4;
    figures.fastestRate = 0.2;
    figures.fastestContraction = 0.0;
    figures.contraction = 0.5;
    figures.perPatternBound = 0.4;
    figures.batchBound = 0.4;
    figures.limitTss = 0.0;
    figures.limitWeights = {5e-324, std::nan("")};
    figures.exactFit = true;
    summary.analysis = figures;
    return summary;
}

// The layout of the desktop's documents so far: sorted keys, four spaces a level, one element a
// line, shortest exact numbers as strings.
TEST(RunSummaryTest, WritesTheDocumentAsTheDesktopAlwaysHas) {
    // In a raw string the \n and \" inside patternFile are two characters each, the escapes that
    // JSON itself needs, while the line breaks of the layout are real ones.
    const std::string expected = R"({
    "analysis": {
        "batchBound": "0.4",
        "contractionAtFastestRate": "0",
        "contractionAtRate": "0.5",
        "criticalRate": "0.4",
        "exactFit": true,
        "fastestRate": "0.2",
        "limitTss": "0",
        "limitWeights": [
            "5e-324",
            "nan"
        ],
        "patterns": 1,
        "perPatternBound": "0.4",
        "rank": 1
    },
    "end": "stopped",
    "epochCount": 4,
    "epochsRun": 3,
    "finalTss": "0.30000000000000004",
    "patternFile": "# deltapad training set: per pattern a line \"target <number>\" and five rows of\n# five pixels 0 or 1, top row first\n\ntarget -2.5\n00100\n00100\n00100\n00100\n00100\n",
    "patterns": [
        {
            "pixels": [
                "00100",
                "00100",
                "00100",
                "00100",
                "00100"
            ],
            "target": "-2.5"
        }
    ],
    "program": "deltapad",
    "rate": "0.1",
    "version": "9.8.7",
    "weights": [
        "-0",
        "1e+21",
        "-inf"
    ]
}
)";
    EXPECT_EQ(trace::RunSummaryJson(SmallSummary(), "9.8.7"), expected);
}

TEST(RunSummaryTest, WritesNullForWhatIsNotKnownAndEmptyListsOpen) {
    trace::RunSummary summary = SmallSummary();
    // The rank alone decides here: with 0 both figures for the fastest rate become null, although
    // their fields still hold 0.2 and 0.
    summary.analysis->rank = 0;
    std::string json = trace::RunSummaryJson(summary, "1");
    EXPECT_NE(json.find("\"fastestRate\": null,"), std::string::npos) << json;
    EXPECT_NE(json.find("\"contractionAtFastestRate\": null,"), std::string::npos) << json;

    summary.analysis.reset();
    summary.finalTss.reset();
    summary.weights.clear();
    // The largest 32-bit unsigned number; written through a signed 32-bit type it would come out
    // as -1.
    summary.epochCount = 4294967295u;
    json = trace::RunSummaryJson(summary, "1");
    // rfind with position 0 can match at the start alone, so this checks that the document begins
    // with these lines.
    EXPECT_EQ(json.rfind("{\n    \"analysis\": null,\n", 0), 0u) << json;
    EXPECT_NE(json.find("\"epochCount\": 4294967295,"), std::string::npos) << json;
    EXPECT_NE(json.find("\"finalTss\": null,"), std::string::npos) << json;
    EXPECT_NE(json.find("\"weights\": [\n    ]\n}\n"), std::string::npos) << json;
}

// A value that is not finite, in the TSS or in a weight, means divergence and goes before the
// rest: a TSS of 1e300 with an infinite weight is Diverged. Then a TSS of zero of either sign
// gives ZeroTss. What remains, a missing TSS included, ended at the limit.
TEST(RunSummaryTest, TellsHowAFinishedRunEnded) {
    const double nan = std::nan("");
    const struct {
        std::optional<double> finalTss;
        std::vector<double> weights;
        RunEnd end;
    } cases[] = {
        {std::nullopt, {0.0, 0.0}, RunEnd::Limit},
        {0.25, {1.0, -2.0}, RunEnd::Limit},
        {0.0, {1.0, -2.0}, RunEnd::ZeroTss},
        {-0.0, {1.0, -2.0}, RunEnd::ZeroTss},
        {kInf, {1.0, -2.0}, RunEnd::Diverged},
        {nan, {1.0, -2.0}, RunEnd::Diverged},
        {1e300, {1.0, kInf}, RunEnd::Diverged},
        {std::nullopt, {nan, 0.0}, RunEnd::Diverged},
    };
    for (const auto& c : cases) {
        // The -1.0 stands for a missing TSS in the failure output alone. That output reads two
        // weights, so a new row needs at least two.
        EXPECT_EQ(trace::EndOfFinishedRun(c.finalTss, c.weights), c.end)
            << c.finalTss.value_or(-1.0) << " " << c.weights[0] << " " << c.weights[1];
    }
    EXPECT_EQ(trace::RunEndText(RunEnd::ZeroTss), "zero TSS");
    EXPECT_EQ(trace::RunEndText(RunEnd::Interrupted), "interrupted");
}

}  // namespace
