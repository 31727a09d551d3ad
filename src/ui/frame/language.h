#pragma once

#include <QString>

class QCoreApplication;

// The language of the window's texts. The texts are written in Korean, the language the
// program starts in; other languages come from the translations built into the program. The
// language is chosen on the command line only, never from the system's locale, so that the
// program starts the same everywhere unless asked otherwise.

// The source language, "ko".
QString DefaultLanguage();

// Makes code the language of the texts translated from now on: the program's translation and
// Qt's own ("qtbase_<code>" from Qt's translations directory, where installed). A language
// installed before is removed first. False, with the source language left in place, for a
// language the program has no translation for.
bool InstallLanguage(QCoreApplication& application, const QString& code);
