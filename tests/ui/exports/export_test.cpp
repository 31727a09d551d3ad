/*
 * Trains in a real TForm1, exports the result as CSV, pictures and a JSON summary into a temporary
 * folder, and reads the files back with a parser, Qt's readers or a reference run. The tests of
 * the Write functions pass a path and look at the returned outcome. Those of the Save and Copy
 * functions go through dialogs, which hold up the call, so the code that answers a dialog is
 * handed over together with the call that opens it. Several tests compare the folder's whole
 * listing, so a stray file fails them.
 */
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/patterns/pattern_file.h"
#include "core/text/number_text.h"
#include "platform/qt/latest_computations.h"
#include "support/reference_run.h"
#include "support/save_dialogs.h"
#include "support/window_driver.h"
#include "ui/exports/picture_export.h"
#include "ui/exports/run_summary.h"
#include "ui/exports/trace_csv_saver.h"
#include "ui/frame/tform1.h"
#include "ui/views/learning_curve.h"
#include "ui/views/rate_view.h"
#include "ui/views/weight_map.h"

namespace {

using window_driver::RunEventsUntil;
using window_driver::WithNextDialog;

// Hidden entries are listed too, so that a temporary file left behind by a save shows up. QDir
// sorts by name, which lets the tests compare whole lists.
QStringList Entries(const QTemporaryDir& folder) {
    return QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// The check is not fatal, because a fatal one needs a function without a return value. A file that
// does not open is reported and read as empty.
QByteArray Read(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// The fields of each line of CSV without quoted fields, the line ends checked.
std::vector<std::vector<std::string>> CsvFields(const QByteArray& bytes) {
    std::vector<std::vector<std::string>> lines;
    const std::string text = bytes.toStdString();
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "a line without CRLF";
            break;
        }
        // Starts with one empty field and adds one per comma, so "a,,b" gives three fields and a
        // closing comma an empty last one.
        std::vector<std::string> fields(1);
        for (std::size_t i = start; i < end; ++i) {
            if (text[i] == ',') {
                fields.emplace_back();
            } else {
                fields.back() += text[i];
            }
        }
        lines.push_back(fields);
        // Skips the CRLF. After the last line start equals the size, so the closing line end adds
        // no empty line.
        start = end + 2;
    }
    return lines;
}

// Brings its own settings, so the expected text has a decimal point whatever the current format
// settings are.
std::string PointText(double value) { return numbers::FormatNumber(value, numbers::FormatSettings{'.'}); }

class ExportTest : public ::testing::Test {
protected:
    // A finished run in the window.
    void Run(const QString& epochs, const QString& rate) {
        form.show();
        form.Edit1->setText(epochs);
        form.Edit2->setText(rate);
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        // Button2 becoming enabled is taken as the end of the run. A fatal failure here leaves
        // this helper, not the test that called it.
        ASSERT_TRUE(RunEventsUntil([&] { return form.Button2->isEnabled(); }));
    }
    const platform::GridCells& Cells() const { return form.RunGrid->Model()->Cells(); }
    QString Path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

