// The panels open beside the window's own area: every control of the form keeps its place and
// size, nothing covers it, and closing the panels gives the start-up size back.

#include <QDockWidget>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/source_texts.h"
#include "ui/frame/language.h"
#include "ui/frame/main_window.h"
#include "ui/frame/panel_room.h"
#include "ui/frame/tform1.h"

namespace {

constexpr QSize kFormSize{796, 532};

// The form's named controls, by name, with their geometry in the form.
std::map<std::string, QRect> FormControls(TForm1& form) {
    std::map<std::string, QRect> controls;
    for (QWidget* widget : form.findChildren<QWidget*>()) {
        // Qt names the parts of its own widgets "qt_…"; those follow their widget.
        if (widget->objectName().isEmpty() || widget->objectName().startsWith(QLatin1String("qt_")) ||
            !widget->isVisible()) {
            continue;
        }
        controls[widget->objectName().toStdString()] = QRect(widget->mapTo(&form, QPoint(0, 0)), widget->size());
    }
    return controls;
}

QRect GlobalRect(const QWidget& widget) {
    return {widget.mapToGlobal(QPoint(0, 0)), widget.size()};
}

struct PanelCase {
    const char* language;
    bool rate;
    bool explain;
};

class PanelRoomTest : public testing::TestWithParam<PanelCase> {
protected:
    void TearDown() override { RestoreSourceTexts(); }
};

TEST_P(PanelRoomTest, PanelsOpenBesideTheFormAndCloseToTheStartUpSize) {
    const PanelCase panels = GetParam();
    ASSERT_TRUE(InstallLanguage(*QCoreApplication::instance(), QString::fromLatin1(panels.language)));
    MainWindow window;
    window.show();
    QCoreApplication::processEvents();
    TForm1& form = window.Form();
    const QSize startUp = window.size();
    const std::map<std::string, QRect> before = FormControls(form);
    ASSERT_GT(before.size(), 30u);

    window.RateDock()->setVisible(panels.rate);
    window.ExplainDock()->setVisible(panels.explain);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.width() >= startUp.width() + PanelRoom::kPanelWidth && form.width() == kFormSize.width();
    }));

    EXPECT_GE(form.width(), kFormSize.width());
    EXPECT_GE(form.height(), kFormSize.height());
    const std::map<std::string, QRect> after = FormControls(form);
    for (const auto& [name, place] : before) {
        ASSERT_TRUE(after.contains(name)) << name;
        const QRect now = after.at(name);
        EXPECT_EQ(now.topLeft(), place.topLeft()) << name;
        // The trace below the splitter may grow with a taller window; nothing shrinks.
        EXPECT_GE(now.width(), place.width()) << name;
        EXPECT_GE(now.height(), place.height()) << name;
        if (name != "Panel1" && name != "RunGrid") {
            EXPECT_EQ(now.size(), place.size()) << name;
        }
    }
    for (QDockWidget* dock : {window.RateDock(), window.ExplainDock()}) {
        if (!dock->isVisible()) continue;
        EXPECT_FALSE(GlobalRect(*dock).intersects(GlobalRect(form))) << dock->objectName().toStdString();
        EXPECT_GE(dock->width(), 300) << "a panel squeezed to a strip";
    }

    window.RateDock()->hide();
    window.ExplainDock()->hide();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.size() == startUp; }));
    EXPECT_EQ(form.size(), kFormSize);
}

INSTANTIATE_TEST_SUITE_P(, PanelRoomTest,
                         testing::Values(PanelCase{"ko", true, false}, PanelCase{"ko", false, true},
                                         PanelCase{"ko", true, true}, PanelCase{"en", true, false},
                                         PanelCase{"en", false, true}, PanelCase{"en", true, true}),
                         [](const testing::TestParamInfo<PanelCase>& param) {
                             return std::string(param.param.language) + (param.param.rate ? "Rate" : "") +
                                    (param.param.explain ? "Explain" : "");
                         });

// A frame at the screen's right edge has no room for a panel on that side: the frame moves so
// that the panel opens beside it, docked, and the form keeps its size.
TEST(PanelRoomSmallScreen, AFrameWithoutRoomBesideItMovesAndThePanelStaysDocked) {
    MainWindow window;
    window.show();
    QCoreApplication::processEvents();
    const QRect room = window.screen()->availableGeometry();
    window.move(room.right() - window.frameGeometry().width() + 1, room.top());
    window.RateDock()->show();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return window.width() >= kFormSize.width() + PanelRoom::kPanelWidth && window.Form().width() == kFormSize.width();
    }));
    EXPECT_FALSE(window.RateDock()->isFloating());
    EXPECT_TRUE(room.contains(window.frameGeometry()));
    EXPECT_FALSE(GlobalRect(*window.RateDock()).intersects(GlobalRect(window.Form())));
    EXPECT_EQ(window.Form().size(), kFormSize);
}

}  // namespace
