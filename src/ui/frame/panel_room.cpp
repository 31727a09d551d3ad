#include "ui/frame/panel_room.h"

#include <QDockWidget>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include <algorithm>

PanelRoom::PanelRoom(QMainWindow& window, QWidget& area, QSize areaSize)
    : window_(window), area_(area), areaSize_(areaSize) {
    area_.setMinimumSize(areaSize_);
}

// The frame grows by the height of its bars, so that the window's own area keeps its size.
void PanelRoom::FitStartUp(QPoint position) {
    window_.move(position);
    window_.resize(areaSize_);
    window_.layout()->activate();
    window_.resize(window_.size() + (areaSize_ - area_.size()));
    window_.layout()->activate();
    startUpSize_ = window_.size();
}

void PanelRoom::PanelsChanged() {
    if (fitPending_) return;
    fitPending_ = true;
    QTimer::singleShot(0, &window_, [this] {
        fitPending_ = false;
        Fit();
    });
}

void PanelRoom::Fit() {
    // The frame's smallest size must no longer count a panel that has just closed.
    window_.layout()->activate();
    QList<QDockWidget*> panels = DockedPanels();
    // Panels the screen cannot hold beside the frame float, the last opened first.
    while (!panels.isEmpty() && !FitsOnScreen(SizeFor(panels))) Float(*panels.takeLast());
    window_.resize(SizeFor(panels));
    // The panels take the frame's new room once the layout has it.
    QTimer::singleShot(0, &window_, [this] { GiveRoomToPanels(); });
}

void PanelRoom::GiveRoomToPanels() {
    const QList<QDockWidget*> panels = DockedPanels();
    if (panels.isEmpty()) return;
    window_.resizeDocks(panels, QList<int>(panels.size(), PanelWidth(panels)), Qt::Horizontal);
    QList<int> heights;
    for (QDockWidget* panel : panels) heights.push_back(PanelHeight(*panel));
    window_.resizeDocks(panels, heights, Qt::Vertical);
}

// The start-up size, widened by the panels' column and made as tall as the panels stacked in it.
QSize PanelRoom::SizeFor(const QList<QDockWidget*>& panels) const {
    if (panels.isEmpty()) return startUpSize_;
    const int separator = window_.style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, &window_);
    const int bars = startUpSize_.height() - areaSize_.height();
    int column = 0;
    for (QDockWidget* panel : panels) column += PanelHeight(*panel) + separator;
    return {startUpSize_.width() + PanelWidth(panels) + separator,
            std::max(startUpSize_.height(), bars + column - separator)};
}

int PanelRoom::PanelWidth(const QList<QDockWidget*>& panels) {
    int width = kPanelWidth;
    for (QDockWidget* panel : panels) width = std::max(width, panel->sizeHint().width());
    return width;
}

int PanelRoom::PanelHeight(const QDockWidget& panel) {
    return std::max(kPanelHeight, panel.sizeHint().height());
}

QList<QDockWidget*> PanelRoom::DockedPanels() const {
    QList<QDockWidget*> panels;
    for (QDockWidget* panel : window_.findChildren<QDockWidget*>()) {
        if (!panel->isHidden() && !panel->isFloating()) panels.push_back(panel);
    }
    return panels;
}

bool PanelRoom::FitsOnScreen(QSize size) const {
    const QScreen* screen = window_.screen();
    if (!screen) return true;
    const QRect room = screen->availableGeometry();
    const QSize frame = window_.frameGeometry().size() - window_.size();
    return window_.x() - room.x() + size.width() + frame.width() <= room.width() &&
           window_.y() - room.y() + size.height() + frame.height() <= room.height();
}

// Beside the frame where the screen has room, otherwise at the screen's right edge.
void PanelRoom::Float(QDockWidget& panel) {
    const QSignalBlocker blocker(panel);
    panel.setFloating(true);
    const QRect room = window_.screen() ? window_.screen()->availableGeometry() : QRect();
    const QSize size(kPanelWidth, std::min(startUpSize_.height(), room.height()));
    const int besideFrame = window_.frameGeometry().right() + 1;
    const int x = besideFrame + size.width() <= room.right() + 1 ? besideFrame : room.right() + 1 - size.width();
    panel.setGeometry(QRect(QPoint(x, window_.y()), size));
}
