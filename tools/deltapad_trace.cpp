// deltapad-trace: runs the window's training on the built-in digits or a pattern file without a
// window and prints the rows of the trace grid.

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "core/analysis/rate_report.h"
#include "core/patterns/pattern_file.h"
#include "core/text/number_text.h"
#include "core/text/outside_text.h"
#include "core/text/text_conversion.h"
#include "core/trace/column_texts.h"
#include "core/trace/stepped_run.h"
#include "core/trace/trace_csv.h"
#include "core/trace/trace_rows.h"

namespace {

constexpr int kUsageError = 2;
constexpr int kWriteError = 1;
constexpr std::size_t kFlushSize = std::size_t{1} << 16;

constexpr const char* kHelp =
    "Usage: deltapad-trace [--epochs N] [--rate R] [--patterns FILE] [--csv]\n"
    "       deltapad-trace --analyse [--rate R] [--patterns FILE]\n"
    "\n"
    "Trains the single linear unit of deltapad (25 inputs, no bias, no activation) by the\n"
    "online delta rule on the eleven built-in 5x5 patterns (targets 0, 10, ..., 100) or on\n"
    "those of a pattern file, as the window does, and prints the rows its trace grid shows\n"
    "from row 1 on, one line per row:\n"
    "per pattern the epoch, pattern, output, error and the 25 weights after the correction;\n"
    "per epoch \"TSS Value\", the TSS truncated to a whole number, and 27 empty cells.\n"
    "\n"
    "  --epochs N  number of epochs, as typed into the window (default 100); text that is\n"
    "              not a whole number in the 32-bit range counts as 100, and a negative\n"
    "              count runs about 4 billion epochs (stop it with Ctrl+C)\n"
    "  --rate R    learning rate (default 0.25); not a number or out of the range of a\n"
    "              double: message, exit code 2\n"
    "  --patterns FILE\n"
    "              train on the patterns of FILE (the format the window saves: per pattern\n"
    "              a line \"target <number>\" and five rows of five pixels 0 or 1); no name,\n"
    "              or a file that cannot be read or used: message with its line, exit code 2\n"
    "  --csv       CSV (RFC 4180, lines ending in CRLF) instead of tab-separated: a header\n"
    "              line row,epoch,pattern,output,error,w0,...,w24, then every row with its\n"
    "              row number first, 30 fields a line; numbers always with a decimal point\n"
    "  --analyse   instead of the trace, the exact analysis of the learning rate for the\n"
    "              set, one \"key: value\" line each, numbers always with a decimal point:\n"
    "              patterns, rank, critical rate, fastest rate, contraction at fastest rate,\n"
    "              contraction at rate (of --rate), per-pattern bound, batch bound,\n"
    "              limit tss, limit weights (one number per input), exact fit (yes or no)\n"
    "  --help      this text\n"
    "\n"
    "Numbers are written as the window writes them, with the decimal separator of the\n"
    "locale (LC_ALL, LC_NUMERIC; the point where that separator could not be read back),\n"
    "except in CSV and the analysis. A run stops early when every pattern is learnt\n"
    "exactly or when its numbers leave the range of a double.\n"
    "Exit codes: 0 done, 1 the output (this text too) could not be written, 2 wrong\n"
    "arguments.\n";

struct Options {
    std::string epochs = "100";
    std::string rate = "0.25";
    std::optional<std::string> patternFile;  // none: the built-in digits
    bool csv = false;
    bool help = false;
    bool analyse = false;
};

// Messages echo arguments and file names, escaped: a control character in them reaches the
// terminal as text, not as a command to it.
void PrintError(const std::string& message) {
    std::fprintf(stderr, "deltapad-trace: %s\n", outside_text::Visible(message).c_str());
}

// An error in the form of the arguments, with a pointer to the help.
int UsageError(const std::string& message) {
    std::fprintf(stderr, "deltapad-trace: %s\nTry 'deltapad-trace --help'.\n", outside_text::Visible(message).c_str());
    return kUsageError;
}

// An option's value that cannot be used.
int ValueError(std::string_view option, const std::string& message) {
    PrintError(std::string(option) + ": " + message);
    return kUsageError;
}

// Reads the options; returns an exit code when the arguments are wrong.
std::optional<int> Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (!argument.starts_with('-')) return UsageError("unexpected argument '" + std::string(argument) + "'");
        std::string* target = nullptr;
        std::string_view name = argument;
        std::optional<std::string_view> inlineValue;
        if (const auto equals = argument.find('='); argument.starts_with("--") && equals != std::string_view::npos) {
            name = argument.substr(0, equals);
            inlineValue = argument.substr(equals + 1);
        }
        bool* flag = nullptr;
        if (name == "--epochs") {
            target = &options.epochs;
        } else if (name == "--rate") {
            target = &options.rate;
        } else if (name == "--patterns") {
            target = &options.patternFile.emplace();
        } else if (name == "--csv") {
            flag = &options.csv;
        } else if (name == "--analyse") {
            flag = &options.analyse;
        } else if (name == "--help" || name == "-h") {
            flag = &options.help;
        } else {
            return UsageError(std::string(name) + ": unknown option");
        }
        if (flag != nullptr) {
            if (inlineValue) return UsageError(std::string(name) + ": takes no value");
            *flag = true;
        } else if (inlineValue) {
            *target = std::string(*inlineValue);
        } else if (i + 1 < argc) {
            *target = argv[++i];
        } else {
            return UsageError(std::string(name) + ": needs a value");
        }
    }
    return std::nullopt;
}

