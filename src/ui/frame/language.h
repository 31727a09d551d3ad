#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;
class QSettings;

// The language of the window's texts. The form's captions are written in Korean, the language
// the program starts in, the frame's texts in English; each language comes from a translation
// built into the program. The language is chosen on the command line or in the program, never
// taken from the system's locale, so that the program starts the same everywhere unless asked
// otherwise.

// The language the program starts in, "ko".
QString DefaultLanguage();
// The codes of the languages the program has texts in, the default first.
QStringList Languages();
// A language's name in the interface's language, for a menu.
QString LanguageName(const QString& code);

// Makes code the language of the texts translated from now on: the program's translation and
// Qt's own ("qtbase_<code>" from Qt's translations directory, where installed). A language
// installed before is removed first. False, with the previous texts removed, for a language
// the program has no translation for.
bool InstallLanguage(QCoreApplication& application, const QString& code);
// The language installed last; the default before any.
QString InstalledLanguage();

// The language chosen in the program, kept in the settings for the next start; the default
// when none was chosen.
QString ChosenLanguage(const QSettings& settings);
void ChooseLanguage(QSettings& settings, const QString& code);