    // Each test has its own empty folder, removed with the fixture. It is declared before the form
    // and so outlives it.
    QTemporaryDir folder;
    TForm1 form;
};

TEST_F(ExportTest, CsvOfADefaultRunHoldsTheReferenceRunWithDecimalPoints) {
    Run(QStringLiteral("100"), QStringLiteral("0.25"));
    // The window shows decimal commas; the CSV must not.
    const numbers::FormatSettings saved = numbers::CurrentFormatSettings();
    // These settings are shared beyond this test. They are put back right after the write, before
    // any check can leave the function.
    numbers::SetCurrentFormatSettings(numbers::FormatSettings{','});
    const TraceCsvSave save = WriteTraceCsv(Cells(), Path("run.csv"));
    numbers::SetCurrentFormatSettings(saved);
    EXPECT_EQ(save.end, TraceCsvSave::End::Saved);
    // Each of the 100 epochs gives 11 pattern rows and one TSS row, so 1200 rows, and 1201 lines
    // with the header.
    EXPECT_NE(save.message.indexOf(QStringLiteral("1200")), -1) << save.message.toStdString();

    const auto lines = CsvFields(Read(Path("run.csv")));
    ASSERT_EQ(lines.size(), 1201u);
    // The row number comes first and 29 values follow, which is why field f is compared with value
    // f - 1 below.
    ASSERT_EQ(lines[0].size(), 30u);
    EXPECT_EQ(lines[0][0], "row");
    EXPECT_EQ(lines[0][4], "error");
    EXPECT_EQ(lines[0][29], "w24");
    reference_run::Trace reference(0.25, 100);
    // Row 0 of the file is the header, so the reference's rows count from 1 like the file's lines.
    // AdvanceTo ends the loop after the last row, and at() throws if the file has fewer lines.
    for (std::int64_t row = 1; reference.AdvanceTo(row); ++row) {
        const reference_run::Row& expected = *reference.Find(row);
        const std::vector<std::string>& fields = lines.at(static_cast<std::size_t>(row));
        ASSERT_EQ(fields.size(), 30u) << row;
        EXPECT_EQ(fields[0], std::to_string(row));
        // A TSS row has its label in field 1 and its value in field 2. The other 27 fields must be
        // there but empty, so that each line keeps 30.
        if (expected.tss) {
            EXPECT_EQ(fields[1], "TSS Value") << row;
            EXPECT_EQ(fields[2], PointText(expected.values[1])) << row;
            for (std::size_t f = 3; f < 30; ++f) EXPECT_EQ(fields[f], "") << row;
        } else {
            for (std::size_t f = 1; f < 30; ++f) EXPECT_EQ(fields[f], PointText(expected.values[f - 1])) << row << ' ' << f;
        }
    }
}

TEST_F(ExportTest, ACancelledOrFailedSaveLeavesNoFileAndSaysWhy) {
    Run(QStringLiteral("3"), QStringLiteral("0.05"));
    QFile old(Path("old.csv"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("kept\n");
    // Closing writes out the buffered bytes, which the later reads depend on.
    old.close();

    // Set before the save begins, so the save is cancelled whatever its speed. The file already at
    // that path must keep its content.
    const std::atomic<bool> cancelled{true};
    const TraceCsvSave cancel = WriteTraceCsv(Cells(), Path("old.csv"), {}, &cancelled);
    EXPECT_EQ(cancel.end, TraceCsvSave::End::Cancelled);
    EXPECT_NE(cancel.message.indexOf(QStringLiteral("cancelled")), -1);
    EXPECT_EQ(Read(Path("old.csv")), "kept\n");
    EXPECT_EQ(Entries(folder), QStringList{QStringLiteral("old.csv")});

    // A folder that cannot be written in (it is a file): a message naming the file, nothing made.
    const QString unwritable = Path("old.csv") + QStringLiteral("/run.csv");
    QString shown;
    // The path goes through a regular file, which fails for every user, whereas missing write
    // permission would not stop an administrator. The message box holds up SaveTraceCsv, so its
    // text is taken and the box closed by the first function while the second one waits.
    WithNextDialog(
        [&](QWidget* dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(dialog)) shown = box->text();
            dialog->close();
        },
        [&] {
            const TraceCsvSave failed = SaveTraceCsv(Cells(), unwritable, &form);
            EXPECT_EQ(failed.end, TraceCsvSave::End::Failed);
            EXPECT_EQ(failed.message, shown);
        });
    EXPECT_NE(shown.indexOf(unwritable), -1) << shown.toStdString();
    EXPECT_EQ(Read(Path("old.csv")), "kept\n");
    EXPECT_EQ(Entries(folder), QStringList{QStringLiteral("old.csv")});
}

TEST_F(ExportTest, ALongSaveShowsProgressAndCancelStopsIt) {
    // Rows enough for the save to outlast the delay before the progress dialog shows.
    platform::GridCells cells(29, 400001);
    // One third has a long decimal text, which makes each of the 400000 rows costly to write. Row
    // 0 of the grid is the header, so the data starts at row 1.
    std::vector<double> record(29, 1.0 / 3.0);
    for (int row = 1; row <= 400000; ++row) {
        record[0] = row;
        cells.SetNumbers(row, record);
    }
    bool sawProgress = false;
    TraceCsvSave save;
    WithNextDialog(
        [&](QWidget* dialog) {
            auto* progress = qobject_cast<QProgressDialog*>(dialog);
            sawProgress = progress != nullptr;
            // Clicks the progress dialog's button to cancel. The null check keeps another kind of
            // dialog from crashing the test; sawProgress then reports it.
            if (progress != nullptr) progress->findChild<QPushButton*>()->click();
        },
        [&] { save = SaveTraceCsv(cells, Path("long.csv"), &form); });
    EXPECT_TRUE(sawProgress);
    EXPECT_EQ(save.end, TraceCsvSave::End::Cancelled);
    // The save was stopped under way, and neither a part of the file nor a temporary one may
    // remain.
    EXPECT_TRUE(Entries(folder).isEmpty()) << Entries(folder).join(' ').toStdString();
}

TEST_F(ExportTest, PicturesOfEachViewHaveItsSize) {
    Run(QStringLiteral("30"), QStringLiteral("0.05"));
    // Declared before the rate view, which is given a reference to it, so that it is destroyed
    // after the view.
    platform::LatestComputations computations(1);
    RateView rateView(computations, 0);
    rateView.resize(420, 300);
    rateView.show();
    const std::vector<PictureSource> sources = {{QStringLiteral("Learning curve"), form.LearningCurve1},
                                                {QStringLiteral("Weight map"), form.WeightMap1},
                                                {QStringLiteral("Rate view"), &rateView},
                                                {QStringLiteral("Window"), &form}};
    for (const PictureSource& source : sources) {
        SCOPED_TRACE(source.name.toStdString());
        // The size in the widget's own units. An empty one would make the comparisons below say
        // nothing, so the test stops there.
        const QSize size = source.widget->size();
        ASSERT_FALSE(size.isEmpty());
        // The capital letters check that the file type is found from the extension whatever its
        // case.
        const QString svgPath = folder.filePath(source.name + QStringLiteral(".SVG"));
        ASSERT_EQ(WritePicture(source, svgPath, 1.0), std::nullopt);
        QSvgRenderer svg(svgPath);
        EXPECT_TRUE(svg.isValid());
        // The drawing's coordinates are the widget's, starting at (0, 0).
        EXPECT_EQ(svg.viewBox(), QRect(QPoint(0, 0), size));

        const QString pngPath = folder.filePath(source.name + QStringLiteral(".png"));
        ASSERT_EQ(WritePicture(source, pngPath, 2.0), std::nullopt);
        const QImage png(pngPath, "PNG");
        // A ratio of 2 doubles both sides: the rate view of 420 by 300 gives 840 by 600 pixels.
        EXPECT_EQ(png.size(), size * 2);
        EXPECT_EQ(PictureImage(*source.widget, 1.0).size(), size);
    }
    // The folder does not exist, so the write must return a message with the path, where success
    // returns nullopt.
    const QString lost = folder.filePath(QStringLiteral("no/such/folder/curve.png"));
    const std::optional<QString> error = WritePicture(sources[0], lost, 1.0);
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->indexOf(lost), -1);
}

TEST_F(ExportTest, PictureDialogNamesEveryControlAndGivesTheChoice) {
    WeightMap map;
    const std::vector<PictureSource> sources = {{QStringLiteral("Learning curve"), form.LearningCurve1},
                                                {QStringLiteral("Weight map"), &map}};
    PictureDialog dialog(sources, PictureDialog::Purpose::Save);
    for (QWidget* control : dialog.findChildren<QWidget*>()) {
        // Only controls that can take the focus need a name; labels and inner containers are
        // passed over.
        if (control->focusPolicy() != Qt::NoFocus) {
            EXPECT_FALSE(control->accessibleName().isEmpty()) << control->metaObject()->className();
        }
    }
    dialog.SourceBox()->setCurrentIndex(1);
    dialog.SizeBox()->setCurrentIndex(1);
    EXPECT_EQ(dialog.Source().widget, &map);
    EXPECT_EQ(dialog.PixelRatio(), 2.0);
    // Entry 0 follows the chosen view's own device pixel ratio, which depends on the screen, so
    // the expected value is asked of the map. Entry 1 is a fixed 2.
    dialog.SizeBox()->setCurrentIndex(0);
    EXPECT_EQ(dialog.PixelRatio(), map.devicePixelRatioF());
}

TEST_F(ExportTest, CopyPictureTakesTheChosenViewAtTheChosenSize) {
    WeightMap map;
    map.resize(200, 150);
    map.show();
    const std::vector<PictureSource> sources = {{QStringLiteral("Window"), &form}, {QStringLiteral("Weight map"), &map}};
    bool copied = false;
    WithNextDialog(
        [&](QWidget* shown) {
            auto* dialog = qobject_cast<PictureDialog*>(shown);
            ASSERT_NE(dialog, nullptr);
            // Both choices differ from the first entries, so a dialog whose choice was ignored
            // would give another picture.
            dialog->SourceBox()->setCurrentIndex(1);
            dialog->SizeBox()->setCurrentIndex(1);
            dialog->accept();
        },
        [&] { copied = CopyPicture(sources, &form); });
    EXPECT_TRUE(copied);
    // The map's 200 by 150 at ratio 2.
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(400, 300));
}

