#pragma once

#include <QString>

// The program's settings file, kept for the next start (~/.config/deltapad/deltapad.conf). It is
// touched only when it is a regular file or absent: QSettings reads its file as soon as it is
// made, and a FIFO in its place would keep the window from ever showing. A file that cannot be
// used leaves the defaults in use, and says why; a choice that cannot be kept says so.
class SettingsFile {
public:
    // The user's settings file.
    SettingsFile();
    explicit SettingsFile(QString path);

    // Why the file cannot be used, translated, naming it; empty when it can.
    QString Problem() const;

    // The language chosen in the program; the default when none was chosen or the file cannot
    // be read.
    QString Language() const;
    // Keeps code as the language of the next start; false, with Problem() saying why, when it
    // cannot be kept.
    bool ChooseLanguage(const QString& code);

private:
    // Looks at the file again, without opening it; true when it can be used.
    bool Usable();

    QString path_;
    QString problem_;
};
