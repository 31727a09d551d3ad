// What assistive tools and the keyboard reach: names, roles and states through the QAccessible
// API, the pad and the splitter from the keyboard.

#include <QAccessible>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/text/number_text.h"
#include "core/trace/step_explanation.h"
#include "platform/qt/application.h"
#include "support/reference_run.h"
#include "support/window_driver.h"
#include "ui/common/description_throttle.h"
#include "ui/frame/controls.h"
#include "ui/frame/pad_navigation.h"
#include "ui/frame/tform1.h"
#include "ui/frame/window_accessibility.h"
#include "ui/views/weight_map.h"
#include "ui/views/weight_map_accessible.h"

namespace {

// The interface belongs to Qt's accessibility cache, so callers never delete it.
QAccessibleInterface* Accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// A pad of its own, laid out as the window's: pixel k at row k / 5, column k % 5.
class PadTest : public testing::Test {
protected:
    // The buttons get their common window before setTabOrder is called, because Qt chains only
    // widgets of the same window. The resulting order is before, pixels 0 to 24, after, which the
    // Tab tests rely on.
    void SetUp() override {
        for (int k = 0; k < kPixelCount; ++k) {
            auto* pixel = new TSpeedButton(&panel);
            pixel->Tag = k;
            pixel->SetCaption(QStringLiteral("0"));
            pixel->setGeometry(20 * (k % 5), 25 * (k / 5), 20, 25);
            // The window's handler: "1" and "0" swap, any other caption stays.
            QObject::connect(pixel, &TSpeedButton::clicked, pixel, [pixel] {
                // The comparison is with the exact text, so a caption such as "1 " matches neither
                // branch and a click leaves it alone.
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
        QWidget::setTabOrder(&before, pixels.front());
        for (std::size_t k = 1; k < pixels.size(); ++k) QWidget::setTabOrder(pixels[k - 1], pixels[k]);
        QWidget::setTabOrder(pixels.back(), &after);
        window.show();
        // Qt reports no focus widget while the window is inactive, so Focused() would be null
        // without this wait.
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QWidget* Focused() const { return QApplication::focusWidget(); }
    TSpeedButton* Pixel(int k) const { return pixels[static_cast<std::size_t>(k)]; }
    // The key goes to whichever widget has the focus at that moment, so a sequence of presses
    // follows the focus as a user's keys would.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Focused(), key, modifiers);
    }

    // Declared first so that it is destroyed last. The two buttons and the panel are members too,
    // and each takes itself out of its parent when it goes; a window destroyed before them would
    // try to delete them as its children.
    QWidget window;
    QPushButton before{QStringLiteral("before")};
    QWidget panel;
    QPushButton after{QStringLiteral("after")};
    // Index k holds the pixel with Tag k. The panel owns the buttons, and these are plain pointers
    // to them.
    PadNavigation::Pixels pixels{};
};

// One interface is fetched at the start and used for all steps, so its state and description must
// be read from the pixel on each call and not kept from the time it was made.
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
    // Each step starts from the caption the one before it left, so the order matters. The click on
    // other text needs the "1 " set just before, and the toggle actions need the "0" set before
    // them to go to "1" and back.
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
        EXPECT_EQ(pixel.Caption(), QString::fromUtf8(step.caption)) << step.what;
        EXPECT_EQ(pixel.isChecked(), step.checked) << step.what;
        EXPECT_EQ(accessible->state().checked, step.checked) << step.what;
        // The description repeats the caption as it stands, even where the pixel counts as
        // unchecked: "1 " reads as "Value 1 " with checked false.
        EXPECT_EQ(accessible->text(QAccessible::Description), QStringLiteral("Value ") + QString::fromUtf8(step.caption))
            << step.what;
        // Down is a separate state from checked in a Qt button, so a pixel that is on must still
        // not look as if it were being held.
        EXPECT_FALSE(pixel.isDown()) << step.what;
    }
}

// The button is checkable, and Qt's own toggling would flip its checked state on a click. The
// caption decides here, so a click that leaves "x" in place must leave the pixel unchecked as
// well.
TEST_F(PadTest, ToggleActionOnOtherCaptionLeavesItUnchecked) {
    TSpeedButton& pixel = *Pixel(3);
    pixel.SetCaption(QStringLiteral("x"));
    Accessible(&pixel)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(pixel.Caption(), QStringLiteral("x"));
    EXPECT_FALSE(pixel.isChecked());
}

TEST_F(PadTest, PadIsOneTabStopAndArrowsMoveBetweenPixels) {
    // Installed after SetUp has chained all 25 pixels for Tab, so the checks below show that the
    // chain shrinks to one stop.
    InstallPadNavigation(pixels);
    before.setFocus();
    Press(Qt::Key_Tab);
    ASSERT_EQ(Focused(), Pixel(0));
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focused(), &after) << "the pad is one Tab stop";
    // Going backwards from the button after the pad must land on pixel 0, the pixel last focused,
    // and not on pixel 24, which is the nearest one in the chain.
    Press(Qt::Key_Backtab);
    ASSERT_EQ(Focused(), Pixel(0));

