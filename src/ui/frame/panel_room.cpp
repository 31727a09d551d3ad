#include "ui/frame/panel_room.h"

#include <QDockWidget>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace placement = lab::window_placement;

namespace {

placement::Rect RectOf(const QRect& rect) {
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

bool KeepsItsSize(const QWidget& window) {
    return window.isMaximized() || window.isFullScreen();
}

}  // namespace

PanelRoom::PanelRoom(QMainWindow& window, QWidget& area, QSize areaSize)
    : window_(window), area_(area), areaSize_(areaSize) {
    area_.setMinimumSize(areaSize_);
    window_.installEventFilter(this);
}

// The frame grows by the height of its bars, so that the window's own area keeps its size.
void PanelRoom::FitStartUp() {
    window_.resize(areaSize_);
    window_.layout()->activate();
    window_.resize(window_.size() + (areaSize_ - area_.size()));
    window_.layout()->activate();
    startUpSize_ = window_.size();
    const QSize frame = startUpSize_ + Decoration();
    const placement::Rect place = placement::StartUpFrame(frame.width(), frame.height(), Room());
    window_.move(place.left, place.top);
}

void PanelRoom::PanelsChanged() {
    if (fitPending_) return;
    fitPending_ = true;
    QTimer::singleShot(0, &window_, [this] {
        fitPending_ = false;
        Fit();
    });
}

// The window manager knows the frame's title and borders only once the frame is shown: when it
// is first exposed, the frame moves, if it must, to be whole on the screen.
bool PanelRoom::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::Show && window_.windowHandle() && !exposed_) {
        window_.windowHandle()->installEventFilter(this);
    } else if (event->type() == QEvent::LayoutRequest && watched != &window_) {
        // A panel's text grew (the rate's figures came): its column may need more room.
        PanelsChanged();
    } else if (watched == window_.windowHandle() && event->type() == QEvent::Expose && !exposed_) {
        exposed_ = true;
        window_.windowHandle()->removeEventFilter(this);
        QTimer::singleShot(0, &window_, [this] { KeepWholeOnScreen(); });
    }
    return QObject::eventFilter(watched, event);
}

void PanelRoom::KeepWholeOnScreen() {
    if (KeepsItsSize(window_)) return;
    const placement::Rect place = placement::FitInRoom(RectOf(window_.frameGeometry()), Room());
    window_.move(place.left, place.top);
}

void PanelRoom::Fit() {
    // The frame's smallest size must no longer count a panel that has just closed.
    window_.layout()->activate();
    const QList<QDockWidget*> panels = DockedPanels();
    for (QDockWidget* panel : panels) {
        if (panel->widget()) panel->widget()->installEventFilter(this);
    }
    const placement::Placement place = placement::PlacePanels(FrameWithoutPanels(), Needs(panels), Room());
    Arrange(panels, place);
    if (!KeepsItsSize(window_)) {
        window_.resize(QSize(place.frame.width, place.frame.height) - Decoration());
        window_.move(place.frame.left, place.frame.top);
    }
    // The panels take the frame's new room once the layout has it.
    QTimer::singleShot(0, &window_, [this, panels, place] { GiveRoomToPanels(panels, place); });
}

// Each panel in the area the placement chose, one above the other or as tabs of the first.
void PanelRoom::Arrange(const QList<QDockWidget*>& panels, placement::Placement place) {
    const Qt::DockWidgetArea area =
        place.side == placement::Side::kBeside ? Qt::RightDockWidgetArea : Qt::BottomDockWidgetArea;
    const bool tabbed = panels.size() > 1 && !window_.tabifiedDockWidgets(panels.first()).isEmpty();
    const bool wantTabs = place.stack == placement::Stack::kTabs;
    const bool moves = std::any_of(panels.begin(), panels.end(),
                                   [&](QDockWidget* panel) { return window_.dockWidgetArea(panel) != area; });
    if (moves || tabbed != wantTabs) {
        for (QDockWidget* panel : panels) window_.addDockWidget(area, panel, Qt::Vertical);
    }
    if (wantTabs) {
        for (qsizetype i = 1; i < panels.size(); ++i) window_.tabifyDockWidget(panels.first(), panels[i]);
        // The panel opened last is the one in front.
        panels.last()->raise();
    }
}

