// What assistive tools and the keyboard reach: names, roles and states through the QAccessible
// API, the pad and the splitter from the keyboard.

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/controls.h"
#include "ui/pad_navigation.h"

namespace {

// Returns null where Qt has no interface for the object. Qt's accessibility cache keeps the
// interface, so callers use the pointer and do not delete it.
QAccessibleInterface* Accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// A pad of its own, laid out as the window's: pixel k at row k / 5, column k % 5.
class PadTest : public testing::Test {
protected:
    // Runs before each test on a fresh fixture. The pixels are chained into the Tab order only
    // once all three parts hang below the window, because setTabOrder works on widgets of one
    // window.
    void SetUp() override {
        for (int k = 0; k < PadNavigation::kPixelCount; ++k) {
            auto* pixel = new TSpeedButton(&panel);
            pixel->Tag = k;
            pixel->SetCaption(QStringLiteral("0"));
            // Pixel 7, for instance, lies in row 1, column 2, at (40, 25).
            pixel->setGeometry(20 * (k % 5), 25 * (k / 5), 20, 25);
            // The window's handler: "1" and "0" swap, any other caption stays.
            QObject::connect(pixel, &TSpeedButton::clicked, pixel, [pixel] {
                if (pixel->Caption() == QLatin1String("1")) {
                    pixel->SetCaption(QStringLiteral("0"));
                } else if (pixel->Caption() == QLatin1String("0")) {
                    pixel->SetCaption(QStringLiteral("1"));
                }
            });
            pixels[static_cast<std::size_t>(k)] = pixel;
        }
        before.setParent(&window);
        panel.setParent(&window);
        after.setParent(&window);
        // The chain is before, pixels 0 to 24, after. Here each pixel is still a widget of its own
        // in the Tab order; only InstallPadNavigation, which a test calls itself, makes the pad
        // one stop.
        QWidget::setTabOrder(&before, pixels.front());
        for (std::size_t k = 1; k < pixels.size(); ++k) QWidget::setTabOrder(pixels[k - 1], pixels[k]);
        QWidget::setTabOrder(pixels.back(), &after);
        window.show();
        QApplication::setActiveWindow(&window);
        // A fatal failure here keeps the test body from running. Without an active window
        // focusWidget() is null, and Press would have no widget to send its key to.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QWidget* Focused() const { return QApplication::focusWidget(); }
    TSpeedButton* Pixel(int k) const { return pixels[static_cast<std::size_t>(k)]; }
    // The receiver is looked up at each call, so in a series of keys each one goes to the widget
    // the previous one moved the focus to.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Focused(), key, modifiers);
    }

    // Declared first and so destroyed last. The other widgets are members that become its
    // children; they must detach themselves by their own destruction before the window would
    // delete its children.
    QWidget window;
    QPushButton before{QStringLiteral("before")};
    QWidget panel;
    QPushButton after{QStringLiteral("after")};
    // Pointers only: the buttons belong to panel, which deletes them.
    PadNavigation::Pixels pixels{};
};

// The steps are run in order on one button, each starting from the caption the step before left.
// The captions "1 " and "1" differ by a space, which is enough to make the pixel unchecked and to
// have a click leave it alone.
TEST_F(PadTest, PixelIsCheckedExactlyWhileItsCaptionIsOne) {
    TSpeedButton& pixel = *Pixel(7);
    QAccessibleInterface* accessible = Accessible(&pixel);
    ASSERT_NE(accessible, nullptr);
    EXPECT_TRUE(accessible->state().checkable);
    struct Step {
        const char* what;
        std::function<void()> action;
        const char* caption;
        bool checked;
    };
    const std::vector<Step> steps = {
        {"at start", [] {}, "0", false},
        {"click", [&] { QTest::mouseClick(&pixel, Qt::LeftButton); }, "1", true},
        {"second click", [&] { QTest::mouseClick(&pixel, Qt::LeftButton); }, "0", false},
        {"set to 1", [&] { pixel.SetCaption(QStringLiteral("1")); }, "1", true},
        {"set to other text", [&] { pixel.SetCaption(QStringLiteral("1 ")); }, "1 ", false},
        {"click on other text", [&] { QTest::mouseClick(&pixel, Qt::LeftButton); }, "1 ", false},
        {"set to 0", [&] { pixel.SetCaption(QStringLiteral("0")); }, "0", false},
        // An assistive tool's toggle action goes through the click, like the mouse.
        {"toggle action", [&] { accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction()); },
         "1", true},
        {"toggle action again",
         [&] { accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction()); }, "0", false},
    };
    for (const Step& step : steps) {
        step.action();
        // The caption, the button's own checked flag and the two accessible texts and states must
        // agree after each step, whichever way the caption was changed.
        EXPECT_EQ(pixel.Caption(), QString::fromUtf8(step.caption)) << step.what;
        EXPECT_EQ(pixel.isChecked(), step.checked) << step.what;
        EXPECT_EQ(accessible->state().checked, step.checked) << step.what;
        EXPECT_EQ(accessible->text(QAccessible::Description), QStringLiteral("Value ") + QString::fromUtf8(step.caption))
            << step.what;
        EXPECT_FALSE(pixel.isDown()) << step.what;
    }
}

