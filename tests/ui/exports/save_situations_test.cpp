// Every save of the window, through the function its menu command calls, in every situation of
// support/save_situations.h: a pattern file, the trace as CSV, a PNG and an SVG picture and the
// run summary each keep the old file whole or replace it whole, and a failure says which file
// and why.

#include <QJsonDocument>
#include <QPushButton>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/lesson/lesson_text.h"
#include "core/patterns/pattern_file.h"
#include "support/save_situations.h"
#include "support/window_driver.h"
#include "ui/exports/picture_export.h"
#include "ui/exports/run_summary.h"
#include "ui/exports/trace_csv_saver.h"
#include "ui/frame/lesson_actions.h"
#include "ui/frame/main_window.h"
#include "ui/frame/pattern_set_actions.h"
#include "ui/frame/tform1.h"
#include "ui/views/weight_map.h"

namespace {

namespace fs = std::filesystem;
using save_situations::Bytes;
using save_situations::SaveSituations;
using save_situations::Situation;
using window_driver::MessageOf;
using window_driver::RunEventsUntil;

// One kind of file: its name, its save (the message when it failed) and a test of its bytes.
struct SaveKind {
    std::string name;
    // A nullopt means the file was saved; otherwise the value is the text of the failure. The test
    // takes success from this result alone.
    std::function<std::optional<QString>(const QString& path)> save;
    std::function<bool(const std::string& bytes)> valid;
};

class SaveSituationsTest : public testing::TestWithParam<Situation> {
protected:
    // A short run of 3 epochs at rate 0.05 comes first, because the trace, the picture and the
    // summary need something to write. Button2 becomes enabled when the run is over, so the
    // weights are read after that wait and not before.
    void SetUp() override {
        form.show();
        form.Edit1->setText(QStringLiteral("3"));
        form.Edit2->setText(QStringLiteral("0.05"));
        form.Button1->click();
        ASSERT_TRUE(RunEventsUntil([&] { return form.Button2->isEnabled(); }));
        summary.weights = form.TrainedWeights;
    }

    // The savers capture this and work on the fixture's members, so the list must not outlive the
    // fixture. The picture source is a local and is therefore captured by value.
    std::vector<SaveKind> Kinds() {
        const PictureSource picture{QStringLiteral("Weight map"), form.WeightMap1};
        return {
            {"patterns.txt",
             [this](const QString& path) -> std::optional<QString> {
                 // The flag decides and not the message: the text caught by MessageOf is returned
                 // as the failure when SaveAs left the flag false.
                 bool saved = false;
                 const QString message = MessageOf([&] { saved = patternActions.SaveAs(path); });
                 if (saved) return std::nullopt;
                 return message;
             },
             [this](const std::string& bytes) { return patterns::ParsePatternFile(bytes).set == form.TrainingSet; }},
            {"trace.csv",
             [this](const QString& path) -> std::optional<QString> {
                 // Ends other than Saved all count as failures here and hand back their message.
                 const TraceCsvSave save = WriteTraceCsv(form.RunGrid->Model()->Cells(), path);
                 if (save.end == TraceCsvSave::End::Saved) return std::nullopt;
                 return save.message;
             },
             [](const std::string& bytes) { return bytes.starts_with("row,epoch,pattern,output,error,w0,"); }},
            {"picture.png", [picture](const QString& path) { return WritePicture(picture, path, 1.0); },
             [](const std::string& bytes) { return bytes.starts_with("\x89PNG\r\n\x1A\n"); }},
            {"picture.svg", [picture](const QString& path) { return WritePicture(picture, path, 1.0); },
             [](const std::string& bytes) { return bytes.find("<svg") != std::string::npos; }},
            {"run.json", [this](const QString& path) { return WriteRunSummary(summary, path); },
             [](const std::string& bytes) {
                 // fromJson gives a null document for text it cannot parse, and isObject is false
                 // for that, so a truncated summary fails here.
                 return QJsonDocument::fromJson(QByteArray::fromStdString(bytes)).isObject();
             }},
            {"lesson.deltapad-lesson",
             [this](const QString& path) -> std::optional<QString> {
                 bool saved = false;
                 // More than the file size limit's 64 bytes.
                 const QString note = QStringLiteral("Which weights grow first, and which stay where they start?");
                 const QString message = MessageOf([&] { saved = window.Lessons().SaveAs(path, "Rates", note); });
                 if (saved) return std::nullopt;
                 return message;
             },
             [](const std::string& bytes) { return lesson::ReadLessonFile(bytes).lesson.has_value(); }},
        };
    }

    TForm1 form;
    // Declared after form, which it refers to: members are built in this order and destroyed in
    // reverse.
    PatternSetActions patternActions{form, &form};
    // Lessons take the state of a whole window.
    MainWindow window;
    RunSummary summary;
    // The process id in the directory name keeps test processes running at the same time out of
    // each other's files.
    SaveSituations situations{fs::temp_directory_path() / ("deltapad-saves-" + std::to_string(::getpid()))};
};

TEST_P(SaveSituationsTest, EveryKindOfFileIsKeptOrReplacedWholeAndAFailureSaysWhy) {
    for (const SaveKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        // The old content is, for example, "old trace.csv" and a line end. It has no CSV header,
        // PNG signature, svg tag or JSON object, so those kinds' checks cannot pass on a file that
        // was left as it was.
        const auto c = situations.Make(GetParam(), kind.name, "old " + kind.name + "\n");
        // GTEST_SKIP returns from the whole test, so the kinds after this one are not tried
        // either.
        if (!c.skip.empty()) GTEST_SKIP() << c.skip;
        const QString path = QString::fromStdString(c.path.string());
        std::optional<QString> message;
        SaveSituations::Run(c, [&] { message = kind.save(path); });
        // The save's own claim goes in as the second argument, so the file on disk is judged
        // against what the save reported.
        SaveSituations::ExpectAfter(c, !message.has_value());
        if (message) {
            // The path must stand in the message in double quotes, exactly as it was given to the
            // save.
            EXPECT_TRUE(message->contains(QLatin1Char('"') + path + QLatin1Char('"'))) << message->toStdString();
            if (c.failure) {
                EXPECT_TRUE(message->endsWith(QString::fromStdString(": " + c.failure->Reason())))
                    << message->toStdString();
            }
        } else {
            // The save was given c.path, but the bytes are read from c.file. The cut to 100 bytes
            // keeps the output short when a whole picture is wrong.
            EXPECT_TRUE(kind.valid(Bytes(c.file))) << Bytes(c.file).substr(0, 100);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Situations, SaveSituationsTest, testing::ValuesIn(save_situations::kAllSituations),
                         save_situations::TestName);

}  // namespace
