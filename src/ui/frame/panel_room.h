#pragma once

#include <QList>
#include <QPoint>
#include <QSize>

class QDockWidget;
class QMainWindow;
class QWidget;

// Room for the panels beside the window's own area, which keeps at least its start-up size:
// the frame grows by the width of the panels open and gives the start-up size back when they
// close. A panel the screen has no room for beside the frame floats instead, so that it never
// covers the window's own area.
class PanelRoom {
public:
    // The narrowest a panel opens: room for the rate sweep's axes and a line of explanation.
    static constexpr int kPanelWidth = 420;
    // The lowest a panel opens when both are open, one above the other.
    static constexpr int kPanelHeight = 280;

    PanelRoom(QMainWindow& window, QWidget& area, QSize areaSize);

    // Places the frame around the area at its start-up size.
    void FitStartUp(QPoint position);
    // A panel opened, closed, floated or docked: the frame follows once the events in hand are
    // handled, so that the panels have their place in the layout.
    void PanelsChanged();
    QSize StartUpSize() const noexcept { return startUpSize_; }

private:
    void Fit();
    void GiveRoomToPanels();
    QSize SizeFor(const QList<QDockWidget*>& panels) const;
    static int PanelWidth(const QList<QDockWidget*>& panels);
    static int PanelHeight(const QDockWidget& panel);
    QList<QDockWidget*> DockedPanels() const;
    bool FitsOnScreen(QSize size) const;
    void Float(QDockWidget& panel);

    QMainWindow& window_;
    QWidget& area_;
    QSize areaSize_;
    QSize startUpSize_;
    bool fitPending_ = false;
};