// A checkable button would normally flip its check mark on this action. Here the mark follows the
// caption, and the click handler leaves "x" as it is.
TEST_F(PadTest, ToggleActionOnOtherCaptionLeavesItUnchecked) {
    TSpeedButton& pixel = *Pixel(3);
    pixel.SetCaption(QStringLiteral("x"));
    Accessible(&pixel)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(pixel.Caption(), QStringLiteral("x"));
    EXPECT_FALSE(pixel.isChecked());
}

// The test is one long walk: each part starts with the focus where the part before left it, so a
// key added in the middle shifts what follows.
TEST_F(PadTest, PadIsOneTabStopAndArrowsMoveBetweenPixels) {
    InstallPadNavigation(pixels);
    before.setFocus();
    Press(Qt::Key_Tab);
    ASSERT_EQ(Focused(), Pixel(0));
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focused(), &after) << "the pad is one Tab stop";
    Press(Qt::Key_Backtab);
    ASSERT_EQ(Focused(), Pixel(0));

    struct Move {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int to;
    };
    // From pixel 0 on: along the edges the focus stays on the pad.
    const std::vector<Move> moves = {
        {Qt::Key_Left, Qt::NoModifier, 0},      {Qt::Key_Up, Qt::NoModifier, 0},
        {Qt::Key_Right, Qt::NoModifier, 1},     {Qt::Key_Down, Qt::NoModifier, 6},
        {Qt::Key_Down, Qt::KeypadModifier, 11}, {Qt::Key_End, Qt::NoModifier, 14},
        {Qt::Key_Right, Qt::NoModifier, 14},    {Qt::Key_Home, Qt::NoModifier, 10},
        {Qt::Key_Left, Qt::NoModifier, 10},     {Qt::Key_End, Qt::ControlModifier, 24},
        {Qt::Key_Down, Qt::NoModifier, 24},     {Qt::Key_Up, Qt::NoModifier, 19},
        {Qt::Key_Home, Qt::ControlModifier, 0},
    };
    // With five columns Down adds 5, so the walk runs 0, 1, 6, 11. End then goes to the row's last
    // pixel, 14, where Right stays, and Home to its first, 10. With Control, End and Home go to 24
    // and 0. The keypad's arrows count as plain ones. This variable serves the failure message
    // only.
    int at = 0;
    for (const Move& move : moves) {
        Press(move.key, move.modifiers);
        EXPECT_EQ(Focused(), Pixel(move.to)) << "key " << move.key << " from pixel " << at;
        at = move.to;
    }
    for (TSpeedButton* pixel : pixels) EXPECT_EQ(pixel->Caption(), QStringLiteral("0")) << "navigating draws nothing";

    // Space toggles the focused pixel; Tab leaves the pad and comes back to the same pixel.
    Press(Qt::Key_Down);
    // Down and Right lead from 0 to 5 and 6, a pixel other than the first, so that coming back to
    // it differs from entering the pad at its start.
    Press(Qt::Key_Right);
    ASSERT_EQ(Focused(), Pixel(6));
    Press(Qt::Key_Space);
    EXPECT_EQ(Pixel(6)->Caption(), QStringLiteral("1"));
    EXPECT_TRUE(Accessible(Pixel(6))->state().checked);
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focused(), &after);
    Press(Qt::Key_Backtab);
    EXPECT_EQ(Focused(), Pixel(6));
    Press(Qt::Key_Space);
    EXPECT_EQ(Pixel(6)->Caption(), QStringLiteral("0"));
    EXPECT_FALSE(Pixel(6)->isChecked());
}

// Pixel 12 is the middle of the pad, so no edge stops a step. One round goes 12, 7, 12, 11, 12 and
// ends where the next modifier starts.
TEST_F(PadTest, ArrowsWithModifiersStillMoveWithinThePad) {
    InstallPadNavigation(pixels);
    Pixel(12)->setFocus();
    for (const Qt::KeyboardModifiers modifiers : {Qt::AltModifier, Qt::ShiftModifier, Qt::ControlModifier}) {
        Press(Qt::Key_Up, modifiers);
        Press(Qt::Key_Down, modifiers);
        Press(Qt::Key_Left, modifiers);
        Press(Qt::Key_Right, modifiers);
        EXPECT_EQ(Focused(), Pixel(12)) << modifiers;
    }
}

// The splitter is deleted by its parent window. The test gives it the focus policy itself, and the
// focusable state is read after that.
TEST(SplitterTest, NamedFocusableAndMovedByArrowKeys) {
    QWidget window;
    auto* splitter = new TSplitter(&window);
    splitter->setGeometry(0, 100, 200, 7);
    splitter->setFocusPolicy(Qt::TabFocus);
    window.show();
    QAccessibleInterface* accessible = Accessible(splitter);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Splitter);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Splitter"));
    EXPECT_TRUE(accessible->state().focusable);

    QSignalSpy dragged(splitter, &TSplitter::Dragged);
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Down, Qt::Key_Left}) QTest::keyClick(splitter, key);
    // Four keys give three signals: Left moves nothing. This check is fatal because the lines
    // below index into the recorded signals.
    ASSERT_EQ(dragged.size(), 3);
    // Up is a negative step and Down a positive one, in the signal's first argument.
    EXPECT_EQ(dragged[0][0].toInt(), -TSplitter::kKeyStep);
    EXPECT_EQ(dragged[1][0].toInt(), TSplitter::kKeyStep);
    EXPECT_EQ(dragged[2][0].toInt(), TSplitter::kKeyStep);
}

}  // namespace
