// The Challenges panel hears of the runs and tests the user makes and ticks what they meet.

#include <QDockWidget>
#include <QLabel>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "core/patterns/pattern_set.h"
#include "platform/qt/application.h"
#include "support/main_window_fixture.h"
#include "support/window_driver.h"
#include "ui/frame/main_window.h"
#include "ui/frame/tform1.h"

namespace {

using window_driver::RunEventsUntil;

class ChallengesPanelTest : public MainWindowFixture {
protected:
    void RunToEnd(const char* epochs, const char* rate) {
        StartRun(epochs, rate);
        ASSERT_TRUE(RunEventsUntil([&] { return Form().Button2->isEnabled() && !Form().RunInProgress(); }));
    }
    // The pattern's pixels drawn on the pad.
    void Draw(const patterns::Pattern& pattern) {
        for (auto* button : Form().findChildren<TSpeedButton*>()) {
            const bool lit = pattern.pixels[static_cast<std::size_t>(button->Tag)] != 0.0;
            button->SetCaption(lit ? QStringLiteral("1") : QStringLiteral("0"));
        }
    }
    QListWidget& List() const { return *window->findChild<QListWidget*>(QStringLiteral("ChallengeList")); }
    std::vector<bool> Ticked() const {
        std::vector<bool> ticked;
        for (int i = 0; i < List().count(); ++i) ticked.push_back(List().item(i)->checkState() == Qt::Checked);
        return ticked;
    }
};

TEST_F(ChallengesPanelTest, RunsAndTestsTickTheChallengesTheyMeet) {
    EXPECT_EQ(Ticked(), (std::vector<bool>{false, false, false, false}));
    EXPECT_FALSE(window->findChild<QDockWidget*>(QStringLiteral("ChallengesDock"))->isVisible()) << "closed at start";

    // Trained long at 0.05, the unit answers the digit 5 with about its target 50; its TSS fell
    // under 10 on the way.
    RunToEnd("1000", "0.05");
    Draw(patterns::BuiltInDigits()[5]);
    QTest::mouseClick(Form().Button2, Qt::LeftButton);
    EXPECT_EQ(Ticked(), (std::vector<bool>{false, true, false, true}));
    EXPECT_TRUE(List().item(1)->text().contains(QStringLiteral("Met: the unit answered 49.99")))
        << List().item(1)->text().toStdString();
    EXPECT_TRUE(List().item(3)->text().contains(QStringLiteral("Best so far: under 10 after ")));

    // 0.17 is half a percent below the digits' critical rate 0.171.
    RunToEnd("100", "0.17");
    EXPECT_EQ(Ticked(), (std::vector<bool>{true, true, false, true}));
    EXPECT_TRUE(List().item(0)->text().contains(QStringLiteral("Met: 0.17 settles, ")));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("ChallengeTally"))->text(), QStringLiteral("3 of 4 challenges met"));
}

}  // namespace
