/*
 * Opens the pattern editor dialog on a given pattern set, works it with clicks and keys, and
 * checks the controls and the set it hands back. The Editor helper holds the dialog and finds its
 * controls, so the tests read as a sequence of user actions. Selecting a list row decides which
 * pattern the pixels and the target field show and change. Edits stay inside the dialog until OK,
 * which Accept presses before reading Result; Cancel leaves the given set as the result.
 */
#include "ui/patterns/pattern_editor.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/patterns/pattern_file.h"
#include "ui/patterns/pixel_grid.h"

namespace {

using patterns::Pattern;
using patterns::PatternSet;
using patterns::Pixels;

// Builds a drawing from pixel numbers 0 to 24, with 1.0 for lit and 0.0 for the rest. A number
// outside that range throws, because at checks it.
Pixels Lit(std::initializer_list<int> pixels) {
    Pixels lit{};
    for (const int k : pixels) lit.at(static_cast<std::size_t>(k)) = 1.0;
    return lit;
}

// Building a set can be refused, which shows as an empty optional. That is recorded as a failure,
// and the test goes on with a default set instead of reading a missing value.
PatternSet SetOf(std::vector<Pattern> list) {
    auto set = PatternSet::FromPatterns(std::move(list));
    EXPECT_TRUE(set.has_value());
    return set.value_or(PatternSet());
}

std::vector<double> Targets(const PatternSet& set) {
    return set.Targets();
}

// The dialog on screen, its controls found as a user finds them: by their texts and names.
class Editor {
public:
    // Waits until the window is active, since the keyboard tests depend on focus. By default the
    // dialog gets the built-in digits and a pad with nothing drawn.
    explicit Editor(PatternSet set = patterns::BuiltInDigits(), Pixels pad = {}) : dialog(std::move(set), pad) {
        dialog.show();
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    QListWidget* List() { return dialog.findChild<QListWidget*>(QStringLiteral("patternList")); }
    QToolButton* Pixel(int k) { return dialog.findChild<QToolButton*>(QStringLiteral("pixel%1").arg(k)); }
    PixelGrid* Grid() { return dialog.findChild<PixelGrid*>(); }
    QLineEdit* Target() { return dialog.findChild<QLineEdit*>(QStringLiteral("target")); }
    QLabel* TargetError() { return dialog.findChild<QLabel*>(QStringLiteral("targetError")); }
    QPushButton* Ok() { return dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok); }
    QPushButton* Cancel() { return dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel); }
    // Compares the whole text, with the "&" that marks the shortcut letter, so the caller must
    // write it exactly as the button has it. A miss is recorded as a failure and gives null.
    QPushButton* Named(const QString& text) {
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (button->text() == text) return button;
        }
        ADD_FAILURE() << "no button " << text.toStdString();
        return nullptr;
    }
    void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    void Select(int row) { List()->setCurrentRow(row); }
    // Clears the field with keys and not with setText, so the dialog sees the same edits as from a
    // user. With an empty text the field is left empty.
    void TypeTarget(const QString& text) {
        Target()->selectAll();
        QTest::keyClick(Target(), Qt::Key_Backspace);
        QTest::keyClicks(Target(), text);
    }
    Pixels Shown() {
        Pixels shown{};
        for (int k = 0; k < 25; ++k) shown[static_cast<std::size_t>(k)] = Pixel(k)->isChecked() ? 1.0 : 0.0;
        return shown;
    }
    // A click on a disabled OK button does nothing, so the result check fails if an invalid target
    // is still blocking. The dialog's result is read after it has been accepted.
    PatternSet Accept() {
        Click(Ok());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        return dialog.Result();
    }

    PatternEditor dialog;
};