// Whether everything written to stdout so far has reached it.
bool OutputWritten() {
    return std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
}

int WriteError() {
    PrintError("the output could not be written");
    return kWriteError;
}

// The rate as the window reads it, or the exit code of a rate that cannot be used.
std::optional<int> ReadRate(const std::string& text, double& rate) {
    const numbers::FloatReading reading = numbers::ReadFloat(text);
    switch (reading.fault) {
    case numbers::FloatReading::Fault::None:
        rate = reading.value;
        return std::nullopt;
    case numbers::FloatReading::Fault::OutOfRange:
        return ValueError("--rate", "'" + text + "' is out of range");
    case numbers::FloatReading::Fault::NotANumber:
        break;
    }
    return ValueError("--rate", "'" + text + "' is not a valid floating point value");
}

// A number as the grid's cell shows it.
void AppendNumberText(std::string& out, double value) {
    char buffer[numbers::kNumberTextCapacity];
    out.append(buffer, numbers::FormatNumber(value, buffer, numbers::CurrentFormatSettings()));
}

// Writes a run's rows as the grid shows them, in pieces of about kFlushSize bytes.
class TraceWriter {
public:
    TraceWriter(bool csv, std::FILE* output)
        : csv_(csv), output_(output), texts_(kRecordFields, csv ? trace::AppendCsvNumberField : AppendNumberText) {
        text_.reserve(kFlushSize + 1024);
        if (csv_) trace::AppendCsvHeader(text_);
    }

    bool Failed() const noexcept { return failed_; }

    void Write(const trace::TraceRow& row) {
        ++row_;
        if (row.kind == trace::TraceRow::Kind::Pattern) {
            WritePatternRow(row.values);
        } else {
            // The TSS as WM_TSS carries it, a whole number in 32 bits.
            const auto tss = static_cast<std::int32_t>(row.values[kTssValueCell]);
            if (csv_) {
                trace::AppendCsvTssRow(text_, row_, tss);
            } else {
                trace::AppendTssRow(text_, tss);
            }
        }
        if (text_.size() >= kFlushSize) Flush();
    }

    void Flush() {
        if (failed_ || text_.empty()) return;
        if (std::fwrite(text_.data(), 1, text_.size(), output_) != text_.size() || std::fflush(output_) != 0) {
            failed_ = true;
        }
        text_.clear();
    }

private:
    // A pattern row as AppendRecordRow and AppendCsvRecordRow write it, put together from the
    // pieces of a line, so that the texts of the numbers left as the row before had them are
    // not made again.
    void WritePatternRow(const StudyDataRecord& record) {
        if (csv_) trace::AppendCsvRowNumber(text_, row_);
        for (std::size_t c = 0; c < record.size(); ++c) {
            if (c > 0 && !csv_) text_ += '\t';
            texts_.Append(text_, c, record[c]);
        }
        text_ += csv_ ? trace::kCsvLineEnd : std::string_view("\n");
    }

    bool csv_;
    std::FILE* output_;
    trace::ColumnTexts texts_;
    std::string text_;
    std::uint64_t row_ = 0;  // the grid row of the last line: rows are counted from 1
    bool failed_ = false;
};

// Prints the learning-rate figures of the set; returns the exit code.
int PrintAnalysis(const PatternSeq& inputs, const DoubleSeq& targets, double rate) {
    std::string report;
    try {
        report = trace::RateReport(analysis::AnalyseRate(inputs, targets, rate));
    } catch (const std::invalid_argument& error) {
        return ValueError("--patterns", error.what());
    }
    if (std::fputs(report.c_str(), stdout) == EOF || !OutputWritten()) return WriteError();
    return 0;
}

int PrintHelp() {
    if (std::fputs(kHelp, stdout) == EOF || !OutputWritten()) return WriteError();
    return 0;
}

// The set to train on (the built-in digits without a file), or the exit code of a pattern file
// that cannot be used.
std::optional<int> ReadPatterns(const std::optional<std::string>& file, patterns::PatternSet& set) {
    if (!file) return std::nullopt;
    if (file->empty()) return ValueError("--patterns", "no file name");
    patterns::ReadResult read = patterns::LoadPatternFile(*file);
    if (!read.set) return ValueError("--patterns", *file + ": " + read.error);
    set = std::move(*read.set);
    return std::nullopt;
}

// The run stepped here, row by row, as the engine steps it on its thread for the window.
int PrintTrace(const patterns::PatternSet& set, std::int32_t epochs, double learningRate, bool csv) {
    trace::SteppedRun run(set.Inputs(), set.Targets(), learningRate, epochs);
    TraceWriter writer(csv, stdout);
    while (!run.Ended() && !writer.Failed()) writer.Write(run.Next());
    writer.Flush();
    if (writer.Failed() || !OutputWritten()) return WriteError();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The window takes its number format from the environment's locale; so does the trace.
    std::setlocale(LC_ALL, "");
    Options options;
    if (const auto exitCode = Parse(argc, argv, options)) return *exitCode;
    if (options.help) return PrintHelp();

    // The window's conversions, in the window's order.
    const std::int32_t epochs = numbers::TextToIntDef(options.epochs, 100);
    double learningRate = 0.0;
    if (const auto exitCode = ReadRate(options.rate, learningRate)) return *exitCode;
    patterns::PatternSet set;
    if (const auto exitCode = ReadPatterns(options.patternFile, set)) return *exitCode;

    if (options.analyse) return PrintAnalysis(set.Inputs(), set.Targets(), learningRate);
    return PrintTrace(set, epochs, learningRate, options.csv);
}