    // Home and End go to the ends of the row, and with Control to the ends of the pad. From 1,
    // Down adds 5 and gives 6, the keypad's Down gives 11, End gives 14 and Home gives 10. The
    // keypad flag must not make the arrow a different key.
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
    int at = 0;
    // The presses form one path, and the variable at serves the failure text alone. A wrong move
    // therefore makes the ones after it fail too, so the first failure is the one to read.
    for (const Move& move : moves) {
        Press(move.key, move.modifiers);
        EXPECT_EQ(Focused(), Pixel(move.to)) << "key " << move.key << " from pixel " << at;
        at = move.to;
    }
    for (TSpeedButton* pixel : pixels) EXPECT_EQ(pixel->Caption(), QStringLiteral("0")) << "navigating draws nothing";

    // Space toggles the focused pixel; Tab leaves the pad and comes back to the same pixel.
    Press(Qt::Key_Down);
    // The moves ended on pixel 0, so Down goes to 5 and Right to 6, a pixel off the pad's edges
    // and different from the one where Tab first entered.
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

// Pixel 12 is the centre, with a neighbour on all four sides. A round leads to 7, back to 12, to
// 11 and back to 12, so it ends where it began for each modifier and the focus has not left the
// pad.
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

TEST(SplitterTest, NamedFocusableAndMovedByArrowKeys) {
    QWidget window;
    auto* splitter = new TSplitter(&window);
    splitter->setGeometry(0, 100, 200, 7);
    // The test gives the Tab focus itself, as this splitter stands outside the real window; the
    // focusable state checked below depends on it.
    splitter->setFocusPolicy(Qt::TabFocus);
    window.show();
    QAccessibleInterface* accessible = Accessible(splitter);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Splitter);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Splitter"));
    EXPECT_TRUE(accessible->state().focusable);

    QSignalSpy dragged(splitter, &TSplitter::Dragged);
    // Four keys but three signals: the bar lies across the window and moves up and down, so Left
    // must not report a drag. Up gives a negative distance because y grows downwards.
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Down, Qt::Key_Left}) QTest::keyClick(splitter, key);
    ASSERT_EQ(dragged.size(), 3);
    EXPECT_EQ(dragged[0][0].toInt(), -TSplitter::kKeyStep);
    EXPECT_EQ(dragged[1][0].toInt(), TSplitter::kKeyStep);
    EXPECT_EQ(dragged[2][0].toInt(), TSplitter::kKeyStep);
}

