/*
 * Turns the program's arguments into one CommandLine value and writes text to a C stream.
 * ParseCommandLine neither prints nor exits: it chooses an action and fills in either a text or
 * the options of a run, and the caller acts on them. Its checks form one chain in which the first
 * match wins, so their order decides what the user is told.
 */
#include "ui/frame/command_line.h"

#include <QCommandLineParser>

#include "core/lesson/lesson_text.h"

namespace {

QString Error(const QString& what) {
    return QStringLiteral("deltapad: ") + what;
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Shows how one linear unit learns 5x5 patterns by the online delta rule."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption patterns(QStringLiteral("patterns"),
                                      QStringLiteral("Train on the patterns of <file> instead of the built-in digits."),
                                      QStringLiteral("file"));
    const QCommandLineOption lesson(QStringLiteral("lesson"),
                                    QStringLiteral("Open the lesson of <file>: its training set, settings, panels "
                                                   "and hidden controls."),
                                    QStringLiteral("file"));
    const QCommandLineOption language(QStringLiteral("language"),
                                      QStringLiteral("The language of the window's texts: ko or en (default: the "
                                                     "one chosen in the program, else ko)."),
                                      QStringLiteral("code"));
    parser.addOptions({patterns, lesson, language});

    CommandLine line;
    // parse records an error and returns, where process would print it and end the program itself.
    // As this test comes first, an unknown option fails even beside --help.
    if (!parser.parse(arguments)) {
        line.action = CommandLine::Action::Fail;
        line.text = Error(parser.errorText());
    } else if (parser.isSet(help)) {
        line.action = CommandLine::Action::ShowHelp;
        line.text = parser.helpText();
    } else if (parser.isSet(version)) {
        line.action = CommandLine::Action::ShowVersion;
        line.text = QStringLiteral("deltapad %1\n").arg(QCoreApplication::applicationVersion());
    } else if (!parser.positionalArguments().isEmpty()) {
        const QString first = parser.positionalArguments().constFirst();
        line.action = CommandLine::Action::Fail;
        // The file's ending picks the hint, and upper and lower case count as different. A stray
        // "a.txt" gives "unexpected argument 'a.txt' (to train on a file: --patterns a.txt)". Only
        // the first stray argument is named.
        const QString option = first.endsWith(QLatin1Char('.') + QString::fromUtf8(lesson::kFileExtension)) ? QStringLiteral("to open a lesson: --lesson")
                                                                                   : QStringLiteral("to train on a file: --patterns");
        line.text = Error(QStringLiteral("unexpected argument '%1' (%2 %1)").arg(first, option));
    } else if (parser.isSet(patterns) && parser.value(patterns).isEmpty()) {
        // Reached by "--patterns=", for example. An empty value let through would look the same as
        // an option not given, and the run would silently train on the built-in digits.
        line.action = CommandLine::Action::Fail;
        line.text = Error(QStringLiteral("--patterns: the file name is empty"));
    } else if (parser.isSet(lesson) && parser.value(lesson).isEmpty()) {
        line.action = CommandLine::Action::Fail;
        line.text = Error(QStringLiteral("--lesson: the file name is empty"));
    } else if (parser.isSet(lesson) && parser.isSet(patterns)) {
        // A lesson sets the training set itself.
        line.action = CommandLine::Action::Fail;
        line.text = Error(QStringLiteral("--lesson and --patterns cannot be given together"));
    } else if (parser.isSet(language) && parser.value(language).isEmpty()) {
        line.action = CommandLine::Action::Fail;
        line.text = Error(QStringLiteral("--language: the language code is empty"));
    } else {
        // An option that was not given has an empty value here, and the action keeps its initial
        // Run. The language code is passed on as typed, without a check against the known ones.
        line.patterns = parser.value(patterns);
        line.lesson = parser.value(lesson);
        line.language = parser.value(language);
    }
    return line;
}

bool WriteText(std::FILE* stream, const QString& text) {
    // The length is taken from the encoded bytes, not from the text: a Korean character is one
    // QChar but takes several bytes in UTF-8.
    const QByteArray bytes = text.toLocal8Bit();
    const bool written = std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream) ==
                         static_cast<std::size_t>(bytes.size());
    // The flush stands first so that it runs even after a short write. fwrite may have done no
    // more than fill the buffer, so a full disk can show up as late as here.
    return std::fflush(stream) == 0 && written && std::ferror(stream) == 0;
}
