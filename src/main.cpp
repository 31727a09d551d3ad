#include <QMessageBox>

#include <cstdio>
#include <exception>
#include <memory>

#include "core/lesson/lesson_text.h"
#include "platform/qt/application.h"
#include "platform/qt/plain_text.h"
#include "ui/common/file_failure_text.h"
#include "ui/frame/command_line.h"
#include "ui/frame/language.h"
#include "ui/frame/lesson_actions.h"
#include "ui/frame/main_window.h"
#include "ui/frame/pattern_set_actions.h"
#include "ui/frame/settings_file.h"
#include "ui/frame/tform1.h"

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// The language the window opens in: the command line's, else the lesson's (a window cannot
// change it once open), else the one chosen in the program.
QString StartLanguage(const CommandLine& line) {
    if (!line.language.isEmpty()) return line.language;
    if (!line.lesson.isEmpty()) {
        const lesson::Reading reading = lesson::LoadLessonFile(SystemPath(line.lesson));
        if (reading.lesson && reading.lesson->language) return QString::fromUtf8(lesson::Name(*reading.lesson->language));
    }
    return SettingsFile().Language();
}

int RunWindow(platform::Application& application, const CommandLine& line) {
    const QString language = StartLanguage(line);
    if (!InstallLanguage(application, language)) {
        std::fprintf(stderr, "deltapad: --language: no texts in the language '%s'; the window stays Korean\n",
                     language.toLocal8Bit().constData());
        InstallLanguage(application, DefaultLanguage());
    }
    MainWindow window;
    Form1 = &window.Form();
    window.show();
    // A bad file leaves the built-in digits in use and says why over the window.
    if (!line.patterns.isEmpty()) window.Patterns().Open(line.patterns);
    // Likewise a bad lesson leaves the window as it opens.
    if (!line.lesson.isEmpty()) window.Lessons().Open(line.lesson);
    const int code = platform::Application::exec();
    Form1 = nullptr;
    return code;
}

}  // namespace

int main(int argc, char* argv[]) {
    std::unique_ptr<platform::Application> application;
    try {
        application = std::make_unique<platform::Application>(argc, argv);
        platform::Application::setApplicationVersion(QStringLiteral(DELTAPAD_VERSION));
        const CommandLine line = ParseCommandLine(platform::Application::arguments());
        switch (line.action) {
        case CommandLine::Action::ShowHelp:
        case CommandLine::Action::ShowVersion:
            return WriteText(stdout, line.text) ? 0 : kExitFailure;
        case CommandLine::Action::Fail:
            // Said on the terminal for a script, and in a box for whoever started it from a menu.
            WriteText(stderr, line.text + QLatin1Char('\n'));
            platform::ShowPlainMessage(nullptr, QMessageBox::Critical, QStringLiteral("deltapad"), line.text);
            return kExitUsage;
        case CommandLine::Action::Run:
            break;
        }
        return RunWindow(*application, line);
    } catch (...) {
        Form1 = nullptr;
        if (application) {
            platform::Application::ShowException(std::current_exception());
        } else {
            std::fputs("deltapad: the application could not be initialised\n", stderr);
        }
    }
    return kExitFailure;
}