TEST(PatternEditorTest, ShowsEveryPatternInOrderAndEditsTheSelectedOne) {
    Editor editor;
    const PatternSet digits = patterns::BuiltInDigits();
    ASSERT_EQ(editor.List()->count(), 11);
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(editor.List()->item(i)->text(), QStringLiteral("Pattern %1: target %2").arg(i).arg(10 * i));
        EXPECT_FALSE(editor.List()->item(i)->icon().isNull());
    }
    // The first pattern is selected from the start, without a call to Select.
    EXPECT_EQ(editor.Shown(), digits[0].pixels);
    editor.Select(7);
    EXPECT_EQ(editor.Shown(), Lit({1, 2, 3, 8, 13, 18, 23}));
    EXPECT_EQ(editor.Target()->text(), QStringLiteral("70"));
    // Selecting and looking must change nothing, so the set comes back equal to the one given.
    EXPECT_EQ(editor.Accept(), digits);
}

TEST(PatternEditorTest, PixelsSwitchByClickAndByKeyboard) {
    Editor editor;
    editor.Select(1);  // the digit 1: pixels 2, 6, 7, 12, 17, 21, 22, 23
    editor.Click(editor.Pixel(0));
    EXPECT_TRUE(editor.Pixel(0)->isChecked());

    // Pixel 0 has the focus after its click: right to pixel 1, down to 6; left stops at the edge.
    const auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
    ASSERT_EQ(QApplication::focusWidget(), editor.Pixel(0));
    press(Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), editor.Pixel(1));
    press(Qt::Key_Space);
    press(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), editor.Pixel(6));
    press(Qt::Key_Space);
    press(Qt::Key_Left);
    // Pixel 5 is the first of its row, so the second press stays there instead of going on to
    // pixel 4 at the end of the row above.
    press(Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), editor.Pixel(5));
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), editor.Pixel(0));
    // Tab leaves the grid at once, for the target field.
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), editor.Target());

    EXPECT_EQ(editor.List()->item(1)->text(), QStringLiteral("Pattern 1: target 10"));
    const PatternSet result = editor.Accept();
    // Pixels 0 and 1 were switched on and pixel 6, which the digit has, was switched off. The
    // neighbouring patterns are compared next to show that the edit stayed in the selected one.
    EXPECT_EQ(result[1].pixels, Lit({0, 1, 2, 7, 12, 17, 21, 22, 23}));
    EXPECT_EQ(result[0], patterns::BuiltInDigits()[0]);
    EXPECT_EQ(result[2], patterns::BuiltInDigits()[2]);
}

TEST(PatternEditorTest, BadTargetIsShownAndBlocksOkWhileNothingIsLost) {
    Editor editor;
    editor.Select(2);
    editor.TypeTarget(QStringLiteral("1x"));
    EXPECT_FALSE(editor.Ok()->isEnabled());
    EXPECT_TRUE(editor.TargetError()->isVisibleTo(&editor.dialog));
    EXPECT_EQ(editor.Target()->accessibleDescription(), editor.TargetError()->text());
    EXPECT_EQ(editor.List()->item(2)->text(), QStringLiteral("Pattern 2: target not a number"));
    // OK is disabled, so the click has no effect and the dialog stays open.
    editor.Click(editor.Ok());
    EXPECT_TRUE(editor.dialog.isVisible());

    // Elsewhere the work goes on; the typed text waits where it was.
    editor.Select(0);
    EXPECT_FALSE(editor.TargetError()->isVisibleTo(&editor.dialog));
    editor.Click(editor.Pixel(24));
    editor.TypeTarget(QStringLiteral("12.5"));
    // The selected pattern is valid now, but OK stays disabled because pattern 2 still holds "1x".
    // The rule covers the whole set and not just the pattern on view.
    EXPECT_FALSE(editor.Ok()->isEnabled());
    editor.Select(2);
    EXPECT_EQ(editor.Target()->text(), QStringLiteral("1x"));
    // Removes the "x" from the kept text, which leaves "1". With that the last bad target is gone
    // and OK is enabled; the result below has 1.0 for this pattern.
    QTest::keyClick(editor.Target(), Qt::Key_Backspace);
    EXPECT_TRUE(editor.Ok()->isEnabled());

    editor.Select(3);
    editor.TypeTarget(QStringLiteral("-2.5e-3"));
    const PatternSet result = editor.Accept();
    EXPECT_EQ(result[0].target, 12.5);
    EXPECT_EQ(result[0].pixels[24], 1.0);
    EXPECT_EQ(result[2].target, 1.0);
    EXPECT_EQ(result[3].target, -0.0025);
}

