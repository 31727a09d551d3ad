#include "core/trace/run_summary.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <utility>

#include "core/patterns/pattern_file.h"
#include "core/text/double_chars.h"

namespace trace {

namespace {

// Writes JSON in the indented layout of the desktop's documents: "{" or "[" ends its line, each
// member or element on a line of its own one level deeper, the closing bracket on a line of its
// own, an empty container as "[", a line end and the closing bracket.
class IndentedJson {
public:
    void Open(char bracket) {
        BeginValue();
        out_ += bracket;
        out_ += '\n';
        counts_.push_back(0);
    }

    void Close(char bracket) {
        if (counts_.back() > 0) out_ += '\n';
        counts_.pop_back();
        Indent();
        out_ += bracket;
    }

    void Key(std::string_view key) {
        NextMember();
        Quoted(key);
        out_ += ": ";
        afterKey_ = true;
    }

    void String(std::string_view text) {
        BeginValue();
        Quoted(text);
    }

    void Integer(std::uint64_t value) {
        BeginValue();
        char buffer[24];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        out_.append(buffer, result.ptr);
    }

    // A real number as the shortest text that reads back to it.
    void Exact(double value) {
        char buffer[32];
        const char* end = numbers::WriteShortest(value, buffer, buffer + sizeof buffer);
        String(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
    }

    void ExactList(const std::vector<double>& values) {
        Open('[');
        for (const double value : values) Exact(value);
        Close(']');
    }

    void Bool(bool value) {
        BeginValue();
        out_ += value ? "true" : "false";
    }

    void Null() {
        BeginValue();
        out_ += "null";
    }

    std::string Document() && { return std::move(out_) + '\n'; }

private:
    void Indent() { out_.append(4 * counts_.size(), ' '); }

    void NextMember() {
        if (counts_.empty()) return;
        if (counts_.back()++ > 0) out_ += ",\n";
        Indent();
    }

    // A value after a key stands on the key's line; an array element starts a line of its own.
    void BeginValue() {
        if (afterKey_) {
            afterKey_ = false;
            return;
        }
        NextMember();
    }

    void Quoted(std::string_view text) {
        out_ += '"';
        for (const char c : text) AppendEscaped(c);
        out_ += '"';
    }

    void AppendEscaped(char c) {
        switch (c) {
        case '"': out_ += "\\\""; return;
        case '\\': out_ += "\\\\"; return;
        case '\b': out_ += "\\b"; return;
        case '\f': out_ += "\\f"; return;
        case '\n': out_ += "\\n"; return;
        case '\r': out_ += "\\r"; return;
        case '\t': out_ += "\\t"; return;
        default: break;
        }
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20) {
            out_ += c;
            return;
        }
        constexpr char kHex[] = "0123456789abcdef";
        out_ += "\\u00";
        out_ += kHex[byte >> 4];
        out_ += kHex[byte & 0xf];
    }

    std::string out_;
    // Members or elements written so far in each open container.
    std::vector<std::size_t> counts_;
    bool afterKey_ = false;
};

// Five rows of five pixels "0" or "1", top row first, as in the pattern file.
void PixelRowList(IndentedJson& json, const patterns::Pixels& pixels) {
    json.Open('[');
    for (const std::string& row : patterns::PixelRows(pixels)) json.String(row);
    json.Close(']');
}

void PatternList(IndentedJson& json, const patterns::PatternSet& set) {
    json.Open('[');
    for (const patterns::Pattern& pattern : set.Patterns()) {
        json.Open('{');
        json.Key("pixels");
        PixelRowList(json, pattern.pixels);
        json.Key("target");
        json.Exact(pattern.target);
        json.Close('}');
    }
    json.Close(']');
}

// A set without a lit pixel (rank 0) has no fastest rate: null rather than "nan".
void ExactOrNull(IndentedJson& json, bool known, double value) {
    if (known) {
        json.Exact(value);
    } else {
        json.Null();
    }
}

void AnalysisObject(IndentedJson& json, const analysis::RateFigures& figures) {
    json.Open('{');
    json.Key("batchBound");
    json.Exact(figures.batchBound);
    json.Key("contractionAtFastestRate");
    ExactOrNull(json, figures.rank > 0, figures.fastestContraction);
    json.Key("contractionAtRate");
    json.Exact(figures.contraction);
    json.Key("criticalRate");
    json.Exact(figures.criticalRate);
    json.Key("exactFit");
    json.Bool(figures.exactFit);
    json.Key("fastestRate");
    ExactOrNull(json, figures.rank > 0, figures.fastestRate);
    json.Key("limitTss");
    json.Exact(figures.limitTss);
    json.Key("limitWeights");
    json.ExactList(figures.limitWeights);
    json.Key("patterns");
    json.Integer(figures.patterns);
    json.Key("perPatternBound");
    json.Exact(figures.perPatternBound);
    json.Key("rank");
    json.Integer(figures.rank);
    json.Close('}');
}

}  // namespace

std::string_view RunEndText(RunEnd end) {
    switch (end) {
    case RunEnd::Limit: return "limit";
    case RunEnd::ZeroTss: return "zero TSS";
    case RunEnd::Diverged: return "diverged";
    case RunEnd::Stopped: return "stopped";
    case RunEnd::Interrupted: return "interrupted";
    }
    return {};
}

RunEnd EndOfFinishedRun(std::optional<double> finalTss, const std::vector<double>& weights) {
    const bool weightsFinite = std::all_of(weights.begin(), weights.end(), [](double w) { return std::isfinite(w); });
    if ((finalTss && !std::isfinite(*finalTss)) || !weightsFinite) return RunEnd::Diverged;
    return finalTss == 0.0 ? RunEnd::ZeroTss : RunEnd::Limit;
}

// The keys of every object are written in sorted order.
std::string RunSummaryJson(const RunSummary& summary, std::string_view version) {
    IndentedJson json;
    json.Open('{');
    json.Key("analysis");
    if (summary.analysis) {
        AnalysisObject(json, *summary.analysis);
    } else {
        json.Null();
    }
    json.Key("end");
    json.String(RunEndText(summary.end));
    json.Key("epochCount");
    json.Integer(summary.epochCount);
    json.Key("epochsRun");
    json.Integer(summary.epochsRun);
    json.Key("finalTss");
    ExactOrNull(json, summary.finalTss.has_value(), summary.finalTss.value_or(0.0));
    json.Key("patternFile");
    json.String(patterns::FormatPatternFile(summary.patterns));
    json.Key("patterns");
    PatternList(json, summary.patterns);
    json.Key("program");
    json.String("deltapad");
    json.Key("rate");
    json.Exact(summary.rate);
    json.Key("version");
    json.String(version);
    json.Key("weights");
    json.ExactList(summary.weights);
    json.Close('}');
    return std::move(json).Document();
}

}  // namespace trace