TEST(DescriptionThrottleTest, StreamedChangesShowOnceASecondAndTheLastAlways) {
    QWidget view;
    DescriptionThrottle& throttle = DescriptionThrottle::Of(view);
    EXPECT_EQ(&DescriptionThrottle::Of(view), &throttle) << "one throttle per widget";
    // One change of a running stream: Streaming comes before Offer, which marks the text as one
    // that may be held back.
    const auto stream = [&](const QString& text) {
        throttle.Streaming();
        throttle.Offer(text);
    };
    // Started before the first text is offered, so the clock is at least as old as the throttle's
    // own interval. While it reads less than the interval, the throttle cannot yet be due, and
    // once the last text shows it must read at least the interval.
    QElapsedTimer clock;
    clock.start();
    stream(QStringLiteral("epoch 1"));
    EXPECT_EQ(view.accessibleDescription(), QStringLiteral("epoch 1")) << "the first change shows at once";
    // 49 texts arrive within the interval. Each replaces the one held before it, so epochs 2 to 49
    // need never show and epoch 50 is the one that waits.
    for (int epoch = 2; epoch <= 50; ++epoch) stream(QStringLiteral("epoch %1").arg(epoch));
    QTest::qWait(DescriptionThrottle::kIntervalMs / 2);
    // Held back while the second lasts; a machine too loaded to wake in time has nothing to show.
    if (clock.elapsed() < DescriptionThrottle::kIntervalMs) {
        EXPECT_EQ(view.accessibleDescription(), QStringLiteral("epoch 1")) << "held back within the second";
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.accessibleDescription() == QStringLiteral("epoch 50"); }, 2000))
        << "the last change shows when the second is over";
    EXPECT_GE(clock.elapsed(), DescriptionThrottle::kIntervalMs);

    // A user's change in the middle of a stream shows at once and replaces what was held back.
    stream(QStringLiteral("epoch 51"));
    // Settled ends the streaming state, so the next offer is shown without waiting, although epoch
    // 50 has only just appeared.
    throttle.Settled();
    throttle.Offer(QStringLiteral("Contributions"));
    EXPECT_EQ(view.accessibleDescription(), QStringLiteral("Contributions"));
    // One and a half intervals give a held "epoch 51" time to come out. If the user's change had
    // not dropped it, it would overwrite "Contributions" here.
    QTest::qWait(DescriptionThrottle::kIntervalMs * 3 / 2);
    EXPECT_EQ(view.accessibleDescription(), QStringLiteral("Contributions"));

    // After a quiet second a stream's first change shows at once again.
    stream(QStringLiteral("epoch 1"));
    EXPECT_EQ(view.accessibleDescription(), QStringLiteral("epoch 1"));
}

// The window as assistive tools see it.
class WindowAccessibilityTest : public testing::Test {
protected:
    void SetUp() override {
        // Set before the form exists, so that an exception's text is swallowed and no display of
        // it can hold up the test.
        platform::Application::SetExceptionDisplay([](const QString&) {});
        form = std::make_unique<TForm1>();
        InstallWindowAccessibility(*form);
        form->show();
    }
    void TearDown() override {
        form->close();
        form.reset();
        // Events the closed window left in the queue run now and not in the middle of the next
        // test.
        QCoreApplication::processEvents();
    }

    // Looks the pixel up by its Tag, as the order of the form's children says nothing about pixel
    // numbers. It gives null when no button has the number, and callers use the result unchecked,
    // so k must be from 0 to 24.
    TSpeedButton* Pad(int k) const {
        for (auto* button : form->findChildren<TSpeedButton*>()) {
            if (button->Tag == k) return button;
        }
        return nullptr;
    }

    std::unique_ptr<TForm1> form;
};