TEST(PatternEditorTest, TargetsThatAreNoFiniteNumberAreRefused) {
    Editor editor;
    // Covers empty text, a word, a number too large for a double, an infinity and a number with
    // two points.
    for (const char* text : {"", "abc", "1e999", "inf", "1.2.3"}) {
        editor.TypeTarget(QString::fromLatin1(text));
        EXPECT_FALSE(editor.Ok()->isEnabled()) << text;
    }
}

TEST(PatternEditorTest, TheLayoutStaysPutWhileATargetIsInvalid) {
    Editor editor;
    // Maps the widget's corner into the ancestor, so positions can be compared even when the
    // widget sits in nested containers.
    const auto placeIn = [](QWidget* widget, QWidget* ancestor) {
        return QRect(widget->mapTo(ancestor, QPoint(0, 0)), widget->size());
    };
    const auto geometries = [&] {
        // Qt recalculates layouts through posted events, so these are handled before the positions
        // are read; otherwise a shift could go unnoticed.
        QApplication::processEvents();
        std::vector<QRect> rects = {placeIn(editor.Grid(), &editor.dialog), placeIn(editor.Target(), &editor.dialog),
                                    placeIn(editor.List(), &editor.dialog)};
        // The pixels are measured inside the grid, which is itself measured in the dialog, so a
        // failure tells a moved grid from a changed inside.
        for (int k = 0; k < 25; ++k) rects.push_back(placeIn(editor.Pixel(k), editor.Grid()));
        return rects;
    };
    const std::vector<QRect> valid = geometries();
    // Goes through different messages and ends with a valid target, so both showing and hiding the
    // message are covered.
    for (const char* text : {"1x", "55,5", "", "12.5"}) {
        editor.TypeTarget(QString::fromLatin1(text));
        EXPECT_EQ(geometries(), valid) << text;
        // The room kept is enough for the whole message.
        QLabel* message = editor.TargetError();
        EXPECT_GE(message->height(), message->heightForWidth(message->width())) << text;
    }
}

// The editor takes a target exactly when a pattern file does, with the same value, so that every
// set it makes saves and reads back as it is.
TEST(PatternEditorTest, TargetsFollowThePatternFilesRule) {
    struct TargetCase {
        std::string text;
        bool taken;
    };
    // The spaces around 12.5 are accepted, while a space after the sign is not. 1e-400, too small
    // for an ordinary double, is taken, but 1e999, too large, is refused.
    const std::vector<TargetCase> cases = {
        {"2.5", true}, {"-2.5e-3", true}, {"+7", true}, {".5", true}, {"5.", true}, {" 12.5 ", true},
        {"1E3", true}, {"1e-400", true}, {"55,5", false}, {"1,5e3", false}, {"1e999", false}, {"inf", false},
        {"nan", false}, {"0x10", false}, {"1.2.3", false}, {"", false}, {"e5", false}, {"1e", false},
        {"- 1", false}, {"12.5%", false},
    };
    std::vector<double> fileValues;
    for (const TargetCase& c : cases) {
        const patterns::ReadResult read =
            patterns::ParsePatternFile("target " + c.text + "\n00000\n00000\n00100\n00000\n00000\n");
        ASSERT_EQ(read.set.has_value(), c.taken) << c.text << ": " << read.error;
        if (read.set) fileValues.push_back((*read.set)[0].target);
    }

    // One pattern for each accepted text, so that each can be typed into its own row and the
    // targets compared in one step at the end.
    Editor editor(SetOf(std::vector<Pattern>(fileValues.size(), {Lit({12}), 0.0})));
    // The refused texts go first and leave the last of them in pattern 0. The second loop starts
    // by overwriting that one, so OK can be enabled from its first step on.
    for (const TargetCase& c : cases) {
        if (c.taken) continue;
        editor.TypeTarget(QString::fromStdString(c.text));
        EXPECT_FALSE(editor.Ok()->isEnabled()) << c.text;
    }
    int row = 0;
    for (const TargetCase& c : cases) {
        if (!c.taken) continue;
        editor.Select(row++);
        editor.TypeTarget(QString::fromStdString(c.text));
        EXPECT_TRUE(editor.Ok()->isEnabled()) << c.text;
    }
    // Compares for exact equality, so the dialog and the file reader must arrive at the same
    // double and not merely at close values.
    EXPECT_EQ(Targets(editor.Accept()), fileValues);
}

