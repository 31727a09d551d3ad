#include <QCommandLineParser>
#include <QSettings>

#include <cstdio>
#include <exception>
#include <memory>

#include "platform/qt/application.h"
#include "ui/frame/language.h"
#include "ui/frame/main_window.h"
#include "ui/frame/pattern_set_actions.h"
#include "ui/frame/tform1.h"

namespace {

struct Options {
    QString patterns;
    QString language;
};

Options ParseOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Shows how one linear unit learns 5x5 patterns by the online delta rule."));
    parser.addHelpOption();
    const QCommandLineOption patterns(QStringLiteral("patterns"),
                                      QStringLiteral("Train on the patterns of <file> instead of the built-in digits."),
                                      QStringLiteral("file"));
    const QCommandLineOption language(QStringLiteral("language"),
                                      QStringLiteral("The language of the window's texts: ko or en (default: the "
                                                     "one chosen in the program, else ko)."),
                                      QStringLiteral("code"));
    parser.addOptions({patterns, language});
    parser.process(arguments);
    return Options{parser.value(patterns),
                   parser.isSet(language) ? parser.value(language) : ChosenLanguage(QSettings())};
}

}  // namespace

int main(int argc, char* argv[]) {
    std::unique_ptr<platform::Application> application;
    try {
        application = std::make_unique<platform::Application>(argc, argv);
        const Options options = ParseOptions(platform::Application::arguments());
        if (!InstallLanguage(*application, options.language)) {
            std::fprintf(stderr, "deltapad: no texts in the language '%s'; the window stays Korean\n",
                         options.language.toLocal8Bit().constData());
            InstallLanguage(*application, DefaultLanguage());
        }
        MainWindow window;
        Form1 = &window.Form();
        window.show();
        // A bad file leaves the built-in digits in use and says why over the window.
        if (!options.patterns.isEmpty()) window.Patterns().Open(options.patterns);
        platform::Application::exec();
        Form1 = nullptr;
    } catch (...) {
        Form1 = nullptr;
        if (application) {
            platform::Application::ShowException(std::current_exception());
        } else {
            std::fputs("deltapad: the application could not be initialised\n", stderr);
        }
    }
    return 0;
}