TEST_F(WindowAccessibilityTest, EveryControlHasItsNameRoleAndState) {
    struct Expected {
        QWidget* control;
        const char* name;
        QAccessible::Role role;
        bool focusable;
        bool disabled;
    };
    // The states are those before a run: Button2 is disabled until one has finished. Pixel 7 is
    // not focusable because the pad is one Tab stop and pixel 0 holds it at the start. Its name
    // counts from one, so index 7 (7 / 5 = 1, 7 % 5 = 2) is row 2, column 3.
    const std::vector<Expected> controls = {
        {form->Button1, "학습 하기", QAccessible::Button, true, false},
        {form->Button2, "인식 테스트", QAccessible::Button, true, true},
        {form->Edit1, "반복횟수", QAccessible::EditableText, true, false},
        {form->Edit2, "학습가중치", QAccessible::EditableText, true, false},
        {form->Label1, "여기에 인식코자 하는 비트맵을 그리세요", QAccessible::StaticText, false, false},
        {form->Label2, "결과값", QAccessible::StaticText, false, false},
        {form->Label3, "미실시", QAccessible::StaticText, false, false},
        {form->Label6, "Label6", QAccessible::StaticText, false, false},
        {Pad(0), "Pixel 0, row 1, column 1", QAccessible::CheckBox, true, false},  // the pad's Tab stop
        {Pad(7), "Pixel 7, row 2, column 3", QAccessible::CheckBox, false, false},
        {form->RunGrid, "RunGrid", QAccessible::Table, true, false},
        {form->Splitter1, "Splitter", QAccessible::Splitter, true, false},
    };
    for (const Expected& e : controls) {
        const std::string what = e.control->objectName().toStdString();
        QAccessibleInterface* accessible = Accessible(e.control);
        ASSERT_NE(accessible, nullptr) << what;
        EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8(e.name)) << what;
        EXPECT_EQ(accessible->role(), e.role) << what;
        EXPECT_EQ(accessible->state().focusable, e.focusable) << what;
        EXPECT_EQ(accessible->state().disabled, e.disabled) << what;
    }
    // The texts the form starts with, read before a test types its own.
    EXPECT_EQ(Accessible(form->Edit1)->text(QAccessible::Value), QStringLiteral("100"));
    EXPECT_EQ(Accessible(form->Edit2)->text(QAccessible::Value), QStringLiteral("0.25"));
    for (int k = 0; k < kPixelCount; ++k) {
        EXPECT_TRUE(Accessible(Pad(k))->state().checkable) << k;
        EXPECT_FALSE(Accessible(Pad(k))->state().checked) << k;
        EXPECT_EQ(Accessible(Pad(k))->text(QAccessible::Description), QStringLiteral("Value 0")) << k;
    }
}

TEST_F(WindowAccessibilityTest, KeyboardReachesThePadAndTheSplitterInOrder) {
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->Edit2->setFocus();
    QTest::keyClick(form->Edit2, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), Pad(0));
    // Space lights pixel 0, Right goes to 1, Down goes to 6 and Space lights that. Pixel 1 is
    // crossed and must stay "0". The mouse then lights 24, so both ways of drawing end in the same
    // captions and checked states.
    QTest::keyClick(Pad(0), Qt::Key_Space);
    QTest::keyClick(Pad(0), Qt::Key_Right);
    QTest::keyClick(Pad(1), Qt::Key_Down);
    QTest::keyClick(Pad(6), Qt::Key_Space);
    QTest::mouseClick(Pad(24), Qt::LeftButton);
    for (int k = 0; k < kPixelCount; ++k) {
        const bool on = k == 0 || k == 6 || k == 24;
        EXPECT_EQ(Pad(k)->Caption(), on ? QStringLiteral("1") : QStringLiteral("0")) << k;
        EXPECT_EQ(Accessible(Pad(k))->state().checked, on) << k;
    }
    QTest::keyClick(Pad(6), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->RunGrid) << "the pad is one Tab stop before the grid";

    // The splitter: after the other controls; its arrows move the boundary as a drag does.
    form->Splitter1->setFocus();
    const int upper = form->Panel2->height();
    QTest::keyClick(form->Splitter1, Qt::Key_Down);
    EXPECT_EQ(form->Panel2->height(), upper + TSplitter::kKeyStep);
    // A hundred presses are far more than it takes to reach the limit, so this checks that the
    // panel stops at exactly 30 and that further presses do not push it below.
    for (int i = 0; i < 100; ++i) QTest::keyClick(form->Splitter1, Qt::Key_Up);
    EXPECT_EQ(form->Panel2->height(), 30) << "the window's minimum holds";
}

