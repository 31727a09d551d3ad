// Text from outside the program is shown as it is, wherever the window shows it: Qt guesses rich
// text for any string that looks like markup, and would draw a file named "<h1>x.txt" as a
// heading or "<img src=…>" in a file as a picture.

#include <QAction>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "platform/qt/application.h"
#include "support/save_dialogs.h"
#include "support/window_driver.h"
#include "ui/frame/main_window.h"
#include "ui/frame/pattern_set_actions.h"
#include "ui/frame/tform1.h"

namespace {

using window_driver::WithNextDialog;

// What a widget showed: its text and whether it could have read it as markup.
struct Shown {
    QString text;
    bool plain = false;
};

Shown ShownBy(const QMessageBox& box) {
    return {box.text(), box.textFormat() == Qt::PlainText};
}

Shown ShownBy(const QLabel& label) {
    return {label.text(), label.textFormat() == Qt::PlainText};
}

// The message box that action opens, closed again.
Shown BoxOf(const std::function<void()>& action) {
    Shown shown;
    WithNextDialog(
        [&](QWidget* dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(dialog)) shown = ShownBy(*box);
            dialog->close();
        },
        action);
    return shown;
}

// File names too: none holds a '/'.
const QString kMarkup[] = {
    QStringLiteral("<h1>x"),
    QStringLiteral("<img src=photo.png>"),
    QStringLiteral("<h1><font color=red>HACKED"),
    QStringLiteral("<b>a &amp; <i>b"),
};

class PlainTextTest : public testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<MainWindow>();
        window->show();
    }
    void TearDown() override {
        platform::Application::SetExceptionDisplay({});
        window.reset();
        QCoreApplication::processEvents();
    }

    QString Write(const QString& name, const std::string& text) const {
        const QString path = dir.filePath(name);
        std::ofstream(path.toStdString(), std::ios::binary) << text;
        return path;
    }

    QTemporaryDir dir;
    std::unique_ptr<MainWindow> window;
};

TEST_F(PlainTextTest, EveryPlaceThatShowsOutsideTextShowsItAsItIs) {
    const std::string bar = "00100\n00100\n00100\n00100\n00100\n";
    PatternSetActions& actions = window->Patterns();
    TForm1& form = window->Form();
    for (const QString& markup : kMarkup) {
        SCOPED_TRACE(markup.toStdString());
        const struct {
            const char* place;
            std::function<Shown()> show;
            QString expected;  // contained in what is shown
        } places[] = {
            {"a pattern file's line in its error box",
             [&] { return BoxOf([&] { actions.Open(Write(QStringLiteral("bad.txt"), "target " + markup.toStdString() + "\n" + bar)); }); },
             "found '" + markup + "'"},
            {"a failing file's name in its error box",
             [&] { return BoxOf([&] { actions.Open(Write(markup + ".txt", "target 1\n")); }); },
             markup + ".txt"},
            {"a good file's name in the status bar",
             [&] {
                 actions.Open(Write(markup + ".txt", "target 1\n" + bar));
                 return ShownBy(*actions.StatusField());
             },
             markup + ".txt, 1 pattern"},
            {"the rate box's text in the conversion error's box",
             [&] {
                 platform::Application::SetExceptionDisplay({});
                 form.Edit2->setText(markup);
                 const Shown shown = BoxOf([&] { form.Button1->click(); });
                 form.Edit2->setText(QStringLiteral("0.25"));
                 return shown;
             },
             "'" + markup + "' is not a valid floating point value"},
            {"a file's name in the question before replacing it",
             [&] {
                 // Typed without its suffix: the window adds it and asks about the file it names.
                 Write(markup + ".txt", "");
                 Shown shown;
                 save_dialogs::WithDialogs({save_dialogs::TypeFileName(dir.filePath(markup)),
                                            [&](QWidget* dialog) {
                                                auto* box = qobject_cast<QMessageBox*>(dialog);
                                                ASSERT_NE(box, nullptr);
                                                shown = ShownBy(*box);
                                                box->button(QMessageBox::No)->click();
                                            },
                                            save_dialogs::CancelFileDialog()},  // offered again after the No  // offered again after the No
                                           [&] { actions.SaveAsAction()->trigger(); });
                 return shown;
             },
             markup + ".txt"},
        };
        for (const auto& place : places) {
            const Shown shown = place.show();
            EXPECT_TRUE(shown.plain) << place.place;
            EXPECT_TRUE(shown.text.contains(place.expected)) << place.place << ": " << shown.text.toStdString();
        }
    }
}

}  // namespace
