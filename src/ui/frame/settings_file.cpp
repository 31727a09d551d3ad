/*
 * Guards each use of the settings file with a look at its type, then reads or writes the language
 * through a short-lived QSettings. The outcome of the latest check or write stays in problem_,
 * which Problem reports and Language obeys.
 */
#include "ui/frame/settings_file.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include <cerrno>
#include <optional>
#include <utility>

#include "core/files/file_failure.h"
#include "ui/common/file_failure_text.h"
#include "ui/frame/language.h"

namespace {

// Where QSettings keeps a program's user settings on this system.
QString UserSettingsPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QCoreApplication::organizationName() + QLatin1Char('/') + QCoreApplication::applicationName() +
                  QStringLiteral(".conf"));
}

// Why the file at path cannot be opened safely; none when it is a regular file or absent.
std::optional<files::FileFailure> Unsafe(const QString& path) {
    struct stat status {};
    // stat follows symbolic links: a link to a regular file passes, and one whose target is
    // missing counts as absent.
    if (::stat(SystemPath(path).c_str(), &status) != 0) {
        if (errno == ENOENT) return std::nullopt;
        return files::FileFailure::FromErrno(errno);
    }
    if (!S_ISREG(status.st_mode)) return files::FileFailure::NotRegular();
    return std::nullopt;
}

}  // namespace

SettingsFile::SettingsFile() : SettingsFile(UserSettingsPath()) {}

SettingsFile::SettingsFile(QString path) : path_(std::move(path)) {
    // Fills problem_ before the first call of Language, which does not check the file itself.
    Usable();
}

QString SettingsFile::Problem() const {
    return problem_;
}

bool SettingsFile::Usable() {
    const std::optional<files::FileFailure> failure = Unsafe(path_);
    problem_ = failure ? QCoreApplication::translate("SettingsFile", "The settings file \"%1\" cannot be used: %2")
                             .arg(QDir::toNativeSeparators(path_), FileFailureText(*failure))
                       : QString();
    return !failure;
}

QString SettingsFile::Language() const {
    // After a failed ChooseLanguage this gives the default too, until a later choice succeeds.
    if (!problem_.isEmpty()) return DefaultLanguage();
    return ChosenLanguage(QSettings(path_, QSettings::IniFormat));
}

bool SettingsFile::ChooseLanguage(const QString& code) {
    // The file may have changed since the last look; a good result also clears an earlier problem.
    if (!Usable()) return false;
    QSettings settings(path_, QSettings::IniFormat);
    ::ChooseLanguage(settings, code);
    // QSettings may put off its writing, so the status tells of a failed write only after sync.
    settings.sync();
    if (settings.status() == QSettings::NoError) return true;
    problem_ = QCoreApplication::translate("SettingsFile", "The settings file \"%1\" cannot be written.")
                   .arg(QDir::toNativeSeparators(path_));
    return false;
}
