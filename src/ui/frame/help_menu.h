#pragma once

#include <QMenu>

// The teacher's guide and what deltapad is.
class HelpMenu : public QMenu {
    Q_OBJECT

public:
    // Dialogs open over the window.
    HelpMenu(QWidget& window, QWidget* parent);

private:
    void ShowUserGuide();
    void ShowAbout();

    QWidget& window_;
};
