#pragma once

#include <QMenu>

class SettingsFile;

// The languages, each named in the interface's language; a choice is kept for the next start.
class LanguageMenu : public QMenu {
    Q_OBJECT

public:
    // Message boxes open over the window.
    LanguageMenu(SettingsFile& settings, QWidget& window, QWidget* parent);

private:
    void Choose(const QString& code);

    SettingsFile& settings_;
    QWidget& window_;
};
