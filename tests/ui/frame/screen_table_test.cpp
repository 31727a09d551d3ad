// The window on the screens of classrooms: run once for each screen of tests/ui/frame/screens
// (the offscreen platform's screen is the test's), it opens the panels in each combination in the
// start-up window and then in the maximised window in classroom view, and checks at each step
// that the form is whole on the screen, that no panel covers the form or another panel, that the
// rate sweep shows with its panel, and in classroom view that the form fills the room it has.

#include <QDockWidget>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

#include "core/lab/window_layout.h"
#include "ui/frame/main_window.h"
#include "ui/frame/tform1.h"
#include "ui/views/rate_sweep_plot.h"
#include "ui/views/rate_view.h"

namespace {

QRect GlobalRect(const QWidget& widget) {
    return {widget.mapToGlobal(QPoint(0, 0)), widget.size()};
}

// The panels' timers run one after another: the frame follows, then the panels take its room.
void Settle(const MainWindow& window) {
    QRect before;
    for (int i = 0; i < 20 && (i < 3 || window.frameGeometry() != before); ++i) {
        before = window.frameGeometry();
        QTest::qWait(20);
    }
}

// A panel in front, not a tab behind another.
bool Showing(const QDockWidget& panel) {
    return panel.isVisible() && !panel.visibleRegion().isEmpty();
}

void ExpectEverythingInItsPlace(MainWindow& window, const std::string& step) {
    SCOPED_TRACE(step);
    const QRect room = window.screen()->availableGeometry();
    const QRect form = GlobalRect(window.Form());
    EXPECT_TRUE(room.contains(window.frameGeometry())) << "frame off the screen";
    EXPECT_TRUE(room.contains(form));
    EXPECT_GE(form.width(), lab::window_layout::kClientWidth);
    EXPECT_GE(form.height(), lab::window_layout::kClientHeight);
    QList<QRect> shown;
    for (QDockWidget* panel : {window.RateDock(), window.ExplainDock()}) {
        if (!panel->isVisible()) continue;
        EXPECT_FALSE(panel->isFloating()) << panel->objectName().toStdString();
        if (!Showing(*panel)) continue;
        const QRect place = GlobalRect(*panel);
        EXPECT_FALSE(place.intersects(form)) << panel->objectName().toStdString();
        for (const QRect& other : shown) EXPECT_FALSE(place.intersects(other)) << "panels over one another";
        EXPECT_TRUE(room.contains(place)) << panel->objectName().toStdString();
        shown.push_back(place);
    }
    if (Showing(*window.RateDock())) {
        const RateSweepPlot& sweep = *window.Rates().Plot();
        EXPECT_TRUE(sweep.isVisible());
        EXPECT_GE(sweep.height(), sweep.sizeHint().height() * 3 / 4) << "the rate sweep squeezed away";
    }
}

void ShowPanels(MainWindow& window, bool rate, bool explain) {
    window.RateDock()->setVisible(rate);
    window.ExplainDock()->setVisible(explain);
    Settle(window);
}

const struct {
    const char* name;
    bool rate;
    bool explain;
} kPanels[] = {{"no panel", false, false}, {"Learning rate", true, false}, {"Explain step", false, true}, {"both", true, true}};

// Classroom view in the maximised window of the smallest screen: the form scaled to the room it
// has, read from the back of a room.
void ExpectClassroomSizes(TForm1& form) {
    SCOPED_TRACE("classroom sizes");
    EXPECT_GE(form.SpeedButton1->height(), 40) << "pad pixel";
    EXPECT_GE(form.SpeedButton1->width() * 5, form.SpeedButton1->height() * 4) << "the pad keeps its proportions";
    const int digits = QFontMetrics(form.ResultReadout->font()).tightBoundingRect(QStringLiteral("0123456789")).height();
    EXPECT_GE(digits, 28) << "result's digits";
    EXPECT_GE(QFontInfo(form.Button1->font()).pixelSize(), 20) << "button caption";
    EXPECT_GE(QFontInfo(form.RunGrid->font()).pixelSize(), 20) << "grid text";
    // Nothing cut: every control inside the upper panel, its caption inside the control.
    const QRect panel = form.Panel4->rect();
    for (QWidget* control : form.Panel4->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (control->isVisible()) {
            EXPECT_TRUE(panel.contains(control->geometry())) << control->objectName().toStdString();
        }
    }
    for (TButton* button : {form.Button1, form.Button2}) {
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->width()) << button->text().toStdString();
    }
    for (const char* result : {"-0.1234", "1.234e+10"}) {
        EXPECT_LE(form.ResultReadout->fontMetrics().horizontalAdvance(QString::fromLatin1(result)),
                  form.ResultReadout->width());
    }
    EXPECT_GE(form.RunGrid->height(), 3 * form.RunGrid->fontMetrics().height()) << "the trace's header and rows";
}

TEST(ScreenTableTest, TheWindowAndItsPanelsFitTheScreenInNormalAndClassroomView) {
    MainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Settle(window);
    const QRect room = window.screen()->availableGeometry();
    const QRect startUp(QPoint(lab::window_layout::kFrameLeft, lab::window_layout::kFrameTop), window.frameGeometry().size());
    if (room.contains(startUp)) {
        EXPECT_EQ(window.frameGeometry().topLeft(), startUp.topLeft());
    }
    ExpectEverythingInItsPlace(window, "start-up");

    for (const auto& panels : kPanels) {
        ShowPanels(window, panels.rate, panels.explain);
        ExpectEverythingInItsPlace(window, std::string("normal view, ") + panels.name);
    }
    ShowPanels(window, false, false);
    EXPECT_EQ(window.Form().size(), QSize(lab::window_layout::kClientWidth, lab::window_layout::kClientHeight));

    window.showMaximized();
    Settle(window);
    ASSERT_TRUE(window.isMaximized());
    window.ClassroomAction()->trigger();
    for (const auto& panels : kPanels) {
        ShowPanels(window, panels.rate, panels.explain);
        const std::string step = std::string("classroom view, maximised, ") + panels.name;
        EXPECT_TRUE(window.isMaximized()) << step;
        ExpectEverythingInItsPlace(window, step);
        if (!panels.rate && !panels.explain && room.width() <= 1280) ExpectClassroomSizes(window.Form());
    }
    ShowPanels(window, false, false);
    window.ClassroomAction()->trigger();
    Settle(window);
    EXPECT_TRUE(window.isMaximized());
    EXPECT_EQ(window.Form().Scale(), 1.0);
}

}  // namespace