// The numbers typed in the window and those given to the reference run have to agree, since the
// grid's cells are compared with the reference's values as text.
TEST_F(WindowAccessibilityTest, TraceGridReadsAsATableDuringAndAfterARun) {
    constexpr int kEpochs = 3;
    constexpr double kRate = 0.05;
    form->Edit1->setText(QString::number(kEpochs));
    form->Edit2->setText(QStringLiteral("0.05"));
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    ASSERT_TRUE(window_driver::RunEventsUntil([this] { return form->Button2->isEnabled(); }));

    QAccessibleTableInterface* table = Accessible(form->RunGrid)->tableInterface();
    ASSERT_NE(table, nullptr);
    // An epoch takes 12 rows and the header counts as row 0, so 3 epochs give 37 rows. The 29
    // columns are epoch, pattern, output, error and 25 weights, which puts w0 in column 4 and w24
    // in column 28.
    EXPECT_EQ(table->rowCount(), 12 * kEpochs + 1);
    EXPECT_EQ(table->columnCount(), 29);
    const char* const headers[] = {"Ep", "Pat", "Output", "Error", "w0", "w1", "w24"};
    const int headerColumns[] = {0, 1, 2, 3, 4, 5, 28};
    // The header is reached in two ways, as a column's description and as a cell of row 0, and
    // both must give the same text.
    for (std::size_t i = 0; i < std::size(headers); ++i) {
        EXPECT_EQ(table->columnDescription(headerColumns[i]), QString::fromLatin1(headers[i]));
        EXPECT_EQ(table->cellAt(0, headerColumns[i])->text(QAccessible::Name), QString::fromLatin1(headers[i]));
    }

    reference_run::Trace reference(kRate, kEpochs);
    // The reference has to be advanced to the last row wanted before Find is asked for it; its
    // result is dereferenced without a check.
    ASSERT_TRUE(reference.AdvanceTo(14));
    // Row 1 opens the run and row 14 is the second row of the second epoch, as rows 1 to 12 are
    // the first. Column 16 is w12, from 16 - 4.
    for (const int row : {1, 14}) {
        const reference_run::Row& expected = *reference.Find(row);
        for (const int col : {2, 3, 16}) {
            QAccessibleInterface* cell = table->cellAt(row, col);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->text(QAccessible::Name).toStdString(), numbers::FormatNumber(expected.values[col]))
                << row << "," << col;
            EXPECT_EQ(cell->tableCellInterface()->columnHeaderCells().front()->text(QAccessible::Name),
                      table->columnDescription(col));
        }
    }
    // Row 12 closes the first epoch with its total, so its first cell holds a label where the rows
    // above have an epoch number.
    EXPECT_EQ(table->cellAt(12, 0)->text(QAccessible::Name), QStringLiteral("TSS Value"));
}

// The weight map's first child is its 5x5 table of cells; pixel k sits at row k / 5, column k % 5.
QAccessibleTableInterface* WeightMapTable(WeightMap& map) {
    QAccessibleInterface* child = Accessible(&map)->child(0);
    // Null both when the map has no first child and when that child is no table, so callers assert
    // one pointer.
    return child ? child->tableInterface() : nullptr;
}

