/*
 * Runs the command-line program at DELTAPAD_TRACE_PATH as a child process and checks its exit
 * code, standard output and standard error against expected values. Its training rows are compared
 * with three other sources of the same run: the grid of a real TForm1 window, a reference run and
 * the engine's own notifications. Helpers split the captured text into lines or key and value
 * figures, so that the tests compare whole sequences. The last tests call the row and report
 * formatters directly, without a child process. The number format settings are shared by the whole
 * test process, so a test that changes them puts the saved ones back for the tests after it.
 */
#include <QFile>
#include <QProcess>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/analysis/rate_report.h"
#include "core/patterns/pattern_set.h"
#include "core/trace/trace_csv.h"
#include "core/trace/trace_rows.h"
#include "support/engine_rows.h"
#include "support/reference_run.h"
#include "support/window_driver.h"
#include "ui/frame/tform1.h"

namespace {

using window_driver::RunEventsUntil;

// What one finished run left behind. The two streams are kept apart and byte for byte, so that
// tabs, carriage returns and a missing last line end stay visible to the comparisons.
struct Result {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Starts the program and blocks until it ends, for at most a minute; QProcess collects both
// streams meanwhile, so a long output cannot stall the child. It suits only runs that end by
// themselves. An endless run or a redirected output needs its own QProcess, as in two of the tests
// below.
Result RunTrace(const QStringList& arguments,
                const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(DELTAPAD_TRACE_PATH), arguments);
    // False as well when the program could not be started at all. The checks are EXPECT because
    // ASSERT returns without a value and cannot be used in a function that has a result; after a
    // failure the caller still gets whatever was read.
    EXPECT_TRUE(process.waitForFinished(60000)) << arguments.join(' ').toStdString();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

// Splits text at its line feeds. An empty text gives no lines, and "a\nb" gives "a" and "b<no line
// end>": the marker makes a comparison fail when the last line was not ended, which plain
// splitting would hide.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start) + "<no line end>");
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The rows the window's grid holds after the same run, from row 1 on, cells joined.
std::vector<std::string> GridRows(const QString& epochs, const QString& rate, char separator) {
    // The form is driven as a user would: the texts go into the edit fields exactly as given, so
    // the window's own reading of them is part of what is compared. The wait turns the event loop
    // until Button2 is enabled, and only then is the grid read.
    TForm1 form;
    form.show();
    form.Edit1->setText(epochs);
    form.Edit2->setText(rate);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    EXPECT_TRUE(RunEventsUntil([&] { return form.Button2->isEnabled(); }));
    std::vector<std::string> rows;
    // Row 0 is left out and GridRow is the end, not the last row read. A run of no epochs
    // therefore gives an empty list, which equals what Lines makes of an empty output.
    for (int row = 1; row < form.GridRow; ++row) {
        std::string line;
        for (int col = 0; col < form.RunGrid->ColCount(); ++col) {
            if (col > 0) line += separator;
            line += form.RunGrid->Cell(col, row).toStdString();
        }
        rows.push_back(line);
    }
    form.close();
    return rows;
}

// An epoch of the built-in set takes 12 rows, one for each of its 11 patterns and one for the TSS:
// 100 epochs give 1200 lines and 30 give 360. At rate 0.25 a run of 1000 epochs stops after 268 of
// them, 3216 lines, and still counts as a success with exit code 0.
TEST(DeltapadTraceTest, PrintsTheRowsTheWindowsGridHolds) {
    const struct {
        const char* epochs;
        const char* rate;
        std::size_t lines;
    } cases[] = {
        {"100", "0.25", 1200},  // the defaults: the weights grow without bound
        {"30", "0.05", 360},
        {"1000", "0.25", 268 * 12},  // ends where the numbers leave the range of a double
        {"0", "0.25", 0},
    };
    for (const auto& c : cases) {
        const Result result = RunTrace({QStringLiteral("--epochs"), QString::fromLatin1(c.epochs),
                                        QStringLiteral("--rate"), QString::fromLatin1(c.rate)});
        EXPECT_EQ(result.exitCode, 0) << c.epochs;
        EXPECT_EQ(result.err, "") << c.epochs;
        const std::vector<std::string> lines = Lines(result.out);
        // The count is checked apart from the rows, since two runs cut short at the same place
        // would still be equal to each other.
        EXPECT_EQ(lines.size(), c.lines) << c.epochs;
        EXPECT_EQ(lines, GridRows(QString::fromLatin1(c.epochs), QString::fromLatin1(c.rate), '\t')) << c.epochs;
    }
}

// The lines of CSV text, each of which must end in CRLF.
std::vector<std::string> CsvLines(const std::string& text) {
    // Lines cuts at the line feed only, so the carriage return is still the last character here
    // and is taken off once it has been checked. A last line without its end carries the marker of
    // Lines and fails the check too.
    std::vector<std::string> lines = Lines(text);
    for (std::string& line : lines) {
        EXPECT_TRUE(line.ends_with('\r')) << line;
        if (line.ends_with('\r')) line.pop_back();
    }
    return lines;
}

// Thirty names: the row number, then the 29 columns of the grid, which are epoch, pattern, output,
// error and the 25 weights.
const std::string kCsvHeader =
    "row,epoch,pattern,output,error,w0,w1,w2,w3,w4,w5,w6,w7,w8,w9,w10,w11,w12,w13,w14,w15,w16,w17,"
    "w18,w19,w20,w21,w22,w23,w24";

// The expected text is built from the window's cells: the header, then the grid's rows with a
// number from 1 in front. With 0 epochs only the header remains. Joining grid cells with commas
// works only while the decimal separator of this process is the point, because the grid follows
// the locale and CSV does not.
TEST(DeltapadTraceTest, CsvHoldsTheSameCellsAfterAHeaderAndRowNumbers) {
    const struct {
        const char* epochs;
        const char* rate;
    } cases[] = {{"3", "0.25"}, {"1000", "0.25"}, {"0", "0.05"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.epochs);
        const Result result = RunTrace({QStringLiteral("--csv"), QStringLiteral("--epochs=") + QString::fromLatin1(c.epochs),
                                        QStringLiteral("--rate=") + QString::fromLatin1(c.rate)});
        EXPECT_EQ(result.exitCode, 0);
        std::vector<std::string> expected = {kCsvHeader};
        const std::vector<std::string> grid = GridRows(QString::fromLatin1(c.epochs), QString::fromLatin1(c.rate), ',');
        for (std::size_t row = 0; row < grid.size(); ++row) expected.push_back(std::to_string(row + 1) + ',' + grid[row]);
        EXPECT_EQ(CsvLines(result.out), expected);
    }
}

// Takes the output of a run without arguments as the measure and expects other spellings of the
// same run to give the same bytes.
TEST(DeltapadTraceTest, UsesTheWindowsDefaultsAndTextRules) {
    const std::string defaults = RunTrace({}).out;
    EXPECT_EQ(Lines(defaults).size(), 1200u);
    // Index 11 is the twelfth line, the TSS row that closes the first epoch after its 11 pattern
    // rows. Its value is written as a whole number. Label, value and 27 empty cells make the 29
    // columns.
    EXPECT_EQ(Lines(defaults)[11], "TSS Value\t6192" + std::string(27, '\t'));  // 6192.37 by hand
    // Epoch text that is no number counts as 100, as in the window.
    for (const char* epochs : {"abc", "", "99999999999"}) {
        const Result result = RunTrace({QStringLiteral("--epochs"), QString::fromLatin1(epochs)});
        EXPECT_EQ(result.exitCode, 0) << epochs;
        EXPECT_EQ(result.out, defaults) << epochs;
    }
    // Blanks around the count and an exponent in the rate are accepted: " 100 " is 100 and 2.5e-1
    // is 0.25, the two defaults.
    const QStringList spelledOtherwise = {QStringLiteral("--epochs"), QStringLiteral(" 100 "), QStringLiteral("--rate"),
                                          QStringLiteral("2.5e-1")};
    EXPECT_EQ(RunTrace(spelledOtherwise).out, defaults);
}

TEST(DeltapadTraceTest, NegativeEpochCountKeepsTrainingUntilStopped) {
    // -5 is read unsigned, about 4 billion epochs: the first ones are those of any long run.
    const std::string expected = RunTrace({QStringLiteral("--epochs=3"), QStringLiteral("--rate=0.05")}).out;
    // RunTrace would wait for an end that does not come: as an unsigned 32-bit number -5 is
    // 4294967291 epochs. The process is therefore started here, read while it runs and then
    // killed.
    QProcess process;
    process.start(QStringLiteral(DELTAPAD_TRACE_PATH), {QStringLiteral("--epochs=-5"), QStringLiteral("--rate=0.05")});
    QByteArray out;
    // Reads until there are at least as many bytes as three epochs print. The wait returns false
    // when the program ends or stays silent for a minute, so the loop cannot hang.
    while (out.size() < static_cast<qsizetype>(expected.size()) && process.waitForReadyRead(60000)) {
        out += process.readAllStandardOutput();
    }
    // Must come before kill: that the program still runs after printing three epochs' worth shows
    // that the negative count was not taken for a short run or an error.
    EXPECT_EQ(process.state(), QProcess::Running);
    process.kill();
    process.waitForFinished();
    // The pipe delivers blocks of any size, so more than three epochs may have been read; only the
    // part as long as the expected text is compared.
    EXPECT_EQ(out.left(static_cast<qsizetype>(expected.size())).toStdString(), expected);
}

TEST(DeltapadTraceTest, WrongArgumentsExitWithCode2) {
    // Ends the messages about the form of the command line, such as an unknown option, a stray
    // argument or a missing value. A value that was given but cannot be used, such as 'abc' for a
    // rate or a file that does not exist, is reported without it.
    const std::string hint = "Try 'deltapad-trace --help'.\n";
    const struct {
        QStringList arguments;
        std::string message;
    } cases[] = {
        {{QStringLiteral("--rate"), QStringLiteral("abc")},
         "deltapad-trace: --rate: 'abc' is not a valid floating point value\n"},
        {{QStringLiteral("--rate=")}, "deltapad-trace: --rate: '' is not a valid floating point value\n"},
        {{QStringLiteral("--rate"), QStringLiteral("1e309")}, "deltapad-trace: --rate: '1e309' is out of range\n"},
        {{QStringLiteral("--rate=-1e999")}, "deltapad-trace: --rate: '-1e999' is out of range\n"},
        {{QStringLiteral("--speed"), QStringLiteral("3")}, "deltapad-trace: --speed: unknown option\n" + hint},
        {{QStringLiteral("-x")}, "deltapad-trace: -x: unknown option\n" + hint},
        {{QStringLiteral("100")}, "deltapad-trace: unexpected argument '100'\n" + hint},
        {{QStringLiteral("--csv"), QStringLiteral("out.csv")}, "deltapad-trace: unexpected argument 'out.csv'\n" + hint},
        {{QStringLiteral("--epochs")}, "deltapad-trace: --epochs: needs a value\n" + hint},
        {{QStringLiteral("--csv=yes")}, "deltapad-trace: --csv: takes no value\n" + hint},
        {{QStringLiteral("--help=all")}, "deltapad-trace: --help: takes no value\n" + hint},
        // Arguments are read before any is acted on: a later error wins over --help.
        {{QStringLiteral("--help"), QStringLiteral("extra")}, "deltapad-trace: unexpected argument 'extra'\n" + hint},
        // What is echoed cannot retitle the terminal, colour it or start a line of its own.
        {{QStringLiteral("--rate"), QStringLiteral("0.1\x1B]0;pwned\a\x1B[31mRED")},
         "deltapad-trace: --rate: '0.1<U+001B>]0;pwned<U+0007><U+001B>[31mRED' is not a valid floating point value\n"},
        {{QStringLiteral("--patterns"), QStringLiteral("a\nb\x1B[2J.txt")},
         "deltapad-trace: --patterns: a<U+000A>b<U+001B>[2J.txt: cannot read: no such file or directory\n"},
    };
    for (const auto& c : cases) {
        const Result result = RunTrace(c.arguments);
        const std::string name = c.arguments.join(' ').toStdString();
        EXPECT_EQ(result.exitCode, 2) << name;
        // The whole of standard error is compared, so an additional warning fails the test as
        // well. Standard output has to stay empty, so that a reader of the output never takes an
        // error for data.
        EXPECT_EQ(result.err, c.message) << name;
        EXPECT_EQ(result.out, "") << name;
    }
}

// Covers a short and a long kind of text, in all output forms. A buffered stream may hand a short
// text to the device only when it is flushed, so the failure has to be noticed even if it shows at
// the very end of the run.
TEST(DeltapadTraceTest, OutputThatCannotBeWrittenExitsWithCode1) {
    const QStringList cases[] = {
        {QStringLiteral("--help")},
        {QStringLiteral("--epochs=3")},
        {QStringLiteral("--csv"), QStringLiteral("--epochs=3")},
        {QStringLiteral("--analyse")},
    };
    for (const QStringList& arguments : cases) {
        const std::string name = arguments.join(' ').toStdString();
        QProcess process;
        // On Linux a write to /dev/full fails as if the disk were full. The redirection has to be
        // set before start, which is why RunTrace is not used here.
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
        process.start(QStringLiteral(DELTAPAD_TRACE_PATH), arguments);
        ASSERT_TRUE(process.waitForFinished(60000)) << name;
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << name;
        EXPECT_EQ(process.exitCode(), 1) << name;
        EXPECT_EQ(process.readAllStandardError().toStdString(), "deltapad-trace: the output could not be written\n")
            << name;
    }
}

// Writes text into folder and returns its full path. The QFile closes when the function returns,
// so the bytes are on disk before a child process opens the file. The folder removes its contents
// when it is destroyed and has to outlive the runs that read them.
QString WriteFile(const QTemporaryDir& folder, const QString& name, const QByteArray& text) {
    QFile file(folder.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return file.fileName();
}

TEST(DeltapadTraceTest, TrainsOnThePatternsOfAFile) {
    QTemporaryDir folder;
    const QString ringAndBar = WriteFile(folder, QStringLiteral("ring-and-bar.txt"),
                                         "# a ring and a bar\ntarget 5\n01110\n10001\n10001\n10001\n01110\n\n"
                                         "target -2.5\n00100\n00100\n00100\n00100\n00100\n");
    const Result result = RunTrace({QStringLiteral("--patterns"), ringAndBar, QStringLiteral("--epochs=4"),
                                    QStringLiteral("--rate=0.1")});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");

    // Two pattern rows and one TSS row per epoch.
    reference_run::Trace reference(0.1, 4, {{{1, 2, 3, 5, 9, 10, 14, 15, 19, 21, 22, 23}, {2, 7, 12, 17, 22}}, {5.0, -2.5}});
    std::string expected;
    // Asks for one row more than there are until the run has no further one; after each step
    // Rows() is the number of the newest row.
    while (reference.AdvanceTo(reference.Rows() + 1)) {
        const reference_run::Row& row = *reference.Find(reference.Rows());
        if (row.tss) {
            trace::AppendTssRow(expected, static_cast<std::int32_t>(row.values[1]));
        } else {
            trace::AppendRecordRow(expected, row.values);
        }
    }
    // Four epochs of three rows. The count guards against a reference and a program that both stop
    // early.
    EXPECT_EQ(Lines(result.out).size(), 12u);
    EXPECT_EQ(result.out, expected);
}

// The engine's rows, taken from its notifications on its own thread, in the exporter's format.
std::string EngineText(const PatternSeq& inputs, const DoubleSeq& targets, double rate, std::int32_t epochs,
                       bool csv) {
    // TSS rows are counted like pattern rows, so the CSV numbers run on without gaps from 1, as in
    // the program's output. Without CSV the number goes unused.
    std::string text;
    if (csv) trace::AppendCsvHeader(text);
    std::uint64_t row = 0;
    for (const trace::TraceRow& engineRow : support::RunEngine(inputs, targets, rate, epochs).rows) {
        ++row;
        const auto tss = static_cast<std::int32_t>(engineRow.values[kTssValueCell]);
        if (engineRow.kind == trace::TraceRow::Kind::Tss) {
            csv ? trace::AppendCsvTssRow(text, row, tss) : trace::AppendTssRow(text, tss);
        } else {
            csv ? trace::AppendCsvRecordRow(text, row, engineRow.values) : trace::AppendRecordRow(text, engineRow.values);
        }
    }
    return text;
}

// The exporter steps its run without the engine's thread; what it prints is the engine's run
// all the same, byte for byte, wherever the run ends.
TEST(DeltapadTraceTest, PrintsTheEnginesRunByteForByte) {
    QTemporaryDir folder;
    const QString ringAndBar = WriteFile(folder, QStringLiteral("ring-and-bar.txt"),
                                         "target 5\n01110\n10001\n10001\n10001\n01110\n\n"
                                         "target -2.5\n00100\n00100\n00100\n00100\n00100\n");
    const patterns::PatternSet digits = patterns::BuiltInDigits();
    // The same ring and bar as in the file, written out as 25 pixel values for each pattern,
    // because the engine is given the inputs directly and not through the file reader.
    const PatternSeq ringAndBarInputs = {
        {0, 1, 1, 1, 0, 1, 0, 0, 0, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 1, 1, 1, 0},
        {0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0}};
    // Each case describes one run twice: as arguments for the program and as inputs, targets, rate
    // and epochs for the engine. Where an argument is left out, the engine's side has to name the
    // default, 0.25 or 100, or the two runs differ. The 400 epochs at 0.25 go past the 268 after
    // which the numbers leave the doubles.
    const struct {
        const char* name;
        QStringList arguments;
        PatternSeq inputs;
        DoubleSeq targets;
        double rate;
        std::int32_t epochs;
    } cases[] = {
        {"defaults", {}, digits.Inputs(), digits.Targets(), 0.25, 100},
        {"diverging until the numbers leave the doubles", {QStringLiteral("--epochs=400")}, digits.Inputs(),
         digits.Targets(), 0.25, 400},
        {"converging", {QStringLiteral("--epochs=700"), QStringLiteral("--rate=0.05")}, digits.Inputs(),
         digits.Targets(), 0.05, 700},
        {"no epoch", {QStringLiteral("--epochs=0")}, digits.Inputs(), digits.Targets(), 0.25, 0},
        {"a pattern file", {QStringLiteral("--patterns"), ringAndBar, QStringLiteral("--rate=0.1"), QStringLiteral("--epochs=2000")},
         ringAndBarInputs, {5.0, -2.5}, 0.1, 2000},
    };
    for (const auto& c : cases) {
        for (const bool csv : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (csv ? ", CSV" : ", tab-separated"));
            QStringList arguments = c.arguments;
            if (csv) arguments << QStringLiteral("--csv");
            const Result result = RunTrace(arguments);
            EXPECT_EQ(result.exitCode, 0);
            EXPECT_EQ(result.out, EngineText(c.inputs, c.targets, c.rate, c.epochs, csv));
        }
    }
}

TEST(DeltapadTraceTest, UnusablePatternFilesExitWithCode2) {
    QTemporaryDir folder;
    const QString cut = WriteFile(folder, QStringLiteral("cut.txt"), "target 1\n00100\n0010\n");
    const QString missing = folder.filePath(QStringLiteral("missing.txt"));
    const struct {
        QStringList arguments;
        std::string message;
    } cases[] = {
        {{QStringLiteral("--patterns"), cut},
         "deltapad-trace: --patterns: " + cut.toStdString() + ": line 3: expected five pixels 0 or 1, found '0010'\n"},
        {{QStringLiteral("--patterns=") + missing},
         "deltapad-trace: --patterns: " + missing.toStdString() + ": cannot read: no such file or directory\n"},
        {{QStringLiteral("--patterns"), QString()}, "deltapad-trace: --patterns: no file name\n"},
        {{QStringLiteral("--analyse"), QStringLiteral("--patterns=")}, "deltapad-trace: --patterns: no file name\n"},
        {{QStringLiteral("--patterns")}, "deltapad-trace: --patterns: needs a value\nTry 'deltapad-trace --help'.\n"},
    };
    // Also covers --analyse with an unusable --patterns, which has to fail in the same way as a
    // training run and print no part of an analysis.
    for (const auto& c : cases) {
        const Result result = RunTrace(c.arguments);
        const std::string name = c.arguments.join(' ').toStdString();
        EXPECT_EQ(result.exitCode, 2) << name;
        EXPECT_EQ(result.err, c.message) << name;
        EXPECT_EQ(result.out, "") << name;
    }
}

TEST(DeltapadTraceTest, HelpExplainsTheOptions) {
    const Result result = RunTrace({QStringLiteral("--help")});
    EXPECT_EQ(result.exitCode, 0);
    // Looks for the option names and two notes only, so that the wording of the help can change
    // freely.
    for (const char* word : {"--epochs", "--rate", "--patterns", "--csv", "--analyse", "no bias", "Ctrl+C"}) {
        EXPECT_NE(result.out.find(word), std::string::npos) << word;
    }
}

// The "key: value" lines of --analyse in order, the values as numbers where they are numbers.
struct Figure {
    // The text before the first ": " of the line.
    std::string key;
    // The rest of the line unchanged, for values that are words, such as "yes".
    std::string text;
    // The numbers at the start of text, up to the first part that is none: "1.5 -0.25" gives two,
    // "yes" gives an empty list.
    std::vector<double> numbers;
};

std::vector<Figure> Figures(const std::string& out) {
    std::vector<Figure> figures;
    for (const std::string& line : Lines(out)) {
        // The first ": " divides the line, since a value may contain another, as in "none (no
        // pattern has a lit pixel: nothing can be learnt)".
        const std::size_t colon = line.find(": ");
        // A line of another form is reported and left out, so the callers' check of the number of
        // figures fails too.
        if (colon == std::string::npos) {
            ADD_FAILURE() << "not a key: value line: " << line;
            continue;
        }
        Figure figure{line.substr(0, colon), line.substr(colon + 2), {}};
        const char* next = figure.text.data();
        const char* end = next + figure.text.size();
        double number = 0.0;
        // from_chars reads a decimal point whatever the locale of the test.
        while (next < end) {
            const auto [stop, error] = std::from_chars(next, end, number);
            if (error != std::errc()) break;
            figure.numbers.push_back(number);
            // Steps over one blank, as from_chars does not skip any itself. The test against end
            // comes first, because stop may point just past the last character.
            next = stop + (stop < end && *stop == ' ' ? 1 : 0);
        }
        figures.push_back(figure);
    }
    return figures;
}

// The order matters: the tests reach the figures by position, for example 2 for the critical rate,
// 5 for the contraction at the given rate, 9 for the limit weights and 10 for the exact fit. A key
// added in the middle shifts those after it.
const std::vector<std::string> kAnalysisKeys = {
    "patterns",    "rank",      "critical rate", "fastest rate",  "contraction at fastest rate",
    "contraction at rate", "per-pattern bound", "batch bound", "limit tss", "limit weights", "exact fit",
};

TEST(DeltapadTraceTest, AnalysesHandWorkedSets) {
    QTemporaryDir folder;
    // A bar of four pixels (7, 12, 17, 22): one epoch multiplies the distance to the limit by
    // 1 - 4 rate, so 2/4 is critical and 1/4 learns in one step; the limit spreads the target
    // over the four pixels. Twice with targets 1 and 3: the factor is squared, X^T X has
    // eigenvalue 8, and the best fit is the mean target 2, leaving errors -1 and 1.
    const QByteArray bar = "00000\n00100\n00100\n00100\n00100\n";
    // The numbers follow the order of kAnalysisKeys. At rate 0.1 one bar leaves 1 - 4 * 0.1 = 0.6
    // of the distance and two leave 0.6 * 0.6 = 0.36. The batch bound is 2 over the eigenvalue,
    // 2/4 = 0.5 and 2/8 = 0.25. The errors -1 and 1 give the limit TSS 2. The weights are a
    // quarter of the target, 2/4 = 0.5 in both cases.
    const struct {
        const char* name;
        QByteArray file;
        std::vector<double> numbers;  // one per key up to limit tss
        double barWeight;
        const char* exactFit;
    } cases[] = {
        {"one bar", "target 2\n" + bar, {1, 1, 0.5, 0.25, 0, 0.6, 0.5, 0.5, 0}, 0.5, "yes"},
        {"the same bar twice", "target 1\n" + bar + "target 3\n" + bar, {2, 1, 0.5, 0.25, 0, 0.36, 0.5, 0.25, 2}, 0.5, "no"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = WriteFile(folder, QString::fromLatin1(c.name), c.file);
        const Result result = RunTrace({QStringLiteral("--analyse"), QStringLiteral("--patterns"), file, QStringLiteral("--rate=0.1")});
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.err, "");
        const std::vector<Figure> figures = Figures(result.out);
        ASSERT_EQ(figures.size(), kAnalysisKeys.size());
        for (std::size_t k = 0; k < c.numbers.size(); ++k) {
            EXPECT_EQ(figures[k].key, kAnalysisKeys[k]);
            ASSERT_EQ(figures[k].numbers.size(), 1u) << figures[k].key;
            EXPECT_NEAR(figures[k].numbers[0], c.numbers[k], 1e-12) << figures[k].key;
        }
        ASSERT_EQ(figures[9].numbers.size(), 25u);
        // Pixels that are dark in the bar get no share of the target, so their limit weight is 0.
        for (int i = 0; i < 25; ++i) {
            const bool lit = i == 7 || i == 12 || i == 17 || i == 22;
            EXPECT_NEAR(figures[9].numbers[i], lit ? c.barWeight : 0.0, 1e-12) << i;
        }
        EXPECT_EQ(figures[10].key, "exact fit");
        EXPECT_EQ(figures[10].text, c.exactFit);
    }
}

TEST(DeltapadTraceTest, AnalysisOfExtremeSetsWritesNoNaN) {
    QTemporaryDir folder;
    const QByteArray bar = "00000\n00100\n00100\n00100\n00100\n";
    const QByteArray blank = "00000\n00000\n00000\n00000\n00000\n";
    const std::string nothing = "none (no pattern has a lit pixel: nothing can be learnt)";
    // Without a lit pixel the output stays 0, so the targets 1 and 2 leave a TSS of 1 + 4 = 5 and
    // no rate is critical. The contraction does not depend on the targets and is 0.36 even for
    // huge ones. A rate of 1e308 overflows the contraction to INF, while the exact fit, which does
    // not depend on the rate, stays "yes".
    const struct {
        const char* name;
        QByteArray file;  // empty: the built-in set
        const char* rate;
        std::vector<std::pair<std::string, std::string>> lines;
    } cases[] = {
        {"no lit pixel", "target 1\n" + blank + "target 2\n" + blank, "0.25",
         {{"critical rate", "INF"}, {"fastest rate", nothing}, {"contraction at fastest rate", nothing},
          {"limit tss", "5"}, {"exact fit", "no"}}},
        // The limit's TSS, 2 (0.5E160)^2, lies beyond a double; the targets cannot both be met.
        {"huge targets", "target 1e160\n" + bar + "target 2e160\n" + bar, "0.1",
         {{"contraction at rate", "0.36"}, {"limit tss", "INF"}, {"exact fit", "no"}}},
        {"huge rate", "", "1e308", {{"contraction at rate", "INF"}, {"exact fit", "yes"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList arguments = {QStringLiteral("--analyse"), QStringLiteral("--rate"), QString::fromLatin1(c.rate)};
        if (!c.file.isEmpty()) arguments << QStringLiteral("--patterns") << WriteFile(folder, QString::fromLatin1(c.name), c.file);
        const Result result = RunTrace(arguments);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.out.find("NAN"), std::string::npos) << result.out;
        const std::vector<Figure> figures = Figures(result.out);
        ASSERT_EQ(figures.size(), kAnalysisKeys.size());
        for (const auto& [key, text] : c.lines) {
            // Turns the key into its position in kAnalysisKeys. The keys in the cases must be
            // spelled as they are there, since an unknown one would give the position past the
            // last figure.
            const auto at = std::find(kAnalysisKeys.begin(), kAnalysisKeys.end(), key) - kAnalysisKeys.begin();
            EXPECT_EQ(figures[static_cast<std::size_t>(at)].text, text) << key;
        }
    }
}

TEST(DeltapadTraceTest, AnalysisOfTheBuiltInSetExplainsTheClassroomRates) {
    for (const char* rate : {"0.25", "0.05"}) {
        SCOPED_TRACE(rate);
        const Result result = RunTrace({QStringLiteral("--analyse"), QStringLiteral("--rate"), QString::fromLatin1(rate)});
        EXPECT_EQ(result.exitCode, 0);
        const std::vector<Figure> figures = Figures(result.out);
        ASSERT_EQ(figures.size(), kAnalysisKeys.size());
        for (std::size_t k = 0; k < figures.size(); ++k) EXPECT_EQ(figures[k].key, kAnalysisKeys[k]);
        EXPECT_EQ(figures[0].text, "11");
        EXPECT_EQ(figures[1].text, "11");
        // The most lit pixels of a pattern are 17; the critical rate lies between 2/17 and 0.25.
        EXPECT_NEAR(figures[6].numbers.at(0), 2.0 / 17, 1e-14);
        // 2/17 is about 0.118. A single pattern with 17 lit pixels stops converging there, but the
        // critical rate of the whole set has to lie above it and still below 0.25.
        EXPECT_GT(figures[2].numbers.at(0), 2.0 / 17);
        EXPECT_LT(figures[2].numbers.at(0), 0.25);
        // A factor above 1 means that the distance to the limit grows from epoch to epoch. It has
        // to be so at 0.25, where the weights grow without bound, and not at 0.05, where training
        // converges.
        EXPECT_EQ(figures[5].numbers.at(0) > 1.0, std::string(rate) == "0.25");
        EXPECT_EQ(figures[9].numbers.size(), 25u);
        EXPECT_EQ(figures[10].text, "yes");
    }
}

// A rate that is no number fails the analysis as it fails a training run, with exit code 2 and
// nothing on standard output.
TEST(DeltapadTraceTest, AnalysisKeepsTheExitCodes) {
    const Result result = RunTrace({QStringLiteral("--analyse"), QStringLiteral("--rate=fast")});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
}

// The environment of a run in the locale ps_AF.UTF-8, whose decimal separator is U+066B (two
// bytes), compiled into folder from the C library's locale sources; empty when they are missing.
std::optional<QProcessEnvironment> ArabicSeparatorLocale(const QTemporaryDir& folder) {
    QProcess localedef;
    localedef.start(QStringLiteral("localedef"), {QStringLiteral("-i"), QStringLiteral("ps_AF"), QStringLiteral("-f"),
                                                  QStringLiteral("UTF-8"), folder.filePath(QStringLiteral("ps_AF.UTF-8"))});
    // A missing localedef makes the wait return false, and missing sources make it exit with an
    // error. Both give an empty result, on which the caller skips its test instead of failing it.
    if (!localedef.waitForFinished(120000) || localedef.exitStatus() != QProcess::NormalExit ||
        localedef.exitCode() != 0) {
        return std::nullopt;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LOCPATH makes the C library look for compiled locales in folder, and LC_ALL overrides the
    // other locale variables. Only a child started with this environment is affected; the test
    // process keeps its own locale.
    environment.insert(QStringLiteral("LOCPATH"), folder.path());
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("ps_AF.UTF-8"));
    return environment;
}

// Decodes the text and encodes it again. The comparison also catches a sequence cut off at the
// end, which a decoder may hold back while it waits for more bytes; half of a two-byte separator
// would be such a piece.
bool IsUtf8(const std::string& text) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString decoded = decoder.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    return !decoder.hasError() && decoded.toStdString() == text;
}

TEST(DeltapadTraceTest, TwoByteSeparatorOfTheLocaleIsWrittenWholeAsInTheGrid) {
    QTemporaryDir folder;
    const std::optional<QProcessEnvironment> locale = ArabicSeparatorLocale(folder);
    if (!locale) GTEST_SKIP() << "no locale sources for ps_AF (Debian package locales)";
    const std::string separator = "\xD9\xAB";

    const Result tabs = RunTrace({QStringLiteral("--epochs=3")}, *locale);
    EXPECT_EQ(tabs.exitCode, 0);
    EXPECT_TRUE(IsUtf8(tabs.out));
    EXPECT_NE(tabs.out.find("2" + separator + "5"), std::string::npos);
    // The window lives in the test process, which the child's environment does not reach, so the
    // separator is set here for the time of its run. The rate is typed with that separator as
    // well, because the window reads its fields by the same settings.
    const numbers::FormatSettings saved = numbers::CurrentFormatSettings();
    numbers::SetCurrentFormatSettings(numbers::FormatSettings(separator));
    const std::vector<std::string> grid = GridRows(QStringLiteral("3"), QStringLiteral("0") + QString::fromStdString(separator) + QStringLiteral("25"), '\t');
    numbers::SetCurrentFormatSettings(saved);
    EXPECT_EQ(Lines(tabs.out), grid);

    // The rate typed with the locale's separator reads as with the point.
    EXPECT_EQ(RunTrace({QStringLiteral("--epochs=3"), QString::fromStdString("--rate=0" + separator + "25")}, *locale).out,
              tabs.out);
    // CSV and the analysis keep the decimal point.
    for (const QStringList& arguments : {QStringList{QStringLiteral("--csv"), QStringLiteral("--epochs=3")},
                                         QStringList{QStringLiteral("--analyse")}}) {
        const Result result = RunTrace(arguments, *locale);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.out.find(separator), std::string::npos);
        // The run in the normal environment is the measure: the locale may not change a single
        // byte of these two outputs.
        EXPECT_EQ(result.out, RunTrace(arguments).out);
    }
}

// A comma is set as separator while the report is made. No comma may appear anywhere in the text,
// so the figures left at their initial values are covered as well.
TEST(RateReportTest, NumbersHaveADecimalPointWhateverTheLocale) {
    const numbers::FormatSettings saved = numbers::CurrentFormatSettings();
    numbers::SetCurrentFormatSettings(numbers::FormatSettings{','});
    analysis::RateFigures figures;
    figures.criticalRate = 0.5;
    figures.limitWeights = {1.5, -0.25};
    const std::string report = trace::RateReport(figures);
    numbers::SetCurrentFormatSettings(saved);
    EXPECT_NE(report.find("critical rate: 0.5\n"), std::string::npos) << report;
    EXPECT_NE(report.find("limit weights: 1.5 -0.25\n"), std::string::npos) << report;
    EXPECT_EQ(report.find(','), std::string::npos) << report;
}

TEST(TraceRowsTest, RowsHaveTheGridsTwentyNineCells) {
    const double inf = std::numeric_limits<double>::infinity();
    // One value of each kind that is written differently: whole numbers, a negative fraction, an
    // exponent, infinity and NaN. The rest is filled with 0.5 up to 29 cells, so the loops below
    // add the cells 6 to 28.
    std::vector<double> record = {0.0, 1.0, -2.5, 1e300, inf, std::nan(""), 0.5};
    record.resize(29, 0.5);
    const numbers::FormatSettings saved = numbers::CurrentFormatSettings();
    for (const std::string separator : {".", ",", "\xD9\xAB"}) {
        SCOPED_TRACE(separator);
        const std::string half = "0" + separator + "5";
        // Tab-separated rows follow the locale, as the grid does.
        std::string expected = "0\t1\t-2" + separator + "5\t1E300\tINF\tNAN";
        for (int i = 6; i < 29; ++i) expected += "\t" + half;
        std::string out;
        trace::AppendRecordRow(out, record, numbers::FormatSettings(separator));
        EXPECT_EQ(out, expected + "\n");
        out.clear();
        // The largest 32-bit value has to appear in full. Two filled cells and 27 tabs after them
        // make 29 cells.
        trace::AppendTssRow(out, 2147483647, numbers::FormatSettings(separator));
        EXPECT_EQ(out, "TSS Value\t2147483647" + std::string(27, '\t') + "\n");

        // CSV has a decimal point whatever the locale, so no field needs quotes.
        numbers::SetCurrentFormatSettings(numbers::FormatSettings(separator));
        std::string csvExpected = "12,0,1,-2.5,1E300,INF,NAN";
        for (int i = 6; i < 29; ++i) csvExpected += ",0.5";
        out.clear();
        trace::AppendCsvRecordRow(out, 12, record);
        EXPECT_EQ(out, csvExpected + "\r\n");
        out.clear();
        // A row number of 2^32 shows that the count is not cut to 32 bits. With the number in
        // front the row has 30 fields, as many as the header: three filled ones and 27 empty.
        trace::AppendCsvTssRow(out, 4294967296, -7);
        EXPECT_EQ(out, "4294967296,TSS Value,-7" + std::string(27, ',') + "\r\n");
        numbers::SetCurrentFormatSettings(saved);
    }
}

}  // namespace