TEST(PatternEditorTest, ARefusedTargetSaysWhatTheRuleAsks) {
    Editor editor;
    // A comma gets its own message about the decimal point, while other text gets the general one.
    // The accessible description follows the message, so a screen reader gives the same reason.
    editor.TypeTarget(QStringLiteral("55,5"));
    EXPECT_EQ(editor.TargetError()->text(), QStringLiteral("Write the target with a decimal point, as in 2.5"));
    EXPECT_EQ(editor.Target()->accessibleDescription(), editor.TargetError()->text());
    editor.TypeTarget(QStringLiteral("abc"));
    EXPECT_EQ(editor.TargetError()->text(), QStringLiteral("Not a number: type a number such as 12.5 or -3"));
}

TEST(PatternEditorTest, CancelKeepsTheGivenSet) {
    const PatternSet given = SetOf({{Lit({3}), 7.0}, {Lit({4}), 8.0}});
    Editor editor(given, Lit({0, 1}));
    // Changes the set in several ways before cancelling: a pixel, a target, added patterns and the
    // replacement by the digits. None of it may appear in the result.
    editor.Click(editor.Pixel(10));
    editor.TypeTarget(QStringLiteral("99"));
    editor.Click(editor.Named(QStringLiteral("&Add")));
    editor.Click(editor.Named(QStringLiteral("Add the pad's dra&wing")));
    editor.Click(editor.Named(QStringLiteral("&Built-in digits")));
    editor.Click(editor.Cancel());
    EXPECT_EQ(editor.dialog.result(), QDialog::Rejected);
    EXPECT_EQ(editor.dialog.Result(), given);
}

TEST(PatternEditorTest, AddDuplicateMoveAndDelete) {
    Editor editor(SetOf({{Lit({0}), 1.0}, {Lit({1}), 2.0}}));
    editor.Click(editor.Named(QStringLiteral("&Add")));
    ASSERT_EQ(editor.List()->count(), 3);
    // A new pattern goes to the end and is selected, with no pixel lit and a target of 0.
    EXPECT_EQ(editor.List()->currentRow(), 2);
    EXPECT_EQ(editor.Shown(), Pixels{});
    EXPECT_EQ(editor.Target()->text(), QStringLiteral("0"));

    editor.Select(0);
    editor.Click(editor.Named(QStringLiteral("&Duplicate")));
    // The copy is placed directly after its source and becomes the selected one, so the target
    // typed next changes the copy and not the original.
    EXPECT_EQ(editor.List()->currentRow(), 1);
    EXPECT_EQ(editor.Shown(), Lit({0}));
    editor.TypeTarget(QStringLiteral("5"));  // [1, 5, 2, 0]
    editor.Click(editor.Named(QStringLiteral("Move dow&n")));  // [1, 2, 5, 0]
    EXPECT_EQ(editor.List()->currentRow(), 2);
    // The number in the text is the position, so both rows are renumbered when two patterns trade
    // places.
    EXPECT_EQ(editor.List()->item(1)->text(), QStringLiteral("Pattern 1: target 2"));
    EXPECT_EQ(editor.List()->item(2)->text(), QStringLiteral("Pattern 2: target 5"));
    QPushButton* up = editor.Named(QStringLiteral("Move &up"));
    editor.Click(up);
    // The selection moves along with the pattern, so the second press moves the same one again,
    // from row 1 to row 0. There the button is disabled, as nothing lies above.
    editor.Click(up);  // [5, 1, 2, 0]
    EXPECT_EQ(editor.List()->currentRow(), 0);
    EXPECT_FALSE(up->isEnabled());
    editor.Select(3);
    EXPECT_FALSE(editor.Named(QStringLiteral("Move dow&n"))->isEnabled());
    editor.Select(1);
    editor.Click(editor.Named(QStringLiteral("De&lete")));  // [5, 2, 0]
    // After a deletion the selection keeps its row number and so lands on the pattern that
    // followed, here the one with target 2.
    EXPECT_EQ(editor.List()->currentRow(), 1);
    EXPECT_EQ(editor.List()->item(1)->text(), QStringLiteral("Pattern 1: target 2"));

    const PatternSet result = editor.Accept();
    EXPECT_EQ(Targets(result), (std::vector<double>{5.0, 2.0, 0.0}));
    // The pattern with target 5 was made as a copy and still has the pixel of its source after the
    // moves.
    EXPECT_EQ(result[0].pixels, Lit({0}));
    EXPECT_EQ(result[2].pixels, Pixels{});
}