TEST_F(WindowAccessibilityTest, WeightMapCellsFormATableBeforeTheViewButtons) {
    WeightMap& map = *form->WeightMap1;
    QAccessibleInterface* accessible = Accessible(&map);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Weight map"));
    // The view buttons stay reachable after the table.
    const QRadioButton* buttons[] = {map.WeightsButton(), map.ContributionsButton(), map.LimitButton()};
    // The table is child 0 and the three buttons are children 1 to 3, so button i - 1 belongs to
    // child i in the loop below.
    ASSERT_EQ(accessible->childCount(), 1 + static_cast<int>(std::size(buttons)));
    for (int i = 0; i < accessible->childCount(); ++i) {
        QAccessibleInterface* child = accessible->child(i);
        ASSERT_NE(child, nullptr) << i;
        // Assistive tools walk the tree in both directions, so parent and index must lead back to
        // where child() came from.
        EXPECT_EQ(child->parent(), accessible) << i;
        EXPECT_EQ(accessible->indexOfChild(child), i);
        if (i > 0) {
            EXPECT_EQ(child->object(), buttons[i - 1]) << i;
        }
    }

    QAccessibleInterface* tableCells = accessible->child(0);
    EXPECT_EQ(tableCells->role(), QAccessible::Table);
    EXPECT_EQ(tableCells->text(QAccessible::Name), QStringLiteral("Weight map cells"));
    QAccessibleTableInterface* table = tableCells->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 5);
    EXPECT_EQ(table->columnCount(), 5);
    ASSERT_EQ(tableCells->childCount(), 25);
    // One past the last row, one past the last column and a negative row all give null, as does
    // child 25.
    EXPECT_EQ(table->cellAt(5, 0), nullptr);
    EXPECT_EQ(table->cellAt(0, 5), nullptr);
    EXPECT_EQ(table->cellAt(-1, 0), nullptr);
    EXPECT_EQ(tableCells->child(25), nullptr);
    for (int k = 0; k < 25; ++k) {
        QAccessibleInterface* cell = tableCells->child(k);
        ASSERT_NE(cell, nullptr) << k;
        // The pointers are compared, not the contents: a cell reached by row and column must be
        // the same interface object as the one reached by its child index.
        EXPECT_EQ(table->cellAt(k / 5, k % 5), cell) << k;
        EXPECT_EQ(tableCells->indexOfChild(cell), k);
        EXPECT_EQ(cell->parent(), tableCells) << k;
        EXPECT_EQ(cell->role(), QAccessible::Cell) << k;
        ASSERT_NE(cell->tableCellInterface(), nullptr) << k;
        EXPECT_EQ(cell->tableCellInterface()->rowIndex(), k / 5) << k;
        EXPECT_EQ(cell->tableCellInterface()->columnIndex(), k % 5) << k;
        // CellRect is in the map's own coordinates, while accessible rectangles are in screen
        // coordinates. The childAt call below goes the other way and must find the cell from the
        // centre of that rectangle.
        const QRect onScreen(map.mapToGlobal(map.CellRect(k).topLeft()), map.CellRect(k).size());
        EXPECT_EQ(cell->rect(), onScreen) << k;
        EXPECT_EQ(tableCells->childAt(onScreen.center().x(), onScreen.center().y()), cell) << k;
        EXPECT_EQ(cell->text(QAccessible::Name), QString()) << "no run yet, cell " << k;
        EXPECT_EQ(cell->text(QAccessible::Description),
                  QStringLiteral("Pixel %1, row %2, column %3, no value").arg(k).arg(k / 5 + 1).arg(k % 5 + 1));
    }
    // Cells 0 and 24 are opposite corners, so a table rectangle that contains both covers the
    // whole 5 by 5 block.
    EXPECT_TRUE(tableCells->rect().contains(tableCells->child(0)->rect()));
    EXPECT_TRUE(tableCells->rect().contains(tableCells->child(24)->rect()));
}

TEST_F(WindowAccessibilityTest, WeightMapCellsReadTheValuesOfTheShownView) {
    constexpr int kEpochs = 3;
    form->Edit1->setText(QString::number(kEpochs));
    form->Edit2->setText(QStringLiteral("0.05"));
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    ASSERT_TRUE(window_driver::RunEventsUntil([this] { return form->Button2->isEnabled(); }));
    reference_run::Trace reference(0.05, kEpochs);
    // Three epochs of 12 rows are 36, the last row of the run, so the reference's current weights
    // are the final ones the window shows.
    ASSERT_TRUE(reference.AdvanceTo(12 * kEpochs));
    ASSERT_TRUE(reference.Ended());
    const reference_run::Weights& trained = reference.CurrentWeights();

    const std::vector<int>& digitOne = reference_run::LitPixels()[1];
    std::array<double, 25> drawing{};
    for (const int k : digitOne) {
        QTest::mouseClick(Pad(k), Qt::LeftButton);
        drawing[static_cast<std::size_t>(k)] = 1.0;
    }
    // Clicked after the drawing is complete, so that the contributions shown later belong to these
    // pixels.
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    // Large, small and negative values, written in full as the grid writes them.
    std::array<double, 25> limit{};
    // Runs from -4 at k = 0 to 4 at k = 24 and is zero at 12. The divisor 3 gives endless
    // fractions, such as -10 / 3 at k = 2, which test how the digits are written. Cells 0 and 1
    // are then overwritten with the extreme sizes.
    for (std::size_t k = 0; k < limit.size(); ++k) limit[k] = (static_cast<double>(k) - 12.0) / 3.0;
    limit[0] = 1.25e-7;
    limit[1] = -6.0e20;
    form->WeightMap1->ShowLimit(limit);

    std::array<double, 25> contributions{};
    // The drawing is 1 at lit pixels and 0 elsewhere, so a cell's contribution is its trained
    // weight or zero.
    for (std::size_t k = 0; k < contributions.size(); ++k) contributions[k] = trained[k] * drawing[k];
    struct View {
        WeightMap::Mode mode;
        const char* kind;
        std::array<double, 25> values;
    };
    // Weights come a second time at the end, to show that nothing of the limit view is left in the
    // cells after switching back.
    const std::vector<View> views = {
        {WeightMap::Mode::Weights, "weight", trained},
        {WeightMap::Mode::Contributions, "weight × pixel", contributions},
        {WeightMap::Mode::Limit, "limit weight", limit},
        {WeightMap::Mode::Weights, "weight", trained},
    };
    QAccessibleTableInterface* table = WeightMapTable(*form->WeightMap1);
    ASSERT_NE(table, nullptr);
    for (const View& view : views) {
        form->WeightMap1->SetMode(view.mode);
        // Asserted first, because all 25 comparisons would be with the wrong values if the map had
        // not taken the mode.
        ASSERT_EQ(form->WeightMap1->ShownMode(), view.mode) << view.kind;
        for (int k = 0; k < 25; ++k) {
            QAccessibleInterface* cell = table->cellAt(k / 5, k % 5);
            EXPECT_EQ(cell->text(QAccessible::Name).toStdString(),
                      numbers::FormatNumber(view.values[static_cast<std::size_t>(k)]))
                << view.kind << ", cell " << k;
            EXPECT_TRUE(cell->text(QAccessible::Description).endsWith(QString::fromUtf8(view.kind)))
                << view.kind << ", cell " << k;
        }
    }
}

