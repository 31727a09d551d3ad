/*
 * Builds a Help menu whose two entries open dialogs over the window given to the constructor. The
 * guide is Markdown compiled into the program's resources, picked by the interface language at the
 * moment it is opened; the about box is a plain message box.
 */
#include "ui/frame/help_menu.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "ui/frame/language.h"

namespace {

// The teacher's guide in the interface's language.
QString UserGuideSource() {
    return InstalledLanguage() == QLatin1String("ko") ? QStringLiteral("qrc:/deltapad/docs/user-guide.ko.md")
                                                      : QStringLiteral("qrc:/deltapad/docs/user-guide.md");
}

}  // namespace

HelpMenu::HelpMenu(QWidget& window, QWidget* parent) : QMenu(tr("&Help"), parent), window_(window) {
    QAction* guide = addAction(tr("&User guide"), this, &HelpMenu::ShowUserGuide);
    guide->setShortcut(QKeySequence::HelpContents);
    addAction(tr("&About deltapad"), this, &HelpMenu::ShowAbout);
}

void HelpMenu::ShowUserGuide() {
    auto* dialog = new QDialog(&window_);
    // The dialog frees itself when closed. Without this, closed guides would pile up as children
    // of the window until it is destroyed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(tr("deltapad user guide"));
    auto* browser = new QTextBrowser(dialog);
    browser->setAccessibleName(tr("User guide"));
    browser->setOpenExternalLinks(true);
    browser->setSource(QUrl(UserGuideSource()), QTextDocument::MarkdownResource);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    // A Close button has the reject role, so the button box sends rejected for it, not accepted.
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(browser);
    layout->addWidget(buttons);
    dialog->resize(760, 640);
    // show() returns at once, unlike exec(), so the main window stays usable beside the guide;
    // choosing the entry again opens another dialog.
    dialog->show();
}

void HelpMenu::ShowAbout() {
    QMessageBox::about(&window_, tr("About deltapad"),
                       tr("<p><b>deltapad %1</b></p><p>Shows how one linear unit (25 inputs, no bias, no "
                          "activation) learns 5×5 patterns by the online delta rule, step by step.</p>")
                           .arg(QStringLiteral(DELTAPAD_VERSION)));
}