TEST_F(ExportTest, EverySaveAddsTheExtensionOfItsFileTypeToANameWithoutOne) {
    using save_dialogs::TypeFileName;
    using save_dialogs::WithDialogs;
    Run(QStringLiteral("3"), QStringLiteral("0.05"));
    // The handlers answer the dialogs in the order they open; each typed name has no extension.
    WithDialogs({TypeFileName(Path("trace005"))}, [&] {
        const std::optional<TraceCsvSave> save = SaveTraceCsvAs(Cells(), &form);
        ASSERT_TRUE(save.has_value());
        EXPECT_NE(save->message.indexOf(Path("trace005.csv")), -1) << save->message.toStdString();
    });
    // 3 epochs of 12 rows and the header line: 3 * 12 + 1 = 37.
    EXPECT_EQ(CsvFields(Read(Path("trace005.csv"))).size(), 37u);

    RunSummary summary;
    summary.weights = form.TrainedWeights;
    WithDialogs({TypeFileName(Path("summary"))}, [&] { EXPECT_TRUE(SaveRunSummaryAs(summary, &form)); });
    EXPECT_TRUE(QJsonDocument::fromJson(Read(Path("summary.json"))).isObject());

    // A picture's extension follows the chosen file type, and so does what is written.
    const std::vector<PictureSource> sources = {{QStringLiteral("Weight map"), form.WeightMap1}};
    const auto acceptPictureDialog = [](QWidget* dialog) { qobject_cast<QDialog*>(dialog)->accept(); };
    // The same typed name is saved twice, and only the selected filter differs. Two handlers are
    // needed per save: the first accepts the picture dialog, the second types into the file
    // dialog.
    for (const char* filter : {"SVG drawing (*.svg)", "PNG image (*.png)"}) {
        WithDialogs({acceptPictureDialog, TypeFileName(Path("map"), QString::fromLatin1(filter))},
                    [&] { EXPECT_TRUE(SavePicture(sources, &form)); });
    }
    EXPECT_TRUE(QSvgRenderer(Path("map.svg")).isValid());
    EXPECT_FALSE(QImage(Path("map.png"), "PNG").isNull());

    // The whole listing, so a file saved under the bare typed name would fail here as well.
    EXPECT_EQ(Entries(folder), QStringList({QStringLiteral("map.png"), QStringLiteral("map.svg"),
                                            QStringLiteral("summary.json"), QStringLiteral("trace005.csv")}));
}

