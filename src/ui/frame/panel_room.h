#pragma once

#include <QList>
#include <QObject>
#include <QSize>

#include "core/lab/window_placement.h"

class QDockWidget;
class QMainWindow;
class QWidget;

// Room for the panels around the window's own area, which keeps at least its start-up size. The
// frame starts whole on its screen; the panels go beside the area or below it, one above the
// other or as tabs, as the core's window placement decides for the screen's room, the frame
// growing to hold them (and moving to stay whole on the screen) and giving the start-up size back
// when they close. A maximised or full-screen frame keeps its size and gives the panels room
// from its own.
class PanelRoom : public QObject {
public:
    // The narrowest a panel opens: room for the rate sweep's axes and a line of explanation.
    static constexpr int kPanelWidth = 420;
    // The lowest a panel opens.
    static constexpr int kPanelHeight = 280;
    // The steps by which a column too low for its panels widens.
    static constexpr int kWidthStep = 20;

    PanelRoom(QMainWindow& window, QWidget& area, QSize areaSize);

    // Places the frame around the area at its start-up size and place, moved into the screen's
    // room where it does not fit there.
    void FitStartUp();
    // A panel opened, closed, floated or docked, or the bars changed: the frame follows once the
    // events in hand are handled, so that the panels have their place in the layout.
    void PanelsChanged();
    QSize StartUpSize() const noexcept { return startUpSize_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fit();
    void Arrange(const QList<QDockWidget*>& panels, lab::window_placement::Placement placement);
    void GiveRoomToPanels(const QList<QDockWidget*>& panels, lab::window_placement::Placement placement);
    lab::window_placement::Frame FrameWithoutPanels() const;
    lab::window_placement::Panels Needs(const QList<QDockWidget*>& panels) const;
    static int PanelHeight(const QDockWidget& panel, int width);
    int TabBarHeight() const;
    QSize Decoration() const;
    lab::window_placement::Rect Room() const;
    QList<QDockWidget*> DockedPanels() const;
    void KeepWholeOnScreen();

    QMainWindow& window_;
    QWidget& area_;
    QSize areaSize_;
    QSize startUpSize_;
    bool fitPending_ = false;
    bool exposed_ = false;
};