void PanelRoom::GiveRoomToPanels(const QList<QDockWidget*>& panels, placement::Placement place) {
    if (panels.isEmpty() || panels != DockedPanels()) return;
    const placement::Panels needs = Needs(panels);
    if (place.side == placement::Side::kBeside) {
        window_.resizeDocks(panels, QList<int>(panels.size(), needs.width), Qt::Horizontal);
    }
    if (place.stack == placement::Stack::kTabs) {
        const int tallest = *std::max_element(needs.heights.begin(), needs.heights.end());
        window_.resizeDocks({panels.first()}, {tallest + needs.tabBar}, Qt::Vertical);
        return;
    }
    window_.resizeDocks(panels, QList<int>(needs.heights.begin(), needs.heights.end()), Qt::Vertical);
}

// The frame at its start-up size around the area with the bars it has now (classroom view's
// are taller), where it stands.
placement::Frame PanelRoom::FrameWithoutPanels() const {
    const int statusBar = window_.statusBar()->isVisible() ? window_.statusBar()->height() : 0;
    const QSize decoration = Decoration();
    const int bars = decoration.height() + area_.y() + statusBar;
    const QPoint corner = window_.frameGeometry().topLeft();
    return {{corner.x(), corner.y(), areaSize_.width() + decoration.width(), areaSize_.height() + bars}, bars};
}

// The column widens, up to half as much again, while its tallest panel is taller than the screen
// has room for: its text wraps into fewer lines, and the rate sweep keeps its height.
placement::Panels PanelRoom::Needs(const QList<QDockWidget*>& panels) const {
    placement::Panels needs;
    needs.separator = window_.style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, &window_);
    needs.tabBar = TabBarHeight();
    int narrowest = kPanelWidth;
    for (QDockWidget* panel : panels) narrowest = std::max(narrowest, panel->sizeHint().width());
    const int column = Room().height - FrameWithoutPanels().bars - needs.tabBar;
    for (needs.width = narrowest; needs.width < narrowest * 3 / 2; needs.width += kWidthStep) {
        if (std::all_of(panels.begin(), panels.end(),
                        [&](QDockWidget* panel) { return PanelHeight(*panel, needs.width) <= column; })) {
            break;
        }
    }
    for (QDockWidget* panel : panels) needs.heights.push_back(PanelHeight(*panel, needs.width));
    return needs;
}

// The height at which the panel shows all it holds at the column's width (the rate sweep below
// the figures' wrapped text), and at least kPanelHeight.
int PanelRoom::PanelHeight(const QDockWidget& panel, int width) {
    const QWidget* content = panel.widget();
    if (!content) return kPanelHeight;
    const int title = panel.sizeHint().height() - content->sizeHint().height();
    const int height = content->hasHeightForWidth() ? content->heightForWidth(width) : content->sizeHint().height();
    return std::max(kPanelHeight, title + height);
}

int PanelRoom::TabBarHeight() const {
    QTabBar bar;
    bar.setFont(window_.font());
    bar.addTab(QStringLiteral("Tab"));
    return bar.sizeHint().height();
}

// The window manager's title and borders around the frame.
QSize PanelRoom::Decoration() const {
    return window_.frameGeometry().size() - window_.size();
}

placement::Rect PanelRoom::Room() const {
    const QScreen* screen = window_.screen();
    return screen ? RectOf(screen->availableGeometry()) : placement::Rect{0, 0, 1 << 20, 1 << 20};
}

QList<QDockWidget*> PanelRoom::DockedPanels() const {
    QList<QDockWidget*> panels;
    for (QDockWidget* panel : window_.findChildren<QDockWidget*>()) {
        if (!panel->isHidden() && !panel->isFloating()) panels.push_back(panel);
    }
    return panels;
}
