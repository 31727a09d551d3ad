/*
 * Puts different things where the settings file belongs and checks what SettingsFile, and then the
 * whole window, make of them. Make prepares the place inside a temporary folder and returns the
 * path, and WithoutBlocking runs the code under test with a watchdog, so that a read stuck on a
 * FIFO becomes a failure. The first test goes through the places with SettingsFile alone; the
 * second points the window's configuration folder at the FIFO and reads its messages.
 */
#include "ui/frame/settings_file.h"

#include <sys/stat.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "support/save_situations.h"
#include "support/window_driver.h"
#include "ui/frame/main_window.h"

namespace {

using save_situations::OpenFifoBothEnds;
using save_situations::Watchdog;

// What the settings file's place can hold; the FIFO is the case that once kept the window from
// showing: reading it waits for a writer that never comes.
enum class Place { Absent, File, Fifo, Folder, BelowAFile };

class SettingsFileTest : public testing::Test {
protected:
    // The settings file's path, with place made there.
    QString Make(Place place) const {
        const QString path = dir.filePath(QStringLiteral("deltapad/deltapad.conf"));
        // The parent folder is made for Absent too, so there only the file itself is lacking.
        QDir().mkpath(dir.filePath(QStringLiteral("deltapad")));
        switch (place) {
        case Place::Absent:
            break;
        case Place::File:
            // The stream is a temporary, closed at the end of this statement, so the text is in
            // the file before anything reads it.
            std::ofstream(path.toStdString()) << "[General]\nlanguage=en\n";
            break;
        case Place::Fifo:
            EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
            break;
        case Place::Folder:
            QDir().mkpath(path);
            break;
        case Place::BelowAFile:
            // A regular file stands where the path needs a folder, so the system refuses the path
            // with "Not a directory". The path differs from the other cases, hence the early
            // return.
            std::ofstream(dir.filePath(QStringLiteral("file")).toStdString()) << "x";
            return dir.filePath(QStringLiteral("file/deltapad.conf"));
        }
        return path;
    }

    // Runs action, failing rather than hanging should it open the FIFO at path.
    static void WithoutBlocking(const QString& path, const std::function<void()>& action) {
        // Opening a FIFO to read waits for a writer; opening both ends supplies one, which lets a
        // stuck action return so that the check below can report it.
        Watchdog watchdog(save_situations::kBlockLimit, [&] { OpenFifoBothEnds(QFile::encodeName(path).toStdString()); });
        action();
        EXPECT_TRUE(watchdog.Stop()) << path.toStdString() << ": the settings file blocked";
    }

    // A new folder for each test, deleted with the fixture.
    QTemporaryDir dir;
};

TEST_F(SettingsFileTest, OnlyARegularFileOrNoneIsUsedAndAChoiceThatCannotBeKeptSaysSo) {
    const struct {
        Place place;
        // Korean is what is read when no usable file says otherwise; "en" comes from the file Make
        // writes.
        const char* language;   // as read at start-up
        const char* problem;    // the end of Problem(), empty when the file can be used
        bool kept;              // whether choosing English is kept
    } cases[] = {
        {Place::Absent, "ko", "", true},
        {Place::File, "en", "", true},
        {Place::Fifo, "ko", "cannot be used: Not a regular file", false},
        {Place::Folder, "ko", "cannot be used: Not a regular file", false},
        {Place::BelowAFile, "ko", "cannot be used: Not a directory", false},
    };
    for (const auto& c : cases) {
        const QString path = Make(c.place);
        SCOPED_TRACE(static_cast<int>(c.place));
        // SettingsFile is constructed inside the action, so reading at construction is guarded as
        // well as the later choice.
        WithoutBlocking(path, [&] {
            SettingsFile settings(path);
            EXPECT_EQ(settings.Language(), c.language);
            const QString problem = QString::fromLatin1(c.problem);
            // The empty case needs its own check, because endsWith with an empty ending would also
            // accept a settings file that reports a problem.
            EXPECT_TRUE(problem.isEmpty() ? settings.Problem().isEmpty() : settings.Problem().endsWith(problem))
                << settings.Problem().toStdString();
            EXPECT_EQ(settings.ChooseLanguage(QStringLiteral("en")), c.kept);
            EXPECT_EQ(settings.Problem().isEmpty(), c.kept);
            // A second SettingsFile on the same path must read the choice back; for Absent that
            // means a change from "ko" to "en".
            if (c.kept) {
                EXPECT_EQ(SettingsFile(path).Language(), "en");
            }
        });
        // Each place needs an empty folder: mkfifo, for one, fails where the previous case left a
        // file. The removal takes the folder itself away too, so it is made again.
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
    }
}

TEST_F(SettingsFileTest, TheWindowSaysOnceWhyItsSettingsCannotBeUsed) {
    const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
    // Must be set before the window is built, and must name the folder above
    // deltapad/deltapad.conf, so that the window looks where Make puts the FIFO.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
    const QString path = Make(Place::Fifo);
    WithoutBlocking(path, [&] {
        MainWindow window;
        EXPECT_TRUE(window.statusBar()->currentMessage().startsWith("The settings file \"" + path + "\" cannot be used"))
            << window.statusBar()->currentMessage().toStdString();

        // Choosing a language is not confirmed: the box says why it cannot be kept.
        QAction* english = nullptr;
        for (QAction* action : window.menuBar()->findChildren<QAction*>()) {
            if (action->text() == QStringLiteral("English")) english = action;
        }
        // A failed ASSERT leaves only this lambda, so the environment is still restored below.
        ASSERT_NE(english, nullptr);
        const QString message = window_driver::MessageOf([&] { english->trigger(); });
        EXPECT_TRUE(message.startsWith("The language cannot be kept for the next start.")) << message.toStdString();
        EXPECT_TRUE(message.contains(path)) << message.toStdString();
    });
    // A null value means the variable was not set, which differs from set but empty; each is put
    // back as it was.
    if (configHome.isNull()) {
        qunsetenv("XDG_CONFIG_HOME");
    } else {
        qputenv("XDG_CONFIG_HOME", configHome);
    }
}

}  // namespace
