/*
 * Offers the program's languages as checkable entries of one exclusive group and hands a click to
 * the settings. The texts on screen do not change; a message box tells the user whether the choice
 * was kept for the next start.
 */
#include "ui/frame/language_menu.h"

#include <QActionGroup>
#include <QMessageBox>

#include "platform/qt/plain_text.h"
#include "ui/frame/language.h"
#include "ui/frame/settings_file.h"

LanguageMenu::LanguageMenu(SettingsFile& settings, QWidget& window, QWidget* parent)
    : QMenu(tr("&Language"), parent), settings_(settings), window_(window) {
    auto* choices = new QActionGroup(this);
    for (const QString& code : Languages()) {
        QAction* choice = addAction(LanguageName(code));
        choice->setCheckable(true);
        // The mark shows the language in use when the menu is built, which may differ from a
        // choice already stored for the next start.
        choice->setChecked(code == InstalledLanguage());
        choices->addAction(choice);
        // code is captured by value because the list it refers to is gone once the loop ends.
        connect(choice, &QAction::triggered, this, [this, code] { Choose(code); });
    }
}

void LanguageMenu::Choose(const QString& code) {
    if (settings_.ChooseLanguage(code)) {
        QMessageBox::information(&window_, tr("Language"),
                                 tr("deltapad shows its texts in this language from its next start."));
    } else {
        platform::ShowPlainMessage(&window_, QMessageBox::Warning, tr("Language"),
                                   tr("The language cannot be kept for the next start.\n%1").arg(settings_.Problem()));
    }
}