TEST(PatternEditorTest, KeepsOneToOneHundredPatterns) {
    // The last remaining pattern cannot be deleted, and with a single pattern there is nowhere to
    // move it.
    Editor single(SetOf({{Lit({12}), 1.0}}));
    EXPECT_FALSE(single.Named(QStringLiteral("De&lete"))->isEnabled());
    EXPECT_FALSE(single.Named(QStringLiteral("Move &up"))->isEnabled());
    EXPECT_FALSE(single.Named(QStringLiteral("Move dow&n"))->isEnabled());

    // Starts one below the limit, so the single click on Add reaches 100 and must then disable the
    // three ways of adding a pattern.
    Editor full(SetOf(std::vector<Pattern>(99, {Lit({12}), 1.0})));
    QPushButton* add = full.Named(QStringLiteral("&Add"));
    full.Click(add);
    EXPECT_EQ(full.List()->count(), 100);
    for (const char* name : {"&Add", "&Duplicate", "Add the pad's dra&wing"}) {
        EXPECT_FALSE(full.Named(QString::fromLatin1(name))->isEnabled()) << name;
    }
    full.Click(full.Named(QStringLiteral("De&lete")));
    // Deleting one brings the count back to 99, which opens the way to adding again.
    EXPECT_TRUE(add->isEnabled());
    EXPECT_EQ(full.Accept().Size(), 99u);
}

TEST(PatternEditorTest, TakesThePadsDrawingAndRestoresTheBuiltInDigits) {
    Editor editor(SetOf({{Lit({12}), 1.0}}), Lit({0, 6, 12, 18, 24}));
    editor.Click(editor.Named(QStringLiteral("Add the pad's dra&wing")));
    ASSERT_EQ(editor.List()->count(), 2);
    EXPECT_EQ(editor.Shown(), Lit({0, 6, 12, 18, 24}));
    editor.Click(editor.Named(QStringLiteral("&Built-in digits")));
    // The digits replace the list rather than being added to it; otherwise there would be 13
    // patterns.
    EXPECT_EQ(editor.List()->count(), 11);
    EXPECT_EQ(editor.Accept(), patterns::BuiltInDigits());
}

TEST(PatternEditorTest, EveryControlHasAnAccessibleName) {
    Editor editor;
    for (QAbstractButton* button : editor.dialog.findChildren<QAbstractButton*>()) {
        // A button passes with either an accessible name or a visible text, since a screen reader
        // can use both.
        EXPECT_FALSE(button->accessibleName().isEmpty() && button->text().isEmpty()) << button->objectName().toStdString();
    }
    EXPECT_EQ(editor.List()->accessibleName(), QStringLiteral("Patterns"));
    EXPECT_EQ(editor.Target()->accessibleName(), QStringLiteral("Target"));
    // Row and column count from 1 in the name: pixel 7 is at 7 / 5 = 1 and 7 % 5 = 2 counted from
    // 0, so row 2, column 3.
    EXPECT_EQ(editor.Pixel(7)->accessibleName(), QStringLiteral("Pixel row 2, column 3"));
}

}  // namespace