// A map of its own, showing a selected trace row: one pattern with pixels 0 and 6 lit, target 1,
// rate 0.5, so the first step sets w0 = w6 = (1 - 0) x 0.5 and changes no other weight.
TEST(WeightMapAccessibleTest, CellsOfASelectedRowSayWhichWeightsItsStepChanged) {
    WeightMap map;
    map.resize(260, 240);
    InstallWeightMapAccessibility(map);
    QAccessibleTableInterface* table = WeightMapTable(map);
    ASSERT_NE(table, nullptr) << "the map's interface made while it was built is replaced";

    step_explanation::RunContext run;
    DoubleSeq pixels(25, 0.0);
    pixels[0] = pixels[6] = 1.0;
    run.patterns = {pixels};
    run.targets = {1.0};
    run.rate = 0.5;
    // The record is laid out as the grid's columns are: output at 2, error at 3, and weight k at 4
    // + k. The output stays 0 because the weights start at zero, so the error is 1 - 0 = 1.
    StudyDataRecord record{};
    record[3] = 1.0;          // error
    record[4 + 0] = 0.5;      // w0
    record[4 + 6] = 0.5;      // w6
    map.Clear();
    // RunStart makes all-zero weights the state before the step, so the empty argument carries no
    // earlier row. The 14 is the row number the descriptions repeat; it does not enter the
    // calculation.
    map.ShowStep(14, step_explanation::ExplainPattern(record, step_explanation::Before::RunStart, {}, run));

    const auto description = [&](int k) { return table->cellAt(k / 5, k % 5)->text(QAccessible::Description); };
    const auto name = [&](int k) { return table->cellAt(k / 5, k % 5)->text(QAccessible::Name); };
    EXPECT_EQ(description(0), QStringLiteral("Pixel 0, row 1, column 1, weight at trace row 14, changed by its step"));
    EXPECT_EQ(description(6), QStringLiteral("Pixel 6, row 2, column 2, weight at trace row 14, changed by its step"));
    // Pixel 7 is unlit and its weight stayed 0, so its text ends after the row number, without the
    // words on a change.
    EXPECT_EQ(description(7), QStringLiteral("Pixel 7, row 2, column 3, weight at trace row 14"));
    EXPECT_EQ(name(0), QStringLiteral("0.5"));
    EXPECT_EQ(name(7), QStringLiteral("0"));
    EXPECT_TRUE(Accessible(&map)->child(0)->text(QAccessible::Description).contains(QStringLiteral("trace row 14")));

    // Leaves the selected row and goes back to the run's own weights. The map was cleared and no
    // run has begun, so the 0.5 of the step must be gone from cell 0 along with the row number.
    map.FollowRun();
    EXPECT_EQ(description(0), QStringLiteral("Pixel 0, row 1, column 1, weight"));
    EXPECT_EQ(name(0), QStringLiteral("0")) << "the run's weights, all zero at its start";
}

}  // namespace