// The summary holds its doubles as strings. from_chars ignores the locale and gives the nearest
// double, and the check of its end pointer rejects text left after the number. A JSON value that
// is no string reads as empty text and fails the first check.
double ReadExact(const QJsonValue& value) {
    const std::string text = value.toString().toStdString();
    double number = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    EXPECT_EQ(result.ec, std::errc()) << text;
    EXPECT_EQ(result.ptr, text.data() + text.size()) << text;
    return number;
}

TEST_F(ExportTest, RunSummaryReadsBackBitForBit) {
    Run(QStringLiteral("30"), QStringLiteral("0.05"));
    RunSummary summary;
    summary.rate = 0.05;
    summary.epochCount = 30;
    summary.epochsRun = 30;
    // This sum is not the double 0.3 but 0.30000000000000004, so a writer that rounds to fewer
    // digits is caught.
    summary.finalTss = 0.1 + 0.2;
    summary.weights = form.TrainedWeights;
    ASSERT_EQ(summary.weights.size(), 25u);
    // Values a diverged or odd run may leave, which JSON numbers cannot all hold.
    const double awkward[] = {-0.0, 5e-324, std::numeric_limits<double>::max(), std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(), std::nan("")};
    // Added after the size check, so the array holds the 25 trained weights and then these six.
    summary.weights.insert(summary.weights.end(), std::begin(awkward), std::end(awkward));
    summary.analysis = analysis::AnalyseRate(summary.patterns.Inputs(), summary.patterns.Targets(), summary.rate);

    const QJsonObject root = QJsonDocument::fromJson(RunSummaryJson(summary)).object();
    ASSERT_FALSE(root.isEmpty());
    EXPECT_EQ(root[QStringLiteral("version")].toString(), QStringLiteral(DELTAPAD_VERSION));
    EXPECT_EQ(root[QStringLiteral("end")].toString(), QStringLiteral("limit"));
    EXPECT_EQ(root[QStringLiteral("epochCount")].toInt(), 30);
    EXPECT_EQ(root[QStringLiteral("epochsRun")].toInt(), 30);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(ReadExact(root[QStringLiteral("finalTss")])),
              std::bit_cast<std::uint64_t>(0.1 + 0.2));
    const QJsonArray weights = root[QStringLiteral("weights")].toArray();
    ASSERT_EQ(static_cast<std::size_t>(weights.size()), summary.weights.size());
    for (qsizetype k = 0; k < weights.size(); ++k) {
        const double expected = summary.weights[static_cast<std::size_t>(k)];
        const double read = ReadExact(weights[k]);
        // A NaN only has to come back as a NaN. The others are compared by their bits, because ==
        // takes -0.0 and 0.0 for equal.
        if (std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(read)) << k;
        } else {
            EXPECT_EQ(std::bit_cast<std::uint64_t>(read), std::bit_cast<std::uint64_t>(expected)) << k;
        }
    }

    // The summary also holds the patterns as the text of a pattern file, which must parse back
    // into an equal set.
    const patterns::ReadResult set =
        patterns::ParsePatternFile(root[QStringLiteral("patternFile")].toString().toStdString());
    ASSERT_TRUE(set.set.has_value()) << set.error;
    EXPECT_EQ(*set.set, summary.patterns);
    const QJsonArray list = root[QStringLiteral("patterns")].toArray();
    ASSERT_EQ(list.size(), 11);
    // Pattern 1 of the built-in set, the digit 1: lit pixels 2, 6, 7, 12, 17, 21, 22, 23.
    EXPECT_EQ(list[1].toObject()[QStringLiteral("target")].toString(), QStringLiteral("10"));
    // Each string is one row of five pixels: pixels 6 and 7 are row 1, columns 1 and 2, hence
    // "01100".
    EXPECT_EQ(list[1].toObject()[QStringLiteral("pixels")].toArray(),
              (QJsonArray{QStringLiteral("00100"), QStringLiteral("01100"), QStringLiteral("00100"),
                          QStringLiteral("00100"), QStringLiteral("01110")}));
    const QJsonObject figures = root[QStringLiteral("analysis")].toObject();
    EXPECT_EQ(figures[QStringLiteral("rank")].toInt(), 11);
    EXPECT_EQ(ReadExact(figures[QStringLiteral("criticalRate")]), summary.analysis->criticalRate);
    EXPECT_TRUE(figures[QStringLiteral("exactFit")].toBool());

    // Blank drawings have no fastest rate: null, not "nan".
    const auto blank = patterns::PatternSet::FromPatterns({{{}, 1.0}, {{}, 3.0}});
    ASSERT_TRUE(blank.has_value());
    // With no lit pixel the inputs are all zero and the weights never change, so no rate is too
    // large: the critical rate is infinite and written as "inf".
    summary.analysis = analysis::AnalyseRate(blank->Inputs(), blank->Targets(), summary.rate);
    const QJsonObject none = QJsonDocument::fromJson(RunSummaryJson(summary)).object()[QStringLiteral("analysis")].toObject();
    EXPECT_TRUE(none[QStringLiteral("fastestRate")].isNull());
    EXPECT_TRUE(none[QStringLiteral("contractionAtFastestRate")].isNull());
    EXPECT_EQ(none[QStringLiteral("criticalRate")].toString(), QStringLiteral("inf"));

    // The keys must stay in the object with the value null. A missing key would read as undefined,
    // for which isNull() is false.
    summary.finalTss.reset();
    summary.analysis.reset();
    summary.end = RunEnd::ZeroTss;
    const QJsonObject bare = QJsonDocument::fromJson(RunSummaryJson(summary)).object();
    EXPECT_TRUE(bare[QStringLiteral("finalTss")].isNull());
    EXPECT_TRUE(bare[QStringLiteral("analysis")].isNull());
    EXPECT_EQ(bare[QStringLiteral("end")].toString(), QStringLiteral("zero TSS"));

    ASSERT_EQ(WriteRunSummary(summary, Path("run.json")), std::nullopt);
    // The file is byte for byte the text RunSummaryJson gives for the same summary.
    EXPECT_EQ(Read(Path("run.json")), RunSummaryJson(summary));
    const QString unwritable = Path("run.json") + QStringLiteral("/again.json");
    // On an unexpected success value_or gives an empty text, so the check fails instead of reading
    // an empty optional.
    EXPECT_TRUE(WriteRunSummary(summary, unwritable).value_or(QString()).contains(unwritable));
}

}  // namespace
