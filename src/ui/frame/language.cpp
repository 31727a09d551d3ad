/*
 * Installs and removes the translators that decide what tr() returns, and reads and writes the
 * user's choice in the settings. The two are separate: InstallLanguage changes the running program
 * and installedLanguage, while ChooseLanguage stores a code without touching the texts now shown.
 */
#include "ui/frame/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>

namespace {

// Marks the translators installed here, so that a later choice replaces them.
const QString kTranslatorName = QStringLiteral("deltapad-language");
const QString kLanguageKey = QStringLiteral("language");
// Read and written on the main thread only.
QString installedLanguage = DefaultLanguage();

void RemoveInstalledLanguage(QCoreApplication& application) {
    // The search returns a list of its own, so deleting translators in the loop does not disturb
    // it. Translators under another name are left alone.
    const QList<QTranslator*> translators =
        application.findChildren<QTranslator*>(kTranslatorName, Qt::FindDirectChildrenOnly);
    for (QTranslator* translator : translators) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

bool Install(QCoreApplication& application, const QString& file, const QString& directory) {
    auto* translator = new QTranslator(&application);
    translator->setObjectName(kTranslatorName);
    if (!translator->load(file, directory) || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

}  // namespace

QString DefaultLanguage() {
    return QStringLiteral("ko");
}

QStringList Languages() {
    return {DefaultLanguage(), QStringLiteral("en")};
}

QString LanguageName(const QString& code) {
    // A code other than the default is named English, so pass codes that Languages() returns.
    return code == DefaultLanguage() ? QCoreApplication::translate("Language", "Korean")
                                     : QCoreApplication::translate("Language", "English");
}

bool InstallLanguage(QCoreApplication& application, const QString& code) {
    // The old translators go before the code is checked, so a refused code leaves the source texts
    // showing while InstalledLanguage() still reports the earlier language.
    RemoveInstalledLanguage(application);
    if (!Languages().contains(code)) return false;
    if (!Install(application, QStringLiteral("deltapad_") + code, QStringLiteral(":/i18n"))) return false;
    // Set once the program's own translation is in. The result of the Qt translation below is
    // ignored, so a missing one does not make the call fail.
    installedLanguage = code;
    // Qt's dialogs and standard buttons follow where Qt has a translation; English needs none.
    Install(application, QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return true;
}

QString InstalledLanguage() {
    return installedLanguage;
}

QString ChosenLanguage(const QSettings& settings) {
    const QString code = settings.value(kLanguageKey).toString();
    // A missing key reads as an empty string, which is no known code, so it falls back to the
    // default just as an unknown code does.
    return Languages().contains(code) ? code : DefaultLanguage();
}

void ChooseLanguage(QSettings& settings, const QString& code) {
    settings.setValue(kLanguageKey, code);
}
