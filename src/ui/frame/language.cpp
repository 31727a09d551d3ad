#include "ui/frame/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// Marks the translators installed here, so that a later choice replaces them.
const QString kTranslatorName = QStringLiteral("deltapad-language");

void RemoveInstalledLanguage(QCoreApplication& application) {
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

bool InstallLanguage(QCoreApplication& application, const QString& code) {
    RemoveInstalledLanguage(application);
    if (code == DefaultLanguage()) return true;  // the texts as written; Qt's own stay as they are
    if (!Install(application, QStringLiteral("deltapad_") + code, QStringLiteral(":/i18n"))) return false;
    // Qt's dialogs and standard buttons follow where Qt has a translation; English needs none.
    Install(application, QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return true;
}
